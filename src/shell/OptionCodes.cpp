// The support codes and the two one-time compensation grants of OptionManager.
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>

#include "economy/BugManager.h"
#include "engine/Scene.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "shell/AudioManager.h"
#include "shell/MessageManager.h"
#include "shell/OptionManager.h"
#include "state/DataCtrl.h"
#include "state/NumberText.h"
#include "sync/CloudSaveLoadManager.h"

namespace tb {

namespace {

constexpr int kCodeAcceptedToast = 32;
constexpr int kSupportGemsToast = 34;
constexpr int kItemGrantPaid = 2;    ///< cuponApply01 once the item grant was paid.
// The two amounts add up, so 12 means both grants were paid and 10 the advert grant alone.
constexpr int kAdsGrantPaid = 10;    ///< Added to cuponApply01 with the advert grant.
constexpr int kGemsPerAdvert = 3;

// A missing object, or one without a text view, is skipped silently.
void SetText(SceneObject* obj, const std::string& text) {
  if (obj && obj->text) obj->text->text = text;
}

// Groups thousands, so 1234 reads "1,234", and zero still shows as "0".
std::string Whole(double v) { return NumberText::Pattern(v, "{0:#,###0}"); }

}  // namespace

// Accepts exactly 14 characters, with no spaces or signs; leading zeros are dropped in the result,
// so "0012-0345-6789" gives 12, 345 and 6789.
std::optional<OptionManager::IdTriple> OptionManager::ParseIds(std::string_view text) {
  IdTriple ids{};
  std::size_t at = 0;
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      if (at >= text.size() || text[at] != '-') return std::nullopt;
      ++at;
    }
    if (text.size() < at + 4) return std::nullopt;
    std::string_view digits = text.substr(at, 4);
    for (char c : digits)
      if (c < '0' || c > '9') return std::nullopt;
    // The result needs no check: four plain digits always parse and fit an int.
    std::from_chars(digits.data(), digits.data() + 4, ids[i]);
    at += 4;
  }
  if (at != text.size()) return std::nullopt;
  return ids;
}

std::string OptionManager::InputText() const { return inputField->input ? inputField->input->text : std::string(); }

void OptionManager::ClearInput() {
  if (inputField->input) inputField->input->text.clear();
}

// Both codes end with the field cleared. Refusals share CuponNo, so a used code and a mistyped one
// look the same to the player.
void OptionManager::CuponApplyBtn() {
  const std::string code = InputText();
  if (code == kCloudLoadCode) {
    if (cuponApply03 != 0) {
      CuponNo();
      return;
    }
    CloudSaveLoadManager* cloud = CloudSaveLoadManager::cloudSaveLoadManager;
    if (!cloud) {
      // Taking the code without a load would use it up for nothing.
      LogLine("support code: this scene has no cloud load; the code is kept for later");
      CuponNo();
      return;
    }
    // The code counts as used from the moment the load is requested, not once it has finished.
    cuponApply03 = 1;
    cloud->CloudLoadBtnForDev();
    CuponOK();
    return;
  }
  // A paid gem code has already cleared the field and shown its own toast, so it must not reach
  // CuponNo.
  if (code == kSupportGemCode && ApplySupportGemCode()) return;
  CuponNo();
}

// No flag records the payment. Replacing the player's ids is what makes it single-use: the next
// attempt compares the new ids with the payee's and fails. That is why the two configured triples
// must differ.
bool OptionManager::ApplySupportGemCode() {
  std::optional<IdTriple> payee = ParseIds(StoredValue::ReadText(kSupportIdsKey, ""));
  std::optional<IdTriple> after = ParseIds(StoredValue::ReadText(kSupportNewIdsKey, ""));
  if (!payee || !after || *payee == *after) {
    // Unset, unreadable, or a pair that would let the code pay again: it pays nobody.
    Svc().log->Once("support-ids", std::string("support code: ") + kSupportIdsKey + " and " + kSupportNewIdsKey +
                                       " must be two different id triples such as 1234-5678-9012");
    return false;
  }
  DataCtrl& d = *DataCtrl::dataCtrl;
  const IdTriple ids{d.ID01, d.ID02, d.ID03};
  // All three numbers have to match; nothing has been changed yet when this refuses.
  if (ids != *payee) return false;
  d.gem = d.gem + kSupportGems;
  d.ID01 = (*after)[0];
  d.ID02 = (*after)[1];
  d.ID03 = (*after)[2];
  ClearInput();
  MessageManager::Show(kSupportGemsToast);
  return true;
}

void OptionManager::CuponOK() {
  ClearInput();
  MessageManager::Show(kCodeAcceptedToast);
}

void OptionManager::CuponNo() {
  ClearInput();
  AudioManager::audioManager->BtnNo02EffectPlay();
}

// The check is spent even when no draws were recorded, so draws made later never bring the grant.
void OptionManager::GiveGemItemCheck() {
  if (gemItemCheck == 0 && DataCtrl::dataCtrl->gachaSum > 0) GiveGemItems();
  gemItemCheck = 1;
}

void OptionManager::GiveGemItems() {
  // Anything above 1 blocks the grant, including the 10 left by an advert grant, so Start runs the
  // item check before the advert check.
  if (cuponApply01 > 1) return;
  cuponApply01 = kItemGrantPaid;
  BugManager::bugManager->GiveItem();
  BugHackRewardPanel->SetShown(true);
}

void OptionManager::GiveGemAdsCheck() {
  DataCtrl& d = *DataCtrl::dataCtrl;
  const double adverts = d.adsSum;
  // Values up to 2 let a player who just received the item grant also get this one, going from 2
  // to 12; a stored 10 or 12 pays nothing more.
  if (gemAdsCheck == 0 && adverts > 0 && cuponApply01 <= kItemGrantPaid) {
    cuponApply01 = cuponApply01 + kAdsGrantPaid;
    AdsSumRewardPanel->SetShown(true);
    const Localization& loc = *Svc().localization;
    SetText(AdsSumInfoText, loc.Get("Setting15", {Whole(adverts), Whole(adverts * kGemsPerAdvert)}));
    SetText(AdsSumRewardBtnText, loc.Get("ResultBtnText"));
    // Truncated to a whole number of adverts, held where the gem count cannot overflow.
    const double paid = std::min(std::trunc(adverts), static_cast<double>(INT_MAX / kGemsPerAdvert - 1));
    // Seven adverts pay 21 gems. At the cap, 715827881 adverts give 2147483643, which still fits
    // an int.
    d.gem = d.gem + static_cast<int>(paid) * kGemsPerAdvert;
  }
  gemAdsCheck = 1;
}

// Works as a toggle: a second call hides the panel again.
void OptionManager::OpenMyRewardItemCheckPanel() { MyRewardItemCheckPanel->SetShown(!MyRewardItemCheckPanel->shown()); }

void OptionManager::CloseBugHackRewardPanel() { BugHackRewardPanel->SetShown(false); }

void OptionManager::CloseAdsSumRewardPanel() {
  AdsSumRewardPanel->SetShown(false);
  AudioManager::audioManager->PanelOffEffectPlay();
}

void OptionManager::CloseUpdateInfoPanel() {
  UpdateInfoPanel->SetShown(false);
  AudioManager::audioManager->PanelOffEffectPlay();
}

}  // namespace tb
