// Sequence: tweens and calls on one timeline, played as one tween. Pieces
// go one after another (Append), together with the previous piece (Join) or
// at a time of their own (Insert), so a group of parallel tweens is a
// sequence of inserts. The sequence ends when its last piece does, and its
// OnComplete runs once then; Kill stops every piece at once (with
// `complete`, every piece jumps to its end first, its own callbacks too).
//
// A tween handed to a sequence leaves the running tweens and plays only as
// part of it, from its place on the timeline (its own delay moves it later;
// its loops play within its slot). A getter tween reads its start value
// when its slot first begins; a restarted or yoyo loop of the sequence takes
// every piece back to that value and plays it again (its calls too). A piece
// whose owner is destroyed stops silently; the rest plays on. The sequence
// itself takes delays, loops, real time and the callbacks of any tween
// (Tweener's setters). Pieces are added before the sequence starts playing
// (in the frame that made it).
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/Tween.h"

namespace kick {

namespace ui_detail {
struct SequenceState;
}

class Sequence : public Tweener {
 public:
  Sequence() = default;
  // A new, empty sequence bound to `owner` (none: it lives until it ends).
  static Sequence Create(Object* owner = nullptr);

  Sequence& Append(Tweener tween);
  Sequence& Join(Tweener tween);
  Sequence& Insert(float atSeconds, Tweener tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> call);
  Sequence& InsertCallback(float atSeconds, std::function<void()> call);

  // The timeline's length in seconds (one loop).
  float Duration() const;

 private:
  Sequence(int id, std::shared_ptr<ui_detail::SequenceState> state);
  Sequence& Add(float at, Tweener tween, std::function<void()> call);
  std::shared_ptr<ui_detail::SequenceState> state_;
};

}  // namespace kick
