/*
 * Reports the texture's name, size and frame as one line of text for a description.
 */
#include "platform/ui/RawImage.h"

namespace kick {

std::string RawImage::Describe() const {
  if (!texture) return "texture=none";
  return "texture=\"" + texture->name() + "\" size=" + std::to_string(texture->width()) + "x" +
         std::to_string(texture->height()) + " frame=" + std::to_string(texture->frame);
}

}  // namespace kick
