// Screenshot: the current frame buffer written as a PNG.
#pragma once

#include <string>

namespace kick::desktop {

// Reads the back buffer (call after drawing, before the swap). False when the
// file cannot be written.
bool SaveScreenshot(const std::string& path, int width, int height);

}  // namespace kick::desktop
