// OptionsBuild: lays out the options screen (menu/OptionsScreen) on a
// canvas, over the panel it opens from, for the main menu and the pause
// panels alike.
#pragma once

namespace kick {
class GameObject;
class Transform;
}  // namespace kick

class OptionsScreen;

namespace content {

// The screen, closed; its Open() hides `returnTo` and Back brings it back.
OptionsScreen* BuildOptions(kick::Transform* canvasRoot, kick::GameObject* returnTo);

}  // namespace content
