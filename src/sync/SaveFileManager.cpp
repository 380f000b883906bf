/*
 * Moves the progress out to a file and the clipboard, and back in after a confirmation. An import
 * runs in two steps that share preview_ and previewSource_: ImportBtn has FindText fill both and
 * opens the panel, and ImportOKBtn later writes those same values, so a clipboard or file that
 * changes in between has no effect. While the panel is shown, Update redraws its texts from the
 * same two members. A refused or failed step ends in a toast with its reason and leaves the
 * handler early.
 */
#include "sync/SaveFileManager.h"

#include <filesystem>

#include "battle/ClickScreen.h"
#include "engine/BackClosers.h"
#include "engine/Scene.h"
#include "engine/SceneControllers.h"
#include "platform/AtomicFile.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "shell/AudioManager.h"
#include "shell/MessageManager.h"
#include "shell/ToastKinds.h"
#include "state/Converter.h"
#include "sync/CloudSaveLoadManager.h"
#include "sync/SaveFile.h"

namespace tb {

namespace {

std::string Loc(std::string_view key, std::initializer_list<std::string_view> args = {}) {
  return Svc().localization->Get(key, args);
}

void SetText(SceneObject* obj, const std::string& text) {
  // A null object or one without a text part is skipped. Equal text is not assigned again, so the
  // calls made on every Update touch the object just when the words change.
  if (obj && obj->text && obj->text->text != text) obj->text->text = text;
}

}  // namespace

Instance<SaveFileManager> SaveFileManager::saveFileManager{"SaveFileManager"};

SaveFileManager::SaveFileManager() = default;

SaveFileManager::~SaveFileManager() = default;

// Update and the button handlers use SaveImportPanel without a null check, so this has to run
// before any of them.
void SaveFileManager::Awake() {
  Scene& s = scene();
  SaveImportPanel = &s.Get("SaveImportPanel");
  ImportInfoText = &s.Get("ImportInfoText");
  ImportOKText = &s.Get("ImportOKText");
  ImportCancelText = &s.Get("ImportCancelText");
  TB_OPERATION(SaveFileManager, ExportBtn);
  TB_OPERATION(SaveFileManager, ImportBtn);
  TB_OPERATION(SaveFileManager, ImportOKBtn);
  TB_OPERATION(SaveFileManager, ImportCancelBtn);
  s.RegisterField("SaveFileManager.previewSource", [this] { return previewSource_; });
  // Goes through ImportCancelBtn, so closing this way also plays the panel's sound. The result is
  // true just when the panel was shown and has now been closed.
  s.Shared<BackClosers>().Add([this] {
    if (!SaveImportPanel->ShownInHierarchy()) return false;
    ImportCancelBtn();
    return true;
  });
}

void SaveFileManager::Update() {
  if (!SaveImportPanel->ShownInHierarchy()) return;
  // The panel follows the language chosen under it.
  SetText(ImportOKText, Loc("saveFile.ImportOK"));
  SetText(ImportCancelText, Loc("CancleBtnText"));
  ShowPreview();
}

void SaveFileManager::Toast(int kind, const std::string& detail) {
  // The detail is set before Show, which is given the kind alone.
  if (MessageManager* m = MessageManager::messageManager) m->detail = detail;
  MessageManager::Show(kind);
}

std::string SaveFileManager::Shown(const std::string& path) {
  const std::string& dir = Svc().playerDir;
  // The prefix is cut only at a folder boundary. With the directory "/a/save",
  // "/a/save/exports/x.txt" becomes "exports/x.txt", while "/a/save2/x.txt" stays whole because
  // the character after the prefix is "2".
  if (!dir.empty() && path.size() > dir.size() && path.compare(0, dir.size(), dir) == 0 && path[dir.size()] == '/')
    return path.substr(dir.size() + 1);
  return path;
}

void SaveFileManager::ExportBtn() {
  if (AudioManager* a = AudioManager::audioManager) a->ArrowEffectPlay();
  if (Svc().playerDir.empty()) {
    Toast(toast::kSaveExportFailed, Loc("saveFile.NoPlayerDir"));
    return;
  }
  const std::string dir = SaveFile::ExportsDir(Svc().playerDir);
  std::error_code ec;
  // The error_code form reports a filesystem error without throwing. ec is not read, since the
  // result of Export below decides whether the export worked.
  std::filesystem::create_directories(dir, ec);
  const std::string path = SaveFile::NewExportPath(dir, Svc().clock->Now());
  std::string error;
  if (!SaveFile::Export(path, error)) {
    LogLine("save export: " + error);
    Toast(toast::kSaveExportFailed, error);
    return;
  }
  LogLine("save export: the save text is in " + path);
  // The clipboard is a convenience: the file is the export.
  const bool copied = Svc().clipboard && Svc().clipboard->SetText(SaveText::Build());
  if (!copied) LogLine("save export: the clipboard did not take the text");
  Toast(copied ? toast::kSaveExported : toast::kSaveExportedFileOnly, Shown(path));
}

// Tries the clipboard, then the newest export. The two preview members are set together and only
// after a full read, so a failed search leaves the earlier pair untouched.
bool SaveFileManager::FindText(std::string& why) {
  // Shared by both attempts: a clipboard text that fails part-way may leave some values here,
  // which is why preview_ is assigned only after a parse that returned true.
  SaveText::Values values;
  std::string clipWhy;
  if (Svc().clipboard) {
    const std::string clip = Svc().clipboard->GetText();
    if (!clip.empty() && SaveFile::ParseText(clip, values, clipWhy)) {
      preview_ = values;
      previewSource_.clear();
      return true;
    }
    // Text without a "/" is not meant for us; the fault of one that looks like a
    // save text is told only when no file serves either.
    clipWhy = clip.find('/') != std::string::npos ? Loc("saveFile.ClipboardNotSave", {clipWhy}) : std::string();
  }
  const std::string& dir = Svc().playerDir;
  const std::string newest = dir.empty() ? std::string() : SaveFile::NewestExport(SaveFile::ExportsDir(dir));
  if (newest.empty()) {
    // With no export file, a clipboard of "a/b" gives the reason that it is no save text, while
    // "hello" has no "/" and gives the plain "nothing to import".
    why = !clipWhy.empty() ? clipWhy : Loc("saveFile.NothingToImport");
    return false;
  }
  std::string error;
  // Once a newest file exists its own fault is the one told, and the clipboard's is dropped. Older
  // files are not tried. The toast names the file and the exact fault goes to the log.
  if (!SaveFile::ReadFile(newest, values, error)) {
    why = Loc("saveFile.FileNotSave", {Shown(newest)});
    LogLine("save import: " + error);
    return false;
  }
  preview_ = values;
  previewSource_ = newest;
  return true;
}

void SaveFileManager::ImportBtn() {
  if (AudioManager* a = AudioManager::audioManager) a->ArrowEffectPlay();
  std::string why;
  if (!FindText(why)) {
    Toast(toast::kSaveImportRefused, why);
    return;
  }
  // The texts are filled before the panel appears, so it does not open with those of an earlier
  // preview.
  ShowPreview();
  SaveImportPanel->SetShown(true);
  if (AudioManager* a = AudioManager::audioManager) a->PanelOnEffectPlay();
}

void SaveFileManager::ShowPreview() {
  // Looked up once, as the layout does not change while the program runs. All three names are in
  // the layout; a name that is not would give -1 and index outside preview_.
  static const int gold = SaveText::PositionOf("gold"), gem = SaveText::PositionOf("gem"),
                   stage = SaveText::PositionOf("stageLv");
  const std::string from =
      previewSource_.empty() ? Loc("saveFile.FromClipboard") : Loc("saveFile.FromFile", {Shown(previewSource_)});
  SetText(ImportInfoText, Loc("saveFile.Preview", {from, std::to_string(static_cast<int>(preview_[stage])),
                                                  Converter::Convert(preview_[gold]),
                                                  Converter::Convert(preview_[gem])}));
}

void SaveFileManager::ImportOKBtn() {
  // Hidden first, so each way out of this method leaves the panel closed.
  SaveImportPanel->SetShown(false);
  std::string backup, error;
  if (Svc().playerDir.empty()) {
    Toast(toast::kSaveImportRefused, Loc("saveFile.NoPlayerDir"));
    return;
  }
  // Writes the values the panel showed, without reading the source again. The backup path comes
  // back in `backup` and is used only on success.
  if (!SaveFile::ImportValues(preview_, Svc().playerDir + "/backups", backup, error)) {
    LogLine("save import: " + error);
    Toast(toast::kSaveImportRefused, error);
    return;
  }
  LogLine("save import: imported from " + (previewSource_.empty() ? std::string("the clipboard") : previewSource_) +
          "; the store before it is in " + backup);
  // What the battle derives from the stored values follows the new ones, as after a cloud load.
  CloudSaveLoadManager::FollowReplacedRecords();
  if (ClickScreen* click = ClickScreen::clickScreen) click->BuffCheck();
  Toast(toast::kSaveImported, Shown(backup));
}

// preview_ keeps its values, but they cannot show up again: ImportBtn replaces them before it
// opens the panel.
void SaveFileManager::ImportCancelBtn() {
  SaveImportPanel->SetShown(false);
  if (AudioManager* a = AudioManager::audioManager) a->PanelOffEffectPlay();
}

TB_SCENE_CONTROLLER("Main", 725, SaveFileManager, saveFileManager)

}  // namespace tb
