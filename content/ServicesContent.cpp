/*
 * Creates the ad, connectivity and online service objects in code, together with the panels they
 * show. Both build functions first look for an object from an earlier run, so building the splash
 * scene again adds no second set. The panels start hidden, and their pointers are handed to the
 * managers, which decide when to show them.
 */
#include "content/ServicesContent.h"

#include "content/UiBuild.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Text.h"
#include "services/AdmobAdsManager.h"
#include "services/Facebook_Init.h"
#include "services/FirebaseManager.h"
#include "services/InternetCheck.h"
#include "services/MaxAdsManager.h"
#include "services/NotificationPermission.h"
#include "services/PlayGamesManager.h"
#include "services/SolarEngineIntergration.h"
#include "services/TimerClass.h"

using namespace kick;

namespace {

GameObject* MessagePanel(const std::string& name, Transform* parent, const std::string& title, const std::string& body) {
  // Large and opaque enough to be dressed as a window with a shadow: 1000 x 500 passes the 360 x
  // 240 minimum, and alpha 0.96 passes 0.8.
  auto* panel = content::Panel(name, parent, At(Anchors::Center, {0, 0}, {1000, 500}), Color{0.08f, 0.08f, 0.12f, 0.96f});
  content::Label(name + "Title", &panel->transform(), At(Anchors::Top, {0, -70}, {920, 100}), title, 56);
  content::Label(name + "Body", &panel->transform(), At(Anchors::Top, {0, -180}, {920, 140}), body, 36);
  auto* ok = content::Button(name + "Ok", &panel->transform(), At(Anchors::Bottom, {0, 30}, {300, 100}), "OK");
  // The listener holds a handle, not the raw pointer, so it can test that the panel still exists.
  // OK only hides the panel, which lets its manager show it again.
  Handle<GameObject> handle(panel);
  ok->onClick.AddListener([handle] {
    if (handle) handle->SetActive(false);
  });
  // A message over whatever scene: the keys reach only its OK, which Escape presses too.
  auto* scope = panel->AddComponent<FocusScope>();
  scope->kind = FocusScope::Kind::Modal;
  scope->back = &ok->gameObject();
  panel->SetActive(false);
  return panel;
}

}  // namespace

void BuildServiceObjects() {
  if (!MaxAdsManager::instance && !FindObjectOfType<MaxAdsManager>(true)) {
    auto* root = GameObject::Create("MaxAdsManager");
    auto* ads = root->AddComponent<MaxAdsManager>();
    auto* admob = root->AddComponent<AdmobAdsManager>();
    root->AddComponent<TimerClass>();
    ads->admobAdsManager = admob;

    // Drawn over everything: the cover while a full-screen ad opens, and the no-video notice.
    auto* canvas = content::Canvas("AdsCanvas", 900);
    // This canvas is a root of its own, not a child of the manager's object, so it must be kept
    // across scene loads itself; the manager holds pointers into it.
    DontDestroyOnLoad(canvas);
    auto* cover = content::Panel("AdLoadingCover", &canvas->transform(), Spread(), Color{0, 0, 0, 0.85f});
    content::Label("AdLoadingText", &cover->transform(), At(Anchors::Center, {0, 0}, {600, 80}), "Loading ad...", 48);
    cover->SetActive(false);
    ads->adloadingImage = cover;
    ads->rewardedVideoNotAvailableScreen =
        MessagePanel("RewardedVideoNotAvailable", &canvas->transform(), "No video", "No video is available right now. Please try again later.");
  }

  if (!InternetCheck::instance && !FindObjectOfType<InternetCheck>(true)) {
    // Order 950 draws above the ad canvas at 900, so the ad cover can't hide this panel.
    auto* canvas = content::Canvas("InternetCanvas", 950);
    auto* check = canvas->AddComponent<InternetCheck>();
    check->InternetPanel = MessagePanel("NoInternetPanel", &canvas->transform(), "No Internet", "Please check your internet connection.");
  }
}

void BuildOnlineServiceObjects() {
  // One component stands for the whole group, since all five are added together below.
  if (FindObjectOfType<FirebaseManager>(true)) return;
  auto* root = GameObject::Create("OnlineServices");
  DontDestroyOnLoad(root);
  root->AddComponent<FirebaseManager>();
  root->AddComponent<SolarEngineIntergration>();
  root->AddComponent<PlayGamesManager>();
  root->AddComponent<Facebook_Init>();
  root->AddComponent<NotificationPermission>();
}
