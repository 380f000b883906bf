#pragma once
#include <SDL.h>

#include <memory>

#include "app/Game.h"
#include "app/PlayerInput.h"
#include "render/FixedStep.h"
#include "render/MixerAudio.h"
#include "render/Renderer.h"
#include "render/SdlClipboard.h"
#include "render/Window.h"

namespace tb {

/// The window's game loop, one pass at a time, over an open window: the
/// desktop runs passes back to back (RunWindow), the browser hands one to
/// each of its animation frames. A pass reads the input events, runs the
/// game frames that the real time since the last pass pays for (whole 1/60 s
/// steps, a bounded catch-up) and draws one frame.
class WindowLoop {
public:
  WindowLoop(Game& game, SDL_Window* window, SDL_Renderer* sdl, const WindowOptions& options);
  ~WindowLoop();
  WindowLoop(const WindowLoop&) = delete;
  WindowLoop& operator=(const WindowLoop&) = delete;

  /// One pass after `realSeconds` of real time. False once the loop is over:
  /// the game quit, the window closed (the exit path taken) or the screenshot
  /// was written.
  bool Step(double realSeconds);
  /// 0, or 1 when the screenshot could not be written.
  int exitCode() const { return exitCode_; }
  /// Game frames run so far.
  long long framesRun() const { return framesRun_; }
  /// What draws the frames (its figures: what the last frame redrew).
  const Renderer& renderer() const { return *renderer_; }

private:
  void ReadEvents();

  Game& game_;
  SDL_Window* window_;
  SDL_Renderer* sdl_;
  WindowOptions options_;
  std::string assets_;
  std::unique_ptr<Renderer> renderer_;
  MixerAudio mixer_;
  PlayerInput input_{game_};  ///< The same hit test and text entry a replay feeds.
  SdlClipboard clipboard_;
  FixedStep clock_;
  long long framesRun_ = 0;
  long long framesDrawn_ = 0;
  bool closing_ = false;
  bool firstOfScene_ = true;  ///< The next frame drawn is a scene's first.
  int exitCode_ = 0;
};

}  // namespace tb
