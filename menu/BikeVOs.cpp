/*
 * Plays spoken exchanges between a passenger and the rider through one audio source.
 * StartConversation picks the two clip lists with the same number and starts a coroutine that
 * alternates between them, waiting out each clip and then a random pause. The isPlaying flag spans
 * the whole exchange and keeps a second one from starting over it.
 */
#include "menu/BikeVOs.h"

#include <algorithm>

#include "platform/Random.h"
#include "platform/audio/AudioSource.h"

using namespace kick;

BikeVOs* BikeVOs::instance = nullptr;

BikeVOs::~BikeVOs() {
  // A newer object may have taken over the registration, and destroying an older one must leave
  // that alone.
  if (instance == this) instance = nullptr;
}

void BikeVOs::Awake() {
  instance = this;  // the last one created speaks
  if (!audioSource) {
    // An audio source set in the scene is kept; otherwise one on this object is reused, and a new
    // one is added as the last resort.
    audioSource = gameObject().GetComponent<AudioSource>();
    if (!audioSource) audioSource = gameObject().AddComponent<AudioSource>();
  }
}

const std::vector<AudioClipPtr>* BikeVOs::GetPassengerClips(int n) const {
  const std::vector<AudioClipPtr>* all[] = {&passenger1Clips, &passenger2Clips, &passenger3Clips, &passenger4Clips,
                                            &passenger5Clips};
  // Numbers count from 1 and the array from 0, so passenger 1 is at index 0.
  return n >= 1 && n <= 5 ? all[n - 1] : nullptr;
}

const std::vector<AudioClipPtr>* BikeVOs::GetRiderResponseClips(int n) const {
  const std::vector<AudioClipPtr>* all[] = {&riderResponse1Clips, &riderResponse2Clips, &riderResponse3Clips,
                                            &riderResponse4Clips, &riderResponse5Clips};
  return n >= 1 && n <= 5 ? all[n - 1] : nullptr;
}

void BikeVOs::StartConversation(int passengerNumber) {
  // A request during a running conversation is dropped, not queued.
  if (isPlaying) return;
  auto* passenger = GetPassengerClips(passengerNumber);
  auto* rider = GetRiderResponseClips(passengerNumber);
  if (!passenger || !rider) return;
  StartCoroutine(Conversation(*passenger, *rider));
}

void BikeVOs::Play(const AudioClipPtr& clip) {
  // A missing clip is not counted as a line. Its turn still passes, with a length of 0 followed by
  // the usual pause.
  if (!clip || !audioSource) return;
  audioSource->PlayOneShot(clip);
  ++linesPlayed;
}

// The lists are taken by value, so the coroutine keeps its own copies across its waits and later
// changes to the members don't affect it.
Routine BikeVOs::Conversation(std::vector<AudioClipPtr> passenger, std::vector<AudioClipPtr> rider) {
  isPlaying = true;
  // Lines without a counterpart are left out: three passenger clips and two answers make two
  // exchanges. With clips of 2 s and 3 s and the default pauses, one exchange lasts between 6 and
  // 9 s.
  size_t exchanges = std::min(passenger.size(), rider.size());
  for (size_t i = 0; i < exchanges; ++i) {
    Play(passenger[i]);
    co_await WaitForSeconds(passenger[i] ? passenger[i]->length() : 0);
    co_await WaitForSeconds(Random::Range(minPauseTime, maxPauseTime));
    Play(rider[i]);
    co_await WaitForSeconds(rider[i] ? rider[i]->length() : 0);
    co_await WaitForSeconds(Random::Range(minPauseTime, maxPauseTime));
  }
  // Reached after the final pause, so the next conversation can't begin right on the last word.
  isPlaying = false;
}
