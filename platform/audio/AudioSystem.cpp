#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <memory>

#include "platform/Time.h"
#include "platform/audio/AudioSource.h"

namespace kick {

namespace {
AudioMixerSink* sink = nullptr;
}  // namespace

AudioSystem* AudioSystem::Ensure() {
  Engine* engine = Engine::TryGet();
  return engine ? &engine->GetOrAddSystem<AudioSystem>() : nullptr;
}

void AudioSystem::SetSink(AudioMixerSink* s) { sink = s; }
AudioMixerSink* AudioSystem::Sink() { return sink; }

void AudioSystem::BeforeFrame() {
  // Sound runs on the wall clock, not scaled game time: a paused game
  // (time scale 0) still plays its menu music.
  const double dt = Time::unscaledDeltaTime();
  std::vector<Handle<AudioSource>> sources(AudioSource::All().begin(), AudioSource::All().end());
  for (auto& h : sources)
    if (h && h->isActiveAndEnabled()) h->Advance(dt);
}

void AudioSystem::Render() {
  if (!sink) return;
  std::vector<AudioVoice> voices;
  for (auto* s : AudioSource::All())
    if (!s->IsDestroying() && !s->gameObject().IsDestroying()) s->CollectVoices(voices);
  sink->Submit(std::move(voices));
}

}  // namespace kick
