// The player profile the first run asks for.
#include "content/menu/MainMenuPanels.h"

#include <algorithm>
#include <string>

#include "menu/MainMenuManager.h"
#include "menu/ProfileManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

using namespace kick;

namespace menucontent::mainmenu {

// Builds the form and hands each control to a ProfileManager living on the panel itself. Apart
// from SKIP, the buttons get no click function here; the manager receives them as fields.
void BuildProfile(Built& m) {
  auto* panel = menucontent::Panel("ProfilePanel", m.root, {0, 0, 1920, 1080}, Color{0.06f, 0.08f, 0.12f, 1});
  m.menu->ProfilePanel = panel;
  Transform* p = &panel->transform();
  auto* pm = panel->AddComponent<ProfileManager>();
  pm->ProfilePanel = panel;
  content::Label("ProfileTitle", p, {560, 920, 800, 110}, "CREATE YOUR PROFILE", 64, kGold);
  content::Label("NameLabel", p, {300, 770, 300, 80}, "Name", 40);
  pm->nameInputField = Field("nameInputField", p, {620, 770, 640, 90}, "Your name");
  // Names stop at 16 characters.
  pm->nameInputField->characterLimit = 16;
  content::Label("AgeLabel", p, {300, 640, 300, 80}, "Age", 40);
  pm->ageInputField = Field("ageInputField", p, {620, 640, 200, 90}, "20");
  content::Label("GenderLabel", p, {300, 510, 300, 80}, "Gender", 40);
  pm->maleButton = Btn("maleButton", p, {620, 510, 240, 90}, "Male", nullptr, Color::White());
  pm->femaleButton = Btn("femaleButton", p, {880, 510, 240, 90}, "Female", nullptr, Color::White());
  // Child 0 of a button made by Btn is its caption. It is turned black here because these two
  // buttons are white.
  for (auto* b : {pm->maleButton.get(), pm->femaleButton.get()})
    b->transform().GetChild(0)->gameObject().GetComponent<Text>()->color = Color::Black();
  pm->maleAvatar = "AvatarMale";
  pm->femaleAvatar = "AvatarFemale";
  pm->avatarImage = content::Panel("avatarImage", p, {1400, 560, 260, 300}, Color::White())->GetComponent<Image>();
  // The same sprite name as maleAvatar, so the picture agrees with the male choice until something
  // changes it.
  pm->avatarImage->sprite = "AvatarMale";
  pm->avatarImage->preserveAspect = true;
  content::Label("CountryLabel", p, {300, 380, 300, 80}, "Country", 40);
  pm->countryFlagButton = Btn("countryFlagButton", p, {620, 380, 500, 90}, "", nullptr, kGrey);
  pm->countryFlagButtonText = pm->countryFlagButton->transform().GetChild(0)->gameObject().GetComponent<Text>();
  // The button is created with an empty caption and the prompt is written here, in a dimmer grey,
  // through the same Text the manager holds.
  pm->countryFlagButtonText->text("Select Country");
  pm->countryFlagButtonText->color = Color{0.8f, 0.8f, 0.8f, 1};
  pm->FlagavatarImage =
      content::Panel("FlagavatarImage", p, {1140, 380, 130, 90}, Color{0.9f, 0.9f, 0.9f, 1})->GetComponent<Image>();
  pm->FlagavatarImage->preserveAspect = true;
  pm->usFlag = "Flag_US";
  pm->indiaFlag = "Flag_India";
  pm->franceFlag = "Flag_France";

  // The country list: a clipped, scrolling view over more countries than it shows.
  auto* view = content::Panel("flagScrollView", p, {620, 60, 500, 310}, Color{0.15f, 0.15f, 0.2f, 1});
  pm->flagScrollView = view;
  auto* scroll = view->AddComponent<ScrollRect>();
  // Repeats the rectangle of the view's panel; change both together, or the scrolling area and the
  // visible one part ways.
  scroll->rect = Rect{620, 60, 500, 310};
  view->AddComponent<RectMask2D>();
  // Parented to the view so that the mask on the view clips the rows.
  auto* content = GameObject::Create("scrollViewContent", &view->transform());
  pm->scrollViewContent = content;
  scroll->content = content;
  const std::vector<std::pair<std::string, std::string>> kCountries = {
      {"United States", "Flag_US"}, {"India", "Flag_India"},       {"France", "Flag_France"},
      {"Germany", "Flag_Germany"},  {"Brazil", "Flag_Brazil"},     {"Japan", "Flag_Japan"},
      {"Pakistan", "Flag_Pakistan"}, {"United Kingdom", "Flag_UK"}, {"Spain", "Flag_Spain"},
      {"Italy", "Flag_Italy"}};
  // Every row is made in the first slot; the list stacks them 10 units apart.
  auto* rows = content->AddComponent<VerticalLayoutGroup>();
  // Ten rows of 70, nine gaps of 10 and the padding of 10 above and below make 810 units, against
  // a view 310 high.
  rows->padding = RectOffset{10, 10, 10, 10};
  rows->spacing = 10;
  // The first slot: the view's top edge is 60 + 310 = 370, less 10 of padding and a row height of
  // 70 gives 290.
  const float y = 290;
  for (size_t i = 0; i < kCountries.size(); ++i) {
    // A country and its button are pushed in the same pass, so one index serves both countries and
    // flagButtons.
    pm->countries.push_back({kCountries[i].first, kCountries[i].second});
    auto* row = Btn("flagButtons" + std::to_string(i), &content->transform(), {630, y, 480, 70}, kCountries[i].first,
                    nullptr, Color{0.25f, 0.3f, 0.4f, 1});
    pm->flagButtons.push_back(row);
    // 54 units high in a row of 70, so 8 above and 8 below keep the flag centred.
    auto* flag = content::Panel("flag" + std::to_string(i), &row->transform(), {640, y + 8, 80, 54}, Color::White())
                     ->GetComponent<Image>();
    flag->sprite = kCountries[i].second;
    flag->preserveAspect = true;
    // The flag lies over the button, and must let a press through to the row beneath it.
    flag->raycastTarget = false;
    // Still the caption, since Btn created it before the flag was added as a further child.
    auto* label = row->transform().GetChild(0)->gameObject().GetComponent<Text>();
    // Starts 15 units right of the flag, which ends at 720, and stops at 1100, 10 short of the
    // row's right edge.
    label->rect = Rect{735, y, 365, 70};
    label->alignment = Text::Align::Left;
  }
  // Looked up by name and used straight away, so the object called nameText must already exist
  // when this function runs.
  pm->nameText = Named("nameText")->GetComponent<Text>();
  pm->saveButton = Btn("saveButton", p, {1400, 200, 300, 110}, "SAVE", nullptr, kGreen);
  Btn("ExitButton", p, {1400, 60, 300, 100}, "SKIP", Call(pm, &ProfileManager::ExitButton), kGrey);
}

}  // namespace menucontent::mainmenu
