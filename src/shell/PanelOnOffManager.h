#pragma once
#include <array>

#include "engine/Controller.h"

namespace tb {

class SceneObject;

/// The bottom bar's panels: at most one open, a veil behind it, none during
/// a boss fight. For now the hunting-ground panel toggles; closing covers
/// every panel the scene has.
class PanelOnOffManager : public Controller {
public:
  static PanelOnOffManager* panelOnOffManager;
  static constexpr int kPanelCount = 9;
  /// The bar's panels, one per bottom-bar button.
  static constexpr const char* kPanelNames[kPanelCount] = {"MyInfoPanel", "UpgradePanel", "ItemPanel",
                                                           "MonsterPanel", "GachaPanel",  "ShopPanel",
                                                           "OptionPanel", "AdsPanel",     "AchievePanel"};

  PanelOnOffManager();
  ~PanelOnOffManager() override;
  void Awake() override;
  void Start() override;

  SceneObject* MonsterPanel = nullptr;  ///< The hunting grounds.
  SceneObject* GrayImage = nullptr;     ///< The veil behind an open panel.
  std::array<SceneObject*, kPanelCount> panels{};  ///< By kPanelNames; null for a panel the scene lacks yet.

  void MonsterPanelOnOff();
  /// Closes every panel with the panel-close sound.
  void CloseBtn();
  /// Closes every panel silently and cancels a held upgrade button.
  void AllPanelOff();
};

}  // namespace tb
