// SpinWheelManager: the spin wheel. One spin is free every
// `freeSpinCooldownHours` of the wall clock; otherwise a spin costs a
// rewarded video. A spin turns the wheel for 12 seconds onto a randomly
// chosen segment and pays it (coins, diamonds or video currency) once its
// popup has appeared. Leaving the wheel ends the first run.
//
// The next free spin's time is stored as "NextFreeSpinTime"; a spin is free
// only when the clock stands at or after it, so turning the clock back never
// frees a spin early.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/audio/AudioClip.h"

namespace kick {
class AudioSource;
class Button;
class Image;
class Text;
}  // namespace kick

struct RewardEntry {
  float angle = 0;
  std::string rewardSprite;
  int rewardAmount = 0;  // not used: the angle decides the reward
  std::string rewardMessage;
};

class SpinWheelManager : public kick::Behaviour {
 public:
  kick::Handle<kick::Button> spinButton;
  kick::Handle<kick::GameObject> wheelTransform;
  float spinDuration = 5;  // not used: a spin always lasts 12 seconds
  std::vector<RewardEntry> rewardEntries;
  kick::Handle<kick::GameObject> rewardPopup;
  kick::Handle<kick::Image> rewardImage;
  kick::Handle<kick::Text> rewardText;
  kick::Handle<kick::GameObject> adIcon;
  float freeSpinCooldownHours = 24;
  int64_t nextFreeSpinTime = INT64_MIN;  // wall-clock seconds; the minimum makes the first spin free
  static constexpr const char* FreeSpinTimeKey = "NextFreeSpinTime";
  kick::Handle<kick::Text> countdownText;
  kick::Handle<kick::AudioSource> audioSource;
  kick::AudioClipPtr spinStartSound, rewardPopupSound;
  bool isSpinning = false;
  int spins = 0, rewardsGiven = 0;  // this visit's completed spins and paid rewards

  static constexpr float kSpinSeconds = 12;
  static int visitsLeft;  // times the wheel was left in this run of the game

  void Awake() override;
  void Start() override;
  void Update() override;

  bool freeSpinAvailable() const;
  void UpdateAdIcon();
  void OnSpinClicked();
  void BackButton();
  static float EaseInOutCubic(float t);
  const RewardEntry* GetRandomReward() const;

  const kick::PropertyTable* Properties() const override;

 private:
  kick::Routine Spin(bool resetCooldown);
  // `booking`: the next free spin's time, stored together with the reward.
  void ShowRewardPopup(const RewardEntry& entry, std::optional<int64_t> booking);
  void GrantReward(const RewardEntry& entry, std::optional<int64_t> booking);
  float WheelAngle() const;
  void SetWheelAngle(float degrees);
};
