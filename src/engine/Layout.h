#pragma once
#include <string>

#include "engine/SceneObject.h"

namespace tb {

/// Scene layouts are data (data/scenes/*.json): a tree of objects with their
/// transform and views. An unknown member is an error, so a typo in a layout
/// is found when the scene loads rather than as a view that never shows.
///
///   { "name": "GoldText", "pos": [-300, 880], "size": [400, 80], "shown": true,
///     "text": { "text": "", "color": [1,1,1,1], "fontSize": 48, "bold": true, "align": "left" },
///     "picture": { "sprite": "Color_ICON_Coin-Gold", "color": [1,1,1,1], "fill": 1 },
///     "slider": { "min": 0, "max": 1, "value": 1 },
///     "button": { "click": "UIManager.BossBtn", "down": "", "up": "" },
///     "input": { "text": "" },
///     "children": [ … ] }
///
/// A children list may repeat a template instead of spelling out each row:
///
///   { "repeat": { "count": 10, "from": 0, "step": [0, -117] },
///     "template": { "name": "MonsterSlot{i}", "pos": [0, 527], … } }
///
/// makes rows i = from … from + count − 1, each at the template's pos plus
/// (i − from) steps. In every text of the template "{i}" is the row's index,
/// "{i+1}" an offset from it, and "{i+1:02}" the same padded to two digits
/// ("SelectMonsterStage:{i+1}", "Monster{i+1:02}").
///
/// Rows whose texts differ by more than a number name them in "names", one
/// text per row; "{Name}" in the template is row k's entry:
///
///   { "repeat": { "count": 13, "from": 1, "step": [0, -245],
///                 "names": { "G": ["D", "C", … "M"] } },
///     "template": { "name": "SwordEquipImage{i}", "button": { "click": "ItemManager.EquipSword{G}" } } }
namespace Layout {

/// Reads the layout at `path` and adds its top-level objects under `parent`.
bool LoadInto(const std::string& path, SceneObject& parent, std::string& error);
/// Reads every *.json layout in `dir`, in file-name order; a layout may name
/// a `"parent"` object made by an earlier one to add its objects under it.
/// With `keep` the objects read are kept and copied the next time the same,
/// unchanged directory is loaded into an empty parent (a restart builds the
/// scene again); a run that builds each scene about once (the window) passes
/// false rather than hold the copy.
bool LoadDirectoryInto(const std::string& dir, SceneObject& parent, std::string& error, bool keep = true);
/// The same from JSON text (tests).
bool LoadTextInto(const std::string& json, SceneObject& parent, std::string& error);

}  // namespace Layout
}  // namespace tb
