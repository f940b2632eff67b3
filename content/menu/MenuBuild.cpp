/*
 * Shared pieces the menu's panels and scenes are put together from. The button and panel helpers
 * wrap the ones in UiBuild and add the click listener, the fade-in and the starting visibility.
 * The bike list is one constant table, and an entry of it passed to the bike builder yields a
 * model standing at floor height. Both model builders return a plain root object with the visible
 * part as its child, so callers can place the root without disturbing the offset inside.
 */
#include "content/menu/MenuBuild.h"

#include "content/BikeModel.h"

#include "platform/animation/Animator.h"
#include "platform/animation/Humanoid.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Appear.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using namespace kick;

namespace menucontent {

Button* Btn(const std::string& name, Transform* parent, Rect rect, const std::string& caption,
            std::function<void()> onClick, Color color) {
  auto* b = content::Button(name, parent, rect, caption, color);
  // An empty function adds no listener, so a caller may pass nullptr and attach its own behaviour
  // to the returned button later.
  if (onClick) b->onClick.AddListener(std::move(onClick));
  return b;
}

GameObject* Panel(const std::string& name, Transform* parent, Rect rect, Color color, bool shown) {
  auto* g = content::Panel(name, parent, rect, color);
  // Added before SetActive, and skipped for a panel that is visible from the start, which
  // therefore appears at once.
  if (!shown) g->AddComponent<Appear>();  // a panel the menu opens fades in
  g->SetActive(shown);
  return g;
}

const std::vector<GarageBike>& GarageBikes() {
  // Each of these three helpers sets one flag together with its matching amount; the rest of the
  // price keeps its defaults.
  auto coins = [](int n) {
    Lane_PlayerPrices p;
    p.priceName = "coins";
    p.onCoins = true;
    p.coinsAmount = n;
    return p;
  };
  auto diamonds = [](int n) {
    Lane_PlayerPrices p;
    p.priceName = "diamonds";
    p.onDiamonds = true;
    p.diamondsAmount = n;
    return p;
  };
  auto videos = [](int n) {
    Lane_PlayerPrices p;
    p.priceName = "videos";
    p.onVideo = true;
    p.videosToWatch = n;
    return p;
  };
  // Built on the first call and shared by reference afterwards. The last number picks the model
  // and is independent of the position: Ice Blade is entry 6 but wears model 1.
  static const std::vector<GarageBike> kBikes = {
      {"Scrambler", {0.85f, 0.2f, 0.15f, 1}, 0.45f, 0.4f, 0.5f, 0.6f, 0.45f, {}, 0},
      {"Street Cub", {0.2f, 0.45f, 0.9f, 1}, 0.5f, 0.45f, 0.55f, 0.65f, 0.5f, coins(300), 2},
      {"Dirt Hopper", {0.92f, 0.92f, 0.9f, 1}, 0.55f, 0.6f, 0.5f, 0.7f, 0.6f, coins(1200), 4},
      {"Night Racer", {0.1f, 0.1f, 0.12f, 1}, 0.75f, 0.7f, 0.6f, 0.55f, 0.7f, diamonds(15), 3},
      {"Thunder GT", {0.7f, 0.72f, 0.76f, 1}, 0.85f, 0.8f, 0.7f, 0.6f, 0.8f, coins(5000), 5},
      {"Sand Viper", {0.9f, 0.85f, 0.7f, 1}, 0.65f, 0.75f, 0.6f, 0.75f, 0.65f, videos(3), 7},
      {"Ice Blade", {0.2f, 0.55f, 0.3f, 1}, 0.9f, 0.75f, 0.8f, 0.7f, 0.85f, diamonds(40), 1},
      {"Inferno X", {0.95f, 0.45f, 0.1f, 1}, 1.0f, 0.95f, 0.85f, 0.8f, 0.95f, coins(12000), 6},
  };
  return kBikes;
}

GameObject* BuildBikeModel(const GarageBike& bike, const std::string& name, Transform* parent) {
  auto* root = GameObject::Create(name, parent);
  GameObject* look = BuildBikeLook(bike.model, &root->transform());
  // The models are laid out around the arcade bike's body, whose wheel
  // centres sit kFrontWheelCentre.y above its origin; tyres are 0.5 m round.
  if (look) look->transform().localPosition({0, 0.5f - kFrontWheelCentre.y, 0});
  return root;
}

GameObject* BuildRiderModel(const std::string& name, Color suit, Transform* parent) {
  auto* root = GameObject::Create(name, parent);
  // The humanoid the bikes carry, in riding kit of the bike's colour, standing
  // on the floor with its arms a little away from its sides.
  HumanoidLook look;
  look.jacket = suit;
  look.helmet = Color{0.92f, 0.92f, 0.95f, 1};
  GameObject* body = BuildHumanoid(name + "Body", &root->transform(), look);
  body->transform().localPosition({0, 0.96f, 0});
  // The Animator is used unchecked, so the humanoid must come with one; single arm bones may be
  // absent and are skipped.
  Animator* a = body->GetComponent<Animator>();
  if (Transform* arm = a->GetBoneTransform(HumanBodyBones::LeftUpperArm)) arm->localEulerAngles({0, 0, -8});
  if (Transform* arm = a->GetBoneTransform(HumanBodyBones::RightUpperArm)) arm->localEulerAngles({0, 0, 8});
  return root;
}

}  // namespace menucontent
