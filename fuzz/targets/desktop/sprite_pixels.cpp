// A sprite's picture as the desktop decodes it for its texture: refused with
// a reason, or 1 to 8192 pixels a side with every pixel there.
#include "app/desktop/SpritePixels.h"
#include "fuzz/FuzzSupport.h"

using namespace kick;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  desktop::SpritePixels pixels;
  std::string error;
  if (!desktop::DecodeSpritePixels(fuzz::Bytes(data, size), pixels, error)) {
    FUZZ_EXPECT(error.rfind("cannot be decoded (", 0) == 0);
    return 0;
  }
  FUZZ_EXPECT(pixels.width >= 1 && pixels.width <= 8192 && pixels.height >= 1 && pixels.height <= 8192);
  FUZZ_EXPECT(pixels.rgba.size() == static_cast<size_t>(pixels.width) * pixels.height * 4);
  return 0;
}
