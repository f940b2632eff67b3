/*
 * Loads the display settings from the preference store, checking each one separately, and saves
 * them back. A missing key silently keeps its default, while a stored value of the wrong type or
 * range is logged and replaced by the default in the result, leaving the store as it was. `Apply`
 * writes the whole set in one transaction and then hands it to the function registered through
 * `SetApplier`, if there is one.
 */
#include "platform/DisplaySettings.h"

#include <cmath>
#include <cstdio>

#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace kick {

namespace {

// A static inside a function is built on first use, so registering does not depend on the order in
// which other globals are set up.
std::function<void(const DisplaySettings&)>& Applier() {
  static std::function<void(const DisplaySettings&)> applier;
  return applier;
}

std::vector<Resolution>& Sizes() {
  static std::vector<Resolution> sizes = {{800, 600}, {1024, 768}, {1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}};
  return sizes;
}

void Refuse(const std::string& key, const std::string& stored, const std::string& def) {
  Log::Warning("Setting " + key + " '" + stored + "' is not valid; using " + def);
}

std::string Stored(const PrefEntry& e) {
  switch (e.type) {
    case PrefType::Int: return std::to_string(e.intValue);
    case PrefType::Float: return FormatGeneral(e.floatValue);
    default: return e.stringValue;
  }
}

}  // namespace

std::string DisplaySettings::ResolutionName(Resolution r) {
  return std::to_string(r.width) + "x" + std::to_string(r.height);
}

bool DisplaySettings::ParseResolution(const std::string& text, Resolution& out) {
  int w = 0, h = 0;
  char x = 0, extra = 0;
  // Exactly three conversions must succeed; the fourth only catches trailing characters.
  // `1280x720` gives 3, `1280x720p` gives 4 and `1280x` gives 2, so the last two are refused.
  // `out` is written only on success.
  if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || x != 'x') return false;
  // The window sizes the screens are laid out for, up to a 5K display.
  if (w < 800 || h < 600 || w > 5120 || h > 2880) return false;
  out = {w, h};
  return true;
}

DisplaySettings DisplaySettings::Load() {
  DisplaySettings s;
  const DisplaySettings def;
  std::vector<PrefEntry> all = Prefs::All();
  // The returned pointer points into `all`, so it is valid only while that list lives unchanged.
  auto entry = [&](const char* key) -> const PrefEntry* {
    for (const auto& e : all)
      if (e.key == key) return &e;
    return nullptr;
  };
  if (const PrefEntry* e = entry(kQualityKey)) {
    if (e->type == PrefType::String && (e->stringValue == "low" || e->stringValue == "medium" || e->stringValue == "high"))
      s.quality = e->stringValue;
    else
      Refuse(kQualityKey, Stored(*e), "the automatic choice");
  }
  if (const PrefEntry* e = entry(kRenderScaleKey)) {
    // A whole number is accepted too, so a stored 1 counts as 1.0. Any other type becomes -1,
    // which fails the range check below and is reported like a bad number.
    float v = e->type == PrefType::Float ? e->floatValue : e->type == PrefType::Int ? static_cast<float>(e->intValue) : -1;
    if (std::isfinite(v) && v >= 0.5f && v <= 1.0f)
      s.renderScale = v;
    else
      Refuse(kRenderScaleKey, Stored(*e), FormatGeneral(def.renderScale));
  }
  // `into` already holds the default, so a refused value leaves it alone; `fallback` serves only
  // the log message.
  auto flag = [&](const char* key, bool& into, bool fallback) {
    if (const PrefEntry* e = entry(key)) {
      if (e->type == PrefType::Int && (e->intValue == 0 || e->intValue == 1))
        into = e->intValue == 1;
      else
        Refuse(key, Stored(*e), fallback ? "1" : "0");
    }
  };
  flag(kFullscreenKey, s.fullscreen, def.fullscreen);
  flag(kVSyncKey, s.vsync, def.vsync);
  if (const PrefEntry* e = entry(kResolutionKey)) {
    if (e->type != PrefType::String || !ParseResolution(e->stringValue, s.resolution)) {
      s.resolution = def.resolution;
      Refuse(kResolutionKey, Stored(*e), ResolutionName(def.resolution));
    }
  }
  if (const PrefEntry* e = entry(kMaxFpsKey)) {
    // Zero is valid on its own, apart from the range 30 to 1000; a stored 20 is refused.
    if (e->type == PrefType::Int && (e->intValue == 0 || (e->intValue >= 30 && e->intValue <= 1000)))
      s.maxFps = e->intValue;
    else
      Refuse(kMaxFpsKey, Stored(*e), std::to_string(def.maxFps));
  }
  return s;
}

void DisplaySettings::Apply(const DisplaySettings& s) {
  Prefs::RunInTransaction([&] {
    // An empty quality means the automatic choice and is kept as a missing key, because `Load`
    // would refuse a stored empty string with a warning.
    if (s.quality.empty())
      Prefs::DeleteKey(kQualityKey);
    else
      Prefs::SetString(kQualityKey, s.quality);
    Prefs::SetFloat(kRenderScaleKey, s.renderScale);
    Prefs::SetInt(kFullscreenKey, s.fullscreen ? 1 : 0);
    Prefs::SetString(kResolutionKey, ResolutionName(s.resolution));
    Prefs::SetInt(kVSyncKey, s.vsync ? 1 : 0);
    Prefs::SetInt(kMaxFpsKey, s.maxFps);
  });
  // Runs after the transaction, so the new values are already written when the applier is called.
  // Nothing is range-checked here; a bad value is caught at the next `Load`.
  if (Applier()) Applier()(s);
}

void DisplaySettings::SetApplier(std::function<void(const DisplaySettings&)> applier) { Applier() = std::move(applier); }

void DisplaySettings::SetResolutions(std::vector<Resolution> sizes) {
  // An empty list is ignored, so there is always at least one size to offer.
  if (!sizes.empty()) Sizes() = std::move(sizes);
}

const std::vector<Resolution>& DisplaySettings::Resolutions() { return Sizes(); }

}  // namespace kick
