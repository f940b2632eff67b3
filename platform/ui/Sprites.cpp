/*
 * Describes sprites from their files on disk and keeps the answers in one process-wide cache. Find
 * checks the name, reads the PNG header, attaches any borders and stores the result, with failures
 * stored as null so they are not retried. Sharper resolves the doubled picture through Find and
 * remembers the link separately. MarkUnreadable turns a found entry into a failed one. It and
 * Clear destroy SpriteInfo objects, so pointers handed out earlier for them must not be used
 * afterwards.
 */
#include "platform/ui/Sprites.h"

#include <map>
#include <memory>
#include <set>

#include "platform/ContentFolder.h"
#include "platform/Files.h"
#include "platform/Json.h"
#include "platform/Log.h"

namespace kick::Sprites {

namespace {

constexpr int kLargestSide = 8192;

struct Cache {
  std::map<std::string, std::unique_ptr<SpriteInfo>> found;  // null: warned already
  bool bordersRead = false;
  std::map<std::string, SpriteBorder> borders;
  // These pointers borrow from found, so a link must be nulled before the SpriteInfo it points at
  // is freed.
  std::map<std::string, const SpriteInfo*> sharper;  // by the 1x name; null: none
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

bool PlainName(const std::string& name) {
  if (name.empty() || name.size() > 128) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == ' '))
      return false;
  return true;
}

// Needs four bytes from `at`. Each goes through unsigned char first, since a signed char such as
// 0x89 would otherwise spread its sign over the higher bytes. Bytes 00 00 01 00 give 256.
uint32_t BigEndian(const std::string& b, size_t at) {
  return (static_cast<uint32_t>(static_cast<unsigned char>(b[at])) << 24) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

void ReadBorders(Cache& cache) {
  // Set before the file is tried, so a missing or broken one is not read again until Clear.
  cache.bordersRead = true;
  auto path = ContentFolder::File("sprites/borders.json");
  if (!Files::Exists(path)) return;
  const std::string where = "content/sprites/borders.json";
  auto text = Files::ReadAllText(path);
  auto json = text ? ParseJson(*text) : std::nullopt;
  if (!json || !json->IsObject()) {
    Log::Warning(where + ": (file): not a JSON object; sprites draw without borders");
    return;
  }
  for (auto& [name, value] : json->Members()) {
    bool ok = value.IsArray() && value.size() == 4;
    float v[4] = {};
    for (size_t i = 0; ok && i < 4; ++i) {
      ok = value[i].IsNumber() && value[i].AsDouble() >= 0 && value[i].AsDouble() <= kLargestSide;
      if (ok) v[i] = static_cast<float>(value[i].AsDouble());
    }
    if (!ok) {
      Log::Warning(where + ": " + name + ": expected four pixel counts [left, bottom, right, top]");
      continue;
    }
    cache.borders[name] = SpriteBorder{v[0], v[1], v[2], v[3]};
  }
}

}  // namespace

bool ReadPngSize(const std::string& bytes, int& width, int& height, std::string& error) {
  static const char kSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
  // 24 bytes cover the signature (8), the chunk's length and type (8), and width and height (4
  // each), which keeps the reads at 16 and 20 in range.
  if (bytes.size() < 24 || bytes.compare(0, 8, std::string(kSignature, 8)) != 0) {
    error = "not a PNG picture";
    return false;
  }
  if (bytes.compare(12, 4, "IHDR") != 0) {
    error = "a PNG without its header chunk";
    return false;
  }
  uint32_t w = BigEndian(bytes, 16), h = BigEndian(bytes, 20);
  // Checked while still unsigned, so a huge header value is rejected here instead of turning
  // negative in the int casts below.
  if (w == 0 || h == 0 || w > kLargestSide || h > kLargestSide) {
    error = "a PNG of " + std::to_string(w) + "x" + std::to_string(h) + " pixels (1 to 8192 a side)";
    return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

const SpriteInfo* Find(const std::string& name) {
  Cache& cache = TheCache();
  if (auto it = cache.found.find(name); it != cache.found.end()) return it->second.get();
  // Inserts a null entry at once, so each early return below leaves the failure remembered. The
  // reference stays valid because map entries do not move.
  auto& slot = cache.found[name];
  if (!PlainName(name)) {
    Log::Warning("Sprite \"" + name + "\" is not a plain file name; the image draws as a plain rectangle");
    return nullptr;
  }
  auto path = ContentFolder::File("sprites/" + name + ".png");
  const std::string where = "content/sprites/" + name + ".png";
  auto bytes = Files::ReadAllText(path);
  if (!bytes) {
    Log::Warning("Sprite \"" + name + "\" not found: " + where + " is missing; the image draws as a plain rectangle");
    return nullptr;
  }
  auto info = std::make_unique<SpriteInfo>();
  std::string error;
  if (!ReadPngSize(*bytes, info->width, info->height, error)) {
    Log::Warning("Sprite \"" + name + "\": " + where + " is " + error + "; the image draws as a plain rectangle");
    return nullptr;
  }
  if (!cache.bordersRead) ReadBorders(cache);
  // Looked up by the exact name, so a "_2x" picture needs its own entry in the borders file.
  if (auto b = cache.borders.find(name); b != cache.borders.end()) info->border = b->second;
  info->name = name;
  info->file = path;
  slot = std::move(info);
  return slot.get();
}

const SpriteInfo* Sharper(const std::string& name) {
  Cache& cache = TheCache();
  if (auto it = cache.sharper.find(name); it != cache.sharper.end()) return it->second;
  const std::string twice = name + "_2x";
  const SpriteInfo* found = nullptr;
  // Existence is tested first because Find would warn about a missing file. The suffix counts
  // towards the length limit: a 126-character name becomes 129 and gets no sharper picture.
  if (PlainName(twice) && Files::Exists(ContentFolder::File("sprites/" + twice + ".png"))) found = Find(twice);
  cache.sharper[name] = found;
  return found;
}

void MarkUnreadable(const std::string& name, const std::string& why) {
  Cache& cache = TheCache();
  auto it = cache.found.find(name);
  if (it == cache.found.end() || !it->second) return;
  Log::Warning("Sprite \"" + name + "\": content/sprites/" + name + ".png " + why +
               "; the image draws as a plain rectangle");
  // Must run before the reset below, while the pointer can still be compared; otherwise Sharper
  // would go on returning a freed SpriteInfo.
  for (auto& [plain, twice] : cache.sharper)
    if (twice == it->second.get()) twice = nullptr;  // the 1x picture draws instead
  it->second.reset();
}

void Clear() { TheCache() = Cache{}; }

}  // namespace kick::Sprites
