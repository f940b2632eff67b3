/*
 * Drives two voice-line components through a test engine and judges them by the state they leave
 * behind: the line count, the playing flag and the last clip played. Clips are short and silent of
 * meaning, because only their number and length matter. Each test builds its objects first, then
 * steps time far enough for lines to start, finish or be replaced.
 */
#include <gtest/gtest.h>

#include "Fixture.h"
#include "menu/BikeVOs.h"
#include "menu/RiderVOs.h"
#include "platform/audio/AudioClip.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

using namespace kick;

namespace {

class VoiceOvers : public test::EngineTest {
 protected:
  // Makes a mono clip at 8000 samples a second, so 0.5 s becomes 4000 samples.
  static AudioClipPtr Clip(const std::string& name, float seconds) {
    return AudioClip::Create(name, static_cast<int>(seconds * 8000), 1, 8000);
  }
};

TEST_F(VoiceOvers, AConversationPlaysAsManyExchangesAsBothSidesHave) {
  BikeVOs* vo;
  {
    BuildScope scope;
    vo = GameObject::Create("VOs")->AddComponent<BikeVOs>();
    vo->passenger2Clips = {Clip("p0", 1), Clip("p1", 1), Clip("p2", 1)};
    vo->riderResponse2Clips = {Clip("r0", 1), Clip("r1", 1)};
  }
  EXPECT_EQ(BikeVOs::instance, vo);
  vo->StartConversation(0);
  vo->StartConversation(6);
  vo->StartConversation(1);  // no clips for passenger 1: an empty conversation
  Frames(2);
  vo->StartConversation(2);
  EXPECT_TRUE(vo->isPlaying);
  vo->StartConversation(2);  // ignored while one plays
  Step(20);
  EXPECT_FALSE(vo->isPlaying);
  // Three passenger clips meet two responses, so two exchanges play: 2 x 2 = 4 lines, and p2 goes
  // unanswered. The calls before this conversation add nothing to the count.
  EXPECT_EQ(vo->linesPlayed, 4);
  EXPECT_EQ(vo->GetPassengerClips(0), nullptr);
  EXPECT_EQ(vo->GetRiderResponseClips(5), &vo->riderResponse5Clips);
}

TEST_F(VoiceOvers, AfterACrashIntoTrafficNoRelievedLinePlays) {
  RiderVOs* rider;
  GameObject* car;
  {
    BuildScope scope;
    auto* g = GameObject::Create("Rider");
    rider = g->AddComponent<RiderVOs>();
    rider->anxiousClips = {Clip("anxious", 0.5f)};
    rider->happyClips = {Clip("happy", 0.5f)};
    rider->angryClips = {Clip("angry", 0.5f)};
    car = GameObject::Create("Car");
    car->tag("TrafficCar");
    // The box is 2 m wide, so its near face is at z = 5, straight ahead of the rider at the
    // origin.
    car->transform().position({0, 0.5f, 6});
    car->AddComponent<BoxCollider>(Vector3{2, 2, 2});
  }
  Step(0.6f);
  EXPECT_TRUE(rider->isNearTrafficCar);
  EXPECT_EQ(rider->lastPlayed, rider->anxiousClips[0]);
  // The car has not moved; the happy line follows the anxious one after time alone.
  Step(3.1f);
  EXPECT_EQ(rider->lastPlayed, rider->happyClips[0]);

  // The car leaves the ray, comes back, and this time the rider hits it.
  car->transform().position({50, 0.5f, 6});
  Step(0.6f);
  EXPECT_FALSE(rider->isNearTrafficCar);
  car->transform().position({0, 0.5f, 6});
  Step(0.6f);
  EXPECT_EQ(rider->lastPlayed, rider->anxiousClips[0]);
  Collision hit;  // as the engine delivers a contact with the car
  hit.collider_ = car->GetComponent<Collider>();
  rider->OnCollisionEnter(hit);
  EXPECT_TRUE(rider->isCollisionDetected);
  EXPECT_EQ(rider->lastPlayed, rider->angryClips[0]);
  // Longer than the 3.1 s that brought the happy line above, so a relieved line still pending
  // would show up here.
  Step(4);
  EXPECT_EQ(rider->lastPlayed, rider->angryClips[0]);
}

}  // namespace
