#pragma once
#include "engine/Controller.h"

namespace tb {

class SceneObject;

/// The bottom bar's panels: at most one open, a veil behind it, none during
/// a boss fight. For now the hunting-ground panel; the other panels come
/// with their screens.
class PanelOnOffManager : public Controller {
public:
  static PanelOnOffManager* panelOnOffManager;

  PanelOnOffManager();
  ~PanelOnOffManager() override;
  void Awake() override;
  void Start() override;

  SceneObject* MonsterPanel = nullptr;
  SceneObject* GrayImage = nullptr;

  void MonsterPanelOnOff();
  void CloseBtn();
  void AllPanelOff();
};

}  // namespace tb
