/*
 * Checks how sprite names turn into picture sizes and borders, and how those numbers shape the
 * rectangles an image is drawn in. The fixture tests write small files into a temporary content
 * folder, then ask Sprites or an Image about them; since lookups are remembered, files are written
 * before the first question. The ImageGeometry tests need neither scene nor files: they pass
 * boxes, sprite sizes and borders straight to the functions and compare the rectangles that come
 * back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "UiTestScene.h"
#include "platform/ContentFolder.h"
#include "platform/Log.h"
#include "platform/ui/ImageGeometry.h"
#include "platform/ui/Sprites.h"

using namespace kick;

namespace {

// The smallest PNG header a reader needs: signature and an IHDR chunk.
std::string PngHeader(uint32_t w, uint32_t h) {
  std::string b = "\x89PNG\r\n\x1a\n";
  // The explicit lengths here and below keep the zero bytes, which would otherwise end the string.
  // 0x0d is the IHDR data length: 4 bytes of width, 4 of height and the 5 appended last.
  b += std::string("\0\0\0\x0d", 4) + "IHDR";
  // PNG numbers are big-endian, so the top byte goes first: 100000 becomes 00 01 86 a0.
  for (uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 255);
  b += std::string("\x08\x06\0\0\0", 5);
  return b;
}

class UiSprites : public test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The process id keeps test programs running at the same time out of each other's folders.
    folder_ = std::filesystem::temp_directory_path() / ("kickstand-sprites-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_ / "sprites");
    ContentFolder::Set(folder_);
    Sprites::Clear();
  }
  void TearDown() override {
    // Undone in reverse of SetUp: remembered sprites and the folder setting go before the files
    // they refer to, the base scene last.
    Sprites::Clear();
    ContentFolder::Set({});
    std::filesystem::remove_all(folder_);
    UiTest::TearDown();
  }
  void Write(const std::string& file, const std::string& bytes) {
    // The stream is a temporary, so the file is flushed and closed before Write returns and a
    // lookup may follow at once. Binary mode keeps the line ends inside the PNG signature
    // untranslated.
    std::ofstream(folder_ / "sprites" / file, std::ios::binary) << bytes;
  }
  std::filesystem::path folder_;
};

TEST_F(UiSprites, FindsSizeAndBordersAndWarnsOncePerUnusableName) {
  Write("Frame.png", PngHeader(64, 48));
  // At 40 bytes this is longer than the 29 of PngHeader, so its content and not its length makes
  // it unusable.
  Write("Broken.png", "GIF89a not a png at all, but long enough");
  Write("Huge.png", PngHeader(100000, 4));
  // "Bad" has two numbers instead of four: it earns a warning, and the entry for Frame still
  // counts.
  Write("borders.json", R"({"Frame": [16, 8, 16, 8], "Bad": [1, 2]})");
  LogCapture log;

  const SpriteInfo* frame = Sprites::Find("Frame");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->width, 64);
  EXPECT_EQ(frame->height, 48);
  EXPECT_FLOAT_EQ(frame->border.left, 16);
  EXPECT_FLOAT_EQ(frame->border.bottom, 8);
  EXPECT_TRUE(log.Contains("content/sprites/borders.json: Bad: expected four pixel counts"));

  // The last name would lead back to the existing Frame.png, so it is refused for its form, not
  // for a missing file.
  struct Case {
    const char* name;
    const char* warning;
  };
  const Case cases[] = {
      {"Missing", "Sprite \"Missing\" not found: content/sprites/Missing.png is missing"},
      {"Broken", "Sprite \"Broken\": content/sprites/Broken.png is not a PNG picture"},
      {"Huge", "content/sprites/Huge.png is a PNG of 100000x4 pixels"},
      {"../sprites/Frame", "Sprite \"../sprites/Frame\" is not a plain file name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Sprites::Find(c.name), nullptr);
    EXPECT_EQ(Sprites::Find(c.name), nullptr);  // asked every frame, told once
    EXPECT_EQ(log.Count(c.warning), 1);
  }

  // A front end that could not decode the pixels turns the sprite off, once.
  Sprites::MarkUnreadable("Frame", "cannot be decoded");
  Sprites::MarkUnreadable("Frame", "cannot be decoded");
  EXPECT_EQ(log.Count("content/sprites/Frame.png cannot be decoded"), 1);
  // The file and its header are still good; the mark alone makes the lookup fail.
  EXPECT_EQ(Sprites::Find("Frame"), nullptr);
}

TEST_F(UiSprites, NativeSizeTakesTheSpritesPixelsAboutTheImagesCentre) {
  Write("Flag.png", PngHeader(96, 64));
  Canvas* canvas = MakeCanvas();
  auto* image = Make<Image>("Flag", *canvas, {100, 100, 200, 200});
  image->sprite = "Flag";
  ASSERT_TRUE(image->SetNativeSize());
  // The old centre is (200, 200), so the corner lands at 200 - 96/2 = 152 and 200 - 64/2 = 168.
  EXPECT_EQ(image->rect, (Rect{152, 168, 96, 64}));

  auto* placed = Make<Image>("Placed", *canvas, {});
  SetLayout(placed->gameObject(), Spread(Anchors::Stretch));
  placed->sprite = "Flag";
  ASSERT_TRUE(placed->SetNativeSize());
  EXPECT_EQ(placed->RestRect().size(), (Vector2{96, 64}));
  EXPECT_EQ(placed->RestRect().center(), (Vector2{960, 540}));  // the pivot stays

  image->sprite = "Nowhere";
  EXPECT_FALSE(image->SetNativeSize());
  // A failed call leaves the size set by the earlier successful one.
  EXPECT_EQ(image->rect.size(), (Vector2{96, 64}));
}

TEST(ImageGeometry, PreserveAspectFitsTheSpriteCentredInTheBox) {
  // The smaller of the two scales wins. For 50x50 in 200x100 that is min(4, 2) = 2, giving 100x100
  // with (200 - 100) / 2 = 50 left free on each side.
  struct Case {
    Rect box;
    float w, h;
    Rect fitted;
  };
  const Case cases[] = {
      {{0, 0, 200, 100}, 50, 50, {50, 0, 100, 100}},    // square sprite in a wide box
      {{10, 20, 100, 300}, 96, 64, {10, 136.666f, 100, 66.666f}},  // wide sprite in a tall box
      {{0, 0, 96, 64}, 96, 64, {0, 0, 96, 64}},         // same shape
      {{0, 0, 80, 40}, 0, 0, {0, 0, 80, 40}},           // no size: the box
  };
  for (const Case& c : cases) {
    Rect r = PreserveAspectRect(c.box, c.w, c.h);
    EXPECT_NEAR(r.x, c.fitted.x, 1e-3);
    EXPECT_NEAR(r.y, c.fitted.y, 1e-3);
    EXPECT_NEAR(r.width, c.fitted.width, 1e-3);
    EXPECT_NEAR(r.height, c.fitted.height, 1e-3);
  }
}

TEST(ImageGeometry, SlicedCornersKeepTheirSizeAndEdgesStretch) {
  // A 64x64 frame with 16-pixel borders drawn 300x100 at (10, 20).
  auto quads = SlicedQuads({10, 20, 300, 100}, 64, 64, SpriteBorder{16, 16, 16, 16});
  // Pieces run left to right, bottom row first, so index 4 is the centre. The middle spans 300 - 2
  // * 16 = 268 by 100 - 2 * 16 = 68, and a border covers 16/64 = 0.25 of the texture.
  ASSERT_EQ(quads.size(), 9u);
  EXPECT_EQ(quads[0].rect, (Rect{10, 20, 16, 16}));            // bottom-left corner
  EXPECT_EQ(quads[0].uv, (Rect{0, 0, 0.25f, 0.25f}));
  EXPECT_EQ(quads[1].rect, (Rect{26, 20, 268, 16}));           // bottom edge stretches across
  EXPECT_EQ(quads[1].uv, (Rect{0.25f, 0, 0.5f, 0.25f}));
  EXPECT_EQ(quads[4].rect, (Rect{26, 36, 268, 68}));           // centre
  EXPECT_EQ(quads[8].rect, (Rect{294, 104, 16, 16}));          // top-right corner
  EXPECT_EQ(quads[8].uv, (Rect{0.75f, 0.75f, 0.25f, 0.25f}));

  // Pieces with no area are left out. In a box 16 wide, borders of 16 + 16 are halved to 8 each,
  // leaving two columns by three rows, or 6 pieces; without top and bottom borders a single row of
  // 3 remains.
  struct Case {
    const char* what;
    Rect box;
    SpriteBorder border;
    float unitsPerPixel;
    bool fillCenter;
    size_t pieces;
    Rect first;
  };
  const Case cases[] = {
      // Too small for both borders: they shrink in proportion and meet; no middle is left.
      {"narrower than its borders", {0, 0, 16, 100}, {16, 16, 16, 16}, 1, true, 6, {0, 0, 8, 16}},
      {"borders drawn at half size", {0, 0, 100, 100}, {16, 16, 16, 16}, 0.5f, true, 9, {0, 0, 8, 8}},
      {"a frame with no middle", {0, 0, 100, 100}, {16, 16, 16, 16}, 1, false, 8, {0, 0, 16, 16}},
      {"left and right borders only", {0, 0, 100, 50}, {10, 0, 10, 0}, 1, true, 3, {0, 0, 10, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto q = SlicedQuads(c.box, 64, 64, c.border, c.unitsPerPixel, c.fillCenter);
    ASSERT_EQ(q.size(), c.pieces);
    EXPECT_EQ(q[0].rect, c.first);
    float area = 0;
    for (auto& p : q) area += p.rect.width * p.rect.height;
    float whole = c.box.width * c.box.height;
    // Without its centre the frame leaves a 68x68 hole, so the sum can match the box only when the
    // centre is filled.
    if (c.fillCenter) {
      EXPECT_NEAR(area, whole, 1e-3);  // the pieces tile the box
    }
  }
}

}  // namespace

// A large window draws the picture made at twice the pixels; a sprite with
// none draws its own, and asking costs no warning.
TEST_F(UiSprites, SharperPictureIsFoundQuietlyAndForgottenWhenUnreadable) {
  Write("Panel.png", PngHeader(64, 64));
  Write("Panel_2x.png", PngHeader(128, 128));
  Write("Plain.png", PngHeader(32, 32));
  // The doubled picture has its own entry, in its own pixels: 40 of 128 is the same share as 20 of
  // 64.
  Write("borders.json", R"({"Panel": [20, 20, 20, 20], "Panel_2x": [40, 40, 40, 40]})");
  LogCapture log;

  const SpriteInfo* twice = Sprites::Sharper("Panel");
  ASSERT_NE(twice, nullptr);
  EXPECT_EQ(twice->width, 128);
  EXPECT_FLOAT_EQ(twice->border.left, 40);
  EXPECT_EQ(Sprites::Sharper("Plain"), nullptr);
  EXPECT_EQ(Sprites::Sharper("Missing"), nullptr);
  EXPECT_EQ(log.Count("Sprite"), 0);

  Sprites::MarkUnreadable("Panel_2x", "cannot be decoded");
  // Only the doubled picture is given up; the plain one stays usable, as the next line checks.
  EXPECT_EQ(Sprites::Sharper("Panel"), nullptr);
  EXPECT_NE(Sprites::Find("Panel"), nullptr);
}
