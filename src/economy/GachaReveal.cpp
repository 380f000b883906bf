// Writing a rolled item into its result views, and the two reveals: the
// single result's frame and texts shrink into place one after the other; the
// eleven slots fade in one by one, each with the opening sound.
#include "economy/GachaManager.h"
#include "engine/Scene.h"
#include "shell/AudioManager.h"
#include "state/ItemData.h"

namespace tb {

namespace {

constexpr double kStep = 0.01;                  ///< Every reveal step waits this long (one frame).
// From 2 down to 1 in steps of 0.1 takes about ten steps.
constexpr float kSingleStartScale = 2.f;
constexpr float kSingleShrink = 0.1f;
// The fade step starts at 0.01 and grows by this factor before each use: 0.0142, 0.0202 and so on.
// Nine steps add up to about 0.76 and ten to about 1.09, so the overlay fades out just as the
// shrink ends. Changing the scale or shrink values shifts that match.
constexpr float kSingleAlphaGrowth = 1.42f;
constexpr float kElevenStartScale = 1.5f;
// From 1.5 a slot needs eight steps: seven leave it at 1.045, the eighth at 0.98, where it stays.
constexpr float kElevenShrink = 0.065f;
// Seven growing steps remove about 0.97 of the overlay's alpha and the eighth the rest, in time
// with the eight shrink steps.
constexpr float kElevenAlphaGrowth = 1.7f;
constexpr float kFirstAlpha = 0.01f;
constexpr Color kOverlayGrey{103.f / 255.f, 103.f / 255.f, 103.f / 255.f, 1.f};
constexpr float kSwordTurn = -45.f;   ///< Swords lie diagonally in their frame.
constexpr float kOtherScale = 0.9f;   ///< Costumes and accessories sit a little smaller.

// Skips a missing object or one without a text component, so callers need not check.
void SetText(SceneObject* obj, const std::string& text) {
  if (obj && obj->text) obj->text->text = text;
}

// Has no lower limit of its own; the callers' loops stop once the x scale is 1 or less.
void Shrink(SceneObject* obj, float by) {
  obj->scale.x -= by;
  obj->scale.y -= by;
}

void FadeOverlay(SceneObject* overlay, float by) {
  if (overlay->picture) overlay->picture->color.a -= by;
}

}  // namespace

void GachaManager::PlaceItems() {
  if (GachaCount == gacha::kSingleCount) {
    SelectedItemImage = SwordGacha1ItemImage;
    SelectedGradeText = SwordGacha1GradeText;
    SelectedNameText = SwordGacha1NameText;
    SelectedInfoText = SwordGacha1InfoText;
  } else {
    // itemCount is 1-based, so 1 means slots[0]. After eleven items it stands at 12, past the last
    // slot, which is why Draw must reset it before the next batch.
    const Slot& slot = slots[itemCount - 1];
    SelectedItemImage = slot.ItemImage;
    SelectedGradeText = slot.GradeText;
    SelectedNameText = slot.NameText;
    SelectedInfoText = slot.InfoText;
    ++itemCount;
  }
  UpdateResultImageText();
}

// Expects PlaceItems to have chosen the four views. Each branch sets rotation and scale as well as
// texts, because the same views serve all kinds and would otherwise keep a sword's tilt under a
// costume.
void GachaManager::UpdateResultImageText() {
  const ItemData& items = *ItemData::itemData;
  const int g = luckyKind;
  const char* sprite = nullptr;
  if (itemKind == gacha::kSword) {
    sprite = SwordThumnail[g];
    SelectedItemImage->rotationZ = kSwordTurn;
    SelectedItemImage->scale = {1, 1};
    SetText(SelectedGradeText, items.swordGrade[g]);
    SetText(SelectedNameText, items.swordName[g]);
    SetText(SelectedInfoText, items.swordInfo[g]);
  } else if (itemKind == gacha::kCostume) {
    sprite = CostumeThumnail[g];
    SelectedItemImage->rotationZ = 0;
    SelectedItemImage->scale = {kOtherScale, kOtherScale};
    SetText(SelectedGradeText, items.costumeGrade[g]);
    SetText(SelectedNameText, items.costumeName[g]);
    SetText(SelectedInfoText, items.costumeInfo[g]);
  } else {
    sprite = AccessoryThumnail[g - 1];
    SelectedItemImage->rotationZ = 0;
    SelectedItemImage->scale = {kOtherScale, kOtherScale};
    // Accessories have no grade, and the view may still hold the letter of an earlier sword or
    // costume.
    SetText(SelectedGradeText, "");
    SetText(SelectedNameText, items.accessoryName[g - 1]);
    SetText(SelectedInfoText, items.accessoryInfo[g - 1]);
  }
  if (SelectedItemImage->picture) SelectedItemImage->picture->sprite = sprite;
}

// ---- The single reveal.

void GachaManager::Gacha1AnimationPlay() {
  // Blocks close and retry from here until the last of the three chained routines ends.
  isGachaResult = true;
  alpha = kFirstAlpha;
  for (SceneObject* o : {Gacha1Thumnail, Gacha1NameText, Gacha1InfoText})
    o->scale = {kSingleStartScale, kSingleStartScale};
  if (Gacha1BlackImage->picture) Gacha1BlackImage->picture->color = kOverlayGrey;
  // Both texts stay hidden until their turn; the routine that ends before each one shows it.
  Gacha1NameText->SetShown(false);
  Gacha1InfoText->SetShown(false);
  // Stopping comes first, so that steps left from an earlier reveal do not shrink the same views
  // alongside the new one.
  scene().scheduler().StopRoutine(this);
  scene().scheduler().StartRoutine(this, "Gacha1ThumnailAnimation", Gacha1ThumnailAnimation());
}

// First link of the chain: frame, then name, then info. Each routine starts the next as its last
// act, so one that ends early would leave the rest unshown and isGachaResult still true.
Routine GachaManager::Gacha1ThumnailAnimation() {
  while (Gacha1Thumnail->scale.x > 1) {
    Shrink(Gacha1Thumnail, kSingleShrink);
    alpha *= kSingleAlphaGrowth;
    FadeOverlay(Gacha1BlackImage, alpha);
    co_await WaitSeconds{kStep};
  }
  co_await WaitSeconds{kStep};
  Gacha1NameText->SetShown(true);
  scene().scheduler().StartRoutine(this, "Gacha1NameTextAnimation", Gacha1NameTextAnimation());
}

Routine GachaManager::Gacha1NameTextAnimation() {
  while (Gacha1NameText->scale.x > 1) {
    Shrink(Gacha1NameText, kSingleShrink);
    co_await WaitSeconds{kStep};
  }
  co_await WaitSeconds{kStep};
  Gacha1InfoText->SetShown(true);
  scene().scheduler().StartRoutine(this, "Gacha1InfoTextAnimation", Gacha1InfoTextAnimation());
}

Routine GachaManager::Gacha1InfoTextAnimation() {
  while (Gacha1InfoText->scale.x > 1) {
    Shrink(Gacha1InfoText, kSingleShrink);
    co_await WaitSeconds{kStep};
  }
  // Lowered only at the end of the third routine, so close and retry stay refused through the
  // frame and both texts.
  isGachaResult = false;
}

// ---- The eleven reveal.

void GachaManager::Gacha10AnimationPlay() {
  gacha10ResultNum = 0;
  isGachaResult = true;
  // Puts every slot back to its starting look, as the last reveal left them shrunk, faded and
  // visible. The rare marks are left alone, since the rolls have just written them.
  for (int i = 0; i < kSlotCount; ++i) {
    Slot& s = slots[i];
    gacha10Alpha[i] = kFirstAlpha;
    s.Gacha10Thumnail->scale = {kElevenStartScale, kElevenStartScale};
    if (s.Gacha10BlackImage->picture) s.Gacha10BlackImage->picture->color = kOverlayGrey;
    for (SceneObject* o : {s.Gacha10Thumnail, s.Gacha10BlackImage, s.Gacha10NameText, s.Gacha10InfoText,
                           s.RareItemParticle11})
      o->SetShown(false);
  }
  scene().scheduler().StopRoutine(this);
  scene().scheduler().StartRoutine(this, "Gacha10ThumnailAnimation", Gacha10ThumnailAnimation());
}

// One routine walks all slots, using each slot's own scale as its progress. With eight waits of
// 0.01 seconds per slot, the whole reveal takes at least 0.88 seconds.
Routine GachaManager::Gacha10ThumnailAnimation() {
  AudioManager& audio = *AudioManager::audioManager;
  while (gacha10ResultNum < kSlotCount) {
    const int n = gacha10ResultNum;
    Slot& s = slots[n];
    if (s.Gacha10Thumnail->scale.x > 1) {
      s.Gacha10Thumnail->SetShown(true);
      s.Gacha10BlackImage->SetShown(true);
      Shrink(s.Gacha10Thumnail, kElevenShrink);
      gacha10Alpha[n] *= kElevenAlphaGrowth;
      FadeOverlay(s.Gacha10BlackImage, gacha10Alpha[n]);
      // The mark was written by the roll; accessory rolls set it to 0, so their slots show no
      // particle.
      if (rareItemParticle11On[n] == 1) {
        s.RareItemParticle11->SetShown(true);
        audio.GachaRareEffectPlay();
      }
      co_await WaitSeconds{kStep};
    } else {
      // The slot is in place: its texts come up and the next slot starts at once.
      audio.GachaOpenPlay();
      s.Gacha10NameText->SetShown(true);
      s.Gacha10InfoText->SetShown(true);
      // No wait on this branch: the loop goes straight to the next slot's first step. After the
      // eleventh slot the number reaches 11 and the loop ends.
      ++gacha10ResultNum;
    }
  }
  isGachaResult = false;
}

}  // namespace tb
