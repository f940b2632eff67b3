#include "menu/SpinWheelManager.h"

#include <cmath>

#include "menu/MainMenuManager.h"
#include "platform/Log.h"
#include "platform/Mathf.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/WallClock.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Tween.h"
#include "services/MaxAdsManager.h"
#include "services/AdmobAdsManager.h"
#include "shell/PlayerPrefHandler.h"

using namespace kick;

int SpinWheelManager::visitsLeft = 0;

namespace {

// Brings an angle into one turn from 0: 450 gives 90. fmod keeps the sign, so -90 stays -90 and
// needs the added 360 to become 270.
float Normalise(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  return a < 0 ? a + 360.0f : a;
}

}  // namespace

void SpinWheelManager::Awake() {
  // Bound at creation, so a tap in the frame the panel opens already counts.
  Handle<SpinWheelManager> self(this);
  if (spinButton)
    spinButton->onClick.AddListener([self] {
      if (self) self->OnSpinClicked();
    });
}

void SpinWheelManager::Start() {
  // With no stored time, or one that can't be parsed, the field keeps its minimum and the spin is
  // free.
  if (Prefs::HasKey(FreeSpinTimeKey))
    if (auto t = WallClock::ParseGeneral(Prefs::GetString(FreeSpinTimeKey))) nextFreeSpinTime = *t;
  UpdateAdIcon();
  if (rewardPopup) rewardPopup->SetActive(false);
}

bool SpinWheelManager::freeSpinAvailable() const { return WallClock::Now() >= nextFreeSpinTime; }

void SpinWheelManager::UpdateAdIcon() {
  if (adIcon) adIcon->SetActive(!freeSpinAvailable());
}

void SpinWheelManager::Update() {
  if (!countdownText) return;
  if (freeSpinAvailable()) {
    countdownText->text("");
    // The clock reached the free spin: the spin no longer costs a video.
    if (adIcon && adIcon->activeSelf() && !isSpinning) UpdateAdIcon();
    return;
  }
  int64_t remaining = nextFreeSpinTime - WallClock::Now();
  if (remaining <= 0) {
    countdownText->text("00:00:00");
    UpdateAdIcon();
    return;
  }
  char buf[32];
  // The whole time left: a day or more (the clock set back) counts its hours on.
  std::snprintf(buf, sizeof buf, "%02lld:%02d:%02d", static_cast<long long>(remaining / 3600),
                static_cast<int>(remaining / 60 % 60), static_cast<int>(remaining % 60));
  countdownText->text(buf);
}

void SpinWheelManager::OnSpinClicked() {
  if (isSpinning) return;
  if (freeSpinAvailable()) {
    StartCoroutine(Spin(true));
    return;
  }
  auto* ads = MaxAdsManager::instance;
  if (!ads) return;
  Handle<SpinWheelManager> self(this);
  ads->ShowRewardedVideo([self] {
    // Checked again because a spin may have started, or this object may have gone, while the video
    // ran.
    if (self && !self->isSpinning) self->StartCoroutine(self->Spin(false));
  });
}

// Maps 0..1 onto 0..1, slow at both ends: 0.25 gives 0.0625, 0.5 gives 0.5 and 0.75 gives 0.9375.
float SpinWheelManager::EaseInOutCubic(float t) {
  if (t < 0.5f) return 4 * t * t * t;
  float u = 2 - 2 * t;
  return 1 - u * u * u / 2;
}

const RewardEntry* SpinWheelManager::GetRandomReward() const {
  if (rewardEntries.empty()) return nullptr;
  return &rewardEntries[static_cast<size_t>(Random::Range(0, static_cast<int>(rewardEntries.size())))];
}

float SpinWheelManager::WheelAngle() const {
  return wheelTransform ? wheelTransform->transform().localEulerAngles().z : 0;
}

void SpinWheelManager::SetWheelAngle(float degrees) {
  if (wheelTransform) wheelTransform->transform().localEulerAngles(Vector3{0, 0, Normalise(degrees)});
}

Routine SpinWheelManager::Spin(bool resetCooldown) {
  isSpinning = true;
  if (spinButton) spinButton->interactable(false);
  UpdateAdIcon();
  if (audioSource && spinStartSound) audioSource->PlayOneShot(spinStartSound);
  const RewardEntry* chosen = GetRandomReward();
  RewardEntry entry = chosen ? *chosen : RewardEntry{};
  float target = entry.angle;
  float start = Normalise(WheelAngle());
  float final = start + std::fmod(target + 360.0f - start + 3600.0f, 360.0f) + 1800.0f;
  float elapsed = 0;
  while (elapsed < kSpinSeconds) {
    elapsed += Time::deltaTime();
    float p = Mathf::Clamp01(elapsed / kSpinSeconds);
    SetWheelAngle(start + (final - start) * EaseInOutCubic(p));
    co_await NextFrame();
  }
  SetWheelAngle(target);
  co_await WaitForSeconds(0.5f);
  ++spins;
  // The free spin is used up from now on in this visit, but it is stored
  // only together with its reward: a kill or a quit before the popup has
  // grown leaves the spin free and unpaid, never booked and unpaid.
  std::optional<int64_t> booking;
  if (resetCooldown) {
    nextFreeSpinTime = WallClock::Now() + static_cast<int64_t>(freeSpinCooldownHours * 3600.0f);
    booking = nextFreeSpinTime;
  }
  ShowRewardPopup(entry, booking);
  isSpinning = false;
  if (spinButton) spinButton->interactable(true);
  UpdateAdIcon();
}

void SpinWheelManager::ShowRewardPopup(const RewardEntry& entry, std::optional<int64_t> booking) {
  if (audioSource && rewardPopupSound) audioSource->PlayOneShot(rewardPopupSound);
  if (!rewardPopup) {
    GrantReward(entry, booking);
    return;
  }
  Transform* popup = &rewardPopup->transform();
  Tween::KillAll(popup);
  rewardPopup->SetActive(true);
  popup->localScale(Vector3::Zero());
  if (rewardImage) rewardImage->sprite = entry.rewardSprite;
  if (rewardText) rewardText->text(entry.rewardMessage);
  Handle<SpinWheelManager> self(this);
  Handle<GameObject> popupObject(rewardPopup.get());
  DOScale(popup, 1.0f, 0.5f).OnComplete([self, entry, booking, popupObject] {
    if (!self) return;
    self->GrantReward(entry, booking);
    if (!popupObject) return;
    Transform* t = &popupObject->transform();
    DOScale(t, 0.0f, 0.3f).SetDelay(2).OnComplete([popupObject] {
      if (popupObject) popupObject->SetActive(false);
    });
  });
}

void SpinWheelManager::GrantReward(const RewardEntry& entry, std::optional<int64_t> booking) {
  int a = static_cast<int>(std::lround(entry.angle));
  bool exact = std::fabs(entry.angle - static_cast<float>(a)) < 1e-4f;
  int coins = 0, gems = 0, vc = 0;
  if (exact) {
    switch (a) {
      case 0: gems = 20; break;
      case 40: coins = 1000; break;
      case 90: vc = 20; break;
      case 135: coins = 500; break;
      case 178: vc = 5; break;
      case 270: gems = 10; break;
      default: break;
    }
  }
  const bool pays = coins || gems || vc;
  // The booking of a free spin and its reward are one store transaction; the
  // balance labels then show what the store holds, paid or not.
  bool stored = PlayerPrefHandler::RunInTransaction([&] {
    if (booking) Prefs::SetString(FreeSpinTimeKey, WallClock::FormatGeneral(*booking));
    if (coins) PlayerPrefHandler::AddTotalCoins(coins);
    if (gems) PlayerPrefHandler::AddTotalDiamonds(gems);
    if (vc) PlayerPrefHandler::AddTotalVC(vc);
  });
  if (booking) Prefs::Save();
  if (!pays || !stored) return;
  ++rewardsGiven;
  Log::Info("Reward Given: " + entry.rewardMessage);
}

void SpinWheelManager::BackButton() {
  Prefs::SetInt("ProfileCreated", 1);
  if (auto* menu = MainMenuManager::instance) {
    menu->PlayButtonClicksfx();
    if (menu->SpinWheelPanel) menu->SpinWheelPanel->SetActive(false);
    if (menu->mainMenuPanel) menu->mainMenuPanel->SetActive(true);
  }
  // The first visit of a run (the first-run flow, or the wheel straight
  // after the start) ends without an advert; later visits may end in one.
  ++visitsLeft;
  if (visitsLeft < 2) return;
  if (auto* ads = MaxAdsManager::instance; ads && ads->CanShowMenuInter && ads->admobAdsManager)
    ads->admobAdsManager->ShowAdmobInterstitial();
}

std::string SpinWheelManager::Describe() const {
  return std::string("isSpinning=") + (isSpinning ? "true" : "false") + " spins=" + std::to_string(spins) +
         " rewardsGiven=" + std::to_string(rewardsGiven) +
         " freeSpinAvailable=" + (freeSpinAvailable() ? "true" : "false") + " angle=" + std::to_string(WheelAngle());
}
