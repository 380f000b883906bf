#pragma once
#include <string>

#include "engine/Controller.h"
#include "engine/Instance.h"
#include "state/Stored.h"

namespace tb {

class SceneObject;

/// The player record: every player value as a property read from and
/// written to the store on each access. Nothing is kept in memory, so a value
/// written anywhere is what every other screen reads next.
class DataCtrl : public Controller {
public:
  static Instance<DataCtrl> dataCtrl;

  DataCtrl();
  ~DataCtrl() override;
  void Awake() override;
  void Start() override;

  /// Draws the three player ids, each from 1000 to 9998, into ID01, ID02, ID03.
  void IDSetting();

#define INT(prop, key, def) Stored<int> prop{key, def};
#define FLOAT(prop, key, def) Stored<float> prop{key, def};
#define DOUBLE(prop, key, def) Stored<double> prop{key, def};
#define TEXT(prop, key, def) Stored<std::string> prop{key, def};
#define TEXT_NOW(prop, key) Stored<std::string> prop{key, "", true};
#include "state/PlayerKeys.def"
#undef INT
#undef FLOAT
#undef DOUBLE
#undef TEXT
#undef TEXT_NOW

  /// The save-layout version every start writes.
  static constexpr int kSaveLayoutVersion = 130;

  SceneObject* LoginPanel = nullptr;  ///< The login panel (consulted by the tap handler).
  SceneObject* LoginID = nullptr;     ///< Its id field; filled with lastLoginID on creation.
  SceneObject* LoginPW = nullptr;     ///< Its password field.
};

}  // namespace tb
