#pragma once
#include <string>
#include <utility>
#include <vector>

namespace tb {

/// What the game asks of the device: the window, the frame rate, never
/// sleeping, quitting, opening a link, and who the app is. The window front
/// end carries these out; headless front ends record them.
class Device {
public:
  virtual ~Device() = default;

  virtual void SetResolution(int width, int height, bool fullScreen) {
    width_ = width;
    height_ = height;
    fullScreen_ = fullScreen;
  }
  virtual void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  virtual void SetNeverSleep(bool never) { neverSleep_ = never; }
  virtual void Quit() { quitRequested_ = true; }
  /// Asks for the scene `name` ("Main") to replace the current one after this frame.
  void LoadScene(std::string name) { sceneRequested_ = std::move(name); }
  /// The scene asked for, and forgets the request.
  std::string TakeSceneRequest() { return std::exchange(sceneRequested_, std::string()); }
  virtual void OpenURL(const std::string& url) {
    lastOpenedUrl_ = url;
    openedUrls_.push_back(url);
  }
  /// The links asked for since the last call (the front end opens them).
  std::vector<std::string> TakeOpenedUrls() { return std::exchange(openedUrls_, {}); }

  /// "Korean", "English", … as the device reports its language.
  virtual std::string SystemLanguage() const { return systemLanguage_; }
  void SetSystemLanguage(std::string language) { systemLanguage_ = std::move(language); }

  std::string AppVersion() const { return appVersion_; }
  std::string PackageIdentifier() const { return "com.tapblade.game"; }
  std::string DisplayName() const { return "tapblade"; }

  int width() const { return width_; }
  int height() const { return height_; }
  bool fullScreen() const { return fullScreen_; }
  int targetFrameRate() const { return targetFrameRate_; }
  bool neverSleep() const { return neverSleep_; }
  bool quitRequested() const { return quitRequested_; }
  void ClearQuit() { quitRequested_ = false; }
  const std::string& lastOpenedUrl() const { return lastOpenedUrl_; }

  /// The language named by the environment ($LC_ALL, $LC_MESSAGES, $LANG): ko → Korean.
  static std::string LanguageFromEnvironment();

private:
  int width_ = 0, height_ = 0;
  bool fullScreen_ = false;
  int targetFrameRate_ = 0;
  bool neverSleep_ = false;
  bool quitRequested_ = false;
  std::string sceneRequested_;
  std::string lastOpenedUrl_;
  std::vector<std::string> openedUrls_;
  std::string systemLanguage_ = LanguageFromEnvironment();
  std::string appVersion_ = TAPBLADE_VERSION;
};

}  // namespace tb
