// SocialSdk: the social SDK, which the game only initialises and activates.
#pragma once

#include <functional>

namespace kick {

class SocialSdk {
 public:
  virtual ~SocialSdk() = default;
  virtual bool IsInitialized() const = 0;
  // `done` runs on the main loop when initialisation ended, successful or not.
  virtual void Init(std::function<void()> done) = 0;
  virtual void ActivateApp() = 0;
};

}  // namespace kick
