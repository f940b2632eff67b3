// A TrueType font as the desktop bakes its text atlas from it (a font given
// to the game, or the system's): refused with a reason, or baked, with the
// line height and the width of every character finite and sane.
#include <cmath>
#include <vector>

#include "app/desktop/Font.h"
#include "fuzz/FuzzSupport.h"

using namespace kick;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  desktop::Font font;
  std::string error;
  if (!font.LoadFromMemory(std::vector<unsigned char>(data, data + size), error)) {
    FUZZ_EXPECT(!error.empty());
    return 0;
  }
  FUZZ_EXPECT(std::isfinite(font.LineHeight(20)) && std::isfinite(font.Ascent(20)) && std::isfinite(font.Descent(20)));
  const float width = font.Measure("Kickstand 1:23.45 \xc3\xa9\xe2\x82\xac?", 20);
  FUZZ_EXPECT(std::isfinite(width));
  std::vector<desktop::GlyphQuad> quads;
  font.Layout("Race \xe2\x80\x93 Lap 2/3", 20, 0, 0, quads);
  for (const auto& q : quads) FUZZ_EXPECT(std::isfinite(q.x0 + q.x1 + q.y0 + q.y1 + q.u0 + q.u1 + q.v0 + q.v1));
  return 0;
}
