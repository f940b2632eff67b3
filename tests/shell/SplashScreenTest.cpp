// Boot and splash: consent, the timed steps, the app-open offer, the hand-over to "MainMenu".
#include "Fixture.h"
#include "content/Content.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/services/Services.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "services/MaxAdsManager.h"
#include "shell/LoadingScreenTips.h"
#include "shell/PerformanceDisplay.h"
#include "shell/SplashScreen.h"

using namespace kick;

namespace {

class Splash : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The reset comes before Configure, because a later one would discard the memory setting.
    Services::ResetToDefaults();
    Services::Configure("memory-mb", "8192");  // whatever machine runs the tests
    RegisterContent();
  }
  // The load takes effect at the end of a frame, hence the single frame before the search. Passing
  // true also finds an inactive splash, which is its state while consent is pending.
  SplashScreen* LoadSplash() {
    SceneManager::LoadScene("Splash");
    Frames(1);
    return FindObjectOfType<SplashScreen>(true);
  }
  // Steps frame by frame until the splash starts loading "MainMenu"; the time then.
  float LoadingStartsAt(Handle<SplashScreen> splash, float limit = 40) {
    while (splash && !splash->loadingOperation && Time::time() < limit) Frames(1);
    // The limit is a reading of the scene clock, not a duration. -1 covers both failures, time
    // running out and the splash disappearing first, and is far enough from 17 s to fail the
    // callers' checks.
    return splash && splash->loadingOperation ? Time::time() : -1;
  }
};

}  // namespace

TEST_F(Splash, AcceptedBefore_RunsTheStepsAndStartsLoadingMainMenuAt17Seconds) {
  // Must be stored before the scene loads, otherwise the splash stays inactive behind the consent
  // panel.
  Prefs::SetInt("Consent", 1);
  auto* splash = LoadSplash();
  ASSERT_NE(splash, nullptr);
  ASSERT_TRUE(splash->isActiveAndEnabled());
  EXPECT_FALSE(GameObject::Find("ConsentPanel"));

  struct Stage {
    float at;
    const char* status;
  };
  for (Stage s : {Stage{4.1f, "Loading Data..."}, Stage{7.1f, "Initializing Assets..."}, Stage{10.1f, "Loading Game..."},
                 Stage{12.1f, "Checking Assets..."}}) {
    // The stage times are clock readings, so each step advances by the difference, for example 3 s
    // from 4.1 to 7.1. The extra 0.1 s absorbs the frame in which the scene activates.
    Step(s.at - Time::time());
    EXPECT_EQ(splash->loadingText->text(), s.status) << "at " << s.at;
  }
  float splashStarted = 1.0f / 60;  // the scene activates at the end of the first frame
  // The tolerance is one and a half frames at 60 per second, 0.025 s.
  EXPECT_NEAR(LoadingStartsAt(splash) - splashStarted, 17.0f, 1.5f / 60);
  // Loading has only begun at this point; the extra frames let it finish and switch scenes.
  Frames(10);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
}

TEST_F(Splash, FirstRun_ShowsConsentFirst_AcceptingStoresItAndStartsTheSplash) {
  auto* splash = LoadSplash();
  ASSERT_NE(splash, nullptr);
  EXPECT_FALSE(splash->gameObject().activeInHierarchy());
  ASSERT_NE(GameObject::Find("ConsentOk"), nullptr);
  // Longer than the whole 17 s sequence, so steps running behind the panel would already have
  // reached "MainMenu".
  Step(20);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Splash");  // waits for the player

  EXPECT_EQ(EventSystem::Tap(*GameObject::Find("ConsentOk")), "");
  EXPECT_EQ(Prefs::GetInt("Consent", 0), 1);
  EXPECT_EQ(GameObject::Find("ConsentPanel"), nullptr);
  EXPECT_TRUE(splash->gameObject().activeInHierarchy());
  // Read before another frame runs, so the 17 s are measured from acceptance and not from the
  // scene load. Acceptance at about 20 s puts the end near 37 s, still inside the default limit of
  // 40.
  float accepted = Time::time();
  EXPECT_NEAR(LoadingStartsAt(splash) - accepted, 17.0f, 1.5f / 60);
}

TEST_F(Splash, AppOpenAd_OfferedOnceWhenAllowed_NeverWhenNot) {
  for (bool allowed : {true, false}) {
    SCOPED_TRACE(allowed);
    engine.reset();
    engine = std::make_unique<Engine>();
    Services::ResetToDefaults();
    Services::Configure("memory-mb", "8192");
    // Remote configuration decides whether the launch may show an app-open ad.
    Services::Configure("remote-config.can_show_appopen", allowed ? "true" : "false");
    Prefs::SetInt("Consent", 1);
    LogCapture log;
    LoadSplash();
    ASSERT_NE(MaxAdsManager::instance, nullptr);
    Step(23);  // the ad, when it shows, holds the splash for its 5 s
    EXPECT_EQ(log.Count("AppOpen Adsss Show"), allowed ? 1 : 0);
    EXPECT_TRUE(log.Contains("Checking Assets..."));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
  }
}

TEST_F(Splash, ProgressBar_FillsWhileTheStepsRun_AndFollowsLoading) {
  Prefs::SetInt("Consent", 1);
  auto* splash = LoadSplash();
  Step(0.9f);
  EXPECT_FLOAT_EQ(splash->loadingSlider->value(), 0);
  Step(2.0f);
  EXPECT_NEAR(splash->loadingSlider->value(), splash->fillerSpeed * 1.9f, 0.2f);
  Step(19.0f);  // 21.9 s: the last step (the app-open ad held it 5 s), before loading replaces the scene
  EXPECT_GT(splash->loadingSlider->value(), 80);
  EXPECT_LE(splash->loadingSlider->value(), 100);
}

TEST_F(Splash, Tips_ChangeEvery4Seconds_OneTipRepeats) {
  auto* g = GameObject::Create("Tips");
  // Kept inactive until the text and the tips are assigned, so the component does not start
  // without them.
  g->SetActive(false);
  auto* text = g->AddComponent<Text>();
  auto* tips = g->AddComponent<LoadingScreenTips>();
  tips->tipText = text;
  tips->tipsStr = {"only tip"};
  g->SetActive(true);
  EXPECT_EQ(text->text(), "only tip");
  // With a single tip a repeat looks the same as no change, so the text is blanked to make the
  // next write visible.
  text->text("");
  Step(3.9f);
  EXPECT_EQ(text->text(), "");
  Step(0.2f);
  EXPECT_EQ(text->text(), "only tip");

  tips->tipsStr.clear();  // an empty list shows nothing and does not fail
  text->text("");
  // The clock of the tips goes from 4.1 s to 8.2 s, past the next change at 8 s.
  Step(4.1f);
  EXPECT_EQ(text->text(), "");
}

TEST_F(Splash, PerformanceDisplay_SmoothsTowardTheFrameRate_AndSurvivesLoads) {
  auto* pd = GameObject::Create("PD")->AddComponent<PerformanceDisplay>();
  Step(5, 50);
  EXPECT_EQ(pd->OverlayText(), "50 FPS");
  SceneManager::Register("Empty", [] {});
  SceneManager::LoadScene("Empty");
  Frames(1);
  // Comparing pointers shows that the same component outlived the load, not that a new one took
  // its place.
  EXPECT_EQ(FindObjectOfType<PerformanceDisplay>(), pd);
}
