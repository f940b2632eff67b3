#include "platform/ui/InputField.h"

#include <algorithm>
#include <vector>

#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace kick {

namespace {

// UTF-8 helpers: limits and backspace work on characters, not bytes.
size_t CharLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;  // a stray continuation byte counts on its own
}

int CountChars(const std::string& s) {
  int n = 0;
  for (size_t i = 0; i < s.size(); i += CharLength(static_cast<unsigned char>(s[i]))) ++n;
  return n;
}

std::string CutToChars(const std::string& s, int limit) {
  size_t i = 0;
  for (int n = 0; i < s.size() && n < limit; ++n) i += CharLength(static_cast<unsigned char>(s[i]));
  return s.substr(0, std::min(i, s.size()));
}

std::vector<char32_t> Decode(const std::string& s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    auto lead = static_cast<unsigned char>(s[i]);
    size_t len = CharLength(lead);
    if (i + len > s.size()) len = 1;
    char32_t c = len == 1 ? lead : lead & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(c);
    i += len;
  }
  return out;
}

void Encode(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }

bool Allowed(InputField::CharacterValidation rule, const std::string& text, char32_t c) {
  using V = InputField::CharacterValidation;
  switch (rule) {
    case V::None: return true;
    case V::Integer: return IsDigit(c) || (c == '-' && text.empty());
    case V::Decimal:
      return IsDigit(c) || (c == '-' && text.empty()) || (c == '.' && text.find('.') == std::string::npos);
    case V::Alphanumeric: return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  }
  return true;
}

}  // namespace

void InputField::text(std::string value) {
  if (characterLimit > 0) value = CutToChars(value, characterLimit);
  if (value == text_) return;
  text_ = std::move(value);
  Changed(true);
}

void InputField::SetTextWithoutNotify(std::string value) {
  if (characterLimit > 0) value = CutToChars(value, characterLimit);
  text_ = std::move(value);
  Changed(false);
}

void InputField::Changed(bool notify) {
  if (auto* shown = textComponent.get()) shown->text(text_);
  if (auto* hint = placeholder.get()) hint->enabled(text_.empty());
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
  if (focused_ || !Engine::TryGet()) return;
  auto& ui = UiSystem::Get();
  if (auto* other = ui.focused.get(); other && other != this) other->DeactivateInputField();
  focused_ = true;
  ui.focused = this;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  focused_ = false;
  if (auto* ui = UiSystem::TryGet(); ui && ui->focused.get() == this) ui->focused.reset();
  onEndEdit.Invoke(text_);
}

void InputField::Type(const std::string& utf8) {
  for (char32_t c : Decode(utf8)) {
    if (characterLimit > 0 && CountChars(text_) >= characterLimit) return;
    if (!Allowed(characterValidation, text_, c)) continue;
    if (onValidateInput) c = onValidateInput(text_, CountChars(text_), c);
    if (c == 0) continue;
    Encode(c, text_);
    Changed(true);
  }
}

void InputField::Backspace() {
  if (text_.empty()) return;
  size_t i = text_.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
  text_.erase(i);
  Changed(true);
}

void InputField::Submit() { DeactivateInputField(); }

void InputField::Awake() {
  Selectable::Awake();
  Changed(false);
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

void InputField::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) ActivateInputField();
}

std::string InputField::Describe() const { return "text=\"" + text_ + "\""; }

}  // namespace kick
