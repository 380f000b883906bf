#pragma once
#include <string>
#include <vector>

namespace tb {

/// A music track that should be sounding: playing, or paused where it stands.
struct MusicTrack {
  std::string name;     ///< "BGMMain", "BGMBoss", "BGMGoldSword", "BGMTitle".
  bool paused = false;
  bool operator==(const MusicTrack&) const = default;
};

/// What a front end must act on after a frame of the game. The window and
/// the console read this, never the scene's fields or operations.
struct FrameResult {
  bool quit = false;                  ///< The game asked to quit: the front end stops.
  bool sceneChanged = false;          ///< Another scene replaced the one in play (held pointers are void).
  std::string scene;                  ///< The scene in play after the frame ("" when none).
  std::vector<std::string> openUrls;  ///< Links the game asked to open (the store page), in order.
  std::vector<MusicTrack> music;      ///< The tracks that should be sounding, in the order they started.
};

}  // namespace tb
