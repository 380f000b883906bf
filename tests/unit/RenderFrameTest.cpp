// What the software renderer draws: tiny hand-made scenes, checked at a few
// pixels (never whole images), on the software renderer only.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "CapturedLog.h"
#include "ScratchDir.h"
#include "engine/Scene.h"
#include "render/Renderer.h"
#include "render/Screenshot.h"
#include "render/SpriteAtlas.h"

namespace tb {
namespace {

using test::ScratchDir;

constexpr unsigned kBlue = 0xFF0000FF, kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlack = 0xFF000000,
                   kMagenta = 0xFFFF00FF;

unsigned Channel(unsigned argb, int shift) { return (argb >> shift) & 0xFF; }

SceneObject& AddPicture(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size, Color color,
                        const std::string& sprite = "", float fill = 1.f) {
  SceneObject& o = parent.AddChild(name);
  o.localPosition = pos;
  o.size = size;
  o.picture = PictureView{sprite, color, fill};
  return o;
}

/// A blue screen and the pieces each test adds on it; the pictures come from a scratch assets folder.
class RenderFrame : public ::testing::Test {
protected:
  RenderFrame() {
    std::filesystem::create_directories(assets.File("sprites"));
    canvas = &scene.root().AddChild("Canvas");
    canvas->size = {1080, 1920};
    AddPicture(*canvas, "Back", {0, 0}, {1080, 1920}, {0, 0, 1, 1});
  }
  /// Window pixel of a layout point on the 1080 × 1920 frame.
  static int X(float layoutX) { return static_cast<int>(540 + layoutX); }
  static int Y(float layoutY) { return static_cast<int>(960 - layoutY); }
  unsigned At(OffscreenFrame& f, float x, float y) { return f.Pixel(X(x), Y(y)); }

  /// Writes a w × h PNG named `name` into the scratch sprites: `left` on the left half, `right` on the right.
  void WritePng(const std::string& name, int w, int h, SDL_Color left, SDL_Color right) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_Rect l{0, 0, w / 2, h}, r{w / 2, 0, w - w / 2, h};
    SDL_FillRect(s, &l, SDL_MapRGBA(s->format, left.r, left.g, left.b, left.a));
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, right.r, right.g, right.b, right.a));
    ASSERT_EQ(IMG_SavePNG(s, assets.File("sprites/" + name + ".png").c_str()), 0);
    SDL_FreeSurface(s);
  }

  /// Writes a `size` × `size` white PNG named `name` whose four `corner` × `corner` corners are clear.
  void WriteNotched(const std::string& name, int size, int corner) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    for (int cy : {0, size - corner})
      for (int cx : {0, size - corner}) {
        SDL_Rect r{cx, cy, corner, corner};
        SDL_FillRect(s, &r, SDL_MapRGBA(s->format, 0, 0, 0, 0));
      }
    ASSERT_EQ(IMG_SavePNG(s, assets.File("sprites/" + name + ".png").c_str()), 0);
    SDL_FreeSurface(s);
  }
  /// Writes the assets' manifest.json with `resources` as its resources.
  void WriteManifest(const std::string& resources) {
    std::ofstream(assets.File("manifest.json")) << R"({"resources": )" << resources << "}";
  }

  ScratchDir assets;
  Scene scene{"Tiny"};
  SceneObject* canvas = nullptr;
};

TEST_F(RenderFrame, DrawsPlainRectanglesWithTheirTintFillScaleAndShownState) {
  AddPicture(*canvas, "Red", {-270, 480}, {200, 200}, {1, 0, 0, 1});
  AddPicture(*canvas, "HalfBar", {270, -480}, {400, 100}, {0, 1, 0, 1}, "", 0.5f);  // the left half only
  SceneObject& hidden = canvas->AddChild("Hidden");
  hidden.SetShown(false);
  AddPicture(hidden, "UnderHidden", {0, 0}, {100, 100}, {1, 1, 0, 1});
  SceneObject& group = canvas->AddChild("Group");
  group.localPosition = {270, 480};
  group.scale = {2, 2};
  AddPicture(group, "Doubled", {0, 0}, {50, 50}, {1, 0, 1, 1});  // 100 × 100 on screen
  AddPicture(*canvas, "Glass", {-270, -480}, {100, 100}, {1, 1, 1, 0.5f});

  OffscreenFrame f(assets.Path());
  std::string error;
  ASSERT_TRUE(f.ok(error)) << error;
  f.Render(scene.root());

  EXPECT_EQ(At(f, -270, 480), kRed);
  EXPECT_EQ(At(f, -270 + 120, 480), kBlue);
  EXPECT_EQ(At(f, 270 - 100, -480), kGreen);  // inside the filled left half
  EXPECT_EQ(At(f, 270 + 100, -480), kBlue);   // the unfilled right half
  EXPECT_EQ(At(f, 0, 0), kBlue);              // under a hidden parent nothing is drawn
  EXPECT_EQ(At(f, 270 + 45, 480), kMagenta);  // the parent's scale doubles the child
  EXPECT_EQ(At(f, 270 + 60, 480), kBlue);
  unsigned glass = At(f, -270, -480);         // half-transparent white over blue
  EXPECT_NEAR(Channel(glass, 16), 128, 2);
  EXPECT_NEAR(Channel(glass, 8), 128, 2);
  EXPECT_NEAR(Channel(glass, 0), 255, 2);  // the software blend rounds by 256ths
}

TEST_F(RenderFrame, TurnsPicturesCounterClockwise) {
  SceneObject& bar = AddPicture(*canvas, "Bar", {0, 0}, {400, 20}, {1, 0, 0, 1});
  bar.rotationZ = 90;  // stands upright
  OffscreenFrame f(assets.Path());
  f.Render(scene.root());
  EXPECT_EQ(At(f, 0, 150), kRed);
  EXPECT_EQ(At(f, 150, 0), kBlue);

  bar.rotationZ = 45;  // counter-clockwise: up to the right
  f.Render(scene.root());
  EXPECT_EQ(At(f, 100, 100), kRed);
  EXPECT_EQ(At(f, -100, 100), kBlue);
}

TEST_F(RenderFrame, ASliderShowsItsShareThroughItsFillChild) {
  SceneObject& slider = AddPicture(*canvas, "HpSlider", {0, 0}, {400, 60}, {0, 0, 0, 1});
  slider.slider = SliderView{0, 200, 50};  // a quarter
  AddPicture(slider, "HpFill", {0, 0}, {400, 40}, {1, 0, 0, 1});
  OffscreenFrame f(assets.Path());
  f.Render(scene.root());
  EXPECT_EQ(At(f, -150, 0), kRed);     // inside the first quarter
  EXPECT_EQ(At(f, -50, 0), kBlack);    // past it: the slider's own bar
  EXPECT_EQ(At(f, 0, 25), kBlack);     // the bar's rim above the fill
  EXPECT_EQ(slider.children()[0]->picture->fillAmount, 1.f);  // the view tree is not touched

  slider.slider->value = 300;  // past the end: full
  f.Render(scene.root());
  EXPECT_EQ(At(f, 190, 0), kRed);
}

TEST_F(RenderFrame, ABareSliderDrawsItsOwnBar) {
  SceneObject& slider = canvas->AddChild("Gauge");
  slider.size = {400, 40};
  slider.slider = SliderView{0, 1, 0.5f};
  OffscreenFrame f(assets.Path());
  f.Render(scene.root());
  unsigned share = At(f, -100, 0), back = At(f, 100, 0);
  EXPECT_GT(Channel(share, 16), 200u);  // the red share
  EXPECT_LT(Channel(back, 0), 200u);    // the dark bar darkens the blue behind it
  EXPECT_EQ(Channel(back, 16), 0u);
}

TEST_F(RenderFrame, PicturesComeFromTheAtlasTintedAndBlended) {
  WritePng("Split", 64, 32, {255, 255, 255, 255}, {0, 0, 0, 0});  // white left, clear right
  WritePng("Wide", 800, 100, {0, 255, 0, 255}, {0, 255, 0, 255});  // big enough for a texture of its own
  AddPicture(*canvas, "Tinted", {0, 400}, {200, 100}, {1, 0, 0, 1}, "Split");
  AddPicture(*canvas, "Big", {0, -400}, {800, 100}, {1, 1, 1, 1}, "Wide");
  OffscreenFrame f(assets.Path());
  f.Render(scene.root());
  EXPECT_EQ(At(f, -50, 400), kRed);   // white picture × red tint
  EXPECT_EQ(At(f, 50, 400), kBlue);   // the picture's clear half shows what is behind
  EXPECT_EQ(At(f, 0, -400), kGreen);
}

TEST_F(RenderFrame, ASlicedPictureKeepsItsCornersAndIsCutAtItsFill) {
  // 64 px, clear 16 px corners, a 16 px border, drawn 600 × 40: stretched
  // whole, the clear corners would be 150 wide and 10 high.
  WriteNotched("Notched", 64, 16);
  WriteManifest(R"({"Notched": {"file": "sprites/Notched.png", "slice": 16}})");
  AddPicture(*canvas, "Row", {0, 300}, {600, 40}, {1, 0, 0, 1}, "Notched");          // top edge at y = 320
  AddPicture(*canvas, "Bar", {0, -300}, {600, 40}, {1, 0, 0, 1}, "Notched", 0.5f);   // cut at x = 0
  OffscreenFrame f(assets.Path());
  f.Render(scene.root());

  EXPECT_EQ(At(f, -292, 308), kBlue);   // inside the clear 16 × 16 corner, below where a stretch clears
  EXPECT_EQ(At(f, 292, 308), kBlue);    // the other corners alike
  EXPECT_EQ(At(f, -292, 292), kBlue);
  EXPECT_EQ(At(f, 292, 292), kBlue);
  EXPECT_EQ(At(f, -250, 316), kRed);    // the top edge past the corner, where a stretch is still clear
  EXPECT_EQ(At(f, -292, 300), kRed);    // the left edge between the corners
  EXPECT_EQ(At(f, 0, 300), kRed);       // the middle, tinted

  EXPECT_EQ(At(f, -292, -292), kBlue);  // the filled bar keeps its left corners
  EXPECT_EQ(At(f, -250, -284), kRed);
  EXPECT_EQ(At(f, -10, -300), kRed);    // up to its fill
  EXPECT_EQ(At(f, 10, -300), kBlue);    // and nothing past it
  EXPECT_EQ(At(f, 280, -300), kBlue);
}

TEST_F(RenderFrame, ABorderThatDoesNotFitIsLoggedAndThePictureStretchesWhole) {
  test::CapturedLog log;
  WriteNotched("Notched", 64, 16);
  WriteManifest(R"({"Notched": {"file": "sprites/Notched.png", "slice": 40}})");  // over half the picture
  AddPicture(*canvas, "Row", {0, 0}, {600, 40}, {1, 0, 0, 1}, "Notched");
  OffscreenFrame f(assets.Path());
  f.Render(scene.root());
  EXPECT_EQ(log.Count("Notched has a border of 40 px"), 1);
  EXPECT_EQ(At(f, -250, 16), kBlue);  // stretched whole: the clear corner is 150 wide
  EXPECT_EQ(At(f, -292, 8), kRed);
}

TEST_F(RenderFrame, AMissingPictureIsAPlainRectangleLoggedOnce) {
  test::CapturedLog log;
  AddPicture(*canvas, "Ghost", {0, 0}, {200, 200}, {1, 1, 1, 1}, "NoSuchSprite");
  OffscreenFrame f(assets.Path());
  f.Render(scene.root());
  f.Render(scene.root());
  EXPECT_NE(At(f, 0, 0), kBlue);                        // drawn, in a stand-in colour
  EXPECT_EQ(At(f, 0, 0), f.Pixel(X(90), Y(90)));       // plain: one colour over the rectangle
  EXPECT_EQ(log.Count("no picture named NoSuchSprite"), 1);
}

TEST_F(RenderFrame, TextIsDrawnInItsColourInsideItsBox) {
  SceneObject& label = canvas->AddChild("Label");
  label.localPosition = {0, 0};
  label.size = {600, 120};
  label.text = TextView{"GOLD 123", {1, 1, 1, 1}, 80, true, TextView::Align::Left};
  OffscreenFrame f(assets.Path());
  f.Render(scene.root());
  auto whiteIn = [&](int x0, int x1, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (Channel(f.Pixel(x, y), 16) > 200) ++n;
    return n;
  };
  EXPECT_GT(whiteIn(X(-300), X(0), Y(60), Y(-60)), 500);  // left-aligned: the left half has ink
  EXPECT_EQ(whiteIn(X(300), X(540), 0, 1920), 0);           // nothing beyond the box's right edge
  EXPECT_EQ(whiteIn(0, 1080, Y(200), Y(60) - 1), 0);        // nor above it
}

TEST_F(RenderFrame, ScreenshotsArePngFilesOfTheWholeScreen) {
  AddPicture(*canvas, "Red", {-270, 480}, {200, 200}, {1, 0, 0, 1});
  ScratchDir out;
  std::string error;
  ASSERT_TRUE(RenderScreenshot(scene, out.File("shot.png"), error)) << error;
  SDL_Surface* png = IMG_Load(out.File("shot.png").c_str());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->w, 1080);
  EXPECT_EQ(png->h, 1920);
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
  auto pixel = [&](int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch)[x];
  };
  EXPECT_EQ(pixel(X(-270), Y(480)), kRed);
  EXPECT_EQ(pixel(X(270), Y(-480)), kBlue);
  SDL_FreeSurface(argb);
  SDL_FreeSurface(png);

  EXPECT_FALSE(RenderScreenshot(scene, out.File("no/such/dir/shot.png"), error));
  EXPECT_NE(error.find("no/such/dir/shot.png"), std::string::npos) << error;
}

// ---- The letterbox on a real renderer ---------------------------------------

TEST_F(RenderFrame, AWideTargetGetsBlackBarsAndTheScreenCentred) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 400, 200, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(sdl, nullptr);
  AddPicture(*canvas, "Spill", {0, 0}, {3000, 100}, {1, 0, 0, 1});  // wider than the screen
  {
    Renderer r(sdl, assets.Path());
    r.Draw(scene.root(), Viewport::Fit(400, 200));  // the screen is 112.5 wide, from x = 143.75
    SDL_RenderFlush(sdl);
  }
  auto pixel = [&](int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(target->pixels) + y * target->pitch)[x];
  };
  EXPECT_EQ(pixel(10, 10), kBlack);    // the left bar
  EXPECT_EQ(pixel(390, 10), kBlack);   // the right bar
  EXPECT_EQ(pixel(200, 10), kBlue);    // the screen
  EXPECT_EQ(pixel(200, 100), kRed);
  EXPECT_EQ(pixel(130, 100), kBlack);  // what spills past the screen stays off the bars
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(target);
}

}  // namespace
}  // namespace tb

namespace tb {
namespace {

TEST_F(RenderFrame, LargePicturesAndCreaturesLoadWhenFirstDrawnAndGoWhenUnseen) {
  WritePng("Wide", 800, 100, {0, 255, 0, 255}, {0, 255, 0, 255});      // larger than a page's share
  WritePng("Monster7", 64, 64, {255, 0, 0, 255}, {255, 0, 0, 255});    // one of the fifty
  WritePng("Icon", 64, 64, {255, 255, 0, 255}, {255, 255, 0, 255});    // packed at start
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  {
    SpriteAtlas atlas;
    EXPECT_EQ(atlas.Load(sdl, assets.File("sprites")), 3);
    EXPECT_EQ(atlas.onDemandCount(), 2u);
    EXPECT_EQ(atlas.onDemandLoaded(), 0u);  // nothing decoded that is not drawn
    const SpriteAtlas::Sprite* wide = atlas.Find("Wide");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->rect.w, 800);
    EXPECT_TRUE(wide->opaque);
    EXPECT_EQ(atlas.onDemandLoaded(), 1u);
    ASSERT_NE(atlas.Find("Monster7"), nullptr);
    EXPECT_EQ(atlas.onDemandLoaded(), 2u);
    bool dropped = false;
    for (long long f = 0; f <= 100 + SpriteAtlas::kKeepFrames + 60; ++f) {
      if (f < 100) atlas.Find("Wide");  // seen for a while, then not
      dropped = atlas.EndFrame() || dropped;
    }
    EXPECT_TRUE(dropped);
    EXPECT_EQ(atlas.onDemandLoaded(), 0u);
    ASSERT_NE(atlas.Find("Wide"), nullptr);  // and back when drawn again
    EXPECT_NE(atlas.Find("Wide")->texture, nullptr);
    EXPECT_NE(atlas.Find("Icon"), nullptr);
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace tb
