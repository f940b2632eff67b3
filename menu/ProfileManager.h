// ProfileManager: the profile form (name, age, gender, country) a new player
// fills in first. Saving stores it and goes on to the spin wheel on the first
// run, to the main menu afterwards.
#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"

namespace kick {
class Button;
class Image;
class InputField;
class Text;
}  // namespace kick

struct Country {
  std::string countryName;
  std::string flagSprite;
};

class ProfileManager : public kick::Behaviour {
 public:
  kick::Handle<kick::Button> maleButton, femaleButton;
  kick::Handle<kick::InputField> nameInputField;
  kick::Handle<kick::Button> countryFlagButton;
  kick::Handle<kick::Text> countryFlagButtonText;
  kick::Handle<kick::InputField> ageInputField;
  kick::Handle<kick::Image> avatarImage, FlagavatarImage;
  kick::Handle<kick::Button> saveButton;
  kick::Handle<kick::GameObject> ProfilePanel, scrollViewContent, flagScrollView;
  std::string maleAvatar, femaleAvatar;
  std::string usFlag, indiaFlag, franceFlag;
  kick::Handle<kick::Text> nameText, ageText;  // optional mirrors elsewhere in the menu
  kick::Handle<kick::Image> flagImage;
  kick::Handle<kick::GameObject> maleGenderIcon, femaleGenderIcon;
  std::vector<Country> countries;
  std::vector<kick::Handle<kick::Button>> flagButtons;  // one per country, same order

  void Start() override;

  void SelectGender(const std::string& gender);
  void ToggleScrollView();
  void OnFlagSelected(const Country& country);
  void LoadProfile();
  void SaveProfile();
  void ExitButton();

 private:
  void Continue();
};
