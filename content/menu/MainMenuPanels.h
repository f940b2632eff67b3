// The main menu's builder, one file per panel: what the panels share (colours,
// small widgets, the objects being built) and each panel's builder.
// MainMenuScene.cpp puts them together.
#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include "content/menu/MenuBuild.h"
#include "platform/Object.h"

namespace kick {
class Button;
class GameObject;
class Image;
class InputField;
class Text;
class Transform;
}  // namespace kick

class Lane_PlayerSelection;
class MainMenuManager;

namespace menucontent::mainmenu {

inline const kick::Color kPanel{0.08f, 0.1f, 0.16f, 0.92f};
inline const kick::Color kDim{0, 0, 0, 0.6f};
inline const kick::Color kGreen{0.15f, 0.65f, 0.3f, 1};
inline const kick::Color kGrey{0.3f, 0.3f, 0.35f, 1};
inline const kick::Color kGold{0.95f, 0.6f, 0.1f, 1};
inline const kick::Color kFrame{1, 0.85f, 0.1f, 0.4f};  // a tint over the chosen control

// Calls a member of a behaviour while it lives.
template <class T>
std::function<void()> Call(T* target, void (T::*fn)()) {
  kick::Handle<T> h(target);
  return [h, fn] {
    if (h) (h.get()->*fn)();
  };
}
template <class T, class A>
std::function<void()> Call(T* target, void (T::*fn)(A), std::decay_t<A> arg) {
  kick::Handle<T> h(target);
  return [h, fn, arg] {
    if (h) (h.get()->*fn)(arg);
  };
}

// A highlighter around a chosen control: a sliced frame, open in the middle.
kick::GameObject* Frame(const std::string& name, kick::Transform* parent, kick::Rect r);
kick::Image* Fill(const std::string& name, kick::Transform* parent, kick::Rect r, kick::Color c);
kick::InputField* Field(const std::string& name, kick::Transform* parent, kick::Rect r, const std::string& hint);
// A padlock over what is still to be won or bought.
void LockMark(kick::Image& image);
// A button's own caption, renamed as the field it serves.
kick::Text* Caption(kick::Button* b, const std::string& name, kick::Color color);
// An object of the scene being built by name, active or not.
kick::GameObject* Named(const std::string& name);

struct Built {
  MainMenuManager* menu;
  kick::Transform* root;
  Lane_PlayerSelection* garage;
};

// A full-screen selection panel with its title.
kick::GameObject* SelectionPanel(Built& m, const std::string& name, const std::string& title);

// The 3D garage backdrop: lights, floor, camera and the bikes on show.
void BuildGarage(MainMenuManager* menu, Lane_PlayerSelection* garage);
// The panels.
kick::GameObject* BuildMainMenuPanel(Built& m);
kick::GameObject* BuildStarCrate(Built& m, kick::Transform* parent);
void BuildOffers(Built& m);
void BuildProfile(Built& m);
void BuildSpinWheel(Built& m);
void BuildGaragePanel(Built& m);
void BuildSelectionPanels(Built& m);
void BuildLevelPanels(Built& m);
void BuildDailyRewards(Built& m);
// The game services' leaderboards and achievements, in a panel over the menu.
kick::GameObject* BuildServiceBoard(Built& m);
void BuildLoading(Built& m);

}  // namespace menucontent::mainmenu
