#include "shell/MessageManager.h"

#include <string>
#include <utility>

#include "battle/ClickScreen.h"
#include "engine/Scene.h"
#include "engine/SceneControllers.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "shell/AudioManager.h"
#include "shell/ToastKinds.h"
#include "state/DataCtrl.h"
#include "state/NumberText.h"

namespace tb {

namespace {

/// One row of the toast table: the kind, its text key (null when the text is
/// worked out below or left as it was), the sound, and whether the silent
/// cloud save follows.
struct KindRow {
  int kind;
  const char* key;
  void (AudioManager::*sound)();
  bool autoSave = false;
};

using A = AudioManager;
constexpr KindRow kKinds[] = {
    {toast::kGoldShort, "shop11", &A::BtnNoEffectPlay},
    {toast::kGemShort, "shop12", &A::BtnNoEffectPlay},
    {toast::kCriticalAtMax, "shop13", &A::BtnNo02EffectPlay},
    {toast::kBossFight, "shop42", &A::BtnNo02EffectPlay},
    {toast::kGemsExchanged, "shop14", &A::CoinManyEffectPlay},
    {toast::kAttackAdOwned, "shop24", &A::BtnNo02EffectPlay},
    {toast::kGoldAdOwned, "shop25", &A::BtnNo02EffectPlay},
    {toast::kSaved, nullptr, &A::GemReceivePlay},
    {toast::kRankingClosed, "shop27", &A::BtnNo02EffectPlay},
    {toast::kBossAdReward, "shop29", nullptr},
    {toast::kSwordNotRefinable, "shop30", &A::BtnNo02EffectPlay},
    {toast::kCostumeNotRefinable, "shop31", &A::BtnNo02EffectPlay},
    {toast::kExitCancelled, nullptr, &A::GemReceivePlay},
    {toast::kGoldSwordNotCharged, "shop33", &A::BtnNo02EffectPlay},
    {toast::kGoldSwordRunning, "shop34", &A::BtnNo02EffectPlay},
    {toast::kSignIn, "shop35", &A::BtnNo02EffectPlay},
    {toast::kAutoTouchAdOwned, "shop40", &A::BtnNo02EffectPlay},
    {toast::kSupportCodeAccepted, "shop41", &A::GemReceivePlay},
    {toast::kPlayerId, nullptr, &A::GemReceivePlay},
    {toast::kSupportGemsPaid, "shop45", &A::GemReceivePlay},
    {toast::kItemFound, nullptr, &A::GemReceivePlay},
    {toast::kSaving, "shop52", &A::GemReceivePlay},
    {toast::kLoading, "shop53", &A::GemReceivePlay},
    {toast::kLoaded, "shop54", &A::GemReceivePlay},
    {toast::kRewardWaiting, "shop55", &A::BtnNo02EffectPlay},
    {toast::kLoadCoolingDown, nullptr, &A::BtnNo02EffectPlay},
    {toast::kLevelUpSucceeded, "shop59", &A::RefineEffectPlay, true},
    {toast::kLevelUpFailed, "shop60", &A::BtnNoEffectPlay, true},
    {toast::kAccessoriesAtMax, "shop62", &A::BtnNoEffectPlay},
    {toast::kAttendancePaid, "shop63", &A::GemReceivePlay},
    {toast::kSaveExported, nullptr, &A::GemReceivePlay},
    {toast::kSaveExportFailed, nullptr, &A::BtnNo02EffectPlay},
    {toast::kSaveImported, nullptr, &A::GemReceivePlay},
    {toast::kSaveImportRefused, nullptr, &A::BtnNo02EffectPlay},
    {toast::kSaveExportedFileOnly, nullptr, &A::GemReceivePlay},
};

/// The save file's kinds: their text with the file or reason as {0}.
constexpr std::pair<int, const char*> kDetailKeys[] = {
    {toast::kSaveExported, "saveFile.Exported"},
    {toast::kSaveExportFailed, "saveFile.ExportFailed"},
    {toast::kSaveImported, "saveFile.Imported"},
    {toast::kSaveImportRefused, "saveFile.ImportRefused"},
    {toast::kSaveExportedFileOnly, "saveFile.ExportedFileOnly"},
};

const KindRow* FindKind(int kind) {
  for (const KindRow& r : kKinds)
    if (r.kind == kind) return &r;
  return nullptr;
}

/// The find of item farming, by kind (1 sword, 2 costume) and grade (1 D, 2 C, 3 B).
constexpr const char* kFoundItemKeys[2][3] = {{"shop46", "shop47", "shop48"}, {"shop49", "shop50", "shop51"}};

/// The text of the kinds without a plain key; false leaves the text as it was.
bool ComputedText(const MessageManager& m, std::string& out) {
  switch (m.messageKind) {
    case toast::kSaved:
      out = Svc().localization->Get(DataCtrl::dataCtrl->gem >= 501 ? "shop26_1" : "shop26");
      return true;
    case toast::kPlayerId: {
      const DataCtrl& d = *DataCtrl::dataCtrl;
      out = "ID: " + std::to_string(static_cast<int>(d.ID01)) + "-" + std::to_string(static_cast<int>(d.ID02)) + "-" +
            std::to_string(static_cast<int>(d.ID03));
      return true;
    }
    case toast::kItemFound: {
      const ClickScreen* c = ClickScreen::clickScreen;
      if (!c || c->itemKind < 1 || c->itemKind > 2 || c->itemGrade < 1 || c->itemGrade > 3) return false;
      out = Svc().localization->Get(kFoundItemKeys[c->itemKind - 1][c->itemGrade - 1]);
      return true;
    }
    case toast::kLoadCoolingDown:
      out = MessageManager::LoadWaitText(m.cloudLoadElapsedSeconds);
      return true;
    default:
      for (const auto& [kind, key] : kDetailKeys)
        if (kind == m.messageKind) {
          out = Svc().localization->Get(key, {m.detail});
          return true;
        }
      return false;
  }
}

}  // namespace

Instance<MessageManager> MessageManager::messageManager{"MessageManager"};

MessageManager::MessageManager() = default;

MessageManager::~MessageManager() = default;

void MessageManager::Awake() {
  Message = &scene().Get("Message");
  MessageText = &scene().Get("MessageText");
  scene().RegisterField("MessageManager.toast", [this] {
    if (!Message->ShownInHierarchy()) return std::string("-");
    return MessageText->text ? MessageText->text->text : std::string();
  });
  scene().RegisterField("MessageManager.messageKind", [this] { return std::to_string(messageKind); });
}

void MessageManager::Start() { Message->SetShown(false); }

std::string MessageManager::LoadWaitText(double elapsedSeconds) {
  // The cool-down is one hour; the wait is told in seconds in its last
  // minute, in minutes within the hour, and in hours when the clock was set
  // back so far that more than an hour seems to remain.
  const double remaining = 3600 - elapsedSeconds;
  const char* key;
  double amount;
  if (remaining <= 60) {
    key = "shop56";
    amount = remaining;
  } else if (remaining <= 3600) {
    key = "shop57";
    amount = 60 - elapsedSeconds / 60;
  } else {
    key = "shop58";
    amount = 1 - elapsedSeconds / 3600;
  }
  // Whole numbers, halves away from zero.
  return Svc().localization->Get(key, {NumberText::Pattern(amount, "0")});
}

void MessageManager::UpdateMessage() {
  const KindRow* row = FindKind(messageKind);
  if (!row) return;  // an unknown kind changes nothing and plays nothing

  std::string text;
  bool hasText = true;
  if (row->key)
    text = Svc().localization->Get(row->key);
  else
    hasText = ComputedText(*this, text);
  if (hasText && MessageText->text) MessageText->text->text = text;

  if (row->sound && AudioManager::audioManager) (AudioManager::audioManager->*row->sound)();
  // Every item level-up attempt is copied to the cloud at once.
  if (row->autoSave && onAutoSave) onAutoSave();
}

void MessageManager::MessageOn() {
  UpdateMessage();
  // Off and on again, so the toast's appearance restarts even while it shows.
  Message->SetShown(false);
  Message->SetShown(true);
  scene().scheduler().CancelInvoke(this, "MessageOff");
  scene().scheduler().Invoke(this, "MessageOff", kShowSeconds, [this] { MessageOff(); });
}

void MessageManager::MessageOff() { Message->SetShown(false); }

bool MessageManager::KnowsKind(int kind) { return FindKind(kind) != nullptr; }

std::vector<const char*> MessageManager::TextKeys() {
  std::vector<const char*> keys;
  for (const KindRow& r : kKinds)
    if (r.key) keys.push_back(r.key);
  for (const auto& [kind, key] : kDetailKeys) keys.push_back(key);
  return keys;
}

void MessageManager::Show(int kind) {
  if (!messageManager) {
    if (Svc().log) Svc().log->Once("toast-without-manager", "a toast was raised in a scene without its message box");
    return;
  }
  messageManager->messageKind = kind;
  messageManager->MessageOn();
}

TB_SCENE_CONTROLLER("Main", 720, MessageManager, messageManager)

}  // namespace tb
