#include "shell/SplashScreen.h"

#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Properties.h"
#include "platform/Time.h"
#include "services/MaxAdsManager.h"

using namespace kick;

void SplashScreen::Awake() {
  // The ad manager must know it is on the splash before the splash's first frame.
  if (MaxAdsManager::instance) MaxAdsManager::instance->isSplashScreen = true;
}

void SplashScreen::OnEnable() { StartCoroutine(SplashSequence()); }

void SplashScreen::Update() {
  if (!startLoading || !loadingSlider) return;
  if (loadingSlider->value() < loadingSlider->maxValue())
    loadingSlider->value(loadingSlider->value() + fillerSpeed * Time::deltaTime());
}

Routine SplashScreen::SplashSequence() {
  co_await WaitForSeconds(1);
  startLoading = true;
  co_await WaitForSeconds(3);
  SetStatus("Loading Data...");
  co_await WaitForSeconds(3);
  SetStatus("Initializing Assets...");
  co_await WaitForSeconds(3);
  SetStatus("Loading Game...");
  co_await WaitForSeconds(2);
  SetStatus("Checking Assets...");
  if (auto* ads = MaxAdsManager::instance; ads && ads->CanShowAnyAppOpen) ads->ShowAppOpenAd(true);
  co_await WaitForSeconds(5);
  co_await LoadScene("MainMenu");
}

Routine SplashScreen::LoadScene(std::string sceneName) {
  auto op = SceneManager::LoadSceneAsync(sceneName);
  op->allowSceneActivation(false);
  loadingOperation = op;
  while (!op->isDone()) {
    if (loadingSlider) loadingSlider->value(100 * op->progress());
    if (op->progress() >= 0.9f) op->allowSceneActivation(true);
    co_await NextFrame();
  }
}

void SplashScreen::SetStatus(const std::string& text) {
  if (loadingText) loadingText->text(text);
  // Headless runs have no screen; the status steps are the boot's visible progress.
  Log::Info(text);
}

void SplashScreen::OnConsentOkClick() {
  Prefs::SetInt("Consent", 1);
  if (consentPanel) consentPanel->SetActive(false);
  // An inactive splash starts its sequence by being enabled; an active one
  // runs a second sequence, as accepting always starts one.
  if (!gameObject().activeSelf())
    gameObject().SetActive(true);
  else
    StartCoroutine(SplashSequence());
}

void SplashScreen::OnPrivacyBtnClick() {
  // The address is configuration the ad manager holds.
  if (MaxAdsManager::instance) MaxAdsManager::instance->OpenPrivacyPolicy();
}

const kick::PropertyTable* SplashScreen::Properties() const {
  using F = kick::Fields<SplashScreen>;
  static const kick::PropertyTable table = kick::PropertyTable::Of<SplashScreen>({
      F::Field("startLoading", &SplashScreen::startLoading),
      F::Show("progress", [](const SplashScreen& c) { return c.loadingSlider ? c.loadingSlider->value() : 0.0f; }),
      F::Show("status", [](const SplashScreen& c) { return c.loadingText ? c.loadingText->text() : std::string(); }).Quoted(),
  });
  return &table;
}
