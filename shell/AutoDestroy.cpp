/*
 * Waits in a coroutine started on enable, then destroys the whole game object.
 */
#include "shell/AutoDestroy.h"

#include "platform/Engine.h"

using namespace kick;

void AutoDestroy::OnEnable() { StartCoroutine(DestroyLater()); }

Routine AutoDestroy::DestroyLater() {
  co_await WaitForSeconds{Delay};
  Destroy(&gameObject());
}
