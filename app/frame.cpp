#include "app/frame.h"

#include <algorithm>

#include "play/benchfield.h"

namespace tb {

void FrameRunner::run(eng::World& w, bool render) {
  const int64_t frame = w.frame() + 1;
  if (next_ == 0 && !script_.empty())
    std::stable_sort(script_.begin(), script_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  feed_script(w, frame);
  if (autoplay_) {
    std::vector<eng::RawEvent> played;
    autoplay_->feed(w, played);
    queue_.push(played);
  }
  queue_.take_frame(frame_events_);
  if (record_) {
    if (w.system().suspended != recorded_suspended_) {
      recorded_suspended_ = w.system().suspended;
      record(frame, recorded_suspended_ ? "suspend on" : "suspend off");
    }
    for (const eng::RawEvent& e : frame_events_) record(frame, FormatEvent(e));
  }
  w.input().begin_frame(frame_events_);
  w.step(render);
  if (bench_field_) KeepBenchField(w);
}

// Turns the script's events of one frame into input events; taps press the
// centre of an entity's picture and release it on the next frame.
void FrameRunner::feed_script(eng::World& w, int64_t frame) {
  using K = eng::RawEvent::Kind;
  for (const auto& r : releases_)
    if (r.first == frame) queue_.push({K::PointerUp, eng::Key::Left, 0, r.second.x, r.second.y});
  std::erase_if(releases_, [frame](const auto& r) { return r.first <= frame; });
  while (next_ < script_.size() && script_[next_].frame < frame) ++next_;
  for (; next_ < script_.size() && script_[next_].frame == frame; ++next_) {
    const ScriptEvent& e = script_[next_];
    switch (e.kind) {
      case ScriptEvent::Kind::KeyDown: queue_.push({K::KeyDown, e.key}); break;
      case ScriptEvent::Kind::KeyUp: queue_.push({K::KeyUp, e.key}); break;
      case ScriptEvent::Kind::Press: queue_.push({K::PointerDown, eng::Key::Left, e.pointer, e.x, e.y}); break;
      case ScriptEvent::Kind::Move: queue_.push({K::PointerMove, eng::Key::Left, e.pointer, e.x, e.y}); break;
      case ScriptEvent::Kind::Release: queue_.push({K::PointerUp, eng::Key::Left, e.pointer, e.x, e.y}); break;
      case ScriptEvent::Kind::Wheel: queue_.push({K::Wheel, eng::Key::Left, 0, 0, e.y}); break;
      case ScriptEvent::Kind::PadDown:
      case ScriptEvent::Kind::PadUp:
      case ScriptEvent::Kind::PadAxis: {
        eng::RawEvent r{e.kind == ScriptEvent::Kind::PadDown ? K::PadDown
                        : e.kind == ScriptEvent::Kind::PadUp ? K::PadUp
                                                             : K::PadAxis,
                        eng::Key::Left, e.pointer, e.x};
        r.button = e.button;
        r.axis = e.axis;
        queue_.push(r);
        break;
      }
      case ScriptEvent::Kind::Tap: tap(w, e, frame); break;
      case ScriptEvent::Kind::Suspend: w.system().suspended = e.on; break;
      case ScriptEvent::Kind::AnswerOk:
      case ScriptEvent::Kind::AnswerCancel:
        if (dialogs_) dialogs_->answer(e.kind == ScriptEvent::Kind::AnswerOk, e.text);
        break;
    }
  }
}

void FrameRunner::tap(eng::World& w, const ScriptEvent& e, int64_t frame) {
  int seen = 0;
  for (const auto& p : w.entities()) {
    if (!p->alive() || p->type_name() != e.type || seen++ != e.index) continue;
    double cx = p->x, cy = p->y;
    if (p->sprite) {
      const eng::SpriteInfo& s = *p->sprite;
      cx = p->x + (s.width / 2.0 - s.origin_x) * p->image_xscale;
      cy = p->y + (s.height / 2.0 - s.origin_y) * p->image_yscale;
    } else if (p->has_shape()) {
      double l, t, r, b;
      p->bounds(l, t, r, b);
      cx = (l + r) / 2, cy = (t + b) / 2;
    }
    cx -= w.view_x, cy -= w.view_y;
    queue_.push({eng::RawEvent::Kind::PointerDown, eng::Key::Left, 0, cx, cy});
    releases_.push_back({frame + 1, {cx, cy}});
    return;
  }
}

}  // namespace tb
