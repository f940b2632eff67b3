// AudioListener: the ears of the scene, usually on the main camera. With an
// enabled listener, 3D sources (spatialBlend > 0) fade with distance from it
// and pan by its right. The listener volume scales every sound; pause holds
// every source that does not ignore it.
#pragma once

#include "platform/Behaviour.h"

namespace kick {

class AudioListener : public Behaviour {
 public:
  AudioListener();
  ~AudioListener() override;

  static float volume;         // 0..1, all sounds
  static float musicVolume;    // 0..1, sources in the music group
  static float effectsVolume;  // 0..1, every other source
  static bool pause;

  // The enabled listener on an active object, or null (the first one wins).
  static AudioListener* Current();
};

}  // namespace kick
