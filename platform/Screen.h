// Screen: the window (or phone screen) the game draws into, in pixels with
// the origin at the bottom-left. The front end sets the size; headless runs
// keep the default 1920x1080 so canvases map one canvas unit to one pixel.
// The values belong to the process, not to an engine: the window outlives
// the scenes shown in it.
#pragma once

namespace kick {

namespace SleepTimeout {
constexpr int NeverSleep = -1;     // keep the screen on while the game runs
constexpr int SystemSetting = -2;  // let the device dim it as it usually would
}  // namespace SleepTimeout

namespace Screen {

int width();
int height();
// Sizes below one pixel read as one, so scale factors never divide by zero.
void SetSize(int width, int height);

// Dots per inch of the display (96 unless the front end knows better).
float dpi();
void SetDpi(float dpi);

// Seconds of inactivity before the device dims the screen, or a SleepTimeout value.
int sleepTimeout();
void sleepTimeout(int value);

// Back to the headless defaults (tests that change the size call this).
void Reset();

}  // namespace Screen

}  // namespace kick
