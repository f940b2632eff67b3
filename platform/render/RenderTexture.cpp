/*
 * Limits each side to between 1 and 8192 and takes ids from an atomic counter starting at 1.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>
#include <atomic>

namespace kick {

namespace {
std::atomic<std::uint64_t> nextId{1};
}

RenderTexture::RenderTexture(int width, int height, int depth, std::string name)
    : width_(std::clamp(width, 1, 8192)), height_(std::clamp(height, 1, 8192)), depth_(depth), name_(std::move(name)),
      id_(nextId++) {}

}  // namespace kick
