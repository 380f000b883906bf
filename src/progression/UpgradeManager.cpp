#include "progression/UpgradeManager.h"

#include "engine/Scene.h"
#include "engine/SceneControllers.h"
#include "progression/UpgradeLines.h"
#include "shell/AudioManager.h"
#include "shell/MessageManager.h"
#include "shell/PanelRegistry.h"
#include "shell/ToastKinds.h"
#include "state/DataCtrl.h"
#include "state/GameShape.h"
#include "state/NumberText.h"

namespace tb {

using upgrade::Curve;
using upgrade::kLines;

Instance<UpgradeManager> UpgradeManager::upgradeManager{"UpgradeManager"};

namespace {
// The price multipliers are single-precision constants, multiplied widened.
constexpr double k1_1 = static_cast<double>(1.1f);
constexpr double k1_05 = static_cast<double>(1.05f);
constexpr double k1_01 = static_cast<double>(1.01f);
constexpr double k1_3 = static_cast<double>(1.3f);
constexpr double k1_06 = static_cast<double>(1.06f);
}  // namespace

double UpgradeManager::NextPowerPrice(double price) {
  // Band edges as the game has always had them: 10^4 and 10^6 still belong to
  // the lower band, 10^8 already to the upper one.
  if (price <= 1e4) return price * 1.5;
  if (price <= 1e6) return price * k1_1;
  if (price < 1e8) return price * k1_05;
  return price * k1_01;
}

double UpgradeManager::NextChancePrice(double price) {
  if (price <= 1e4) return price * 1.5;
  if (price <= 1e5) return price * k1_3;
  if (price < 1e6) return price * k1_06;
  return price * k1_05;
}

const char* UpgradeManager::LineName(int row) { return kLines[row].name; }

std::string UpgradeManager::ArmingName(int row) { return std::string("IsUpgrade") + kLines[row].name + "BtnDownTrue"; }

UpgradeManager::UpgradeManager() = default;

UpgradeManager::~UpgradeManager() = default;

void UpgradeManager::Awake() {
  for (int row = 0; row < kLineCount; ++row) hold[row].Bind(*this, ArmingName(row), [this, row] { Purchase(row); });
  FindViews();
  PanelRegistry::Register(*this, {.name = "UpgradePanel"});
  RegisterOperations();
  RegisterFields();
}

void UpgradeManager::FindViews() {
  Scene& s = scene();
  for (int row = 0; row < kLineCount; ++row) {
    const std::string n = std::to_string(row);
    NameText[row] = &s.Get("UpgradeNameText" + n);
    InfoText[row] = &s.Get("UpgradeInfoText" + n);
    BtnText[row] = &s.Get("UpgradeBtnText" + n);
  }
  UpgradePanel = s.Find("UpgradePanel");
  LockImage = &s.Get("LockImage");
  LockText01 = &s.Get("LockText01");
  LockText02 = &s.Get("LockText02");
  RibonNameText = &s.Get("RibonNameText");
  MaxBtnText[0] = &s.Get("UpgradeMaxBtnText0");
  MaxBtnText[1] = &s.Get("UpgradeMaxBtnText1");
}

void UpgradeManager::RegisterOperations() {
  Scene& s = scene();
  // Every line has its buy, press and release operations, named after the line.
  for (int row = 0; row < kLineCount; ++row) {
    const std::string line = kLines[row].name;
    s.Register("UpgradeManager.Purchase" + line + "Upgrade", [this, row] { Purchase(row); });
    s.Register("UpgradeManager.IsUpgrade" + line + "BtnDown", [this, row] { BtnDown(row); });
    s.Register("UpgradeManager.IsUpgrade" + line + "BtnUp", [this, row] { BtnUp(row); });
  }
  TB_OPERATION(UpgradeManager, PurchaseMaxAttackUpgrade);
  TB_OPERATION(UpgradeManager, PurchaseMaxCriticalPowerUpgrade);
  TB_OPERATION(UpgradeManager, UpgradeContinueCancle);
}

void UpgradeManager::RegisterFields() {
  Scene& s = scene();
  for (int row = 0; row < kLineCount; ++row)
    s.RegisterField(std::string("UpgradeManager.isUpgrade") + kLines[row].name + "BtnDown",
                    [this, row] { return std::string(hold[row].armed() ? "1" : "0"); });
  s.RegisterField("UpgradeManager.maxCriticalNum", [this] { return std::to_string(maxCriticalNum); });
  s.RegisterField("UpgradeManager.criticalProbabilityPow",
                  [this] { return NumberText::Shortest(criticalProbabilityPow); });
  s.RegisterField("UpgradeManager.superAttackPow", [this] { return NumberText::Shortest(superAttackPow); });
  s.RegisterField("UpgradeManager.superCriticalPowerPow",
                  [this] { return NumberText::Shortest(superCriticalPowerPow); });
  s.RegisterField("UpgradeManager.superCriticalProbabilityPow",
                  [this] { return NumberText::Shortest(superCriticalProbabilityPow); });
  s.RegisterField("UpgradeManager.superAttackUpgradeCost", [this] { return std::to_string(superAttackUpgradeCost); });
  s.RegisterField("UpgradeManager.superCriticalPowerUpgradeCost",
                  [this] { return std::to_string(superCriticalPowerUpgradeCost); });
  s.RegisterField("UpgradeManager.superCriticalProbabilityUpgradeCost",
                  [this] { return std::to_string(superCriticalProbabilityUpgradeCost); });
}

void UpgradeManager::Start() {
  maxCriticalNum = shape::kCriticalChanceMax;
  criticalProbabilityPow = 1;
  superAttackPow = upgrade::kSingle001;
  superCriticalPowerPow = upgrade::kSingle001;
  superCriticalProbabilityPow = 1;
  superAttackUpgradeCost = 10;
  superCriticalPowerUpgradeCost = 10;
  superCriticalProbabilityUpgradeCost = 10;
  CriticalUpgradeCostSetting();
  for (HoldRepeat& h : hold) h.Up();
}

void UpgradeManager::Update() {
  // The panel's work runs only while a player can see it; a held button lets go when it hides.
  if (!UpgradePanel || !UpgradePanel->ShownInHierarchy()) {
    for (HoldRepeat& h : hold) h.Tick(false);
    return;
  }
  // The texts and their colours are read off the records (the panel closes
  // on input, which follows a presented frame); the held purchases and the
  // lock over the super lines (what a tap hits) run on every frame.
  const bool presenting = scene().presenting();
  if (presenting) UpdateUpgradeText();
  PurchaseUpgradeContinue();
  LockImageOnOff();
  if (!presenting) return;
  UpdateBtnColor();
  UpdateLanguageText();
  // The gold prices again, so a held button's purchase of this frame shows at once.
  UpdateAttackBtnText();
  UpdateCriticalBtnText();
  UpdateCriticalProbabilityBtnText();
}

bool UpgradeManager::AtCap(int row) const {
  return kLines[row].capped && DataCtrl::dataCtrl->*kLines[row].value >= maxCriticalNum;
}

void UpgradeManager::Purchase(int row) {
  const upgrade::Line& line = kLines[row];
  DataCtrl* data = DataCtrl::dataCtrl;
  const double price = line.paidInGems ? this->*line.gemPrice : static_cast<double>(data->*line.goldPrice);
  const bool affordable = line.paidInGems ? data->gem >= this->*line.gemPrice : data->gold >= price;
  const bool atCap = AtCap(row);
  if (!affordable || atCap) {
    // At the cap the cap is what the player is told, whatever the purse holds;
    // a held button tells it once, not with every repeat.
    if (hold[row].TellRefusal())
      MessageManager::Show(atCap ? toast::kCriticalAtMax : line.paidInGems ? toast::kGemShort : toast::kGoldShort);
    return;
  }
  if (line.paidInGems)
    data->gem = data->gem - this->*line.gemPrice;
  else
    data->gold = data->gold - price;
  AudioManager::audioManager->UpgradeEffectPlay();
  data->*line.level = data->*line.level + 1;
  if (line.storedStep) {
    // The value takes the step as it was, then the step itself grows.
    data->*line.value = data->*line.value + data->*line.storedStep;
    data->*line.storedStep = data->*line.storedStep + line.stepGrowth;
  } else {
    data->*line.value = data->*line.value + this->*line.fixedStep;
  }
  if (line.curve == Curve::Power) data->*line.goldPrice = NextPowerPrice(price);
  if (line.curve == Curve::Chance) data->*line.goldPrice = NextChancePrice(price);
}

void UpgradeManager::PurchaseMax(int row) {
  if (!kLines[row].goldPrice) return;  // only the gold lines have a buy-max button
  DataCtrl* data = DataCtrl::dataCtrl;
  Stored<double>& price = data->*kLines[row].goldPrice;
  while (data->gold >= price) {
    const double before = price;
    Purchase(row);
    // Every purchase raises the price, so the run ends; a price that stays
    // (0, or a refused purchase) would buy for ever. At a large purse a price
    // may take nothing visible from the gold: it still counts as bought.
    if (!(price > before)) break;
  }
}

void UpgradeManager::BtnDown(int row) { hold[row].Down(); }

void UpgradeManager::BtnDownTrue(int row) { hold[row].Arm(); }

void UpgradeManager::BtnUp(int row) { hold[row].Up(); }

void UpgradeManager::PurchaseUpgradeContinue() {
  for (HoldRepeat& h : hold) h.Tick(true);
}

void UpgradeManager::UpgradeContinueCancle() {
  // A button held while the panel closes never hears its release: an arming
  // still pending would otherwise set the line repeating behind the closed panel.
  for (HoldRepeat& h : hold) h.Up();
}

void UpgradeManager::CriticalUpgradeCostSetting() {
  DataCtrl* data = DataCtrl::dataCtrl;
  if (!(data->criticalProbabilityLv > 1 && data->criticalProbability < maxCriticalNum)) return;
  // The price after level − 1 purchases, each step from the stored (rounded) price as a purchase would.
  // Each step starts from the price as the store would round it, so the walk
  // is computed here and written once.
  double cost = 100.0;
  const double level = data->criticalProbabilityLv;
  for (double i = 1; level > i; ++i) cost = StoredValue::AsStored(NextChancePrice(cost));
  data->criticalProbabilityUpgradeCost = cost;
}

TB_SCENE_CONTROLLER("Main", 200, UpgradeManager, upgradeManager)

}  // namespace tb
