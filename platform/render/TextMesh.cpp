#include "platform/render/TextMesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "platform/GameObject.h"

namespace kick {

uint64_t TextMesh::shapeStamp() const {
  uint64_t h = std::hash<std::string>{}(text);
  uint32_t size = 0;
  const float line = lineHeight();
  std::memcpy(&size, &line, sizeof size);
  return h ^ (static_cast<uint64_t>(size) << 7) ^ (static_cast<uint64_t>(anchor) << 41);
}

Bounds TextMesh::bounds() const {
  // Glyph metrics belong to the front end; a box of average glyph width is
  // close enough to decide visibility.
  size_t longest = 0, lines = 1, run = 0;
  for (char c : text) {
    if (c == '\n') {
      ++lines;
      run = 0;
    } else {
      longest = std::max(longest, ++run);
    }
  }
  const Transform& t = transform();
  Vector3 s = t.lossyScale();
  float h = lineHeight() * static_cast<float>(lines);
  float w = lineHeight() * 0.6f * static_cast<float>(longest);
  float r = std::sqrt(w * w * s.x * s.x + h * h * s.y * s.y);
  Bounds b;
  b.center = t.position();
  b.extents = {r, r, r};
  return b;
}

}  // namespace kick
