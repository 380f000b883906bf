#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tb {

/// The saved game "game_save_data": sign-in, the save and the read of the
/// cloud save text through the cloud service. One instance per run, made on
/// first use; every completion arrives on the frame loop.
class PlayCloudDataManager {
public:
  static PlayCloudDataManager& Instance();
  /// Drops the instance (a new run of the game starts with a fresh one).
  static void Discard();

  static constexpr const char* m_saveFileName = "game_save_data";

  bool isSetting = false;     ///< The client was configured by InitiatePlayGames.
  bool isProcessing = false;  ///< A saved-game open, read or commit is under way.
  std::optional<std::string> loadedData;  ///< The text of the last completed read.

  /// First configuration (saved games), once per run.
  void InitiatePlayGames();
  /// Signs in; the result is not acted on.
  void Login();
  bool isAuthenticated() const;
  /// Writes `text` to the saved game, signing in first when needed.
  void SaveToCloud(const std::string& text);
  /// Signs in, then `callback(true)` when signed in and no saved-game operation is under way.
  void LoadLogin(std::function<void(bool)> callback);
  void SetProcesscing(bool processing) { isProcessing = processing; }
  /// Opens the saved game and reads it into loadedData, clearing the busy flag when done.
  void SettingOpenWithAutomaticConflictResolution();
  /// Toast 26: the sign-in failed.
  void LoginMessage();

  static std::vector<std::uint8_t> StringToBytes(const std::string& text);
  static std::string BytesToString(const std::vector<std::uint8_t>& bytes);

private:
  PlayCloudDataManager();
  void OpenAndCommit(std::shared_ptr<const std::string> text);
  /// Completions check this token so that none reaches a discarded instance.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace tb
