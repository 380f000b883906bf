#include "state/DataCtrl.h"

#include "engine/Scene.h"
#include "engine/SceneControllers.h"
#include "platform/AdService.h"
#include "platform/Device.h"
#include "platform/Localization.h"
#include "platform/Random.h"
#include "platform/Services.h"

namespace tb {

Instance<DataCtrl> DataCtrl::dataCtrl{"DataCtrl"};

DataCtrl::DataCtrl() = default;

DataCtrl::~DataCtrl() = default;

void DataCtrl::Awake() {

  Services& svc = Svc();
  if (svc.device) {
    svc.device->SetResolution(1080, 1920, false);
    svc.device->SetTargetFrameRate(60);
    svc.device->SetNeverSleep(true);
  }
  // The table itself was loaded and checked when the game started; the
  // language follows the device until the tap screen applies the stored choice.
  if (svc.localization && svc.device)
    svc.localization->SetLanguage(svc.device->SystemLanguage() == "Korean" ? "Korean" : "English");
  if (svc.ads) svc.ads->Initialize();

  LoginPanel = scene().Find("LoginPanel");
  LoginID = scene().Find("LoginID");
  LoginPW = scene().Find("LoginPW");
  if (LoginID && LoginID->input) LoginID->input->text = lastLoginID;
}

void DataCtrl::Start() {
  // The ids are made once per installation (or after a wipe) and then kept.
  if (ID == 0) {
    IDSetting();
    ID = 1;
  }
  version = kSaveLayoutVersion;
}

void DataCtrl::IDSetting() {
  Random& r = *Svc().random;
  ID01 = r.Range(1000, 9999);
  ID02 = r.Range(1000, 9999);
  ID03 = r.Range(1000, 9999);
}

TB_SCENE_CONTROLLER("Main", 100, DataCtrl, dataCtrl)

}  // namespace tb
