/*
 * The form keeps its state in its widgets, not in fields: the gender is the cyan tint of a button,
 * the country is the caption of the flag button. Start binds the buttons, sets defaults and lets
 * LoadProfile put stored values over them. SaveProfile reads the widgets back, replaces blank or
 * out-of-range input, writes the preferences and leaves through Continue, as ExitButton does
 * without saving. "ProfileCreated" is only read here; SpinWheelManager::BackButton sets it, so a
 * saved profile is not loaded into the form until the wheel has been left once.
 */
#include "menu/ProfileManager.h"

#include <cctype>

#include "menu/MainMenuManager.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

using namespace kick;

namespace {

// Doubles as data: SaveProfile reads the gender by comparing a button's colour with this constant
// exactly, so a selected button must get this very value, not a similar shade.
const Color kCyan{0, 1, 1, 1};

bool Blank(const std::string& s) {
  // The bytes are read as unsigned because isspace is undefined for negative values, which a plain
  // char can give for non-ASCII names.
  for (unsigned char c : s)
    if (!std::isspace(c)) return false;
  return true;
}

void Tint(const Handle<Button>& b, Color c) {
  if (b && b->image()) b->image()->color = c;
}

}  // namespace

void ProfileManager::Start() {
  // Listeners hold a handle and test it on each press, so a press after the manager is gone does
  // nothing.
  Handle<ProfileManager> self(this);
  auto bind = [&](const Handle<Button>& b, std::function<void(ProfileManager&)> fn) {
    if (b)
      b->onClick.AddListener([self, fn] {
        if (self) fn(*self);
      });
  };
  bind(maleButton, [](ProfileManager& p) { p.SelectGender("Male"); });
  bind(femaleButton, [](ProfileManager& p) { p.SelectGender("Female"); });
  bind(saveButton, [](ProfileManager& p) { p.SaveProfile(); });
  if (ageInputField) {
    ageInputField->characterLimit = 2;
    // ValidateAgeInput: digits only.
    ageInputField->onValidateInput = [](const std::string&, int, char32_t c) -> char32_t {
      return c >= U'0' && c <= U'9' ? c : 0;
    };
  }
  bind(countryFlagButton, [](ProfileManager& p) { p.ToggleScrollView(); });
  if (flagScrollView) flagScrollView->SetActive(false);
  if (avatarImage) avatarImage->sprite = maleAvatar;
  Tint(maleButton, kCyan);
  Tint(femaleButton, Color::White());
  // Stops at the shorter of the two lists. The country is captured by copy, since the listener
  // outlives the loop.
  for (size_t i = 0; i < flagButtons.size() && i < countries.size(); ++i) {
    Country c = countries[i];
    bind(flagButtons[i], [c](ProfileManager& p) { p.OnFlagSelected(c); });
  }
  // Must come last: the default avatar and tints set above would overwrite the loaded gender.
  LoadProfile();
}

void ProfileManager::SelectGender(const std::string& gender) {
  bool male = gender == "Male";
  if (!male && gender != "Female") return;
  if (avatarImage) avatarImage->sprite = male ? maleAvatar : femaleAvatar;
  Tint(maleButton, male ? kCyan : Color::White());
  Tint(femaleButton, male ? Color::White() : kCyan);
  if (maleGenderIcon) maleGenderIcon->SetActive(male);
  if (femaleGenderIcon) femaleGenderIcon->SetActive(!male);
}

void ProfileManager::ToggleScrollView() {
  if (flagScrollView) flagScrollView->SetActive(!flagScrollView->activeSelf());
}

void ProfileManager::OnFlagSelected(const Country& country) {
  if (FlagavatarImage) FlagavatarImage->sprite = country.flagSprite;
  if (countryFlagButtonText) {
    countryFlagButtonText->text(country.countryName);
    countryFlagButtonText->color = Color::White();
  }
  if (flagScrollView) flagScrollView->SetActive(false);
}

void ProfileManager::LoadProfile() {
  if (Prefs::GetInt("ProfileCreated", 0) != 1) return;
  std::string name = Prefs::GetString("PlayerName");
  std::string gender = Prefs::GetString("Gender");
  std::string country = Prefs::GetString("Country");
  int age = Prefs::GetInt("Age", 20);
  if (nameInputField) nameInputField->text(name);
  if (ageInputField) ageInputField->text(std::to_string(age));
  // SelectGender ignores unknown words, so any stored value but "Male" is turned into "Female"
  // first.
  SelectGender(gender == "Male" ? "Male" : "Female");
  const Country* match = nullptr;
  for (auto& c : countries)
    if (c.countryName == country) {
      match = &c;
      break;
    }
  // A stored country that is not in the list leaves the flag and the caption as they are.
  if (match) OnFlagSelected(*match);
  if (nameText) nameText->text(name);
  if (ageText) ageText->text(std::to_string(age));
  if (flagImage && match) flagImage->sprite = match->flagSprite;
}

void ProfileManager::SaveProfile() {
  if (auto* menu = MainMenuManager::instance) menu->PlayButtonClicksfx();
  std::string name = nameInputField ? nameInputField->text() : std::string();
  if (Blank(name)) name = "Guest";
  std::string ageText_ = ageInputField ? ageInputField->text() : std::string();
  if (Blank(ageText_)) ageText_ = "20";
  int age = 20;
  try {
    size_t used = 0;
    int parsed = std::stoi(ageText_, &used);
    // stoi stops at the first character that is no digit, so the whole text must have been used.
    // "07" gives 7; "0" is out of range and leaves 20.
    if (used == ageText_.size() && parsed >= 1 && parsed <= 99) age = parsed;
  } catch (...) {
    age = 20;
  }
  std::string country = countryFlagButtonText ? countryFlagButtonText->text() : std::string();
  bool male = maleButton && maleButton->image() && maleButton->image()->color == kCyan;
  Prefs::SetString("PlayerName", name);
  Prefs::SetString("Gender", male ? "Male" : "Female");
  // Only a country the player picked is kept; the button's prompt is none.
  bool picked = false;
  for (auto& c : countries) picked = picked || c.countryName == country;
  // Without a pick the key is not written, so a country stored earlier stays.
  if (picked) Prefs::SetString("Country", country);
  Prefs::SetInt("Age", age);
  if (nameText) nameText->text(name);
  if (ageText) ageText->text(std::to_string(age));
  if (flagImage && FlagavatarImage) flagImage->sprite = FlagavatarImage->sprite;
  if (picked) Prefs::SetString("AvatarSprite", country);
  Log::Info("Profile Saved!");
  Continue();
}

void ProfileManager::ExitButton() {
  if (auto* menu = MainMenuManager::instance) menu->PlayButtonClicksfx();
  Continue();
}

void ProfileManager::Continue() {
  if (ProfilePanel) ProfilePanel->SetActive(false);
  auto* menu = MainMenuManager::instance;
  if (!menu) return;
  bool created = Prefs::GetInt("ProfileCreated", 0) == 1;
  if (created && menu->mainMenuPanel) menu->mainMenuPanel->SetActive(true);
  if (!created && menu->SpinWheelPanel) menu->SpinWheelPanel->SetActive(true);
}
