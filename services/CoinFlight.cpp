/*
 * Moves a coin object over several frames, testing the handle again after each wait because the
 * object may be gone by then.
 */
#include "services/CoinFlight.h"

#include "platform/Time.h"
#include "platform/ui/Tween.h"

using namespace kick;

Routine FlyCoin(Handle<GameObject> coin, Vector3 target, Vector3 restPosition, float duration) {
  if (!coin) co_return;
  coin->SetActive(true);
  Vector3 from = coin->transform().position();
  float t = 0;
  // With a duration of zero or less the loop is skipped and the coin is hidden at once.
  while (t < duration) {
    co_await NextFrame();
    if (!coin) co_return;
    t += Time::deltaTime();
    float k = duration > 0 ? EaseValue(Ease::InOutQuad, t / duration) : 1;
    coin->transform().position(Vector3::Lerp(from, target, k));
  }
  coin->SetActive(false);
  coin->transform().position(restPosition);
}
