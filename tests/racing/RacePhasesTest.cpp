/*
 * Runs the race phases on a bare host, with no bikes or track, and checks their order and timing.
 * The host lends its own numbers to the countdown coroutine and records each hook as a word, so
 * the test can compare the whole sequence after every step.
 */
#include <string>
#include <vector>

#include "Fixture.h"
#include "platform/GameObject.h"
#include "racing/RacePhases.h"

namespace kick::test {

namespace {

// The smallest race that runs the phases: it only notes what each hook says.
class PhaseHost : public Behaviour {
 public:
  RacePhases phases;
  int from = 3, current = 0;
  float timer = 1;
  bool running = false;
  std::vector<std::string> said;

  // The countdown writes back through these: running changes on the host although no code here
  // sets it. The host therefore has to outlive the coroutine.
  RacePhases::CountdownNumbers Numbers() { return {from, current, timer, running}; }
  RacePhases::Hooks Hooks() {
    RacePhases::Hooks h;
    h.countdownBegins = [this] { said.push_back("begins"); };
    h.countdownShows = [this](int n) { said.push_back(std::to_string(n)); };
    h.go = [this] { said.push_back("GO"); };
    h.goCleared = [this] { said.push_back("cleared"); };
    h.finishing = [this] { said.push_back("finishing"); };
    h.results = [this] { said.push_back("results"); };
    return h;
  }
};

using Said = std::vector<std::string>;

}  // namespace

TEST_F(EngineTest, RacePhases_RunGridCountdownRacingFinishingResultsInOrder) {
  auto* host = GameObject::Create("Race")->AddComponent<PhaseHost>();
  EXPECT_EQ(host->phases.phase(), RacePhases::Phase::Grid);
  // The coroutine runs up to its first wait at once, so the phase and the first hook are checked
  // before any step. The 2 is the wait in seconds before the numbers.
  host->StartCoroutine(host->phases.Countdown(host->Numbers(), 2, host->Hooks()));
  EXPECT_EQ(host->phases.phase(), RacePhases::Phase::Countdown);
  EXPECT_EQ(host->said, Said{"begins"});
  Step(1);
  EXPECT_EQ(host->said, Said{"begins"});  // still the wait before the numbers
  EXPECT_FALSE(host->running);
  Step(1.5f);
  EXPECT_TRUE(host->running);
  EXPECT_EQ(host->said, Said{"begins"});  // the first number after its second
  Step(1);
  EXPECT_EQ(host->said, (Said{"begins", "3"}));
  // Now 5.5 s in: with a 2 s wait and 1 s per number, 3, 2 and 1 fall at about 3, 4 and 5 s.
  Step(2);
  EXPECT_EQ(host->said, (Said{"begins", "3", "2", "1"}));
  Step(2);
  EXPECT_EQ(host->said, (Said{"begins", "3", "2", "1", "GO", "cleared"}));
  EXPECT_EQ(host->phases.phase(), RacePhases::Phase::Racing);
  EXPECT_FALSE(host->running);
  EXPECT_EQ(host->current, 0);

  // Empties the record so that the finish is compared on its own.
  host->said.clear();
  host->StartCoroutine(host->phases.Finish(host->Hooks()));
  EXPECT_EQ(host->phases.phase(), RacePhases::Phase::Finishing);
  EXPECT_EQ(host->said, Said{"finishing"});
  Step(RacePhases::kFinishBannerSeconds + 0.5f);
  EXPECT_EQ(host->phases.phase(), RacePhases::Phase::Results);
  EXPECT_EQ(host->said, (Said{"finishing", "results"}));
}

}  // namespace kick::test
