// Free ride: "Mobile Demo Scene". Until its own map exists it is the test
// ground.
#include "content/BikeContent.h"
#include "content/Content.h"
#include "platform/Scene.h"

using namespace kick;

void RegisterFreeRideContent() {
  if (!SceneManager::Exists("Mobile Demo Scene"))
    SceneManager::Register("Mobile Demo Scene", testground::BuildScene);
}
