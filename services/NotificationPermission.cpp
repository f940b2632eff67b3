/*
 * Starts a separate routine for each permission, so neither request waits for the other's answer.
 * A routine ends at once if its permission is already held.
 */
#include "services/NotificationPermission.h"

#include "platform/services/Permissions.h"
#include "platform/services/Services.h"

using namespace kick;

void NotificationPermission::Start() {
  requestPostNotificationsPermission();
  requestBroadcastCloseSystemDialogsPermission();
}

void NotificationPermission::requestPostNotificationsPermission() { StartCoroutine(RequestPermission(PostNotifications)); }

void NotificationPermission::requestBroadcastCloseSystemDialogsPermission() {
  StartCoroutine(RequestPermission(BroadcastCloseSystemDialogs));
}

// Takes the name by value because the routine lives on across frames, where a reference to the
// caller's string could dangle.
Routine NotificationPermission::RequestPermission(std::string permission) {
  auto& permissions = Services::Permission();
  if (permissions.HasUserAuthorizedPermission(permission)) co_return;
  permissions.RequestUserPermission(permission);
  while (!permissions.HasUserAuthorizedPermission(permission)) co_await NextFrame();
}
