#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "CapturedLog.h"
#include "GameFixture.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "platform/SoundLog.h"
#include "state/KeyTable.h"
#include "state/Stored.h"
#include "sync/CloudSaveLoadManager.h"
#include "sync/PlayCloudDataManager.h"
#include "sync/SaveText.h"

namespace tb::test {

/// The battle scene with the local saved game, the clock fixed, and helpers
/// to read the store whole and to wait for the service.
class CloudFixture : public GameFixture {
protected:
  void SetUp() override {
    GameFixture::SetUp();
    game_.clock().Set({2026, 12, 23, 12, 0, 0}, game_.totalSeconds());
    Frames(1);
  }
  CloudSaveLoadManager& cloud() { return *CloudSaveLoadManager::cloudSaveLoadManager; }
  PlayCloudDataManager& play() { return PlayCloudDataManager::Instance(); }
  /// Moves the device clock by `seconds` (back when negative).
  void ShiftClock(long long seconds) {
    LocalDateTime now = game_.clock().Now();
    game_.clock().Set(Clock::FromSeconds(Clock::ToSeconds(now) + seconds), game_.totalSeconds());
  }
  /// Runs frames until the service has nothing pending (at most a few seconds).
  void Settle() {
    for (int i = 0; i < 600 && (game_.cloud().pending() > 0 || play().isProcessing); ++i) Frames(1);
    Frames(1);
  }
  /// Every stored key with its kind and value, for "nothing changed" checks.
  std::vector<std::string> Snapshot() {
    std::vector<std::string> rows;
    SettingsStore& s = game_.store();
    for (const std::string& k : s.Keys()) {
      StoredKind kind{};
      s.KindOf(k, kind);
      std::string v = kind == StoredKind::Int     ? std::to_string(s.GetInt(k))
                      : kind == StoredKind::Float ? std::to_string(s.GetFloat(k))
                                                  : s.GetString(k);
      rows.push_back(k + "=" + v);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
  }
public:
  /// The fields of a cloud save text.
  static std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
      size_t end = text.find('/', start);
      out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
      if (end == std::string::npos) return out;
      start = end + 1;
    }
  }
  static std::string Join(const std::vector<std::string>& fields) {
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) out += (i ? "/" : "") + fields[i];
    return out;
  }

protected:
  std::string SavedFile() { return ReadBytes(game_.cloud().PathOf("game_save_data")); }
  /// The toast on screen ("-" when none) and its kind.
  std::string Toast() { return Field("MessageManager.toast"); }
  int Kind() { return std::stoi(Field("MessageManager.messageKind")); }
};

}  // namespace tb::test
