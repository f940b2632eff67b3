// Balance labels follow every change of their balance by themselves.
#include <functional>
#include <stdexcept>

#include "Fixture.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/ui/Text.h"
#include "shell/BalanceLabel.h"
#include "shell/PlayerData.h"
#include "shell/PlayerPrefHandler.h"

using namespace kick;

namespace {

// Every test reads the text straight after a payment without running a frame in between, so a
// label has to be brought up to date inside the paying call itself.
class BalanceLabels : public test::EngineTest {
 protected:
  // The balance, prefix and grouping are set before the frame runs, so the text handed back
  // already shows the stored balance. The Text is added first because the label writes to the one
  // on its own object.
  Text* Label(Balance balance, const std::string& prefix = "", bool grouped = false) {
    auto* text = GameObject::Create("Label")->AddComponent<Text>();
    auto* label = text->gameObject().AddComponent<BalanceLabel>();
    label->balance = balance;
    label->prefix = prefix;
    label->grouped = grouped;
    Frames(1);
    return text;
  }
};

TEST_F(BalanceLabels, EveryWayToPayShowsOnTheLabelWithNoRefresh) {
  struct Case {
    const char* what;
    Balance balance;
    std::function<void()> pay;
    const char* shows;
  };
  // The added amounts also pin the starting balances: 250 coins on top of 500 show 750, 5 diamonds
  // on 10 show 15, 20 on 10 show 30, and 40 race currency on 0 show 40.
  const Case cases[] = {
      {"coins set", Balance::Coins, [] { PlayerPrefHandler::SetTotalCoins(120); }, "120"},
      {"coins added", Balance::Coins, [] { PlayerPrefHandler::AddTotalCoins(250); }, "750"},
      {"diamonds added", Balance::Diamonds, [] { PlayerPrefHandler::AddTotalDiamonds(5); }, "15"},
      {"diamonds spent", Balance::Diamonds, [] { PlayerPrefHandler::SetTotalDiamonds(3); }, "3"},
      {"video currency added", Balance::VideoCurrency, [] { PlayerPrefHandler::AddTotalVC(20); }, "30"},
      {"race currency added", Balance::Currency, [] { Vexa::PlayerData::AddCurrency(40); }, "40"},
  };
  for (const Case& c : cases) {
    // Puts the balances back to their starting values. Labels of earlier rounds stay alive, but
    // only the two made in this round are checked.
    Prefs::DeleteAll();
    Text* shown = Label(c.balance);
    // A control label on a balance this case does not pay into: Diamonds for the coin cases, Coins
    // for the others.
    Text* other = Label(c.balance == Balance::Coins ? Balance::Diamonds : Balance::Coins);
    std::string otherBefore = other->text();
    c.pay();
    EXPECT_EQ(shown->text(), c.shows) << c.what;
    EXPECT_EQ(other->text(), otherBefore) << c.what << ": another balance's label changed";
  }
}

TEST_F(BalanceLabels, APaymentGroupShowsOnceStored_AndAGroupUndoneNeverShows) {
  Text* coins = Label(Balance::Coins, "Coins: ", true);
  EXPECT_EQ(coins->text(), "Coins: 500");
  std::string seenInside;
  // Inside the group the label still reads 500 although 1000 has been added; the change to 1,500
  // arrives once the group is stored.
  EXPECT_TRUE(PlayerPrefHandler::RunInTransaction([&] {
    PlayerPrefHandler::AddTotalCoins(1000);
    seenInside = coins->text();
  }));
  EXPECT_EQ(seenInside, "Coins: 500");
  EXPECT_EQ(coins->text(), "Coins: 1,500");
  // The exception passes through to the caller, and the zero written before it is undone: the
  // balance is 1500 again and the label never showed 0.
  EXPECT_THROW(PlayerPrefHandler::RunInTransaction([] {
                 PlayerPrefHandler::SetTotalCoins(0);
                 throw std::runtime_error("the unlock failed");
               }),
               std::runtime_error);
  EXPECT_EQ(PlayerPrefHandler::GetTotalCoins(), 1500);
  EXPECT_EQ(coins->text(), "Coins: 1,500");
  // The next payment after an undone one is shown as usual.
  PlayerPrefHandler::AddTotalCoins(1);
  EXPECT_EQ(coins->text(), "Coins: 1,501");
}

TEST_F(BalanceLabels, AHiddenLabelFollowsTooAndADestroyedOneIsLetGo) {
  Text* vc = Label(Balance::VideoCurrency);
  vc->gameObject().SetActive(false);
  PlayerPrefHandler::AddTotalVC(5);
  EXPECT_EQ(vc->text(), "15");  // right already when its panel comes up
  // Counted while the label is still alive, so the drop of exactly one after the frame is this
  // label's own listener going.
  int listeners = PlayerPrefHandler::balanceChanged().GetListenerCount();
  Destroy(&vc->gameObject());
  Frames(1);
  EXPECT_EQ(PlayerPrefHandler::balanceChanged().GetListenerCount(), listeners - 1);
  PlayerPrefHandler::AddTotalVC(5);  // nobody left to tell; nothing breaks
}

}  // namespace
