/*
 * Awake claims the shared instance only while that handle is empty; enabling a manager activates
 * its TrackObject.
 */
#include "racing/RacingTrack_Manager.h"

using namespace kick;

Handle<RacingTrack_Manager> RacingTrack_Manager::instance;

void RacingTrack_Manager::Awake() {
  if (!instance) instance = this;
}

void RacingTrack_Manager::OnEnable() {
  if (TrackObject) TrackObject->SetActive(true);
}
