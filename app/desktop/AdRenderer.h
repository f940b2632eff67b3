// AdRenderer: what a player sees of the simulated ads: a full-screen card
// (interstitial, rewarded video, app-open) with its countdown and a close
// button, and banners and medium rectangles as strips at their positions,
// all placed by OverlayLayout (drawing and taps use the same rectangles).
// While a card shows it takes every click: the close button closes it, the
// rest of the card counts as a click on the ad.
#pragma once

#include "app/desktop/SpriteBatch.h"

namespace kick::desktop {

class AdRenderer {
 public:
  void Init(SpriteBatch& sprites) { sprites_ = &sprites; }
  void Draw(int width, int height);
  // A press at `pixel` (origin bottom left): true when an ad took it.
  bool Press(Vector2 pixel, int width, int height);
  bool FullScreenShowing() const;

 private:
  SpriteBatch* sprites_ = nullptr;
};

}  // namespace kick::desktop
