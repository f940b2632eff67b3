// The ad-driven panels: video-currency packs, the resume-ad panel, the MREC
// placeholder and the ads-dependant event.
#include <unistd.h>

#include <filesystem>

#include "ServicesFixture.h"
#include "platform/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdsDependantEvent.h"
#include "services/NativeBannerAdSCript.h"
#include "services/ResumeAdPanelScript.h"
#include "services/VideoCurrency_Handler.h"
#include "shell/BalanceLabel.h"
#include "shell/PlayerPrefHandler.h"

using namespace kick;
using namespace kick::test;

namespace {

// Drives the ad-paid panels against simulated ads and checks what the player ends up with:
// counters, balances, labels and visible objects. MakePacks wires a handler with two packs to
// hand-made panels, and WatchWholeVideo takes one rewarded video from request to close. Both work
// through the member pointers below, so MakePacks has to run before WatchWholeVideo. Tests that
// show ads call MakeAds first, because it creates the ad manager and waits for the first loads.
class AdPanels : public ServicesTest {
 protected:
  // Pack 0 asks for 3 videos and pays 50, pack 1 asks for 5 and pays 200. buttons grows in step
  // with allPacks, so buttons[i] belongs to allPacks[i]; clear it before a second call, or index 0
  // still means the first button.
  VideoCurrency_Handler* MakePacks() {
    BuildScope b;
    auto* g = GameObject::Create("FreeCoins");
    packs = g->AddComponent<VideoCurrency_Handler>();
    freeCoins = GameObject::Create("FreeCoinsPanel");
    success = GameObject::Create("VcSuccess");
    success->SetActive(false);
    successText = GameObject::Create("VcSuccessText", &success->transform())->AddComponent<Text>();
    packs->freeCoinsPanel = freeCoins;
    packs->v_CurrencySuccessPanel = success;
    packs->desciption_SuccessPanel = successText;
    for (int i = 0; i < 2; ++i) {
      VideoCurrencyPack pack;
      pack.name = "Pack" + std::to_string(i);
      pack.vC_reward = i == 0 ? 50 : 200;
      pack.watchvideoCount = i == 0 ? 3 : 5;
      pack.packobj = GameObject::Create(pack.name);
      buttons.push_back(pack.packobj->AddComponent<Button>());
      pack.countText = GameObject::Create(pack.name + "Count", &pack.packobj->transform())->AddComponent<Text>();
      pack.claimed = GameObject::Create(pack.name + "Claimed", &pack.packobj->transform());
      // push_back stores a copy, so the pack's object pointers must be filled in before this line.
      packs->allPacks.push_back(pack);
    }
    return packs;
  }
  void WatchWholeVideo(int pack) {
    // The request hides this panel, so it is shown again first; a hidden panel afterwards then
    // proves that this call hid it.
    freeCoins->SetActive(true);
    packs->WatchAd_forVC(pack);
    Step(7);  // shown, rewarded, closed, next video loaded
  }

  VideoCurrency_Handler* packs = nullptr;
  GameObject* freeCoins = nullptr;
  GameObject* success = nullptr;
  Text* successText = nullptr;
  std::vector<Button*> buttons;
};

}  // namespace

TEST_F(AdPanels, ThreeVideoPack_PaysOnTheThirdVideo_AndStaysClaimedAcrossRestarts) {
  // Per process: other build folders may run this test at the same time.
  auto db = std::filesystem::temp_directory_path() / ("kick-vc-packs-" + std::to_string(::getpid()) + ".sqlite");
  // A file left behind by an earlier process with the same id could start the pack above 0/3.
  std::filesystem::remove(db);
  Prefs::Open(db);
  MakeAds();
  MakePacks();
  Frames(1);
  // This refers into the first handler's list. After the restart packs points to a new handler, so
  // the later checks index allPacks again.
  auto& pack = packs->allPacks[0];
  EXPECT_EQ(pack.countText->text(), "WatchVideo (0/3)");
  EXPECT_FALSE(pack.claimed->activeSelf());
  // Later balances are compared with this starting value, so the test does not depend on what a
  // new store holds.
  int vc = PlayerPrefHandler::GetTotalVC();
  // A video-currency label somewhere on screen: nothing tells it of the pack.
  auto* shown = GameObject::Create("VCText")->AddComponent<Text>();
  shown->gameObject().AddComponent<BalanceLabel>()->balance = Balance::VideoCurrency;
  Frames(1);
  EXPECT_EQ(shown->text(), std::to_string(vc));

  WatchWholeVideo(0);
  EXPECT_FALSE(freeCoins->activeSelf());
  EXPECT_EQ(pack.countText->text(), "WatchVideo (1/3)");
  WatchWholeVideo(0);
  EXPECT_EQ(pack.countText->text(), "WatchVideo (2/3)");
  // Two of three videos pay nothing; the whole 50 comes with the third.
  EXPECT_EQ(PlayerPrefHandler::GetTotalVC(), vc);
  LogCapture log;
  WatchWholeVideo(0);
  EXPECT_EQ(PlayerPrefHandler::GetTotalVC(), vc + 50);
  EXPECT_TRUE(log.Contains("VCurrency....." + std::to_string(vc + 50)));
  EXPECT_TRUE(success->activeSelf());
  EXPECT_EQ(successText->text(), "You have been Awarded 50 VC Bonus");
  EXPECT_TRUE(pack.claimed->activeSelf());
  EXPECT_FALSE(buttons[0]->interactable());
  EXPECT_FALSE(pack.countText->gameObject().activeSelf());
  // Claiming pack 0 must leave the other pack's button usable.
  EXPECT_TRUE(buttons[1]->interactable());
  EXPECT_EQ(shown->text(), std::to_string(vc + 50));

  // The next run reads the store from disk again.
  engine.reset();
  Prefs::Close();
  Prefs::Open(db);
  engine = std::make_unique<Engine>();
  // Without this, buttons[0] would still be the button from the run before the restart.
  buttons.clear();
  MakePacks();
  Frames(1);
  EXPECT_EQ(Prefs::GetInt("PackAClaimed0"), 1);
  EXPECT_TRUE(packs->allPacks[0].claimed->activeSelf());
  EXPECT_FALSE(buttons[0]->interactable());
  EXPECT_EQ(packs->allPacks[1].countText->text(), "WatchVideo (0/5)");
  // Moves the store off the file before the file is deleted.
  Prefs::OpenInMemory();
  std::filesystem::remove(db);
}

// Covers two ways to get no reward: a video closed too early, and no video on offer. In both the
// stored count for pack 0 has to stay at 0.
TEST_F(AdPanels, PackVideoClosedEarlyOrUnavailable_CountsNothing) {
  Set("ads.rewarded.outcome", "closed-early");
  MakeAds();
  MakePacks();
  Frames(1);
  WatchWholeVideo(0);
  EXPECT_EQ(Prefs::GetInt("PackAdcount0"), 0);
  // The connection is cut only after the ads have started, so the refusal happens at the moment of
  // the request.
  Set("online", "false");
  freeCoins->SetActive(true);
  packs->WatchAd_forVC(0);
  EXPECT_FALSE(freeCoins->activeSelf());  // hidden in every case
  EXPECT_TRUE(notAvailable->activeSelf());
  Step(7);
  EXPECT_EQ(Prefs::GetInt("PackAdcount0"), 0);
}

// The fill stands at half after 2 seconds and is full by 3.1, which fits a one-second wait
// followed by a two-second fill: (2 - 1) / 2 = 0.5, complete at 3.
TEST_F(AdPanels, ResumePanel_FillsInTwoSeconds_ThenShowsAMenuInterstitial) {
  MakeAds();
  // The interstitial at the end of the fill depends on this flag; the next test leaves it off and
  // expects no ad.
  ads->CanShowMenuInter = true;
  ServiceLog::Capture service;
  ResumeAdPanelScript* panel;
  Image* filler;
  GameObject *starting, *getting;
  {
    BuildScope b;
    auto* g = GameObject::Create("ResumePanel");
    g->SetActive(false);
    panel = g->AddComponent<ResumeAdPanelScript>();
    filler = GameObject::Create("Filler", &g->transform())->AddComponent<Image>();
    starting = GameObject::Create("Starting", &g->transform());
    getting = GameObject::Create("Getting", &g->transform());
    panel->Filler = filler;
    panel->StartingText = starting;
    panel->GettingText = getting;
  }
  // The panel was built inactive, so its fill begins here, with the filler and both texts already
  // assigned.
  panel->gameObject().SetActive(true);
  EXPECT_EQ(filler->fillAmount(), 0);
  EXPECT_TRUE(starting->activeSelf());
  EXPECT_FALSE(getting->activeSelf());
  Step(2);
  EXPECT_NEAR(filler->fillAmount(), 0.5f, 0.05f);
  EXPECT_EQ(service.Count("service ads show interstitial"), 0);
  Step(1.1f);
  EXPECT_EQ(filler->fillAmount(), 1);
  EXPECT_EQ(service.Count("service ads show interstitial"), 1);
}

TEST_F(AdPanels, ResumePanelAfterAReward_Pays1000Coins_AndClosesItself) {
  MakeAds();
  ResumeAdPanelScript* panel;
  GameObject* coinsObject;
  {
    BuildScope b;
    auto* g = GameObject::Create("ResumePanel");
    panel = g->AddComponent<ResumeAdPanelScript>();
    coinsObject = GameObject::Create("Coins", &g->transform());
    // Starts hidden, so finding it visible later shows that the reward turned it on.
    coinsObject->SetActive(false);
    panel->CoinsObject = coinsObject;
    for (int i = 0; i < 4; ++i) panel->coins.push_back(GameObject::Create("Coin", &coinsObject->transform()));
    panel->TargetPos = {10, 10, 0};
  }
  Step(3.5f);  // its own starting fill; no menu interstitials allowed
  // Read after the starting fill, so the difference of 1000 comes from RewardAfterAd alone.
  int coins = PlayerPrefHandler::GetTotalCoins();
  auto* shown = GameObject::Create("CoinsText")->AddComponent<Text>();
  shown->gameObject().AddComponent<BalanceLabel>()->balance = Balance::Coins;
  panel->RewardAfterAd();
  Step(1.1f);
  EXPECT_EQ(PlayerPrefHandler::GetTotalCoins(), coins + 1000);
  EXPECT_EQ(shown->text(), std::to_string(coins + 1000));
  EXPECT_TRUE(coinsObject->activeSelf());
  // About 4.1 seconds after the reward began, the panel has switched itself off.
  Step(3);
  EXPECT_FALSE(panel->gameObject().activeSelf());
}

TEST_F(AdPanels, MrecPlaceholder_SwapsTheSecondBannerForTheMrec_MenuOnesFollowTheMenuFlag) {
  MakeAds();
  ads->ShowBanner();
  ads->Show_SecBanner();
  // Lists the unit ids now on screen, in strip order, so one comparison checks both which ads show
  // and their order.
  auto units = [] {
    std::vector<std::string> out;
    for (auto& s : Services::Screen().strips) out.push_back(s.unitId);
    return out;
  };
  NativeBannerAdSCript* menuMrec;
  {
    BuildScope b;
    auto* g = GameObject::Create("MenuMrec");
    g->SetActive(false);
    menuMrec = g->AddComponent<NativeBannerAdSCript>();
    menuMrec->isMenu = true;
  }
  menuMrec->gameObject().SetActive(true);
  EXPECT_FALSE(ads->isMrecBannerActive);  // menu MRECs need the menu flag
  // The placeholder acts when it is activated, so it is switched off and on again to make it see
  // the changed flag.
  menuMrec->gameObject().SetActive(false);

  ads->CanShowMenuInter = true;
  menuMrec->gameObject().SetActive(true);
  EXPECT_TRUE(ads->isMrecBannerActive);
  // The left banner gives way to the MREC while the right one stays; switching the placeholder off
  // brings the left one back.
  EXPECT_EQ(units(), (std::vector<std::string>{"and-banner-right", "and-mrec"}));
  menuMrec->gameObject().SetActive(false);
  EXPECT_FALSE(ads->isMrecBannerActive);
  EXPECT_EQ(units(), (std::vector<std::string>{"and-banner-left", "and-banner-right"}));
}

TEST_F(AdPanels, AdsDependantEvent_RaisesItsEvent) {
  auto* e = GameObject::Create("E")->AddComponent<AdsDependantEvent>();
  int raised = 0;
  e->adsEnabled.AddListener([&] { ++raised; });
  // No frame passes before the check, so the listener has to run inside Invoke.
  e->Invoke();
  EXPECT_EQ(raised, 1);
}
