// ReplayViewer: plays a replay file from an earlier run. It loads the
// recorded track beside its own scene, puts one bike on the track for each
// recorded racer and hands them to the replay manager, which plays them back
// under the cinematic camera.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "racing/ReplayFile.h"

namespace kick {
class Image;
class Text;
}  // namespace kick

class ReplayViewer : public kick::Behaviour {
 public:
  kick::Handle<kick::Image> progressBar;
  kick::Handle<kick::Text> titleText;
  std::string menuScene = "MainMenu";

  // Reads the file for the next "ReplayViewer" scene. An empty string when it
  // can be shown, else what is wrong with it, in words for the player.
  static std::string Prepare(const std::filesystem::path& file);
  static std::optional<ReplayRecording>& Pending();
  // The race track scenes a replay may name; a replay naming any other scene
  // (a menu, the race host, the free-ride map) is refused. Set by the content.
  static std::vector<std::string>& TrackScenes();

  void Start() override;
  void Update() override;
  void Exit();
  const kick::PropertyTable* Properties() const override;

 private:
  kick::Routine Show(ReplayRecording recording);
  bool playing_ = false;
};
