/*
 * Keeps the living listeners in construction order, next to the global volumes and pause flag that
 * audio sources read.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioSystem.h"

namespace kick {

float AudioListener::volume = 1;
float AudioListener::musicVolume = 1;
float AudioListener::effectsVolume = 1;
bool AudioListener::pause = false;

namespace {
std::vector<AudioListener*>& Registry() {
  static std::vector<AudioListener*> all;
  return all;
}
}  // namespace

AudioListener::AudioListener() {
  Registry().push_back(this);
  AudioSystem::Ensure();
}

AudioListener::~AudioListener() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

// Searches afresh on each call, so when the current listener is disabled or destroyed, the next
// oldest usable one takes over at once.
AudioListener* AudioListener::Current() {
  for (auto* l : Registry())
    if (l->isActiveAndEnabled() && !l->IsDestroying() && !l->gameObject().IsDestroying()) return l;
  return nullptr;
}

}  // namespace kick
