// The window's start: pictures decoded on helper threads ahead of their first
// draw and handed over whole, and nothing read that a full-screen opaque
// picture hides.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "ScratchDir.h"
#include "engine/Scene.h"
#include "render/PictureLoader.h"
#include "render/Renderer.h"

namespace tb {
namespace {

using test::ScratchDir;

/// A scratch assets folder: a packed icon, a wide picture and a creature that load when drawn, and a huge one.
class RenderStart : public ::testing::Test {
protected:
  RenderStart() {
    std::filesystem::create_directories(assets.File("sprites"));
    WritePng("Icon", 64, 64, {255, 255, 0, 255});
    WritePng("Wide", 800, 100, {0, 255, 0, 255});
    WritePng("Monster7", 64, 64, {255, 0, 0, 255});
    WritePng("Huge", 1500, 1500, {0, 0, 255, 255});  // 9 MB decoded: more than a scene's hidden pictures may hold
  }
  void WritePng(const std::string& name, int w, int h, SDL_Color c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    ASSERT_EQ(IMG_SavePNG(s, assets.File("sprites/" + name + ".png").c_str()), 0);
    SDL_FreeSurface(s);
  }
  /// Whether the loader holds `name` decoded (taking it; the surface is freed).
  bool Decoded(PictureLoader& loader, const std::string& name) {
    SDL_Surface* s = nullptr;
    std::string error;
    const bool had = loader.Take(assets.File("sprites/" + name + ".png"), s, error);
    EXPECT_TRUE(!had || s) << error;
    SDL_FreeSurface(s);
    return had;
  }
  ScratchDir assets;
};

TEST_F(RenderStart, TheLoaderPacksTheAtlasAndDecodesTheScenesPicturesAhead) {
  PictureLoader loader(assets.Path());
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
  {
    SpriteAtlas atlas;
    EXPECT_EQ(atlas.Adopt(sdl, loader.TakeAtlas()), 4);
    EXPECT_EQ(atlas.onDemandCount(), 3u);
    ASSERT_NE(atlas.Find("Icon"), nullptr);
    EXPECT_EQ(atlas.onDemandLoaded(), 0u);

    // Shown pictures decode ahead; the hidden ones too while they are few and small.
    loader.AheadScene({"Wide", "Icon", "NoSuchPicture"}, {"Monster7"});
    atlas.UseLoader(&loader);
    const SpriteAtlas::Sprite* wide = atlas.Find("Wide");  // handed over by the loader
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->rect.w, 800);
    EXPECT_TRUE(wide->opaque);
    EXPECT_TRUE(Decoded(loader, "Monster7"));
    EXPECT_EQ(loader.waiting(), 0u);  // nothing else was queued: the packed icon, the unknown name
  }
  // A large scene's hidden pictures stay undecoded: they may never be shown.
  loader.AheadScene({}, {"Monster7", "Huge"});
  EXPECT_FALSE(Decoded(loader, "Monster7"));
  EXPECT_FALSE(Decoded(loader, "Huge"));
  EXPECT_EQ(loader.TakeAtlas().pages.size(), 0u);  // taken once
  // A scene that goes lets go of what it had decoded ahead (one being decoded goes at a later call).
  loader.AheadScene({"Monster7", "Wide"}, {});
  for (int i = 0; i < 200 && loader.waiting() > 0; ++i) {
    loader.DropUntaken();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(loader.waiting(), 0u);
  EXPECT_FALSE(Decoded(loader, "Wide"));
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(target);
}

TEST_F(RenderStart, NothingUnderAFullScreenOpaquePictureIsLoaded) {
  Scene scene{"Covered"};
  SceneObject& canvas = scene.root().AddChild("Canvas");
  canvas.size = {1080, 1920};
  auto add = [&](const std::string& name, Vec2 pos, Vec2 size, Color color, const std::string& sprite) -> SceneObject& {
    SceneObject& o = canvas.AddChild(name);
    o.localPosition = pos;
    o.size = size;
    o.picture = PictureView{sprite, color, 1.f};
    return o;
  };
  add("Under", {0, 0}, {800, 100}, {1, 1, 1, 1}, "Wide");
  SceneObject& cover = add("Cover", {0, 0}, {1080, 1920}, {1, 1, 1, 1}, "");
  add("Top", {0, 500}, {64, 64}, {1, 1, 1, 1}, "Monster7");

  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
  auto pixel = [&](int x, int y) { return static_cast<const Uint32*>(target->pixels)[y * target->pitch / 4 + x]; };
  {
    Renderer renderer(sdl, assets.Path(), true);
    struct Case {
      Color cover;
      bool shown;
      unsigned atCentre;  ///< What shows where the wide picture lies.
      std::size_t loaded;  ///< Pictures loaded when drawn, once the frame is drawn.
    };
    const Case cases[] = {
        {{1, 1, 1, 1}, true, 0xFFFFFFFF, 1},      // covered: only the creature on top is read
        {{1, 1, 1, 0.5f}, true, 0xFF80FF80, 2},   // a see-through veil hides nothing
        {{1, 1, 1, 1}, false, 0xFF00FF00, 2},     // the cover gone, what it hid is drawn
    };
    for (const Case& c : cases) {
      cover.picture->color = c.cover;
      cover.SetShown(c.shown);
      renderer.Draw(scene.root(), Viewport{});
      SDL_RenderFlush(sdl);
      EXPECT_EQ(renderer.atlas().onDemandLoaded(), c.loaded) << c.cover.a << " " << c.shown;
      const unsigned centre = pixel(540, 960);
      for (int shift : {0, 8, 16}) EXPECT_NEAR((centre >> shift) & 0xFF, (c.atCentre >> shift) & 0xFF, 2);
      EXPECT_EQ(pixel(540, 960 - 500), 0xFFFF0000u);  // the creature on top, always
    }
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(target);
}

}  // namespace
}  // namespace tb
