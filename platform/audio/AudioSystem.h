// AudioSystem: advances every audio source in real time before each frame
// and, after the frame's updates, sends what should be sounding to the
// front end's mixer (when one is plugged in). Created lazily, once per
// engine, with the first audio source or listener.
#pragma once

#include "platform/Engine.h"
#include "platform/audio/AudioMixerSink.h"

namespace kick {

class AudioSystem : public EngineSystem {
 public:
  static AudioSystem* Ensure();

  // The output the desktop plugs in; null (the default) for none. Not owned.
  static void SetSink(AudioMixerSink* sink);
  static AudioMixerSink* Sink();

  void BeforeFrame() override;
  void Render() override;
};

}  // namespace kick
