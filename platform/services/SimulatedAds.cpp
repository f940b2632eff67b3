// The simulated primary ad service and second ad network.
#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Format.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/services/ServiceLog.h"
#include "platform/services/ServicePump.h"
#include "platform/services/SimulatedServices.h"

namespace kick::sim {

namespace {

using Thread = ServicePump::Thread;

// One full-screen ad at a time, whichever network shows it.
std::atomic<bool> fullScreen{false};

ServicePump& pump() { return ServicePump::Get(); }

// A full-screen ad over the game is the phone's background: the game hears
// the pause, its time stands still (sound with it) and whatever was held
// when the ad came up is let go, so nothing rides on under the ad and the
// game goes on where it stood when the ad closes.
void SendPause(bool paused) {
  Time::Hold(TimeHold::FullScreenAd, paused);
  if (paused) Input::ReleaseAll();
  if (auto* engine = Engine::TryGet()) engine->SendApplicationPause(paused);
}

// A format without an entry counts as filled, so an empty map means every format gets an ad. An
// explicit false is what turns a format off.
bool Filled(const std::map<AdFormat, bool>& byFormat, AdFormat format) {
  auto it = byFormat.find(format);
  return it == byFormat.end() || it->second;
}

// A copy of the settings taken in one go, so that the caller works with values from a single
// moment and does not hold the settings lock while using them.
struct PrimarySnapshot {
  bool online, filled, displayFails, rewardedCompletes;
  int errorCode;
  double latency, showSeconds, revenue;
  std::string network;
};

// Takes the settings lock itself. Most callers already hold mutex_, so the order is mutex_ first
// and the settings lock inside it; code that holds the settings lock must not call into the
// service.
PrimarySnapshot Primary(AdFormat format, const std::string& unitId) {
  auto& s = settings();
  std::lock_guard lock(s.mutex);
  PrimarySnapshot p;
  p.online = s.online;
  auto unit = s.fillUnit.find(unitId);
  // An entry for the unit beats the one for its format: with the banner format set to false and
  // this unit set to true, the unit still fills.
  p.filled = unit != s.fillUnit.end() ? unit->second : Filled(s.fill, format);
  auto fails = s.displayFails.find(format);
  // The default is the reverse of the fill rule: a format without an entry displays normally.
  p.displayFails = fails != s.displayFails.end() && fails->second;
  p.rewardedCompletes = s.rewardedCompletes;
  p.errorCode = s.errorCode;
  p.latency = s.latency;
  p.showSeconds = s.showSeconds;
  p.revenue = s.revenue;
  p.network = s.networkName;
  return p;
}

std::string Describe(AdFormat format, const std::string& unitId) { return std::string(AdFormatName(format)) + " " + unitId; }

std::string ErrorText(const AdError& e) { return "code=" + std::to_string(e.code) + " " + AdErrorCodeName(e.code); }

constexpr double kBannerRetrySeconds = 30;

}  // namespace

bool FullScreenBusy() { return fullScreen.load(); }
// Lowers the flag whichever network raised it and lets game time run again. The engine is sent no
// resume from here.
void ClearFullScreen() {
  fullScreen = false;
  Time::Hold(TimeHold::FullScreenAd, false);
}

// --- primary service --------------------------------------------------------

void SimAdService::SetHasUserConsent(bool consent) { ServiceLog::Emit("ads", std::string("consent ") + (consent ? "true" : "false")); }

void SimAdService::SetDoNotSell(bool doNotSell) { ServiceLog::Emit("ads", std::string("do-not-sell ") + (doNotSell ? "true" : "false")); }

// Completion is reported through the pump on the worker, after the set latency the first time and
// without delay once the service is initialised. The latency is read in its own block, so the
// settings lock is released before mutex_ is taken.
void SimAdService::Initialize(const std::string& sdkKey, std::function<void()> initialized) {
  double latency;
  {
    auto& s = settings();
    std::lock_guard lock(s.mutex);
    latency = s.latency;
  }
  std::lock_guard lock(mutex_);
  // The key is the publisher's account key: it stays out of the log.
  ServiceLog::Emit("ads", sdkKey.empty() ? "initialise without a key" : "initialise");
  bool already = initialized_;
  initializing_ = true;
  pump().Schedule(already ? 0 : latency, Thread::Worker, [this, initialized = std::move(initialized)] {
    {
      std::lock_guard lock(mutex_);
      // Either flag is enough to go on. With two overlapping calls the first task clears
      // initializing_ and sets initialized_, and the second still reports to its caller. After
      // Reset both are false and the task ends silently.
      if (!initializing_ && !initialized_) return;  // reset meanwhile
      initialized_ = true;
      initializing_ = false;
    }
    ServiceLog::Emit("ads", "initialised");
    // Called after the block above has released mutex_, so the callback can call straight back
    // into the service, for example to start the first load.
    if (initialized) initialized();
  });
}

bool SimAdService::IsInitialized() const {
  std::lock_guard lock(mutex_);
  return initialized_;
}

void SimAdService::SetCallbacks(AdFormat format, AdCallbacks callbacks) {
  std::lock_guard lock(mutex_);
  // The set is stored as a shared, unchanging object and replaced whole. A task that already holds
  // the old pointer finishes with the old callbacks; a load still in flight picks its set up on
  // completion and so uses the new one.
  callbacks_[format] = std::make_shared<const AdCallbacks>(std::move(callbacks));
}

// The caller must hold mutex_, since the map is read without locking here. The result is not null
// even for a format with no callbacks set; the single functions in it may be empty, so each is
// tested before it is called.
std::shared_ptr<const AdCallbacks> SimAdService::CallbacksFor(AdFormat format) const {
  auto it = callbacks_.find(format);
  if (it != callbacks_.end()) return it->second;
  static const auto none = std::make_shared<const AdCallbacks>();
  return none;
}

// Reads the settings anew on each call, so revenue and network name are those in force at the
// event being reported, not those from when the ad was loaded.
AdInfo SimAdService::InfoFor(const std::string& unitId, AdFormat format) const {
  auto p = Primary(format, unitId);
  AdInfo info;
  info.adUnitIdentifier = unitId;
  info.format = format;
  info.networkName = p.network;
  info.networkPlacement = unitId + "-placement";
  info.revenue = p.revenue;
  return info;
}

// Creates the unit's record on first use. The request ends in loaded or loadFailed through the
// pump, not inside this call. A unit that is already loading, ready or showing is left alone and
// gets no further callback for the extra request.
void SimAdService::Load(AdFormat format, const std::string& unitId) {
  std::lock_guard lock(mutex_);
  auto& unit = units_[unitId];
  unit.format = format;
  if (!initialized_) {
    ServiceLog::Emit("ads", "load " + Describe(format, unitId) + " refused: not initialised");
    auto cb = CallbacksFor(format);
    // Posted instead of called because mutex_ is held here, and so that a refusal reaches the
    // caller in the same way as a real load failure.
    pump().Schedule(0, Thread::Worker, [cb, unitId] {
      if (cb->loadFailed) cb->loadFailed(unitId, {AdErrorCode::Unspecified, "The service is not initialised"});
    });
    return;
  }
  if (unit.state != UnitState::Idle) return;  // already loading, loaded or showing
  StartLoad(unitId);
}

// The caller must hold mutex_. Here the latency is fixed, while the outcome is decided later in
// FinishLoad.
void SimAdService::StartLoad(const std::string& unitId) {
  auto& unit = units_[unitId];
  unit.state = UnitState::Loading;
  // The counter is shared by all units, so a record destroyed and made again under the same id
  // gets a new number. If the old banner loaded with 4 and the new one with 5, the task for 4
  // finds 5 and stops.
  unit.loadGen = ++loadGen_;
  ServiceLog::Emit("ads", "load " + Describe(unit.format, unitId));
  auto p = Primary(unit.format, unitId);
  uint64_t gen = unit.loadGen;
  pump().Schedule(p.latency, Thread::Worker, [this, unitId, gen] { FinishLoad(unitId, gen); });
}

// Works in two halves: the state changes under mutex_, then the callbacks run without it, so that
// they may call Load or Show. Everything they need is copied out in the first half.
void SimAdService::FinishLoad(const std::string& unitId, uint64_t gen) {
  std::shared_ptr<const AdCallbacks> cb;
  AdInfo info;
  AdError error;
  bool ok = false, paidNow = false;
  AdFormat format;
  {
    std::lock_guard lock(mutex_);
    auto it = units_.find(unitId);
    // Drops a completion that no longer belongs to the record: the banner was destroyed, the
    // service was reset, or a newer load took its place.
    if (it == units_.end() || it->second.loadGen != gen || it->second.state != UnitState::Loading) return;
    auto& unit = it->second;
    format = unit.format;
    auto p = Primary(format, unitId);
    // Network and fill are looked at now and not when the load began, so a switch flipped during
    // the latency still decides the result.
    ok = p.online && p.filled;
    if (ok) {
      unit.state = UnitState::Ready;
      unit.loaded = true;
      unit.paid = false;
      // A banner already on show earns as soon as its ad arrives. One that is still hidden keeps
      // paid at false, and ShowBanner reports the revenue when it appears.
      if (unit.banner && unit.shown) {
        unit.paid = true;
        paidNow = true;
      }
    } else {
      unit.state = UnitState::Idle;
      // Being offline wins over the fill setting: the configured error code is reported only when
      // there is a network.
      error = p.online ? AdError{p.errorCode, "No ad to show"} : AdError{AdErrorCode::NoNetwork, "No network"};
      if (unit.banner) {
        // Banners keep trying by themselves while they exist.
        pump().Schedule(kBannerRetrySeconds, Thread::Worker, [this, unitId] {
          std::lock_guard lock(mutex_);
          auto it = units_.find(unitId);
          // The record is looked up again because much can happen in 30 seconds. A destroyed
          // banner is gone from the map, and one that a Load call has started meanwhile is no
          // longer idle; both are skipped. A failure at 10.5 s leads to a new attempt at 40.5 s.
          if (it != units_.end() && it->second.created && it->second.state == UnitState::Idle) StartLoad(unitId);
        });
      }
    }
    cb = CallbacksFor(format);
    info = InfoFor(unitId, format);
  }
  if (ok) {
    ServiceLog::Emit("ads", "loaded " + Describe(format, unitId));
    if (cb->loaded) cb->loaded(unitId, info);
    if (paidNow && cb->revenuePaid) cb->revenuePaid(unitId, info);
  } else {
    ServiceLog::Emit("ads", "load failed " + Describe(format, unitId) + " " + ErrorText(error));
    if (cb->loadFailed) cb->loadFailed(unitId, error);
  }
}

// Meant for full-screen units: a banner gives false even when its ad is loaded. A unit stops being
// ready when its show starts and needs a new Load afterwards.
bool SimAdService::IsReady(const std::string& unitId) const {
  std::lock_guard lock(mutex_);
  auto it = units_.find(unitId);
  return it != units_.end() && !it->second.banner && it->second.state == UnitState::Ready;
}

// Checks in order that the ad is ready, that no other ad covers the screen and that displaying is
// not set to fail. Then it marks the unit and the shared flag, and posts three things: the game's
// pause on the main thread, the display callbacks on the worker, and the closing. No callback runs
// inside this call.
void SimAdService::Show(const std::string& unitId) {
  std::lock_guard lock(mutex_);
  auto it = units_.find(unitId);
  // An unknown id has no format of its own, so its refusal goes to the interstitial callbacks.
  AdFormat format = it != units_.end() ? it->second.format : AdFormat::Interstitial;
  auto cb = CallbacksFor(format);
  auto info = InfoFor(unitId, format);
  // Runs while mutex_ is held, hence the callback is posted. The callbacks and the ad info are
  // captured by value, so the task needs nothing from the service.
  auto refuse = [&](AdError error) {
    ServiceLog::Emit("ads", "display failed " + Describe(format, unitId) + " " + ErrorText(error));
    pump().Schedule(0, Thread::Worker, [cb, unitId, error, info] {
      if (cb->displayFailed) cb->displayFailed(unitId, error, info);
    });
  };
  if (it == units_.end() || it->second.banner || it->second.state != UnitState::Ready)
    return refuse({AdErrorCode::NotReady, "The ad is not ready"});
  // A refusal here leaves the unit ready, so the same ad can be shown once the other one has
  // closed.
  if (FullScreenBusy()) return refuse({AdErrorCode::AlreadyShowing, "Another ad is showing"});
  auto p = Primary(format, unitId);
  // Unlike the refusals above, a display failure uses the ad up: the unit goes back to idle and
  // must be loaded again.
  if (p.displayFails) {
    it->second.state = UnitState::Idle;
    it->second.loaded = false;
    return refuse({AdErrorCode::DisplayFailed, "The ad could not be displayed"});
  }

  it->second.state = UnitState::Showing;
  it->second.loaded = false;
  fullScreen = true;
  double now = pump().Now();
  // A rewarded ad set not to complete closes at half its length. With showSeconds at 5 it closes
  // after 2.5 s, while the recorded end stays at 5 s, which CloseShowing uses to tell an early
  // close.
  bool early = format == AdFormat::Rewarded && !p.rewardedCompletes;
  showing_ = {true, ++showGen_, unitId, format, now + (early ? p.showSeconds / 2 : p.showSeconds), now + p.showSeconds};
  uint64_t gen = showing_.gen;
  ServiceLog::Emit("ads", "show " + Describe(format, unitId));

  // As on a phone: the full-screen ad sends the game to the background.
  pump().Schedule(0, Thread::Main, [this, gen] {
    {
      std::lock_guard lock(mutex_);
      // The ad may have been closed, or the service reset, before this task ran. Pausing then
      // would leave the game paused with no ad over it.
      if (!showing_.active || showing_.gen != gen) return;
    }
    // Remembers which show paused the game, so that the resume in ScheduleClose answers this pause
    // and no other.
    pausedGen_ = gen;
    SendPause(true);
  });
  pump().Schedule(0, Thread::Worker, [cb, unitId, info] {
    if (cb->displayed) cb->displayed(unitId, info);
    // A full-screen ad earns when it is displayed, not when it is loaded or closed.
    if (cb->revenuePaid) cb->revenuePaid(unitId, info);
  });
  ScheduleClose(gen, showing_.closeAt - now, early);
}

// Splits the end of an ad between two threads: the worker updates the state and runs the
// callbacks, the main thread resumes the game. It may be called twice for one show, as each task
// checks the number first. If show 7 is closed by hand at 2 s, its timer tasks at 5 s find nothing
// to do, even when show 8 is up by then.
void SimAdService::ScheduleClose(uint64_t gen, double delay, bool early) {
  pump().Schedule(delay, Thread::Worker, [this, gen, early] { Close(gen, early); });
  pump().Schedule(delay, Thread::Main, [this, gen] {
    if (pausedGen_ != gen) return;
    pausedGen_ = 0;
    SendPause(false);
  });
}

void SimAdService::Close(uint64_t gen, bool early) {
  std::shared_ptr<const AdCallbacks> cb;
  AdInfo info;
  bool reward;
  std::string unitId;
  AdFormat format;
  {
    std::lock_guard lock(mutex_);
    if (!showing_.active || showing_.gen != gen) return;
    unitId = showing_.unitId;
    format = showing_.format;
    // Only a rewarded ad that ran its full length pays out; for other formats an early close makes
    // no difference.
    reward = format == AdFormat::Rewarded && !early;
    showing_.active = false;
    // Lowered before the callbacks run, so a hidden callback can start the next full-screen ad at
    // once.
    fullScreen = false;
    if (auto it = units_.find(unitId); it != units_.end()) it->second.state = UnitState::Idle;
    cb = CallbacksFor(format);
    info = InfoFor(unitId, format);
  }
  if (reward) {
    ServiceLog::Emit("ads", "reward " + Describe(format, unitId));
    // The reward comes before hidden, so the game knows of it by the time it hears that the ad is
    // gone.
    if (cb->rewardReceived) cb->rewardReceived(unitId, {"reward", 1}, info);
  }
  ServiceLog::Emit("ads", std::string(early && format == AdFormat::Rewarded ? "close early " : "close ") + Describe(format, unitId));
  if (cb->hidden) cb->hidden(unitId, info);
}

// Closes the ad as the player would. It posts the close and returns, so true means that an ad was
// showing, not that it is already gone. A 5 s rewarded ad shown at 10 s earns no reward if closed
// at 12 s; from 15 s on it does.
bool SimAdService::CloseShowing() {
  std::lock_guard lock(mutex_);
  if (!showing_.active) return false;
  bool early = pump().Now() < showing_.endsAt;
  ScheduleClose(showing_.gen, 0, early);
  return true;
}

// Reports a click and leaves the ad on screen; its closing time does not change.
bool SimAdService::ClickShowing() {
  std::lock_guard lock(mutex_);
  if (!showing_.active) return false;
  auto cb = CallbacksFor(showing_.format);
  auto info = InfoFor(showing_.unitId, showing_.format);
  ServiceLog::Emit("ads", "click " + Describe(showing_.format, showing_.unitId));
  pump().Schedule(0, Thread::Worker, [cb, info] {
    if (cb->clicked) cb->clicked(info.adUnitIdentifier, info);
  });
  return true;
}

// Puts a fresh record in place of any earlier one with this id, so its settings and load state are
// dropped. Before initialisation the record is only stored: Initialize does not start it later, so
// the banner then needs a Load call.
void SimAdService::CreateBanner(AdFormat format, const std::string& unitId, int position) {
  std::lock_guard lock(mutex_);
  Unit unit;
  unit.format = format;
  unit.banner = true;
  unit.created = true;
  unit.position = position;
  units_[unitId] = unit;
  ServiceLog::Emit("ads", "create " + Describe(format, unitId) + " position=" + std::to_string(position));
  if (initialized_) StartLoad(unitId);
}

// Erasing the record is all the cancelling that is needed: a pending load or retry looks the id up
// and finds nothing. No callback is sent.
void SimAdService::DestroyBanner(const std::string& unitId) {
  std::lock_guard lock(mutex_);
  auto it = units_.find(unitId);
  if (it == units_.end() || !it->second.banner) return;
  ServiceLog::Emit("ads", "destroy " + Describe(it->second.format, unitId));
  units_.erase(it);
}

void SimAdService::SetBannerExtraParameter(const std::string& unitId, const std::string& key, const std::string& value) {
  std::lock_guard lock(mutex_);
  auto it = units_.find(unitId);
  if (it == units_.end() || !it->second.banner) return;
  it->second.extras[key] = value;
  ServiceLog::Emit("ads", "banner " + unitId + " " + key + "=" + value);
}

// The width goes to the log and changes nothing on the simulated screen. Unknown ids are ignored.
void SimAdService::SetBannerWidth(const std::string& unitId, float width) {
  std::lock_guard lock(mutex_);
  if (units_.count(unitId)) ServiceLog::Emit("ads", "banner " + unitId + " width=" + FormatGeneral(width));
}

void SimAdService::SetBannerBackgroundColor(const std::string& unitId, Color) {}

// The caller must hold mutex_ and have checked that the unit exists, because the lookup would
// otherwise create an empty record.
void SimAdService::BannerPaid(const std::string& unitId) {
  auto& unit = units_[unitId];
  unit.paid = true;
  auto cb = CallbacksFor(unit.format);
  auto info = InfoFor(unitId, unit.format);
  pump().Schedule(0, Thread::Worker, [cb, unitId, info] {
    if (cb->revenuePaid) cb->revenuePaid(unitId, info);
  });
}

void SimAdService::ShowBanner(const std::string& unitId) {
  std::lock_guard lock(mutex_);
  auto it = units_.find(unitId);
  if (it == units_.end() || !it->second.banner || it->second.shown) return;
  it->second.shown = true;
  ServiceLog::Emit("ads", "show " + Describe(it->second.format, unitId));
  // Pays once for each loaded ad. Load then show pays here; show then load pays in FinishLoad;
  // hiding and showing again pays nothing, because paid stays set.
  if (it->second.loaded && !it->second.paid) BannerPaid(unitId);
}

void SimAdService::HideBanner(const std::string& unitId) {
  std::lock_guard lock(mutex_);
  auto it = units_.find(unitId);
  if (it == units_.end() || !it->second.banner || !it->second.shown) return;
  it->second.shown = false;
  ServiceLog::Emit("ads", "hide " + Describe(it->second.format, unitId));
}

bool SimAdService::IsTablet() const {
  auto& s = settings();
  std::lock_guard lock(s.mutex);
  return s.tablet;
}

float SimAdService::ScreenDensity() const {
  auto& s = settings();
  std::lock_guard lock(s.mutex);
  return s.density;
}

// Tasks already in the pump are not removed. They find no record, no active show or no matching
// number and end without effect; both counters keep running, so an old number cannot match a new
// load or show.
void SimAdService::Reset() {
  std::lock_guard lock(mutex_);
  // The flag is shared with the second network, so it is lowered only when this service's own ad
  // is holding it.
  if (showing_.active) fullScreen = false;
  initialized_ = initializing_ = false;
  callbacks_.clear();
  units_.clear();
  showing_ = {};
  if (pausedGen_) Time::Hold(TimeHold::FullScreenAd, false);
  pausedGen_ = 0;
}

// Adds to the state without clearing it, so strips from several networks can gather in one
// picture. The full-screen part is written only while an ad of this service is up.
void SimAdService::AppendScreen(AdScreenState& state) const {
  std::lock_guard lock(mutex_);
  for (auto& [id, unit] : units_)
    if (unit.banner && unit.shown && unit.loaded) state.strips.push_back({"primary", unit.format, id, unit.position});
  if (showing_.active) {
    state.fullScreen.showing = true;
    state.fullScreen.network = "primary";
    state.fullScreen.format = showing_.format;
    state.fullScreen.unitId = showing_.unitId;
    // Kept at zero or above, since the clock can pass the closing time before the close task has
    // run.
    state.fullScreen.secondsLeft = static_cast<float>(std::max(0.0, showing_.closeAt - pump().Now()));
  }
}

// --- second network -----------------------------------------------------------

namespace {

struct SecondSnapshot {
  bool online, filled, displayFails, initStatus;
  double latency, showSeconds, revenue;
};

// Fill is set by format here, with no entry for single units. The network switch, show length and
// revenue are the same settings the primary service uses.
SecondSnapshot Second(AdFormat format) {
  auto& s = settings();
  std::lock_guard lock(s.mutex);
  SecondSnapshot p;
  p.online = s.online;
  p.filled = Filled(s.admobFill, format);
  auto fails = s.admobDisplayFails.find(format);
  p.displayFails = fails != s.admobDisplayFails.end() && fails->second;
  p.initStatus = s.admobInitStatus;
  p.latency = s.admobLatency;
  p.showSeconds = s.showSeconds;
  p.revenue = s.revenue;
  return p;
}

// Turns an amount into millionths: 0.002 becomes 2000. Rounding keeps a tiny binary error in the
// product from costing one unit, as plain truncation could.
AdValue ValueOf(double revenue) { return {static_cast<long long>(std::llround(revenue * 1e6)), "USD"}; }

}  // namespace

// One loaded full-screen ad, good for a single show. It must be owned by a shared_ptr, as
// LoadFullScreen makes it, because its tasks hold a reference that keeps it alive until it closes.
// It refers back to the network, which must outlive it. Its callbacks come on the main thread when
// the pump runs them.
class SimSecondNetwork::Ad final : public SecondNetworkAd, public std::enable_shared_from_this<Ad> {
 public:
  Ad(SimSecondNetwork& network, AdFormat format, std::string unitId) : network_(network), format_(format), unitId_(std::move(unitId)) {}
  AdFormat format() const override { return format_; }
  const std::string& unitId() const override { return unitId_; }
  bool CanShow() const override { return !destroyed_ && !used_; }

  void Show() override {
    auto self = shared_from_this();
    auto fail = [&](AdError error) {
      ServiceLog::Emit("admob", "display failed " + Describe(format_, unitId_) + " " + ErrorText(error));
      pump().Schedule(0, Thread::Main, [self, error] {
        if (self->failedToShow) self->failedToShow(error);
      });
    };
    if (!CanShow()) return fail({AdErrorCode::NotReady, "The ad was used or destroyed"});
    if (FullScreenBusy()) return fail({AdErrorCode::AlreadyShowing, "Another ad is showing"});
    auto p = Second(format_);
    // Set after the busy check and before the display failure: an ad refused because of another
    // one can be tried again, while one that failed to display is spent.
    used_ = true;
    if (p.displayFails) return fail({AdErrorCode::DisplayFailed, "The ad could not be displayed"});
    showing_ = true;
    fullScreen = true;
    network_.showing_ = self;
    closeAt_ = pump().Now() + p.showSeconds;
    ServiceLog::Emit("admob", "show " + Describe(format_, unitId_));
    double revenue = p.revenue;
    pump().Schedule(0, Thread::Main, [self, revenue] {
      // If the ad was closed before this task ran, the game is not paused and none of these
      // callbacks are sent.
      if (!self->showing_) return;
      self->paused_ = true;
      SendPause(true);
      if (self->opened) self->opened();
      if (self->impression) self->impression();
      if (self->paid) self->paid(ValueOf(revenue));
    });
    pump().Schedule(p.showSeconds, Thread::Main, [self] { self->Close(); });
  }

  // Reached from the timer and from CloseShowing; whichever comes second finds showing_ false and
  // returns. The flag is lowered and the game resumed before closed runs, so that callback can
  // show another ad.
  void Close() {
    if (!showing_) return;
    showing_ = false;
    fullScreen = false;
    ServiceLog::Emit("admob", "close " + Describe(format_, unitId_));
    // Resumes only what this ad paused: when it closes before the opening task has run, there is
    // no pause to undo.
    if (paused_) {
      paused_ = false;
      SendPause(false);
    }
    if (closed) closed();
  }

  void Click() {
    ServiceLog::Emit("admob", "click " + Describe(format_, unitId_));
    if (clicked) clicked();
  }

  // Blocks a later Show. An ad already on screen stays there until it closes.
  void Destroy() override { destroyed_ = true; }
  bool showing() const { return showing_; }
  double closeAt() const { return closeAt_; }

 private:
  SimSecondNetwork& network_;
  AdFormat format_;
  std::string unitId_;
  bool destroyed_ = false, used_ = false, showing_ = false, paused_ = false;
  double closeAt_ = 0;
};

// A banner that follows the primary service's idea of earning when both loaded and shown, but with
// callbacks on the main thread and no retry of its own after a failed load. The running load holds
// a reference, so the view lives at least until that load ends.
class SimSecondNetwork::View final : public SecondNetworkBannerView, public std::enable_shared_from_this<View> {
 public:
  View(AdFormat format, std::string unitId, int position) : format_(format), unitId_(std::move(unitId)), position_(position) {}
  AdFormat format() const override { return format_; }
  const std::string& unitId() const override { return unitId_; }

  void Load() override {
    if (destroyed_) return;
    ServiceLog::Emit("admob", "load " + Describe(format_, unitId_));
    auto self = shared_from_this();
    // A later Load replaces the one in flight. Two calls in a row take numbers 1 and 2; the first
    // completion sees 2 and stops, so one result is reported.
    uint64_t gen = ++loadGen_;
    pump().Schedule(Second(format_).latency, Thread::Main, [self, gen] { self->FinishLoad(gen); });
  }

  void Show() override {
    if (destroyed_ || shown_) return;
    shown_ = true;
    ServiceLog::Emit("admob", "show " + Describe(format_, unitId_));
    if (loaded_ && !paid_) Pay();
  }

  void Hide() override {
    if (destroyed_ || !shown_) return;
    shown_ = false;
    ServiceLog::Emit("admob", "hide " + Describe(format_, unitId_));
  }

  void Destroy() override {
    if (destroyed_) return;
    destroyed_ = true;
    shown_ = false;
    ServiceLog::Emit("admob", "destroy " + Describe(format_, unitId_));
  }

  bool visible() const { return !destroyed_ && shown_ && loaded_; }
  int position() const { return position_; }

 private:
  // A failed load leaves loaded_ as it was, so an ad from an earlier load stays visible.
  void FinishLoad(uint64_t gen) {
    if (destroyed_ || gen != loadGen_) return;
    auto p = Second(format_);
    if (p.online && p.filled) {
      loaded_ = true;
      paid_ = false;
      ServiceLog::Emit("admob", "loaded " + Describe(format_, unitId_));
      if (loaded) loaded();
      if (shown_) Pay();
    } else {
      AdError error = p.online ? AdError{AdErrorCode::NoFill, "No fill"} : AdError{AdErrorCode::NoNetwork, "No network"};
      ServiceLog::Emit("admob", "load failed " + Describe(format_, unitId_) + " " + ErrorText(error));
      if (loadFailed) loadFailed(error);
    }
  }

  void Pay() {
    paid_ = true;
    if (impression) impression();
    if (paid) paid(ValueOf(Second(format_).revenue));
  }

  AdFormat format_;
  std::string unitId_;
  int position_;
  bool destroyed_ = false, shown_ = false, loaded_ = false, paid_ = false;
  uint64_t loadGen_ = 0;
};

// The latency and the status switch are read now, so changing them during the wait has no effect
// on this call. The format passed to Second does not matter, as only those two values are used.
void SimSecondNetwork::Initialize(std::function<void(std::optional<std::string> status)> done) {
  ServiceLog::Emit("admob", "initialise");
  auto p = Second(AdFormat::Interstitial);
  initializing_ = true;
  pump().Schedule(initialized_ ? 0 : p.latency, Thread::Main, [this, done = std::move(done), status = p.initStatus] {
    if (!initializing_ && !initialized_) return;
    initializing_ = false;
    // Without a status the callback still runs, with an empty value, and initialized_ is left
    // alone; full-screen loads keep failing if no earlier initialisation succeeded.
    if (!status) {
      ServiceLog::Emit("admob", "initialise reported no status");
      if (done) done(std::nullopt);
      return;
    }
    initialized_ = true;
    ServiceLog::Emit("admob", "initialised");
    if (done) done(std::string("Ready"));
  });
}

// Hands the callback either an ad and no error, or a null ad and an error. Initialisation, network
// and fill are judged when the latency is over, so a load begun shortly before initialisation
// finishes can still succeed.
void SimSecondNetwork::LoadFullScreen(AdFormat format, const std::string& unitId, LoadCallback done) {
  ServiceLog::Emit("admob", "load " + Describe(format, unitId));
  auto p = Second(format);
  pump().Schedule(p.latency, Thread::Main, [this, format, unitId, done = std::move(done)] {
    auto now = Second(format);
    if (!initialized_) {
      if (done) done(nullptr, AdError{AdErrorCode::Unspecified, "The network is not initialised"});
      return;
    }
    if (!now.online || !now.filled) {
      AdError error = now.online ? AdError{AdErrorCode::NoFill, "No fill"} : AdError{AdErrorCode::NoNetwork, "No network"};
      ServiceLog::Emit("admob", "load failed " + Describe(format, unitId) + " " + ErrorText(error));
      if (done) done(nullptr, error);
      return;
    }
    ServiceLog::Emit("admob", "loaded " + Describe(format, unitId));
    if (done) done(std::make_shared<Ad>(*this, format, unitId), std::nullopt);
  });
}

void SimSecondNetwork::LoadAppOpen(const std::string& unitId, LoadCallback done) { LoadFullScreen(AdFormat::AppOpen, unitId, std::move(done)); }

void SimSecondNetwork::LoadInterstitial(const std::string& unitId, LoadCallback done) {
  LoadFullScreen(AdFormat::Interstitial, unitId, std::move(done));
}

std::shared_ptr<SecondNetworkBannerView> SimSecondNetwork::CreateBannerView(const std::string& unitId, AdFormat format, int position) {
  // Anything but an mrec becomes a plain banner, and the log and the view carry that corrected
  // format.
  if (format != AdFormat::Mrec) format = AdFormat::Banner;
  auto view = std::make_shared<View>(format, unitId, position);
  ServiceLog::Emit("admob", "create " + Describe(format, unitId) + " position=" + std::to_string(position));
  // The list holds weak references: the caller owns the view, and dropping it takes the strip off
  // the screen. Dead entries are cleared here so the list does not grow with each new banner.
  views_.erase(std::remove_if(views_.begin(), views_.end(), [](auto& w) { return w.expired(); }), views_.end());
  views_.push_back(view);
  return view;
}

std::string SimSecondNetwork::TestUnitId(AdFormat format) const { return std::string("sim-test-") + AdFormatName(format); }

// Unlike the primary service, this closes the ad within the call: the game is resumed and closed
// has run by the time it returns true.
bool SimSecondNetwork::CloseShowing() {
  auto ad = showing_.lock();
  if (!ad || !ad->showing()) return false;
  ad->Close();
  return true;
}

bool SimSecondNetwork::ClickShowing() {
  auto ad = showing_.lock();
  if (!ad || !ad->showing()) return false;
  ad->Click();
  return true;
}

// A pending initialisation ends silently after this, and a pending full-screen load reports that
// the network is not initialised, unless a new initialisation has finished first.
void SimSecondNetwork::Reset() {
  if (auto ad = showing_.lock(); ad && ad->showing()) fullScreen = false;
  initialized_ = initializing_ = false;
  views_.clear();
  showing_.reset();
}

void SimSecondNetwork::AppendScreen(AdScreenState& state) const {
  for (auto& w : views_)
    if (auto v = w.lock(); v && v->visible()) state.strips.push_back({"second", v->format(), v->unitId(), v->position()});
  if (auto ad = showing_.lock(); ad && ad->showing()) {
    state.fullScreen.showing = true;
    state.fullScreen.network = "second";
    state.fullScreen.format = ad->format();
    state.fullScreen.unitId = ad->unitId();
    state.fullScreen.secondsLeft = static_cast<float>(std::max(0.0, ad->closeAt() - pump().Now()));
  }
}

}  // namespace kick::sim
