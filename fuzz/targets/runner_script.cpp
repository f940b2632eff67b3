// A runner script (`--script FILE`): each line runs or stops the script with
// a message naming the line, whatever the text; the runner steps the frames
// the script asks for (here at most a few hundred, at a low frame rate, on an
// engine with the game's content registered and no scene loaded yet).
#include <algorithm>
#include <string>
#include <vector>

#include "app/runner/Script.h"
#include "app/runner/WindowFocus.h"
#include "content/Content.h"
#include "fuzz/FuzzSupport.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/services/Services.h"

using namespace kick;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool registered = (RegisterContent(), true);
  (void)registered;
  Files::SetDataFolder(fuzz::FreshFolder("data"));
  Engine& engine = fuzz::FreshEngine();
  Services::ResetToDefaults();

  auto script = Script::FromText(std::string(fuzz::Bytes(data, size)));
  static const std::vector<std::string> noLog;
  WindowFocus window;
  Script::Host host;
  host.fps = 10;
  host.print = [](const std::string&, const std::string&) {};
  host.logLines = []() -> const std::vector<std::string>& { return noLog; };
  host.window = &window;
  int framesLeft = 300;
  for (int step = 0; step < 1000 && framesLeft > 0 && !script->Ended(); ++step) {
    int frames = std::min(script->Advance(host), framesLeft);
    if (script->Failed()) break;
    engine.StepFrames(frames, static_cast<float>(host.fps));
    framesLeft -= std::max(frames, 1);
  }
  if (script->Failed()) FUZZ_EXPECT(script->Error().rfind("script line ", 0) == 0);
  Services::ResetToDefaults();
  return 0;
}
