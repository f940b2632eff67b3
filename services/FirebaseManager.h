// FirebaseManager: analytics, remote configuration, crash reports and
// messaging. Once online at start it fetches the remote settings that pace
// and place the ads, and advances the launch tier ("PlayerSession").
#pragma once

#include <string>

#include "platform/Behaviour.h"

namespace kick {
class AnalyticsService;
}

class FirebaseManager : public kick::Behaviour {
 public:
  kick::AnalyticsService* app = nullptr;  // the service once its dependencies check out
  int lowMemoryThreshold = 2048;          // MB
  int systemMemory = 0;

  void Start() override;

  void InitializeFirebase();
  void FetchDataAsync();
  // 1 on the first successful fetch, 2 on the second, 3 from then on.
  static int GetUserSession();

  const kick::PropertyTable* Properties() const override;

 private:
  void FetchComplete(bool completed);
  void ApplyRemoteValues();
};
