#include "platform/ui/Sequence.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/UiSystem.h"

namespace kick {

namespace ui_detail {

struct SequencePiece {
  float start = 0;
  std::unique_ptr<TweenData> tween;  // null for a plain call
  std::function<void()> call;
  bool started = false;  // its start value is read
  bool done = false;     // it reached its end (a call: it ran) in this pass over the timeline

  float Length() const {
    if (!tween) return 0;
    int loops = tween->loops > 1 ? tween->loops : 1;  // endless loops play once in a timeline
    return std::max(0.0f, tween->delay) + std::max(0.0f, tween->duration) * static_cast<float>(loops);
  }
};

struct SequenceState {
  std::vector<SequencePiece> pieces;
  float duration = 0;
  float lastStart = 0;  // where Join puts a piece
  float time = -1;      // where the timeline stands; -1 before it starts

  void Seek(float t);
};

namespace {

// A piece's eased value at `local` seconds into its slot.
float PieceFraction(const TweenData& tw, float local) {
  local -= std::max(0.0f, tw.delay);
  if (tw.duration <= 0) return 1;
  int loops = tw.loops > 1 ? tw.loops : 1;
  if (local >= tw.duration * static_cast<float>(loops)) return tw.FinalFraction() >= 1 || loops == 1 ? 1.0f : 0.0f;
  float legs = std::floor(std::max(0.0f, local) / tw.duration);
  float f = (std::max(0.0f, local) - legs * tw.duration) / tw.duration;
  bool backward = tw.loopType == LoopType::Yoyo && static_cast<int>(legs) % 2 == 1;
  return EaseValue(tw.ease, backward ? 1 - f : f);
}

}  // namespace

void SequenceState::Seek(float t) {
  if (t < time) {
    // Backward (a restarted or yoyo loop): pieces that have played go back
    // over their slots, the latest first, so each lands on its start value.
    time = t;
    for (size_t i = pieces.size(); i-- > 0;) {
      SequencePiece& p = pieces[i];
      if (!p.started && !p.done) continue;
      if (t < p.start) p.done = false;
      if (!p.tween) continue;
      TweenData& tw = *p.tween;
      if (tw.owned && !tw.owner) continue;
      float local = std::max(0.0f, t - p.start);
      if (local < p.Length()) p.done = false;
      if (tw.apply) tw.apply(PieceFraction(tw, local));
    }
    return;
  }
  time = t;
  // By index: a callback may add to another sequence, never to this one while it plays.
  for (size_t i = 0; i < pieces.size(); ++i) {
    SequencePiece& p = pieces[i];
    if (p.done || t < p.start) continue;
    if (!p.tween) {
      p.done = true;
      if (p.call) p.call();
      continue;
    }
    TweenData& tw = *p.tween;
    if (tw.owned && !tw.owner) {
      p.done = true;
      continue;
    }
    float local = t - p.start;
    if (local < std::max(0.0f, tw.delay)) continue;
    if (!p.started) {
      // The start value is read once: later loops go back to it.
      p.started = true;
      if (tw.capture) tw.capture();
      if (tw.onStart) tw.onStart();
    }
    bool ends = local >= p.Length();
    if (tw.apply) tw.apply(PieceFraction(tw, local));
    if (tw.onUpdate) tw.onUpdate();
    if (ends) {
      p.done = true;
      if (tw.onStepComplete) tw.onStepComplete();
      if (tw.onComplete) tw.onComplete();
    }
  }
}

}  // namespace ui_detail

Sequence::Sequence(int id, std::shared_ptr<ui_detail::SequenceState> state) : Tweener(id), state_(std::move(state)) {}

Sequence Sequence::Create(Object* owner) {
  if (!Engine::TryGet()) return {};
  auto state = std::make_shared<ui_detail::SequenceState>();
  auto t = std::make_unique<ui_detail::TweenData>();
  if (owner) {
    t->owned = true;
    t->owner = owner;
    if (auto* component = dynamic_cast<Component*>(owner)) t->ownerObject = &component->gameObject();
  }
  t->ease = Ease::Linear;  // the pieces ease themselves
  t->apply = [state](float f) { state->Seek(f * state->duration); };
  return Sequence(UiSystem::Get().AddTween(std::move(t)), state);
}

Sequence& Sequence::Add(float at, Tweener tween, std::function<void()> call) {
  auto* ui = UiSystem::TryGet();
  ui_detail::TweenData* self = ui ? ui->FindTween(id()) : nullptr;
  if (!state_ || !self || self->started) return *this;
  ui_detail::SequencePiece piece;
  piece.start = std::max(0.0f, at);
  if (tween.id()) {
    ui_detail::TweenData* source = ui->FindTween(tween.id());
    if (!source || source == self || source->started) return *this;
    // The tween now plays only here; the running copy ends without a word.
    piece.tween = std::make_unique<ui_detail::TweenData>(*source);
    source->dead = true;
  } else {
    piece.call = std::move(call);
  }
  state_->lastStart = piece.start;
  state_->duration = std::max(state_->duration, piece.start + piece.Length());
  self->duration = state_->duration;
  state_->pieces.push_back(std::move(piece));
  return *this;
}

Sequence& Sequence::Append(Tweener tween) { return Add(Duration(), tween, nullptr); }
Sequence& Sequence::Join(Tweener tween) { return Add(state_ ? state_->lastStart : 0, tween, nullptr); }
Sequence& Sequence::Insert(float at, Tweener tween) { return Add(at, tween, nullptr); }
Sequence& Sequence::AppendCallback(std::function<void()> call) { return Add(Duration(), Tweener(), std::move(call)); }
Sequence& Sequence::InsertCallback(float at, std::function<void()> call) { return Add(at, Tweener(), std::move(call)); }

Sequence& Sequence::AppendInterval(float seconds) {
  auto* ui = UiSystem::TryGet();
  ui_detail::TweenData* self = ui ? ui->FindTween(id()) : nullptr;
  if (!state_ || !self || self->started) return *this;
  state_->duration += std::max(0.0f, seconds);
  state_->lastStart = state_->duration;
  self->duration = state_->duration;
  return *this;
}

float Sequence::Duration() const { return state_ ? state_->duration : 0; }

}  // namespace kick
