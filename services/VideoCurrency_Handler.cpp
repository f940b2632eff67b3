/*
 * Lets the player earn video currency by watching rewarded ads, pack by pack. WatchAd_forVC reads
 * the stored count and starts the ad, whose callback queues PackReward; that either stores one
 * more view or pays and marks the pack claimed. Counts and claims live in Prefs under keys built
 * from the pack's position, so reordering allPacks would move a player's progress to another pack.
 */
#include "services/VideoCurrency_Handler.h"

#include "platform/JobQueue.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/MaxAdsManager.h"
#include "shell/PlayerPrefHandler.h"

using namespace kick;

std::string VideoCurrency_Handler::AdCountKey(int index) { return "PackAdcount" + std::to_string(index); }

std::string VideoCurrency_Handler::ClaimedKey(int index) { return "PackAClaimed" + std::to_string(index); }

void VideoCurrency_Handler::Start() { UpdatePacks(); }

void VideoCurrency_Handler::UpdatePacks() {
  for (size_t i = 0; i < allPacks.size(); ++i) {
    auto& pack = allPacks[i];
    int index = static_cast<int>(i);
    if (pack.countText)
      pack.countText->text("WatchVideo (" + std::to_string(Prefs::GetInt(AdCountKey(index))) + "/" +
                           std::to_string(pack.watchvideoCount) + ")");
    bool isClaimed = Prefs::GetInt(ClaimedKey(index)) == 1;
    if (pack.claimed) pack.claimed->SetActive(isClaimed);
    if (pack.packobj)
      if (auto* button = pack.packobj->GetComponentInChildren<Button>(true)) button->interactable(!isClaimed);
    if (pack.countText) pack.countText->gameObject().SetActive(!isClaimed);
  }
}

void VideoCurrency_Handler::WatchAd_forVC(int index) {
  // PackReward indexes allPacks unchecked and relies on this test.
  if (index < 0 || index >= static_cast<int>(allPacks.size())) return;
  packindex = index;
  adcount = Prefs::GetInt(AdCountKey(index));
  auto* ads = MaxAdsManager::instance;
  if (ads && ads->isRewardedVideoAvailable()) {
    Handle<VideoCurrency_Handler> self(this);
    int count = adcount;
    // Index and count are captured by value because another call can change packindex and adcount
    // before the reward comes. The handle is resolved again in the queued job, in case this object
    // is gone by then.
    ads->ShowRewardedVideo([self, index, count] {
      JobQueue::Enqueue([self, index, count] {
        if (auto* h = self.get()) h->PackReward(index, count);
      });
    });
  }
  if (freeCoinsPanel) freeCoinsPanel->SetActive(false);
}

void VideoCurrency_Handler::PackReward(int index, int count) {
  auto& pack = allPacks[static_cast<size_t>(index)];
  if (Prefs::GetInt(ClaimedKey(index)) == 1) return;  // paid already; a pack pays once
  // For three videos, counts 0 and 1 store 1 and 2, and count 2 falls through and pays. For one
  // video, 0 < 0 is false, so the first view pays.
  if (count < pack.watchvideoCount - 1) {
    Prefs::SetInt(AdCountKey(index), count + 1);
    if (pack.countText)
      pack.countText->text("WatchVideo (" + std::to_string(count + 1) + "/" + std::to_string(pack.watchvideoCount) + ")");
    return;
  }
  PlayerPrefHandler::AddTotalVC(pack.vC_reward);
  Log::Info("VCurrency....." + std::to_string(PlayerPrefHandler::GetTotalVC()));
  Prefs::SetInt(ClaimedKey(index), 1);
  // Runs after the claim is stored, since UpdatePacks reads it back to hide the count and disable
  // the button.
  UpdatePacks();
  if (v_CurrencySuccessPanel) v_CurrencySuccessPanel->SetActive(true);
  if (desciption_SuccessPanel) desciption_SuccessPanel->text("You have been Awarded " + std::to_string(pack.vC_reward) + " VC Bonus");
}
