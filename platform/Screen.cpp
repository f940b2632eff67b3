/*
 * Keeps screen size, density and sleep timeout in one process-wide record, built on first use; the
 * size and density setters correct out-of-range input, and Reset replaces the whole record.
 */
#include "platform/Screen.h"

#include <algorithm>

namespace kick::Screen {

namespace {
struct State {
  int width = 1920;
  int height = 1080;
  float dpi = 96;
  int sleepTimeout = SleepTimeout::SystemSetting;
};
State& S() {
  static State state;
  return state;
}
}  // namespace

int width() { return S().width; }
int height() { return S().height; }
void SetSize(int w, int h) {
  S().width = std::max(1, w);
  S().height = std::max(1, h);
}
float dpi() { return S().dpi; }
// NaN fails the comparison too and reads as 96.
void SetDpi(float value) { S().dpi = value > 0 ? value : 96; }
int sleepTimeout() { return S().sleepTimeout; }
void sleepTimeout(int value) { S().sleepTimeout = value; }
void Reset() { S() = State{}; }

}  // namespace kick::Screen
