/*
 * Restarts its countdown on each enable, so a wait left from an earlier showing cannot hide the
 * notice early.
 */
#include "shell/HideMe.h"

using namespace kick;

void HideMe::OnEnable() {
  StopAllCoroutines();
  StartCoroutine(Hide());
}

Routine HideMe::Hide() {
  if (_isRealTime)
    co_await WaitForSecondsRealtime{_time};
  else
    co_await WaitForSeconds{_time};
  gameObject().SetActive(false);
}
