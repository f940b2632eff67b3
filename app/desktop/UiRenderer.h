// UiRenderer: draws the UI model over the scene: every canvas's elements
// bottom first (images with fill, texts, the looks of buttons, sliders,
// toggles and text inputs), then the frame's GUI overlay labels on top.
// Each element is one piece of a deferred sprite batch, which draws the
// pieces of one texture and state together where their overlaps allow.
#pragma once

#include <optional>
#include <vector>

#include "app/desktop/SpriteBatch.h"
#include "app/desktop/SpriteTextures.h"
#include "platform/ui/Rect.h"

namespace kick {
class Graphic;
class Image;
struct RestToScreen;
class Selectable;
class Transform;
class Text;
class UiElement;
}  // namespace kick

namespace kick::desktop {

class UiRenderer {
 public:
  void Init(SpriteBatch& sprites) { sprites_ = &sprites; }
  // Takes this frame's draw list, before the scene is drawn: whether the UI
  // hides the whole window under something opaque, and from where it shows.
  void Prepare(int width, int height);
  bool HidesScreen() const { return hides_; }
  // Draws what Prepare took (or this frame's list when it was not called).
  void Draw(int width, int height, float time);
  void Shutdown() { textures_.Shutdown(); }
  SpriteTextures& textures() { return textures_; }

 private:
  void DrawElement(UiElement& e, float time);
  void DrawFocusFrame();
  void DrawImage(kick::Image& image, const Selectable* control);
  void DrawShadow(const RestToScreen& map, const Rect& box, float spread, float alpha, float scale);
  // A point as drawn: pulled in toward the pressed control's centre while one is held.
  Vector3 Pressed(Vector2 p) const;
  void DrawText(kick::Text& text, Color tint);
  // Cuts what follows to a mask's rectangle (none: the whole screen).
  void SetClip(const std::optional<Rect>& clip);
  SpriteBatch* sprites_ = nullptr;
  SpriteTextures textures_;
  Vector2 screen_;
  std::optional<Rect> clip_;
  std::vector<GlyphQuad> glyphs_;
  struct Press {
    Transform* control;
    Vector2 centre;
  };
  std::optional<Press> press_;
  std::vector<UiElement*> list_;
  bool prepared_ = false;
  bool hides_ = false;
  size_t firstShown_ = 0;  // elements before it are hidden by it
};

}  // namespace kick::desktop
