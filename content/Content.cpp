#include "content/Content.h"

#include "content/SplashScene.h"

void RegisterContent() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterSplashScene();
  RegisterMainMenuPlaceholder();
}
