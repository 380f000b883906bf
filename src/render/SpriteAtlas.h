#pragma once
#include <SDL.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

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

  SpriteAtlas() = default;
  ~SpriteAtlas();
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  /// Loads every PNG under `dir` (subfolders too) for `renderer`. A missing
  /// directory is no error (nothing to draw yet); a PNG that does not load is
  /// logged and skipped. The nine-slice borders come from the asset
  /// manifest at `manifest` (its resources' "slice"); no manifest means no
  /// borders, a damaged one is logged. Returns the number of pictures loaded.
  int Load(SDL_Renderer* renderer, const std::string& dir, const std::string& manifest = {});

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
  /// Gives the loaded pictures their borders from the manifest at `path`.
  void ReadSlices(const std::string& path);

  std::map<std::string, Sprite, std::less<>> sprites_;
  std::map<std::string, OnDemand, std::less<>> onDemand_;
  std::vector<SDL_Texture*> textures_;  ///< Owned: the shared pages.
  SDL_Renderer* renderer_ = nullptr;
  Sprite white_;
  long long frame_ = 0;
};

}  // namespace tb
