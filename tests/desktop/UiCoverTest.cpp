// When the UI hides the whole window under something opaque, the window
// draws no 3D scene beneath it: only a plain, unclipped, fully opaque image
// that reaches every edge counts.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/desktop/UiRenderer.h"
#include "platform/UiTestScene.h"
#include "platform/ui/RectMask2D.h"

using namespace kick;
using namespace kick::desktop;

namespace {

class UiCover : public test::UiTest {};

}  // namespace

TEST_F(UiCover, OnlyAnOpaquePlainImageOverTheWholeWindowHidesTheScene) {
  struct Case {
    const char* what;
    std::function<void(Image&)> change;
    bool hides;
  };
  // Each change starts from the same full-window opaque panel and alters one thing, so a false
  // result can only come from that change; the first entry leaves the panel alone as the control.
  const std::vector<Case> cases = {
      {"an opaque panel over everything", [](Image&) {}, true},
      {"a panel that lets a little through", [](Image& i) { i.color.a = 0.96f; }, false},
      {"a panel short of the right edge", [](Image& i) { i.rect = {0, 0, 1900, 1080}; }, false},
      {"a picture, which may have holes", [](Image& i) { i.sprite = "Avatar_Male"; }, false},
      {"a bar filled half way", [](Image& i) {
         i.type = Image::Type::Filled;
         i.fillAmount(0.5f);
       }, false},
      {"a panel cut by a mask", [](Image& i) {
         // The mask goes on the panel's parent because a RectMask2D clips what lies beneath it;
         // the holder is also resized, so only a 200 by 200 patch of the panel is left.
         auto* holder = i.transform().parent()->gameObject().GetComponent<Image>();
         holder->rect = {100, 100, 200, 200};
         holder->gameObject().AddComponent<RectMask2D>();
       }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen::SetSize(1280, 720);
    Canvas* canvas = MakeCanvas();
    auto* holder = Make<Image>("Holder", *canvas, {0, 0, 10, 10});
    // Invisible, so only the panel can hide the scene.
    holder->color.a = 0;
    // In canvas units: 1920 span the 1280 pixel window, so the 1900 wide case leaves about 13
    // pixels bare.
    auto* panel = Make<Image>("Panel", *holder, {0, 0, 1920, 1080});
    panel->color = Color{0.06f, 0.08f, 0.12f, 1};
    c.change(*panel);
    UiRenderer ui;
    ui.Prepare(1280, 720);
    EXPECT_EQ(ui.HidesScreen(), c.hides);
    // Destroyed at once, or this panel would still cover the window in the next case.
    DestroyImmediate(&canvas->gameObject());
  }
}
