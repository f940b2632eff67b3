#include "content/SplashScene.h"

#include "content/ServicesContent.h"
#include "content/UiBuild.h"
#include "platform/Format.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Text.h"
#include "shell/LoadingScreenTips.h"
#include "shell/PerformanceDisplay.h"
#include "services/MaxAdsManager.h"
#include "shell/BalanceLabel.h"
#include "shell/PlayerPrefHandler.h"
#include "shell/SplashScreen.h"

using namespace kick;

namespace {

// The splash scene shows the consent panel first to a player who has not
// accepted it yet; one who has goes straight to the splash steps.
class SplashConsentGate : public Behaviour {
 public:
  Handle<GameObject> consentPanel;
  Handle<GameObject> splash;

  void Awake() override {
    bool accepted = Prefs::GetInt("Consent", 0) == 1;
    if (consentPanel) consentPanel->SetActive(!accepted);
    if (splash) splash->SetActive(accepted);
  }
};

const std::vector<std::string> kTips = {
    "Hold the wheelie button to lift the front wheel.",
    "Near misses on the highway pay extra coins.",
    "Collect stars in free ride to earn coins.",
    "Riding against the traffic doubles the thrill and the payout.",
    "Upgrade your bike in the garage to win races.",
};

void BuildSplash() {
  BuildServiceObjects();
  BuildOnlineServiceObjects();
  if (!PerformanceDisplay::instance) GameObject::Create("PerformanceDisplay")->AddComponent<PerformanceDisplay>();

  auto* canvas = content::Canvas("SplashCanvas");
  Transform* root = &canvas->transform();
  auto* gate = canvas->AddComponent<SplashConsentGate>();
  content::Panel("Background", root, Spread(), Color{0.08f, 0.09f, 0.12f, 1});

  // The title sits above the middle, the progress at the bottom edge, on any window shape.
  auto* splashObject = content::Group("Splash", root, Spread());
  Transform* splashRoot = &splashObject->transform();
  content::Label("Title", splashRoot, At(Anchors::Center, {0, 180}, {1000, 200}), "KICKSTAND", 120, Color{0.95f, 0.6f, 0.1f, 1});
  auto* bar = content::Bar("LoadingSlider", splashRoot, At(Anchors::Bottom, {0, 200}, {1200, 40}), 100);
  auto* status = content::Label("LoadingText", splashRoot, At(Anchors::Bottom, {0, 250}, {1200, 60}), "", 36);
  auto* tipText = content::Label("TipText", splashRoot, At(Anchors::Bottom, {0, 100}, {1400, 60}), "", 28, Color{0.8f, 0.8f, 0.8f, 1});
  auto* tips = splashObject->AddComponent<LoadingScreenTips>();
  tips->tipText = tipText;
  tips->tipsStr = kTips;

  auto* splash = splashObject->AddComponent<SplashScreen>();
  splash->loadingSlider = bar;
  splash->loadingText = status;
  // The bar fills to about 90 during the 16 s of steps; loading takes it on to 100.
  splash->fillerSpeed = 5.6f;

  auto* consent = content::Panel("ConsentPanel", root, At(Anchors::Center, {0, 0}, {1200, 700}), Color{0.14f, 0.16f, 0.22f, 0.97f});
  Transform* consentRoot = &consent->transform();
  content::Label("ConsentTitle", consentRoot, At(Anchors::Top, {0, -60}, {1100, 100}), "Your privacy", 56);
  content::Label("ConsentMessage", consentRoot, At(Anchors::Top, {0, -180}, {1100, 240}),
                 "We use your device's storage for your progress and show ads to keep the game free. "
                 "Tap Accept to continue.",
                 32, Color{0.85f, 0.85f, 0.85f, 1});
  auto* ok = content::Button("ConsentOk", consentRoot, At(Anchors::Bottom, {250, 60}, {400, 120}), "Accept");
  auto* privacy = content::Button("PrivacyBtn", consentRoot, At(Anchors::Bottom, {-250, 60}, {400, 120}), "Privacy Policy",
                                  Color{0.3f, 0.3f, 0.35f, 1});
  Handle<SplashScreen> splashHandle(splash);
  ok->onClick.AddListener([splashHandle] {
    if (splashHandle) splashHandle->OnConsentOkClick();
  });
  privacy->onClick.AddListener([splashHandle] {
    if (splashHandle) splashHandle->OnPrivacyBtnClick();
  });
  splash->consentPanel = consent;
  // The first screen a player meets: the keys start on Accept.
  auto* scope = consent->AddComponent<FocusScope>();
  scope->kind = FocusScope::Kind::Modal;
  scope->first = &ok->gameObject();

  gate->consentPanel = consent;
  gate->splash = splashObject;
}

// What the real menu does on arrival that the services rely on: the splash is
// over (returns from the background count again) and the banners show.
class MainMenuArrival : public Behaviour {
 public:
  void Start() override {
    if (auto* ads = MaxAdsManager::instance) {
      ads->isSplashScreen = false;
      ads->ShowBanner();
      ads->Show_SecBanner();
    }
  }
  // A rewarded offer, so the ad flow can be tried before the real menu lands:
  // the coins come only from the success action.
  void OnWatchVideo() {
    auto* ads = MaxAdsManager::instance;
    if (!ads || !ads->isRewardedVideoAvailable()) return;
    ads->ShowRewardedVideo([] { PlayerPrefHandler::AddTotalCoins(100); });
  }
};

void BuildMainMenuPlaceholder() {
  auto* canvas = content::Canvas("MainMenuCanvas");
  canvas->AddComponent<MainMenuArrival>();
  Transform* root = &canvas->transform();
  content::Panel("Background", root, Spread(), Color{0.1f, 0.14f, 0.2f, 1});
  content::Label("Title", root, At(Anchors::Center, {0, 240}, {1000, 160}), "MAIN MENU", 96, Color{0.95f, 0.6f, 0.1f, 1});
  content::Label("Subtitle", root, At(Anchors::Center, {0, 60}, {1200, 80}),
                 "The garage and the modes are on their way.", 36);
  auto* arrival = canvas->GetComponent<MainMenuArrival>();
  // A currency label: the banners make way for it.
  auto* coins = content::Label("Coins", root, At(Anchors::TopRight, {-40, -40}, {380, 80}), "", 40);
  coins->keepClearOfBanners = true;
  auto* balance = coins->gameObject().AddComponent<BalanceLabel>();
  balance->prefix = "Coins: ";
  balance->grouped = true;
  auto* watch = content::Button("WatchVideo", root, At(Anchors::Center, {0, -170}, {600, 140}), "Watch a video: +100 coins");
  Handle<MainMenuArrival> handle(arrival);
  watch->onClick.AddListener([handle] {
    if (handle) handle->OnWatchVideo();
  });
}

}  // namespace

void RegisterSplashScene() { SceneManager::Register("Splash", BuildSplash); }

void RegisterMainMenuPlaceholder() {
  // The real menu registers itself under the same name and replaces this one.
  if (!SceneManager::Exists("MainMenu")) SceneManager::Register("MainMenu", BuildMainMenuPlaceholder);
}
