// InternetCheck: shows the no-internet panel while the device has no
// reachability, checking once a second. Lives across scenes from boot.
#pragma once

#include "platform/Behaviour.h"

class InternetCheck : public kick::Behaviour {
 public:
  kick::Handle<kick::GameObject> InternetPanel;

  static InternetCheck* instance;

  ~InternetCheck() override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  const kick::PropertyTable* Properties() const override;

 private:
  kick::Routine Check();
  kick::RoutineHandle check_;
};
