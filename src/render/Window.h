#pragma once
#include <string>

#include "app/Game.h"

namespace tb {

class Recorder;
class PictureLoader;
struct OpenedWindow;

/// How the window front end runs.
struct WindowOptions {
  float heightShare = 0.9f;     ///< The window's height as a share of the display's usable height.
  std::string screenshotFile;   ///< When set: after `screenshotAfter` seconds of game time, write the frame here and quit.
  double screenshotAfter = 0;   ///< Seconds of game time before the screenshot.
  Recorder* recorder = nullptr; ///< When set: every input is written down with its frame (`--record`).
  std::string assetsDir;        ///< Pictures, sounds and fonts; found beside the binary when empty.
  PictureLoader* pictures = nullptr;  ///< Decoding the pictures of `assetsDir` already (started early); made when null.
  OpenedWindow* opened = nullptr;     ///< The window opened already (OpenWindow), RunWindow's to close; opened when null.
};

/// Plays a started game in a window: the 1080 × 1920 screen scaled to fit
/// and letterboxed, the game stepped at 60 frames a second of real time,
/// taps from the mouse and the touch screen, Esc as the back key, sound
/// through SDL_mixer, links the game opens (the store page) in the desktop's
/// browser. Closing the window takes the game's exit path (the
/// store written). Returns the process exit code: 0 when the game quit or
/// the window closed, 1 when the screenshot could not be written, 2 when no
/// window could be opened.
int RunWindow(Game& game, const WindowOptions& options);

/// Opens SDL's video, the window and its renderer ahead of RunWindow (on the
/// main thread, while the game starts on another: the display's start is the
/// longest part of the window's), for WindowOptions::opened. What fails is
/// reported by RunWindow. CloseWindow closes one that RunWindow will not get.
OpenedWindow* OpenWindow(const WindowOptions& options);
void CloseWindow(OpenedWindow* opened);

/// Starts decoding the window's pictures (those of `assetsDir`, beside the
/// binary when empty) on helper threads before the game or the window exist,
/// for WindowOptions::pictures; StopPictures ends it once the window is closed.
PictureLoader* StartPictures(const std::string& assetsDir);
void StopPictures(PictureLoader* pictures);

}  // namespace tb
