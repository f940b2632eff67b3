// ServicesConfig: the configuration of the outside services, read from
// content/services.json (service keys, app ids, unit ids, store, more-games
// and privacy addresses, leaderboard ids, the analytics user code). None of
// these live in code: a build for another account only changes the file.
// A missing or damaged file leaves every value empty, with a warning.
#pragma once

#include <string>

#include "services/AdmobAdIds.h"
#include "services/MaxAdIds.h"

struct ServicesConfig {
  // The application and its addresses.
  std::string androidPackage;
  std::string iosAppId;
  std::string playStoreDetailsUrl;  // followed by the package
  std::string appStoreDetailsUrl;   // followed by the app id
  std::string moreGamesPlaystoreUrl;
  std::string moreGamesApplestoreUrl;
  std::string privacyUrl;

  // Primary ad mediation.
  std::string maxSdkKey;
  std::string primaryName;       // "ad_platform" of revenue events
  std::string primaryShortName;  // mediation platform of impression reports
  MaxAdIds maxAndroidIDs;
  MaxAdIds maxIosIDs;

  // Second ad network.
  std::string secondName;  // ad platform of its impression reports
  std::string androidAdMobAppId;
  std::string iosAdMobAppId;
  AdmobAdIds admobAndroidIDs;
  AdmobAdIds admobIosIDs;

  // Second analytics service.
  std::string impressionsAppIdAndroid;
  std::string impressionsAppIdIos;
  std::string impressionsUserCode;

  // Leaderboards by highway variant: one way, two way, time attack, bomb.
  std::string leaderboardOneWay;
  std::string leaderboardTwoWay;
  std::string leaderboardTimeAttack;
  std::string leaderboardBomb;

  std::string socialAppId;

  // The file's values, read once (content/services.json, see Services::ContentFile).
  static const ServicesConfig& Get();
  // Reads `text` (JSON) as the configuration from now on; false when it is
  // not a JSON object (the values are then all empty). Tests use it.
  static bool LoadFromText(const std::string& text);
  static void Reload();  // reads the file again
};
