// InputField: a one-line text input. A click focuses it (while
// interactable), with the caret at the end of the text; typed characters go
// in at the caret through the event system, each one checked by the content
// rule, then by onValidateInput (return 0 to drop it), and dropped past
// characterLimit characters. Backspace deletes before the caret, Delete after
// it; the caret moves by character. While the field is not interactable (its
// own flag or a canvas group's) it takes no typing. Typed bytes that make no
// UTF-8 character are dropped one by one. The Integer and Decimal rules take a
// '-' only in front and only once (the game's own number field, the age, has
// its own rule: digits only). onValueChanged runs on
// every change of the text; onEndEdit when the edit ends (Enter, a press
// elsewhere, or DeactivateInputField). Limits count characters, not bytes.
//
// `textComponent` and `placeholder`, when set, follow the field: the text
// shows the field's text, the placeholder is enabled while it is empty.
#pragma once

#include <functional>
#include <string>

#include "platform/Event.h"
#include "platform/ui/Selectable.h"

namespace kick {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
 public:
  enum class CharacterValidation { None, Integer, Decimal, Alphanumeric };

  int characterLimit = 0;  // 0 = no limit
  CharacterValidation characterValidation = CharacterValidation::None;
  // (text so far, insert position, character) -> the character to insert, or 0 to drop it.
  std::function<char32_t(const std::string& text, int position, char32_t added)> onValidateInput;
  Handle<Text> textComponent;
  Handle<Graphic> placeholder;
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  void text(std::string value);  // cut to characterLimit; no validation
  void SetTextWithoutNotify(std::string value);

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();  // ends the edit (onEndEdit) when focused

  // Keyboard input while focused (the event system routes it here).
  void Type(const std::string& utf8);
  void Backspace();
  void DeleteForward();
  void Submit();
  // In characters from the start, 0 to the length of the text.
  int caretPosition() const { return caret_; }
  void caretPosition(int value);
  void MoveTextEnd();

  void Awake() override;
  void OnDisable() override;
  void OnPointerClick(const PointerEventData& eventData) override;

  std::string Describe() const override;

 private:
  void Changed(bool notify);
  std::string text_;
  int caret_ = 0;
  bool focused_ = false;
};

}  // namespace kick
