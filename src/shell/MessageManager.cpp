#include "shell/MessageManager.h"

#include <string>

#include "battle/ClickScreen.h"
#include "engine/Scene.h"
#include "engine/SceneControllers.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "shell/AudioManager.h"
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
    {1, "shop11", &A::BtnNoEffectPlay},      // gold upgrade refused: not enough gold
    {2, "shop12", &A::BtnNoEffectPlay},      // not enough gems
    {3, "shop13", &A::BtnNo02EffectPlay},    // critical chance already at its maximum
    {4, "shop42", &A::BtnNo02EffectPlay},    // refused during a boss fight
    {5, "shop14", &A::CoinManyEffectPlay},   // gems exchanged for gold
    {15, "shop24", &A::BtnNo02EffectPlay},   // attack advert: the owned item already gives it
    {16, "shop25", &A::BtnNo02EffectPlay},   // gold advert: the same
    {17, nullptr, &A::GemReceivePlay},       // saved (another text from 501 gems)
    {18, "shop27", &A::BtnNo02EffectPlay},   // ranking only during a boss fight
    {20, "shop29", nullptr},                 // boss advert reward paid
    {21, "shop30", &A::BtnNo02EffectPlay},   // M swords cannot be refined
    {22, "shop31", &A::BtnNo02EffectPlay},   // top costumes cannot be refined
    {23, nullptr, &A::GemReceivePlay},       // exit cancelled: the last text again
    {24, "shop33", &A::BtnNo02EffectPlay},   // golden sword not charged yet
    {25, "shop34", &A::BtnNo02EffectPlay},   // refused while the golden sword runs
    {26, "shop35", &A::BtnNo02EffectPlay},   // Play Games sign-in
    {31, "shop40", &A::BtnNo02EffectPlay},   // auto-touch advert: the owned item already gives it
    {32, "shop41", &A::GemReceivePlay},      // support code accepted
    {33, nullptr, &A::GemReceivePlay},       // the player's id
    {34, "shop45", &A::GemReceivePlay},      // support gem grant paid
    {35, nullptr, &A::GemReceivePlay},       // an item found by farming
    {36, "shop52", &A::GemReceivePlay},      // saving
    {37, "shop53", &A::GemReceivePlay},      // loading
    {38, "shop54", &A::GemReceivePlay},      // loading, a second on
    {39, "shop55", &A::BtnNo02EffectPlay},   // no saving while an achievement reward waits
    {40, nullptr, &A::BtnNo02EffectPlay},    // cloud load cooling down
    {41, "shop59", &A::RefineEffectPlay, true},  // level-up succeeded
    {42, "shop60", &A::BtnNoEffectPlay, true},   // level-up failed
    {45, "shop62", &A::BtnNoEffectPlay},     // every open accessory kind at its maximum
    {46, "shop63", &A::GemReceivePlay},      // attendance reward paid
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
    case 17:
      out = Svc().localization->Get(DataCtrl::dataCtrl->gem >= 501 ? "shop26_1" : "shop26");
      return true;
    case 33: {
      const DataCtrl& d = *DataCtrl::dataCtrl;
      out = "ID: " + std::to_string(static_cast<int>(d.ID01)) + "-" + std::to_string(static_cast<int>(d.ID02)) + "-" +
            std::to_string(static_cast<int>(d.ID03));
      return true;
    }
    case 35: {
      const ClickScreen* c = ClickScreen::clickScreen;
      if (!c || c->itemKind < 1 || c->itemKind > 2 || c->itemGrade < 1 || c->itemGrade > 3) return false;
      out = Svc().localization->Get(kFoundItemKeys[c->itemKind - 1][c->itemGrade - 1]);
      return true;
    }
    case 40:
      out = MessageManager::LoadWaitText(m.cloudLoadElapsedSeconds);
      return true;
    default:
      return false;
  }
}

}  // namespace

MessageManager* MessageManager::messageManager = nullptr;

MessageManager::MessageManager() = default;

MessageManager::~MessageManager() {
  if (messageManager == this) messageManager = nullptr;
}

void MessageManager::Awake() {
  messageManager = this;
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

void MessageManager::Show(int kind) {
  if (!messageManager) {
    if (Svc().log) Svc().log->Once("toast-without-manager", "a toast was raised in a scene without its message box");
    return;
  }
  messageManager->messageKind = kind;
  messageManager->MessageOn();
}

TB_SCENE_CONTROLLER("Main", 720, MessageManager)

}  // namespace tb
