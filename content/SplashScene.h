// SplashScene: the first scene (consent panel, splash steps) and, until the
// menus land, the "MainMenu" placeholder it hands over to.
#pragma once

void RegisterSplashScene();
void RegisterMainMenuPlaceholder();
