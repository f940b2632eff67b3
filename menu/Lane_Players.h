// Lane_Players, Lane_PlayerPrices: one garage bike and how one of its colour
// variants is unlocked (plain records filled in the scene).
#pragma once

#include <string>
#include <vector>

#include "platform/Object.h"

namespace kick {
class GameObject;
class MeshRenderer;
}  // namespace kick

struct Lane_PlayerPrices {
  std::string priceName;
  bool onCoins = false;
  int coinsAmount = 100;
  bool onDiamonds = false;
  int diamondsAmount = 10;
  bool onVideo = false;
  int videosToWatch = 0;
};

struct Lane_Players {
  std::string playerName;
  kick::Handle<kick::GameObject> player;
  kick::Handle<kick::MeshRenderer> bodyMesh, decalMesh, doorMesh;
  bool isPlayerBus = true;
  float speed = 0, power = 0, brake = 0, handling = 0, accleration = 0;
  std::vector<Lane_PlayerPrices> hrPlayerPrices;
  bool isLevelFixed = false;
  std::string detail = "...Type Bus Detail Here...";
};
