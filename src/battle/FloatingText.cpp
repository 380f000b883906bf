#include "battle/FloatingText.h"

#include <cmath>
#include <map>
#include <string>
#include <string_view>

#include "battle/ClickScreen.h"
#include "engine/Scene.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "progression/UpgradeManager.h"
#include "state/Converter.h"
#include "state/DataCtrl.h"
#include "state/NumberText.h"

namespace tb {

namespace {

constexpr Color kOrdinaryColor{1, 1, 1, 1};       ///< White.
constexpr Color kCriticalColor{1, 0, 0, 1};       ///< Red.
constexpr Color kSuperCriticalColor{0, 1, 0, 1};  ///< Green.
constexpr int kBigFont = 80;    ///< The kind of hit the player is still upgrading toward.
constexpr int kSmallFont = 60;  ///< Everything else.

/// "text=… color=r,g,b,a size=N", as the scenario runner shows views.
std::string Describe(const TextView& t) {
  const auto c = [](float v) { return NumberText::Shortest(v); };
  return "text=" + t.text + " color=" + c(t.color.r) + "," + c(t.color.g) + "," + c(t.color.b) + "," + c(t.color.a) +
         " size=" + std::to_string(t.fontSize);
}

/// The newest number of each kind as it was filled, by its field's name: the
/// field is registered once a scene and outlives the numbers it describes.
struct NewestFloating {
  std::map<std::string, TextView, std::less<>> filled;
};

}  // namespace

void FloatingTextMove::Start() {
  movedTo_ = scene().frame();
  SetPresentationOnly();  // the frames between are caught up in Update
  velocity = {kPush.x * kSpeedPerPush, kPush.y * kSpeedPerPush};
  scene().DestroyAfter(gameObject(), kLifetime);
  if (gameObject()->text) {
    TextView& text = *gameObject()->text;
    Fill(text);
    // A copy of what was filled, described when the field is read: the field outlives this number.
    NewestFloating& newest = scene().Shared<NewestFloating>();
    auto it = newest.filled.find(std::string_view(LastField()));
    if (it == newest.filled.end()) {
      it = newest.filled.emplace(LastField(), text).first;
      scene().RegisterField(LastField(), [&shown = it->second] { return Describe(shown); });
    } else {
      it->second = text;
    }
  } else if (Svc().log) {
    Svc().log->Once("floating-no-text:" + gameObject()->name(), "floating text " + gameObject()->name() + " has no text view");
  }
}

void FloatingTextMove::Update() {
  // The push's own frame neither moves nor fades: every later frame does, so a
  // number made at any point of a frame looks the same 30 frames on. Frames
  // nobody draws are caught up on the next presented one, step by step, so
  // the number is where every frame's step would have put it (most go unseen).
  for (const long long now = scene().frame(); movedTo_ < now; ++movedTo_) Step();
}

void FloatingTextMove::Step() {
  const float dt = scene().deltaTime();
  SceneObject& obj = *gameObject();
  obj.localPosition.x += velocity.x * dt;
  obj.localPosition.y += velocity.y * dt;
  const float ease = std::exp(-kEasePerSecond * dt);
  velocity.x *= ease;
  velocity.y *= ease;
  if (obj.text) obj.text->color.a = std::max(0.f, obj.text->color.a - fadePerSecond * dt);
}

void DamageTextMove::Fill(TextView& text) {
  const ClickScreen& click = *ClickScreen::clickScreen;
  const DataCtrl& data = *DataCtrl::dataCtrl;
  text.text = Converter::Convert(click.attackSum * click.attackValue);

  const bool critical = data.isCritical == 1;
  const bool superCritical = data.isSuperCritical == 1;
  text.color = !critical ? kOrdinaryColor : superCritical ? kSuperCriticalColor : kCriticalColor;

  // The big number marks the kind of hit whose chance can still be raised:
  // criticals until their chance is capped, then super-criticals until theirs is.
  const double cap = UpgradeManager::upgradeManager->maxCriticalNum;
  if (data.criticalProbability < cap)
    text.fontSize = critical ? kBigFont : kSmallFont;
  else if (data.superCriticalProbability < cap)
    text.fontSize = superCritical ? kBigFont : kSmallFont;
  else
    text.fontSize = kSmallFont;
}

void RewardTextMove::Fill(TextView& text) { text.text = "+" + Converter::Convert(paid); }

}  // namespace tb
