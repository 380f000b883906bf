#pragma once
#include <string>
// The one struct through which the game reaches its platform. Front ends (the
// window, the scenario runner, tests) fill it before the first scene is built.
// Each service is a pure interface in src/platform/; the desktop's stand-ins
// for what it lacks (adverts, the cloud service, a scripted web) live in
// src/platform/sim/.

namespace tb {

class SettingsStore;
class Random;
class Clock;
class Localization;
class GameData;
class Log;
class Device;
class AdService;
class SoundLog;
class AudioService;
class CloudService;
class WebService;
class Clipboard;

struct Services {
  SettingsStore* store = nullptr;     ///< The stored-settings store: every persistent value.
  Random* random = nullptr;           ///< Every random draw of the game.
  Clock* clock = nullptr;             ///< Local date and time.
  Localization* localization = nullptr;  ///< Texts by key in the current language.
  GameData* gameData = nullptr;       ///< Item and upgrade records.
  Log* log = nullptr;                 ///< Plain text diagnostic lines.
  Device* device = nullptr;           ///< Window, frame rate, system language, app identity.
  AdService* ads = nullptr;           ///< Banner and rewarded adverts.
  SoundLog* sounds = nullptr;         ///< What was played (headless runs).
  AudioService* audio = nullptr;      ///< Plays clips (silent when headless).
  CloudService* cloud = nullptr;      ///< Sign-in, the saved game, leaderboard, achievements.
  WebService* web = nullptr;          ///< Web GETs (the store page).
  Clipboard* clipboard = nullptr;     ///< The system clipboard's text (save export and import).
  bool dev = false;                   ///< The developer panel is offered (--dev).
  std::string dataDir;                ///< The game's read-only data (data/): game data, texts, layouts.
  /// The player's own directory (the store, the log, exported saves and
  /// backups): the one place the game writes files. Empty when there is none.
  std::string playerDir;

  /// Runs every asynchronous service on by `dt` and delivers what is due:
  /// the scene loop calls it once per frame (see AsyncService).
  void Pump(double dt);
};

/// The services in force; set by the front end. Inline: it is asked for
/// many times a frame.
inline Services& Svc() {
  static Services services;
  return services;
}

}  // namespace tb
