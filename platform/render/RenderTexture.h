// RenderTexture: a picture a camera draws into instead of the screen (a
// minimap, a mirror), shown again by UI images or materials. Headless it is
// only its size and name; a front end keeps the pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace kick {

class RenderTexture {
 public:
  RenderTexture(int width, int height, int depth = 16, std::string name = {});

  int width() const { return width_; }
  int height() const { return height_; }
  int depth() const { return depth_; }
  const std::string& name() const { return name_; }
  void name(std::string value) { name_ = std::move(value); }
  // Distinct for every texture made in the process; front ends key their
  // pixels by it.
  std::uint64_t id() const { return id_; }
  // Bumped each time a camera has drawn into it (front ends set it).
  std::uint64_t frame = 0;

 private:
  int width_, height_, depth_;
  std::string name_;
  std::uint64_t id_;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace kick
