// ButtonManager: the control-layout editor. The player drags and resizes
// copies of the on-screen riding controls; Save keeps the layout in the
// settings store ("pos_x"i, "pos_y"i, "scale_"i), Reset brings every control
// back to where the scene put it, Cancel returns to the saved layout and
// closes the editor. The saved layout is applied to the live controls at
// scene start. The editor panel is shown while open and deactivated once
// it has faded out.
#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/audio/AudioClip.h"

namespace kick {
class AudioSource;
class Button;
class CanvasGroup;
class Slider;
class Text;
}  // namespace kick

class DraggableButton;
class PanelAnimator;

class ButtonManager : public kick::Behaviour {
 public:
  std::string Horizontal_pos = "pos_x";
  std::string Verticle_pos = "pos_y";
  std::string targetScale = "scale_";
  kick::Handle<kick::AudioSource> sound;
  kick::AudioClipPtr sound_btn;
  std::vector<kick::Handle<DraggableButton>> allButtons;       // editor copies
  std::vector<kick::Handle<kick::GameObject>> allButtons_Clone;  // live controls, same order
  kick::Handle<kick::GameObject> popUp, intro;
  kick::Handle<kick::CanvasGroup> UiCusomization_panel;
  std::vector<kick::Vector3> initialPositions;
  kick::Handle<kick::Button> resetButton, saveButton, cancelButton;
  float transitionTime = 0.5f;
  kick::Handle<DraggableButton> selectedButton;
  kick::Handle<kick::GameObject> selectedButton_Highligghter;
  kick::Handle<kick::Slider> sizeSlider;
  kick::Handle<kick::Text> Button_size;
  kick::Handle<kick::GameObject> Slider_HighLighter;
  bool isTransitioning = false;
  bool isCanceling = false;

  static ButtonManager* instance;

  ~ButtonManager() override;
  void Awake() override;
  void Start() override;

  void LoadLayout();
  void Ui_CustomPanel(bool open);
  void SelectButton(DraggableButton* button);
  void OnSliderChanged(float value);
  void SaveLayout();
  void ResetLayout();
  void CancelLayout();
  void ShowPopUp();

  const kick::PropertyTable* Properties() const override;

 private:
  // "button0=(x,y,scale) button1=..." for the controls there are.
  std::string ButtonPlaces() const;
  kick::Routine MoveAll(std::vector<kick::Vector3> to, bool closeOnFirst);
  void CopyToLive(size_t i);
  void ShowSize(float scale);
};
