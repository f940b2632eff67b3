// CoinFlight: the coin sprite that flies to the balance when an ad reward
// is paid. Shared by the gameplay ad break and the resume-ad panel.
#pragma once

#include "platform/GameObject.h"
#include "platform/Routine.h"

// Shows the coin, eases it from where it is to `target` over `duration`
// seconds of game time, then hides it back at `restPosition`.
kick::Routine FlyCoin(kick::Handle<kick::GameObject> coin, kick::Vector3 target, kick::Vector3 restPosition,
                      float duration);
