// AdsDependantEvent: raises `adsEnabled` on request (wired in the scene).
#pragma once

#include "platform/Behaviour.h"
#include "platform/Event.h"

class AdsDependantEvent : public kick::Behaviour {
 public:
  kick::Event<> adsEnabled;

  using kick::Behaviour::Invoke;
  void Invoke() { adsEnabled.Invoke(); }
};
