// A UI sprite: its PNG and its entry in sprites/borders.json, read as the UI
// finds a sprite by name. The input is the borders file, a line holding only
// "--png--", then the picture's bytes. The sprite is refused (drawn as a
// plain rectangle after a warning) or found with a size of 1 to 8192 pixels a
// side and borders of 0 to 8192 pixels.
#include <cmath>

#include "fuzz/FuzzSupport.h"
#include "platform/ContentFolder.h"
#include "platform/Log.h"
#include "platform/ui/Sprites.h"

using namespace kick;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input = fuzz::Bytes(data, size);
  static constexpr std::string_view kSplit = "\n--png--\n";
  size_t split = input.find(kSplit);
  std::string_view borders = split == std::string_view::npos ? std::string_view{} : input.substr(0, split);
  std::string_view png = split == std::string_view::npos ? input : input.substr(split + kSplit.size());

  auto content = fuzz::FreshFolder("content");
  std::filesystem::create_directories(content / "sprites");
  if (split != std::string_view::npos) fuzz::WriteFile(content / "sprites" / "borders.json", borders);
  fuzz::WriteFile(content / "sprites" / "Fuzz.png", png);
  ContentFolder::Set(content);
  Sprites::Clear();

  LogCapture log;
  const SpriteInfo* info = Sprites::Find("Fuzz");
  if (!info) {
    FUZZ_EXPECT(log.Contains("Sprite \"Fuzz\""));
  } else {
    FUZZ_EXPECT(info->width >= 1 && info->width <= 8192 && info->height >= 1 && info->height <= 8192);
    for (float b : {info->border.left, info->border.bottom, info->border.right, info->border.top})
      FUZZ_EXPECT(std::isfinite(b) && b >= 0 && b <= 8192);
    FUZZ_EXPECT(Sprites::Find("Fuzz") == info);
  }
  ContentFolder::Set({});
  Sprites::Clear();
  return 0;
}
