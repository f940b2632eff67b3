/*
 * Polls a forward ray while enabled and turns what it meets into voice lines. Detect plays the
 * anxious line on the first sight of a traffic car and schedules the relieved one;
 * OnCollisionEnter plays the angry line and sets the flag that silences relief.
 */
#include "menu/RiderVOs.h"

#include "platform/Random.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"

using namespace kick;

void RiderVOs::Awake() {
  if (!audioSource) {
    audioSource = gameObject().GetComponent<AudioSource>();
    if (!audioSource) audioSource = gameObject().AddComponent<AudioSource>();
  }
}

void RiderVOs::OnEnable() { InvokeRepeating("Detect", detectionInterval, detectionInterval, [this] { Detect(); }); }

void RiderVOs::OnDisable() { CancelInvoke("Detect"); }

void RiderVOs::Detect() {
  RaycastHit hit;
  Vector3 origin = transform().position() + Vector3{0, 0.4f, 0};
  // Only a ray that hits nothing ends an encounter. While it still hits something, the flag stays
  // set and the anxious line isn't repeated.
  if (!Physics::Raycast(origin, transform().forward(), hit, detectionRange)) {
    isNearTrafficCar = false;
    return;
  }
  Collider* c = hit.collider();
  if (c && c->gameObject().CompareTag("TrafficCar")) {
    isRaycastHittingCar = true;
    if (!isNearTrafficCar) {
      isNearTrafficCar = true;
      PlayRandom(anxiousClips);
      Invoke("Relief", anxiousToHappyDelay, [this] {
        // Tested when the delay runs out, so a crash during the wait also cancels the relief.
        if (!isCollisionDetected) PlayRandom(happyClips);
      });
    }
  } else {
    isRaycastHittingCar = false;
  }
}

void RiderVOs::OnCollisionEnter(const Collision& collision) {
  GameObject* other = collision.gameObject();
  if (!other || !other->CompareTag("TrafficCar")) return;
  isCollisionDetected = true;
  PlayRandom(angryClips);
}

void RiderVOs::PlayRandom(const std::vector<AudioClipPtr>& clips) {
  if (clips.empty() || !audioSource) return;
  // The list size is passed as the upper bound, so the index relies on Range excluding it.
  const AudioClipPtr& clip = clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))];
  if (!clip) return;
  audioSource->PlayOneShot(clip);
  lastPlayed = clip;
}
