#pragma once
#include <string>

#include "engine/Controller.h"
#include "engine/Instance.h"
#include "sync/SaveText.h"

namespace tb {

class SceneObject;

/// The options panel's export and import: the progress as a save text in a
/// file of the player's directory (exports/) and on the clipboard, and back.
///
/// Export writes a new file each time and tells where. Import takes the
/// clipboard's text when it is a save text, else the newest file in
/// exports/ (where a player also drops a file brought from another
/// machine), and first shows what it holds (stage, gold, gems) with Import
/// and Cancel. Importing keeps a backup of the whole store in backups/ and
/// then writes every value of the text, as one change.
class SaveFileManager : public Controller {
public:
  static Instance<SaveFileManager> saveFileManager;

  SaveFileManager();
  ~SaveFileManager() override;
  void Awake() override;
  void Update() override;

  SceneObject* SaveImportPanel = nullptr;  ///< The confirmation with the preview.
  SceneObject* ImportInfoText = nullptr;   ///< What the text holds and where it came from.
  SceneObject* ImportOKText = nullptr;
  SceneObject* ImportCancelText = nullptr;

  /// Writes the save text to a new file in exports/ and the clipboard; a toast says where.
  void ExportBtn();
  /// Finds the text to import and shows it; a toast says why when there is none to take.
  void ImportBtn();
  /// Imports the text shown (after the backup); a toast says where the backup went.
  void ImportOKBtn();
  /// Leaves the confirmation; nothing changes.
  void ImportCancelBtn();

  /// Where the shown text came from: the file's path, or "" for the clipboard.
  const std::string& previewSource() const { return previewSource_; }

private:
  /// The clipboard's save text or the newest export; false with the toast's reason when neither reads.
  bool FindText(std::string& why);
  /// A path of the player's directory as the toasts show it ("exports/save-….txt").
  static std::string Shown(const std::string& path);
  void ShowPreview();
  static void Toast(int kind, const std::string& detail);

  SaveText::Values preview_{};  ///< The values the panel shows, which its Import writes.
  std::string previewSource_;
};

}  // namespace tb
