#pragma once
// What the items screen's files share: the two grade lists as one table, the
// screen's colours and the small view setters. Internal to src/items/.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/SceneObject.h"
#include "items/ItemManager.h"
#include "shell/ToastKinds.h"
#include "state/ItemData.h"

namespace tb::items {

/// Where a grade list's values live in the item record, and the words it uses.
struct GradeListDef {
  const char* prefix;  ///< "Sword" / "Costume": view names and operation names.
  std::array<StoredNumber, kGradeCount> ItemData::*sum;    ///< Copies held.
  std::array<StoredNumber, kGradeCount> ItemData::*check;  ///< Ever obtained.
  std::array<StoredNumber, kGradeCount> ItemData::*lv;     ///< Levels.
  Stored<int> ItemData::*current;                          ///< The worn grade.
  std::array<std::string, kGradeCount> ItemData::*name;
  std::array<std::string, kGradeCount> ItemData::*gradeLabel;
  std::array<double, kGradeCount> ItemData::*lvUpBuff;     ///< Derived level bonus.
  int (ItemData::*level)(int) const;
  int topGradeToast;        ///< Pressing combine on M with enough copies.
  const char* equipKey;     ///< Caption of a wearable grade.
  const char* equippedKey;  ///< Caption of the worn grade.
};

inline constexpr GradeListDef kLists[2] = {
    {"Sword", &ItemData::swordSum, &ItemData::swordCheck, &ItemData::swordLv, &ItemData::currentSword,
     &ItemData::swordName, &ItemData::swordGrade, &ItemData::SwordLvUpBuff, &ItemData::SwordLevel, toast::kSwordNotRefinable, "Equip",
     "Equiping"},
    {"Costume", &ItemData::costumeSum, &ItemData::costumeCheck, &ItemData::costumeLv, &ItemData::currentCostume,
     &ItemData::costumeName, &ItemData::costumeGrade, &ItemData::CostumeLvUpBuff, &ItemData::CostumeLevel, toast::kCostumeNotRefinable,
     "Ingame3", "Ingame4"},
};

/// Count, flag and level of one grade of one list.
inline double Count(int list, int grade) { return (ItemData::itemData->*kLists[list].sum)[grade]; }
inline bool Owned(int list, int grade) { return (ItemData::itemData->*kLists[list].check)[grade] != 0; }
inline int Level(int list, int grade) { return (ItemData::itemData->*kLists[list].level)(grade); }

constexpr Color Rgb255(int r, int g, int b) { return {r / 255.f, g / 255.f, b / 255.f, 1.f}; }

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color kGreen{0, 1, 0, 1};
inline constexpr Color kRed{1, 0, 0, 1};
inline constexpr Color kUnavailable = Rgb255(157, 154, 154);  ///< A button that cannot be pressed now.
inline constexpr Color kCombineAllOff = Rgb255(224, 94, 94);  ///< The combine-all caption when it cannot be pressed.
inline constexpr Color kPriceLine = Rgb255(255, 209, 0);      ///< The chance and price line of an owned grade.

inline void SetText(SceneObject* obj, const std::string& text) {
  if (obj && obj->text) obj->text->text = text;
}
inline void SetTextColor(SceneObject* obj, const Color& c) {
  if (obj && obj->text) obj->text->color = c;
}
inline void SetTint(SceneObject* obj, const Color& c) {
  if (obj && obj->picture) obj->picture->color = c;
}
inline void SetShown(SceneObject* obj, bool shown) {
  if (obj) obj->SetShown(shown);
}
/// The shared button look: white image and caption when it can be pressed, else
/// the greyed image and `offCaption`.
inline void SetButtonLook(SceneObject* image, SceneObject* caption, bool available, const Color& offCaption = kGrey) {
  SetTint(image, available ? kWhite : kUnavailable);
  SetTextColor(caption, available ? kWhite : offCaption);
}

std::string Loc(std::string_view key, std::initializer_list<std::string_view> args = {});

}  // namespace tb::items
