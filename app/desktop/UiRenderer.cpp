#include "app/desktop/UiRenderer.h"

#include "app/desktop/RenderTextures.h"
#include "platform/ui/RawImage.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/desktop/GlApi.h"
#include "platform/GameObject.h"
#include "platform/Mathf.h"
#include "platform/render/GUI.h"
#include "platform/ui/ImageGeometry.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Navigation.h"
#include "platform/ui/OverlayLayout.h"
#include "platform/ui/RestToScreen.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiSkin.h"
#include "platform/ui/Ui.h"
#include "shell/PerformanceDisplay.h"

namespace kick::desktop {

namespace {

Color Tinted(Color c, Color tint) { return c * tint; }

// A hold button (anything a pointer holds down that is no Selectable with a
// look of its own) shows it is held: lighter and more opaque, which reads on
// the dark see-through panels of the on-screen controls as on solid ones.
Color HeldLook(Color c) {
  return Color{c.r + (1 - c.r) * 0.45f, c.g + (1 - c.g) * 0.45f, c.b + (1 - c.b) * 0.45f, std::min(1.0f, c.a + 0.3f)};
}

// The control that shows itself with this graphic (its state tints it), if any.
const Selectable* ControlShownBy(Graphic& g) {
  for (auto* s : g.gameObject().GetComponents<Selectable>()) {
    Graphic* target = s->targetGraphic.get();
    if (!target) target = s->GetComponent<Graphic>();
    if (target == &g) return s;
  }
  return nullptr;
}

Color StateTintFor(const Selectable* control) { return control ? control->StateTint() : Color::White(); }

// How much a pressed control sinks in: its face and label drawn this much smaller.
constexpr float kPressedScale = 0.95f;

Vector3 V3(Vector2 v) { return {v.x, v.y, 0}; }

// Bytes taken by the first `characters` UTF-8 characters of s (all of s when it has fewer).
size_t Utf8Prefix(const std::string& s, int characters) {
  size_t i = 0;
  for (int n = 0; i < s.size(); ++i) {
    const bool starts = (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80;
    if (starts && n++ == characters) break;
  }
  return i;
}

}  // namespace


Vector3 UiRenderer::Pressed(Vector2 p) const {
  if (!press_) return V3(p);
  return V3(press_->centre + (p - press_->centre) * kPressedScale);
}

void UiRenderer::DrawImage(Image& image, const Selectable* control) {
  Color c = Tinted(image.DrawColor(), StateTintFor(control));
  if (!image.GetComponent<Selectable>() && EventSystem::IsHeld(image.gameObject())) c = HeldLook(c);
  if (c.a <= 0) return;
  float fill = image.type == Image::Type::Filled ? image.fillAmount() : 1.0f;
  if (fill <= 0) return;
  RestToScreen map(image);
  if (map.Flat()) return;  // scaled to nothing: nothing to see

  const bool pressed = control && control->state() == Selectable::State::Pressed && !control->pressedSprite.empty();
  const std::string& name = pressed ? control->pressedSprite : image.sprite;
  SpriteTexture sprite = name.empty() ? SpriteTexture{} : textures_.Get(name);
  float unitsPerPixel = 1.0f / std::max(0.01f, image.pixelsPerUnitMultiplier);
  Canvas* canvas = image.canvas();
  const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  // Where one sprite pixel would cover more than a screen pixel, the picture
  // drawn at twice the pixels is shrunk instead: edges stay crisp.
  if (sprite.texture && scale * unitsPerPixel > 1.01f)
    if (const SpriteInfo* twice = Sprites::Sharper(name))
      if (SpriteTexture sharp = textures_.Get(twice->name); sharp.texture) {
        sprite = sharp;
        unitsPerPixel *= 0.5f;
      }
  const SpriteInfo* info = sprite.texture ? sprite.info : nullptr;
  float sw = info ? static_cast<float>(info->width) : 0, sh = info ? static_cast<float>(info->height) : 0;
  Vector2 white{sprites_->font().whiteU(), sprites_->font().whiteV()};
  // One piece of the box (rest units) showing a part of the sprite.
  auto piece = [&](const Rect& r, const Rect& uv) {
    const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    const Vector2 uvs[4] = {{uv.xMin(), uv.yMin()}, {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.yMin()}};
    Vector3 p[4];
    Vector2 t[4];
    for (int i = 0; i < 4; ++i) {
      p[i] = Pressed(map(corners[i]));
      t[i] = info ? uvs[i] : white;
    }
    sprites_->Quad(p, t, c);
  };
  Rect box = map.rest;
  if (image.shadow > 0 && fill >= 1) DrawShadow(map, box, image.shadow, c.a, scale);
  if (info)
    sprites_->SetTexture(sprite.texture);
  else
    sprites_->SetSolid();

  if (info && image.preserveAspect && image.type != Image::Type::Sliced) box = PreserveAspectRect(box, sw, sh);
  const Rect whole{0, 0, 1, 1};
  if (image.type == Image::Type::Sliced && info && info->border.any()) {
    const auto quads = SlicedQuads(box, sw, sh, info->border, unitsPerPixel, image.fillCenter);
    // A middle that is an even ramp is drawn shaded, sampling nothing: it is
    // most of a panel's pixels. Then the border around it.
    const SpriteQuad* middle = nullptr;
    if (sprite.middle && image.fillCenter)
      for (auto& q : quads)
        if (q.uv.xMin() > 0 && q.uv.xMax() < 1 && q.uv.yMin() > 0 && q.uv.yMax() < 1) middle = &q;
    if (middle) {
      sprites_->SetSolid();
      const float* lo = sprite.middle->bottom;
      const float* hi = sprite.middle->top;
      const Color bottom{c.r * lo[0], c.g * lo[1], c.b * lo[2], c.a * lo[3]}, top{c.r * hi[0], c.g * hi[1], c.b * hi[2], c.a * hi[3]};
      const Rect& r = middle->rect;
      auto vertex = [&](float x, float y, const Color& k) {
        Vector3 s = Pressed(map({x, y}));
        return SpriteVertex{s.x, s.y, 0, white.x, white.y, k.r, k.g, k.b, k.a};
      };
      const SpriteVertex v[4] = {vertex(r.xMin(), r.yMin(), bottom), vertex(r.xMin(), r.yMax(), top), vertex(r.xMax(), r.yMax(), top),
                                 vertex(r.xMax(), r.yMin(), bottom)};
      sprites_->Triangle(v[0], v[1], v[2]);
      sprites_->Triangle(v[0], v[2], v[3]);
      sprites_->SetTexture(sprite.texture);
    }
    for (auto& q : quads)
      if (&q != middle) piece(q.rect, q.uv);
    return;
  }
  // A sliced picture filled along an axis: a bar that keeps its rounded ends as it grows.
  if (image.type == Image::Type::Filled && info && info->border.any() && image.fillMethod != Image::FillMethod::Radial360) {
    const bool across = image.fillMethod == Image::FillMethod::Horizontal, fromEnd = image.fillOrigin == 1;
    Rect part = box;
    if (across) {
      part.width = box.width * fill;
      if (fromEnd) part.x = box.xMax() - part.width;
    } else {
      part.height = box.height * fill;
      if (fromEnd) part.y = box.yMax() - part.height;
    }
    for (auto& q : SlicedQuads(part, sw, sh, info->border, unitsPerPixel, image.fillCenter)) piece(q.rect, q.uv);
    return;
  }
  if (fill >= 1) {
    piece(box, whole);
    return;
  }
  if (image.fillMethod == Image::FillMethod::Horizontal) {
    bool fromRight = image.fillOrigin == 1;
    float w = box.width * fill;
    Rect r{fromRight ? box.xMax() - w : box.x, box.y, w, box.height};
    piece(r, fromRight ? Rect{1 - fill, 0, fill, 1} : Rect{0, 0, fill, 1});
  } else if (image.fillMethod == Image::FillMethod::Vertical) {
    bool fromTop = image.fillOrigin == 1;
    float h = box.height * fill;
    Rect r{box.x, fromTop ? box.yMax() - h : box.y, box.width, h};
    piece(r, fromTop ? Rect{0, 1 - fill, 1, fill} : Rect{0, 0, 1, fill});
  } else {
    // Radial: a fan from the centre, starting at the origin side (0 bottom,
    // 1 right, 2 top, 3 left), sweeping clockwise or not, clipped to the box.
    Vector2 center = box.center();
    const float startAngles[4] = {-90, 0, 90, 180};  // degrees, counter-clockwise from +x
    float start = startAngles[std::clamp(image.fillOrigin, 0, 3)];
    float sweep = 360 * fill * (image.fillClockwise ? -1.0f : 1.0f);
    int steps = std::max(4, static_cast<int>(64 * fill));
    auto vertex = [&](Vector2 unit) {  // unit: -1..1 across the box
      Vector2 rest{center.x + unit.x * box.width * 0.5f, center.y + unit.y * box.height * 0.5f};
      Vector3 s = Pressed(map(rest));
      Vector2 uv = info ? Vector2{0.5f + unit.x * 0.5f, 0.5f + unit.y * 0.5f} : white;
      return SpriteVertex{s.x, s.y, 0, uv.x, uv.y, c.r, c.g, c.b, c.a};
    };
    auto edge = [&](float deg) {
      float a = deg * Mathf::Deg2Rad;
      float x = std::cos(a), y = std::sin(a);
      float s = 1.0f / std::max(std::fabs(x), std::fabs(y));  // out to the square's edge
      return vertex({x * s, y * s});
    };
    SpriteVertex cv = vertex({0, 0});
    SpriteVertex prev = edge(start);
    for (int i = 1; i <= steps; ++i) {
      SpriteVertex next = edge(start + sweep * static_cast<float>(i) / static_cast<float>(steps));
      sprites_->Triangle(cv, prev, next);
      prev = next;
    }
  }
}

// The skin's soft shadow under a piece: outset by `spread` canvas units and
// dropped a little, as faint as the piece is see-through.
void UiRenderer::DrawShadow(const RestToScreen& map, const Rect& box, float spread, float alpha, float scale) {
  SpriteTexture shadow = textures_.Get(UiSkin::kShadow);
  if (!shadow.texture || !shadow.info) return;
  float unitsPerPixel = spread / UiSkin::kShadowSpread;
  if (scale * unitsPerPixel > 1.01f)
    if (const SpriteInfo* twice = Sprites::Sharper(UiSkin::kShadow))
      if (SpriteTexture sharp = textures_.Get(twice->name); sharp.texture) {
        shadow = sharp;
        unitsPerPixel *= 0.5f;
      }
  const float drop = UiSkin::kShadowDrop * spread / UiSkin::kShadowSpread;
  Rect r{box.x - spread, box.y - spread - drop, box.width + 2 * spread, box.height + 2 * spread};
  sprites_->SetTexture(shadow.texture);
  const Color c{1, 1, 1, alpha};
  const float sw = static_cast<float>(shadow.info->width), sh = static_cast<float>(shadow.info->height);
  // Only the ring: the middle lies under the piece itself.
  for (auto& q : SlicedQuads(r, sw, sh, shadow.info->border, unitsPerPixel, false)) {
    const Vector2 corners[4] = {{q.rect.xMin(), q.rect.yMin()}, {q.rect.xMin(), q.rect.yMax()}, {q.rect.xMax(), q.rect.yMax()}, {q.rect.xMax(), q.rect.yMin()}};
    const Vector2 uv[4] = {{q.uv.xMin(), q.uv.yMin()}, {q.uv.xMin(), q.uv.yMax()}, {q.uv.xMax(), q.uv.yMax()}, {q.uv.xMax(), q.uv.yMin()}};
    const Vector3 p[4] = {Pressed(map(corners[0])), Pressed(map(corners[1])), Pressed(map(corners[2])), Pressed(map(corners[3]))};
    sprites_->Quad(p, uv, c);
  }
}

void UiRenderer::DrawText(Text& text, Color tint) {
  Color c = Tinted(text.DrawColor(), tint);
  if (c.a <= 0 || text.text().empty()) return;
  // Laid out in the label's rest box (canvas units), then carried to the
  // screen by its transforms: a popup growing from nothing grows its text
  // with it, and a turned label's text turns.
  RestToScreen map(text);
  if (map.Flat()) return;
  const Font& font = sprites_->font();
  FontMeasures measures{[&font](std::string_view line, float size) { return font.Measure(line, size); },
                        [&font](float size) { return font.LineHeight(size); }};
  Rect r = map.rest;
  LaidOutText laid = LayoutText(text.text(), r.width, r.height, text.LayoutSettings(), measures);
  float size = laid.fontSize, lineH = laid.lineHeight;
  // Centred vertically in the box, as the game's labels are laid out.
  float top = r.center().y + lineH * static_cast<float>(laid.lines.size()) * 0.5f;
  sprites_->SetTexture(0);
  for (size_t i = 0; i < laid.lines.size(); ++i) {
    const std::string& line = laid.lines[i];
    float w = font.Measure(line, size);
    float x = text.alignment == Text::Align::Left    ? r.xMin()
              : text.alignment == Text::Align::Right ? r.xMax() - w
                                                     : r.center().x - w * 0.5f;
    float baseline = top - font.Ascent(size) - lineH * static_cast<float>(i);
    glyphs_.clear();
    font.Layout(line, size, x, baseline, glyphs_);
    for (auto& g : glyphs_) {
      const Vector3 p[4] = {Pressed(map({g.x0, g.y0})), Pressed(map({g.x0, g.y1})), Pressed(map({g.x1, g.y1})),
                            Pressed(map({g.x1, g.y0}))};
      const Vector2 uv[4] = {{g.u0, g.v0}, {g.u0, g.v1}, {g.u1, g.v1}, {g.u1, g.v0}};
      sprites_->Quad(p, uv, c);
    }
  }
}

void UiRenderer::DrawElement(UiElement& e, float time) {
  if (auto* image = dynamic_cast<Image*>(&e)) {
    DrawImage(*image, ControlShownBy(*image));
  } else if (auto* text = dynamic_cast<Text*>(&e)) {
    DrawText(*text, StateTintFor(ControlShownBy(*text)));
  } else if (auto* raw = dynamic_cast<RawImage*>(&e); raw && raw->texture) {
    // The picture a camera drew, in its place among the batch's pieces.
    Vector2 corners[4];
    raw->GetScreenCorners(corners);
    UiBox box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Vector2& p : corners)
      box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x), std::max(box.y1, p.y)};
    const Color c = raw->DrawColor();
    sprites_->Custom(box, [texture = raw->texture, corners, c, flip = raw->flipHorizontally, screen = screen_] {
      RenderTextures::Get().DrawQuad(*texture, corners, screen.x, screen.y, c.r, c.g, c.b, c.a, flip);
    });
  }
  // Controls that bring no graphics of their own still need to be seen and used.
  Rect r = e.ScreenRect();
  if (auto* slider = dynamic_cast<Slider*>(&e); slider && !slider->GetComponentInChildren<Graphic>()) {
    Color tint = slider->StateTint();
    float cy = r.center().y, h = std::max(4.0f, r.height * 0.25f);
    sprites_->SolidRect(r.xMin(), cy - h / 2, r.xMax(), cy + h / 2, Color{0.2f, 0.2f, 0.2f, 0.9f} * tint);
    float t = slider->normalizedValue();
    float fx = r.xMin() + r.width * t;
    sprites_->SolidRect(r.xMin(), cy - h / 2, fx, cy + h / 2, Color{0.3f, 0.7f, 1, 1} * tint);
    float k = std::max(h * 2, r.height * 0.8f);
    sprites_->SolidRect(fx - k / 4, cy - k / 2, fx + k / 4, cy + k / 2, Color::White() * tint);
  } else if (auto* toggle = dynamic_cast<Toggle*>(&e); toggle && !toggle->graphic && !toggle->GetComponent<Graphic>()) {
    float s = std::min(r.width, r.height);
    float x0 = r.xMin(), y0 = r.center().y - s / 2;
    sprites_->SolidRect(x0, y0, x0 + s, y0 + s, Color{0.9f, 0.9f, 0.9f, 1} * toggle->StateTint());
    if (toggle->isOn()) sprites_->SolidRect(x0 + s * 0.2f, y0 + s * 0.2f, x0 + s * 0.8f, y0 + s * 0.8f, Color{0.1f, 0.6f, 0.2f, 1});
  } else if (auto* field = dynamic_cast<InputField*>(&e)) {
    if (!field->GetComponent<Graphic>())
      sprites_->SolidRect(r.xMin(), r.yMin(), r.xMax(), r.yMax(), Color{1, 1, 1, 0.85f} * field->StateTint());
    Canvas* canvas = field->canvas();
    float size = 36 * (canvas ? canvas->ScaleFactor() : 1);
    float textStart = r.xMin() + 8;
    const std::string* shown = &field->text();
    if (!field->textComponent) {
      sprites_->Text(field->text(), size, textStart, r.center().y - size * 0.35f, Color::Black());
    } else if (Text* t = field->textComponent.get()) {
      Rect tr = t->ScreenRect();
      float ts = static_cast<float>(t->fontSize) * (canvas ? canvas->ScaleFactor() : 1);
      float w = sprites_->font().Measure(t->text(), ts);
      textStart = t->alignment == Text::Align::Left ? tr.xMin() : t->alignment == Text::Align::Right ? tr.xMax() - w : tr.center().x - w / 2;
      size = ts;
      shown = &t->text();
    }
    if (field->isFocused() && std::fmod(time, 1.0f) < 0.55f) {  // a blinking caret, where typing goes in
      const std::string before = shown->substr(0, Utf8Prefix(*shown, field->caretPosition()));
      const float x = textStart + sprites_->font().Measure(before, size);
      sprites_->SolidRect(x + 2, r.center().y - size * 0.45f, x + 4, r.center().y + size * 0.45f, Color::Black());
    }
  }
}

void UiRenderer::SetClip(const std::optional<Rect>& clip) {
  if (clip == clip_) return;
  clip_ = clip;
  if (!clip) {
    sprites_->SetClip(std::nullopt);
    return;
  }
  // Whole pixels that cover the mask's rectangle.
  sprites_->SetClip(UiBox{std::floor(clip->xMin()), std::floor(clip->yMin()), std::ceil(clip->xMax()), std::ceil(clip->yMax())});
}

// The keys' focus: a thick bright ring a little outside the control, edged in
// dark on both sides so it reads on light and dark panels alike. It scales
// with the window (6 px of colour at 1080 lines).
void UiRenderer::DrawFocusFrame() {
  Rect r;
  if (!Navigation::FrameRect(r)) return;
  float unit = std::max(1.0f, screen_.y / 1080.0f);
  float gap = 5 * unit, ring = 6 * unit, edge = 2 * unit;
  auto band = [&](float outset, float width, Color c) {
    float x0 = r.xMin() - outset - width, y0 = r.yMin() - outset - width;
    float x1 = r.xMax() + outset + width, y1 = r.yMax() + outset + width;
    sprites_->SolidRect(x0, y0, x1, y0 + width, c);
    sprites_->SolidRect(x0, y1 - width, x1, y1, c);
    sprites_->SolidRect(x0, y0 + width, x0 + width, y1 - width, c);
    sprites_->SolidRect(x1 - width, y0 + width, x1, y1 - width, c);
  };
  // The skin's ring: rounded, its colour band a little outside the control.
  SpriteTexture ringSprite = textures_.Get(UiSkin::kFocusRing);
  if (ringSprite.texture && ringSprite.info) {
    float perPixel = unit;  // screen pixels a sprite pixel
    if (perPixel > 1.01f)
      if (const SpriteInfo* twice = Sprites::Sharper(UiSkin::kFocusRing))
        if (SpriteTexture sharp = textures_.Get(twice->name); sharp.texture) {
          ringSprite = sharp;
          perPixel *= 0.5f;
        }
    const float outset = 15 * unit;  // the sprite's ring lies 1 to 10 of its pixels in from its edge
    Rect box{r.xMin() - outset, r.yMin() - outset, r.width + 2 * outset, r.height + 2 * outset};
    sprites_->SetTexture(ringSprite.texture);
    const float sw = static_cast<float>(ringSprite.info->width), sh = static_cast<float>(ringSprite.info->height);
    for (auto& q : SlicedQuads(box, sw, sh, ringSprite.info->border, perPixel, false)) {
      const Vector3 p[4] = {{q.rect.xMin(), q.rect.yMin(), 0}, {q.rect.xMin(), q.rect.yMax(), 0}, {q.rect.xMax(), q.rect.yMax(), 0}, {q.rect.xMax(), q.rect.yMin(), 0}};
      const Vector2 uv[4] = {{q.uv.xMin(), q.uv.yMin()}, {q.uv.xMin(), q.uv.yMax()}, {q.uv.xMax(), q.uv.yMax()}, {q.uv.xMax(), q.uv.yMin()}};
      sprites_->Quad(p, uv, UiSkin::Palette().highlight);
    }
    sprites_->SetTexture(0);
    return;
  }
  const Color dark{0.02f, 0.02f, 0.05f, 0.85f};
  band(gap - edge, edge, dark);
  band(gap, ring, Color{1.0f, 0.82f, 0.1f, 1});
  band(gap + ring, edge, dark);
}

namespace {

// A plain image, unclipped, unturned and fully opaque, over the whole window:
// nothing drawn before it shows.
bool HidesWindow(UiElement& e, float width, float height) {
  auto* image = dynamic_cast<Image*>(&e);
  if (!image || !image->sprite.empty() || ClipRectFor(e)) return false;
  if (image->type == Image::Type::Filled && image->fillAmount() < 1) return false;
  if ((image->DrawColor() * StateTintFor(ControlShownBy(*image))).a < 1) return false;
  RestToScreen map(*image);
  if (map.Flat() || map.axisX.y != 0 || map.axisY.x != 0) return false;
  const Vector2 a = map({map.rest.xMin(), map.rest.yMin()}), b = map({map.rest.xMax(), map.rest.yMax()});
  return std::min(a.x, b.x) <= 0 && std::min(a.y, b.y) <= 0 && std::max(a.x, b.x) >= width && std::max(a.y, b.y) >= height;
}

}  // namespace

void UiRenderer::Prepare(int width, int height) {
  list_ = Canvas::DrawList();
  prepared_ = true;
  firstShown_ = 0;
  hides_ = false;
  for (size_t i = list_.size(); i-- > 0;)
    if (HidesWindow(*list_[i], static_cast<float>(width), static_cast<float>(height))) {
      firstShown_ = i;
      hides_ = true;
      break;
    }
}

void UiRenderer::Draw(int width, int height, float time) {
  if (!prepared_) Prepare(width, height);
  prepared_ = false;
  gl.Viewport(0, 0, width, height);
  gl.Disable(GL_DEPTH_TEST);
  gl.Disable(GL_CULL_FACE);
  gl.Enable(GL_BLEND);
  gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  Matrix4x4 ortho = Matrix4x4::Ortho(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1);
  screen_ = {static_cast<float>(width), static_cast<float>(height)};
  // Each element its own piece: the batch draws the pieces of one texture
  // and state together wherever nothing overlapping comes between them.
  sprites_->BeginDeferred(ortho);
  clip_.reset();
  press_.reset();
  for (size_t i = firstShown_; i < list_.size(); ++i) {
    UiElement* e = list_[i];
    std::optional<Rect> clip = ClipRectFor(*e);
    if (clip && FullyClipped(*e)) continue;
    SetClip(clip);
    sprites_->NextPiece();
    // A pressed control and what lies below it (its label) sink in together;
    // a control's children follow it in the list.
    if (press_ && !e->transform().IsChildOf(*press_->control)) press_.reset();
    if (!press_)
      if (auto* s = dynamic_cast<Selectable*>(e); s && s->state() == Selectable::State::Pressed)
        press_ = Press{&s->transform(), s->ScreenRect().center()};
    DrawElement(*e, time);
  }
  press_.reset();
  SetClip(std::nullopt);
  sprites_->NextPiece();
  DrawFocusFrame();
  // Overlay labels are laid out from the top left. The frame-rate display
  // is one of them: white, 24 px, at (10, 10), in the box the banners keep clear of.
  std::vector<GuiLabel> labels = GUI::Labels();
  if (PerformanceDisplay* fps = PerformanceDisplay::instance; fps && fps->isActiveAndEnabled()) {
    Rect box = OverlayLayout::FrameRateReadout({static_cast<float>(width), static_cast<float>(height)});
    labels.push_back(GuiLabel{box.xMin(), static_cast<float>(height) - box.yMax(), box.width, box.height, fps->OverlayText(),
                              24, Color::White()});
  }
  for (const GuiLabel& l : labels) {
    sprites_->NextPiece();
    float size = static_cast<float>(l.fontSize);
    float baseline = static_cast<float>(height) - l.y - sprites_->font().Ascent(size);
    for (auto& line : SplitLines(l.text)) {
      sprites_->Text(line, size, l.x, baseline, l.color);
      baseline -= sprites_->font().LineHeight(size);
    }
  }
  sprites_->EndDeferred();
  gl.Disable(GL_SCISSOR_TEST);
  gl.Disable(GL_BLEND);
}

}  // namespace kick::desktop
