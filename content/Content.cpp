/*
 * A static flag, set before the first registration, makes repeated or nested calls return at once.
 */
#include "content/Content.h"

#include "content/BikeContent.h"
#include "content/SplashScene.h"

void RegisterContent() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterSplashScene();
  RegisterBikeContent();

  RegisterFreeRideContent();

  RegisterRaceContent();

  RegisterMenuContent();

  RegisterMainMenuPlaceholder();
}
