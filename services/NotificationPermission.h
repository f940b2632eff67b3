// NotificationPermission: asks for the notification permissions at start and
// waits, a frame at a time, until the user grants them.
#pragma once

#include <string>

#include "platform/Behaviour.h"

class NotificationPermission : public kick::Behaviour {
 public:
  static constexpr const char* PostNotifications = "android.permission.POST_NOTIFICATIONS";
  static constexpr const char* BroadcastCloseSystemDialogs = "android.permission.BROADCAST_CLOSE_SYSTEM_DIALOGS";

  void Start() override;

  void requestPostNotificationsPermission();
  void requestBroadcastCloseSystemDialogsPermission();

 private:
  kick::Routine RequestPermission(std::string permission);
};
