/*
 * Turns the services JSON into one shared ServicesConfig, read through Get. The first Get triggers
 * Reload, which reads the file and hands its text to LoadFromText; Parse then copies the sections
 * into the fields. A later Reload or LoadFromText replaces the shared values as a whole.
 */
#include "services/ServicesConfig.h"

#include <optional>

#include "platform/Files.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/services/Services.h"

namespace {

// A function-local static is built on first use, so it does not depend on the initialisation order
// of other files. An empty optional means not loaded yet, which differs from loaded with empty
// values.
std::optional<ServicesConfig>& Current() {
  static std::optional<ServicesConfig> config;
  return config;
}

// A section that is missing or not an object gives an empty string, so Parse needs no error
// handling and one absent section leaves the others intact.
std::string Text(const kick::Json& object, const char* section, const char* name) {
  const kick::Json* s = kick::FindMember(object, section);
  std::string out;
  if (s && s->IsObject()) kick::ReadMember(*s, name, out);
  return out;
}

MaxAdIds MaxIds(const kick::Json& root, const char* platform) {
  MaxAdIds ids;
  const kick::Json* s = kick::FindMember(root, "primaryAds");
  // The conditional guards the lookup: an absent section, or one that is not an object, gives null
  // here and the ids go back at their defaults. Each platform is looked up separately, so one
  // block may be absent without touching the other.
  const kick::Json* p = s && s->IsObject() ? kick::FindMember(*s, platform) : nullptr;
  if (!p || !p->IsObject()) return ids;
  kick::ReadMember(*p, "max_AppOpen_AdUnitId", ids.max_AppOpen_AdUnitId);
  kick::ReadMember(*p, "max_RightBanner_AdUnitId", ids.max_RightBanner_AdUnitId);
  kick::ReadMember(*p, "max_LeftBanner_AdUnitId", ids.max_LeftBanner_AdUnitId);
  kick::ReadMember(*p, "max_MrecBanner_AdUnitId", ids.max_MrecBanner_AdUnitId);
  kick::ReadMember(*p, "max_Interstitial_AdUnitId", ids.max_Interstitial_AdUnitId);
  kick::ReadMember(*p, "max_BackFill_Interstitial_AdUnitId", ids.max_BackFill_Interstitial_AdUnitId);
  kick::ReadMember(*p, "max_Forced_Interstitial_AdUnitId", ids.max_Forced_Interstitial_AdUnitId);
  kick::ReadMember(*p, "max_Rewarded_AdUnitId", ids.max_Rewarded_AdUnitId);
  kick::ReadMember(*p, "BackFill_max_Rewarded_AdUnitId", ids.BackFill_max_Rewarded_AdUnitId);
  return ids;
}

AdmobAdIds AdmobIds(const kick::Json& root, const char* platform) {
  AdmobAdIds ids;
  const kick::Json* s = kick::FindMember(root, "secondAds");
  const kick::Json* p = s && s->IsObject() ? kick::FindMember(*s, platform) : nullptr;
  if (!p || !p->IsObject()) return ids;
  kick::ReadMember(*p, "admob_AppOpen_AdUnitId", ids.admob_AppOpen_AdUnitId);
  kick::ReadMember(*p, "admob_RightBanner_AdUnitId", ids.admob_RightBanner_AdUnitId);
  kick::ReadMember(*p, "admob_LeftBanner_AdUnitId", ids.admob_LeftBanner_AdUnitId);
  kick::ReadMember(*p, "admob_MrecBanner_AdUnitId", ids.admob_MrecBanner_AdUnitId);
  kick::ReadMember(*p, "admob_Interstitial_ad", ids.admob_Interstitial_ad);
  return ids;
}

ServicesConfig Parse(const kick::Json& j) {
  ServicesConfig c;
  c.androidPackage = Text(j, "app", "androidPackage");
  c.iosAppId = Text(j, "app", "iosAppId");
  c.playStoreDetailsUrl = Text(j, "app", "playStoreDetailsUrl");
  c.appStoreDetailsUrl = Text(j, "app", "appStoreDetailsUrl");
  c.moreGamesPlaystoreUrl = Text(j, "app", "moreGamesPlaystoreUrl");
  c.moreGamesApplestoreUrl = Text(j, "app", "moreGamesApplestoreUrl");
  c.privacyUrl = Text(j, "app", "privacyUrl");
  c.maxSdkKey = Text(j, "primaryAds", "sdkKey");
  c.primaryName = Text(j, "primaryAds", "name");
  c.primaryShortName = Text(j, "primaryAds", "shortName");
  c.maxAndroidIDs = MaxIds(j, "android");
  c.maxIosIDs = MaxIds(j, "ios");
  c.secondName = Text(j, "secondAds", "name");
  c.androidAdMobAppId = Text(j, "secondAds", "androidAdMobAppId");
  c.iosAdMobAppId = Text(j, "secondAds", "iosAdMobAppId");
  c.admobAndroidIDs = AdmobIds(j, "android");
  c.admobIosIDs = AdmobIds(j, "ios");
  c.impressionsAppIdAndroid = Text(j, "impressionAnalytics", "AppId_Android");
  c.impressionsAppIdIos = Text(j, "impressionAnalytics", "AppId_iOS");
  c.impressionsUserCode = Text(j, "impressionAnalytics", "UserCode");
  c.leaderboardOneWay = Text(j, "leaderboards", "oneway");
  c.leaderboardTwoWay = Text(j, "leaderboards", "twoway");
  c.leaderboardTimeAttack = Text(j, "leaderboards", "time_attack");
  c.leaderboardBomb = Text(j, "leaderboards", "bomb_attack");
  c.socialAppId = Text(j, "social", "appId");
  return c;
}

}  // namespace

bool ServicesConfig::LoadFromText(const std::string& text) {
  auto json = kick::ParseJson(text);
  if (!json || !json->IsObject()) {
    Current() = ServicesConfig{};
    return false;
  }
  // Assigning to an optional that already holds a value reuses the same object, so references
  // handed out by Get stay valid and see the new values.
  Current() = Parse(*json);
  return true;
}

void ServicesConfig::Reload() {
  auto file = kick::Services::ContentFile("services.json");
  auto text = kick::Files::ReadAllText(file);
  if (!text) {
    kick::Log::Warning("Services configuration not found: " + file.string());
    // The optional now holds default values, so the missing file is warned about once per Reload
    // and not at each Get.
    Current() = ServicesConfig{};
    return;
  }
  if (!LoadFromText(*text)) kick::Log::Warning("Services configuration is not a JSON object: " + file.string());
}

const ServicesConfig& ServicesConfig::Get() {
  // Reload leaves a value behind on its failure paths too, so the dereference below is valid.
  if (!Current()) Reload();
  return *Current();
}
