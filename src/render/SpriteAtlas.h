#pragma once
#include <SDL.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tb {

class PictureLoader;

/// Every picture of the game, by resource name (the PNG's file name without
/// its extension). The small pictures of the interface are packed into a few
/// textures at start, so a frame binds few of them. The large ones (the
/// backgrounds, panels, logos) and the fifty monsters and bosses, which a
/// player sees a few of at a time, each keep a texture of their own made
/// when first drawn and dropped when unseen for a while: the start decodes
/// only what the interface needs, and memory holds only what is shown.
class SpriteAtlas {
public:
  /// Where one picture lies.
  struct Sprite {
    SDL_Texture* texture = nullptr;
    SDL_Rect rect{0, 0, 0, 0};
    bool opaque = false;  ///< A picture of its own texture with every pixel opaque: drawn without blending.
    int slice = 0;        ///< Nine-slice border in source pixels (0: stretched whole); corners keep their size.
    bool flat = false;    ///< Every pixel the same colour (a veil, a block): drawn as a filled rectangle.
    SDL_Color flatColor{255, 255, 255, 255};  ///< That colour.
  };

  /// The pictures under a directory decoded and packed into page pixels, with
  /// no renderer involved: any thread may make one (the window makes it while
  /// its display opens), and Adopt turns it into textures.
  struct Prepared {
    struct Page {
      SDL_Surface* sheet = nullptr;                       ///< Owned until adopted.
      std::vector<std::pair<std::string, Sprite>> sprites;  ///< Where each lies (no texture yet).
      bool hasWhite = false;
      SDL_Rect white{0, 0, 0, 0};
    };
    /// A nine-slice border the manifest gives a picture: its value when a positive whole number, else 0.
    struct Border {
      std::string name;
      int slice = 0;
      std::string text;  ///< As written, for the log.
    };
    std::vector<Page> pages;
    /// A picture loaded when first drawn: its file, and its decoded bytes when its header said (else 0).
    struct Later {
      std::string name, path;
      long long bytes = 0;
    };
    std::vector<Later> onDemand;
    std::vector<Border> borders;
    std::vector<std::string> notes;  ///< What went wrong, logged when adopted (the log is the renderer's thread's).
    Prepared() = default;
    Prepared(Prepared&& other) noexcept { *this = std::move(other); }
    Prepared& operator=(Prepared&& other) noexcept;
    Prepared(const Prepared&) = delete;
    Prepared& operator=(const Prepared&) = delete;
    ~Prepared();
  };

  SpriteAtlas() = default;
  ~SpriteAtlas();
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  /// Decodes and packs every PNG under `dir` (subfolders too). A missing
  /// directory is no error (nothing to draw yet); a PNG that does not load is
  /// noted and skipped. The nine-slice borders come from the asset
  /// manifest at `manifest` (its resources' "slice"); no manifest means no
  /// borders, a damaged one is noted. Safe on any thread.
  static Prepared Prepare(const std::string& dir, const std::string& manifest = {});
  /// Makes the textures of `prepared` for `renderer` (the renderer's thread) and logs its notes.
  /// Returns the number of pictures loaded.
  int Adopt(SDL_Renderer* renderer, Prepared prepared);
  /// Prepare and Adopt at once.
  int Load(SDL_Renderer* renderer, const std::string& dir, const std::string& manifest = {}) {
    return Adopt(renderer, Prepare(dir, manifest));
  }
  /// A PNG decoded in the renderers' own pixel format; null (and `error`) when it does not load. Any thread.
  static SDL_Surface* Decode(const std::string& path, std::string& error);
  /// Pictures loaded when first drawn come decoded from `loader` when it has them (null: decoded here).
  void UseLoader(PictureLoader* loader) { loader_ = loader; }
  /// True when the picture named `name` loads when drawn and is not loaded (nor failed) now.
  bool WaitsToLoad(std::string_view name) const;
  PictureLoader* loader() const { return loader_; }

  /// The picture named `name` (loading it if it waits to be drawn); null if there is none.
  const Sprite* Find(std::string_view name);
  /// Ends a frame; true when pictures unseen for kKeepFrames were dropped (their textures are gone).
  bool EndFrame();
  /// Pictures that load when first drawn, and how many of them are loaded now.
  std::size_t onDemandCount() const { return onDemand_.size(); }
  std::size_t onDemandLoaded() const;
  /// A plain white block, tinted to draw rectangles with no picture.
  const Sprite& White() const { return white_; }
  std::size_t size() const { return sprites_.size(); }
  std::size_t pageCount() const { return textures_.size(); }

  static constexpr int kPageSize = 2048;   ///< Shared pages are this wide and at most this high.
  static constexpr int kOwnTexture = 512;  ///< A picture wider or higher than this keeps its own texture, made on demand.
  static constexpr long long kKeepFrames = 1200;  ///< 20 s unseen and an on-demand picture is dropped.

private:
  /// A picture that is decoded when first drawn.
  struct OnDemand {
    std::string path;
    Sprite sprite;           ///< No texture while not loaded.
    int slice = 0;           ///< Its border from the manifest, checked when it loads.
    bool failed = false;     ///< It did not load: not tried again.
    long long lastUsed = 0;
  };
  void Clear();
  bool LoadOnDemand(const std::string& name, OnDemand& p);
  /// Gives the loaded pictures their borders from the manifest.
  void ApplyBorders(const std::vector<Prepared::Border>& borders);

  std::map<std::string, Sprite, std::less<>> sprites_;
  std::map<std::string, OnDemand, std::less<>> onDemand_;
  std::vector<SDL_Texture*> textures_;  ///< Owned: the shared pages.
  SDL_Renderer* renderer_ = nullptr;
  PictureLoader* loader_ = nullptr;
  Sprite white_;
  long long frame_ = 0;
};

}  // namespace tb
