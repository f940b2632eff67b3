/*
 * Polls reachability about once a second of real time and switches a panel to match. Awake keeps
 * one instance across scenes and destroys the object of a later one; OnEnable starts the polling
 * coroutine for the kept instance and OnDisable stops it, so re-enabling does not leave two loops
 * running.
 */
#include "services/InternetCheck.h"

#include "platform/Engine.h"
#include "platform/Properties.h"
#include "platform/services/DeviceServices.h"
#include "platform/services/Services.h"

using namespace kick;

InternetCheck* InternetCheck::instance = nullptr;

InternetCheck::~InternetCheck() {
  if (instance == this) instance = nullptr;
}

void InternetCheck::Awake() {
  if (instance && instance != this) {
    Destroy(&gameObject());
    return;
  }
  instance = this;
  DontDestroyOnLoad(&gameObject());
}

void InternetCheck::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void InternetCheck::OnEnable() {
  // A duplicate rejected in Awake stops here, so it does not poll while it waits to be destroyed.
  if (instance != this) return;
  check_ = StartCoroutine(Check());
}

void InternetCheck::OnDisable() {
  if (check_) StopCoroutine(check_);
  check_ = {};
}

Routine InternetCheck::Check() {
  for (;;) {
    // Real time: the panel is about the device, and must show in a paused game too.
    co_await WaitForSecondsRealtime(1);
    // Without a panel the loop just waits again, so one assigned later is picked up.
    if (!InternetPanel) continue;
    bool online = Services::Network().IsOnline();
    if (!online && !InternetPanel->activeSelf())
      InternetPanel->SetActive(true);
    else if (online && InternetPanel->activeSelf())
      InternetPanel->SetActive(false);
  }
}

const kick::PropertyTable* InternetCheck::Properties() const {
  using F = kick::Fields<InternetCheck>;
  static const kick::PropertyTable table = kick::PropertyTable::Of<InternetCheck>({
      F::Show("panel", [](const InternetCheck& c) { return std::string(c.InternetPanel && c.InternetPanel->activeSelf() ? "shown" : "hidden"); }),
  });
  return &table;
}
