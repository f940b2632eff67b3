// Screenshot: the current frame buffer written as a PNG.
#pragma once

#include <functional>
#include <string>

namespace kick::desktop {

// Reads the back buffer (call after drawing, before the swap). False when the
// file cannot be written.
bool SaveScreenshot(const std::string& path, int width, int height);

// "STEM.png", or "STEM-2.png", "STEM-3.png"... when that file exists already,
// so a shot never replaces an earlier one taken in the same second.
std::string FreeScreenshotName(const std::string& stem,
                               const std::function<bool(const std::string&)>& exists = nullptr);

}  // namespace kick::desktop
