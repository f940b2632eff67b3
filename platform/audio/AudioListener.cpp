#include "platform/audio/AudioListener.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioSystem.h"

namespace kick {

float AudioListener::volume = 1;
bool AudioListener::pause = false;

AudioListener::AudioListener() { AudioSystem::Ensure(); }

AudioListener* AudioListener::Current() {
  for (auto* l : FindObjectsOfType<AudioListener>())
    if (l->enabled() && !l->IsDestroying()) return l;
  return nullptr;
}

}  // namespace kick
