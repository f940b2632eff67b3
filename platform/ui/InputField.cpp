#include "platform/ui/InputField.h"

#include <algorithm>
#include <vector>

#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace kick {

namespace {

// UTF-8 helpers: limits, the caret and deletions work on characters, not
// bytes.

// The well-formed character at s[i]: its length in bytes (0 when the bytes
// there are not one) and its code point. Overlong forms and surrogates are
// not characters either.
size_t Utf8At(const std::string& s, size_t i, char32_t& out) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char lead = byte(i);
  size_t len = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
  if (lead < 0x80) {
    out = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    len = 2;
    out = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    len = 3;
    out = lead & 0x0F;
    if (lead == 0xE0) lo = 0xA0;
    if (lead == 0xED) hi = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    len = 4;
    out = lead & 0x07;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (i + len > s.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    unsigned char b = byte(i + k);
    if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF)) return 0;
    out = (out << 6) | (b & 0x3F);
  }
  return len;
}

// One character on from byte i: a stray byte in a text set from code counts
// as a character of its own, so it can be seen and deleted.
size_t Step(const std::string& s, size_t i) {
  char32_t c;
  size_t len = Utf8At(s, i, c);
  return len ? len : 1;
}

int CountChars(const std::string& s) {
  int n = 0;
  for (size_t i = 0; i < s.size(); i += Step(s, i)) ++n;
  return n;
}

// The byte offset of character `index` (the end when past it).
size_t ByteOffset(const std::string& s, int index) {
  size_t i = 0;
  for (int n = 0; i < s.size() && n < index; ++n) i += Step(s, i);
  return std::min(i, s.size());
}

std::string CutToChars(const std::string& s, int limit) { return s.substr(0, ByteOffset(s, limit)); }

// Typed text as characters; bytes that make no character are dropped one by
// one, so whatever follows a bad byte still arrives.
std::vector<char32_t> Decode(const std::string& s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    char32_t c = 0;
    size_t len = Utf8At(s, i, c);
    if (len == 0) {
      ++i;
      continue;
    }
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

// A sign only first and only once: "-12" is a number, "1-2" and "--1" are not.
bool SignFits(const std::string& text, int caret) { return caret == 0 && (text.empty() || text[0] != '-'); }

bool Allowed(InputField::CharacterValidation rule, const std::string& text, int caret, char32_t c) {
  using V = InputField::CharacterValidation;
  bool beforeSign = caret == 0 && !text.empty() && text[0] == '-';  // nothing goes in front of the sign
  switch (rule) {
    case V::None: return true;
    case V::Integer: return (IsDigit(c) && !beforeSign) || (c == '-' && SignFits(text, caret));
    case V::Decimal:
      return (IsDigit(c) && !beforeSign) || (c == '-' && SignFits(text, caret)) ||
             (c == '.' && !beforeSign && text.find('.') == std::string::npos);
    case V::Alphanumeric: return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  }
  return true;
}

}  // namespace

void InputField::text(std::string value) {
  if (characterLimit > 0) value = CutToChars(value, characterLimit);
  if (value == text_) return;
  text_ = std::move(value);
  caret_ = CountChars(text_);
  Changed(true);
}

void InputField::SetTextWithoutNotify(std::string value) {
  if (characterLimit > 0) value = CutToChars(value, characterLimit);
  text_ = std::move(value);
  caret_ = CountChars(text_);
  Changed(false);
}

void InputField::caretPosition(int value) { caret_ = std::clamp(value, 0, CountChars(text_)); }

void InputField::MoveTextEnd() { caret_ = CountChars(text_); }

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
  MoveTextEnd();  // a tapped field carries on where its text ends
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  focused_ = false;
  if (auto* ui = UiSystem::TryGet(); ui && ui->focused.get() == this) ui->focused.reset();
  onEndEdit.Invoke(text_);
}

void InputField::Type(const std::string& utf8) {
  if (!IsInteractable()) return;  // a locked form takes no typing, as it takes no taps
  for (char32_t c : Decode(utf8)) {
    if (characterLimit > 0 && CountChars(text_) >= characterLimit) return;
    caret_ = std::clamp(caret_, 0, CountChars(text_));
    if (!Allowed(characterValidation, text_, caret_, c)) continue;
    if (onValidateInput) c = onValidateInput(text_, caret_, c);
    if (c == 0) continue;
    std::string bytes;
    Encode(c, bytes);
    text_.insert(ByteOffset(text_, caret_), bytes);
    ++caret_;
    Changed(true);
  }
}

void InputField::Backspace() {
  if (!IsInteractable()) return;
  caret_ = std::clamp(caret_, 0, CountChars(text_));
  if (caret_ == 0) return;
  size_t from = ByteOffset(text_, caret_ - 1), to = ByteOffset(text_, caret_);
  text_.erase(from, to - from);
  --caret_;
  Changed(true);
}

void InputField::DeleteForward() {
  if (!IsInteractable()) return;
  caret_ = std::clamp(caret_, 0, CountChars(text_));
  if (caret_ >= CountChars(text_)) return;
  size_t from = ByteOffset(text_, caret_), to = ByteOffset(text_, caret_ + 1);
  text_.erase(from, to - from);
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

std::string InputField::Describe() const {
  std::string out = "text=\"" + text_ + "\"";
  if (focused_) out += " caret=" + std::to_string(caret_);
  return out;
}

}  // namespace kick
