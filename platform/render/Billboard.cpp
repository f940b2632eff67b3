#include "platform/render/Billboard.h"

#include "platform/render/Camera.h"

namespace kick {

void Billboard::LateUpdate() {
  Camera* cam = Camera::main();
  if (!cam) {
    auto all = Camera::allCameras();
    for (Camera* c : all)
      if (!c->targetTexture) {
        cam = c;
        break;
      }
  }
  if (!cam) return;
  // Text reads along the object's forward: face the way the camera looks.
  transform().rotation(cam->transform().rotation());
}

}  // namespace kick
