/*
 * Adds the sources' events to the queue, takes one frame's batch, records it and only then steps
 * the world, so a line is written before its event acts.
 */
#include "app/frame.h"

#include "app/script.h"

namespace tb {

void FrameRunner::run(eng::World& w, bool render) {
  const int64_t frame = w.frame() + 1;
  frame_now_ = frame;
  for (EventSource& source : sources_) {
    source_events_.clear();
    source(w, source_events_);
    queue_.push(source_events_);
  }
  queue_.take_frame(frame_events_);
  if (record_) {
    // The comparison starts from false, so a run beginning suspended records that too.
    if (w.system().suspended != recorded_suspended_) {
      recorded_suspended_ = w.system().suspended;
      record(frame, recorded_suspended_ ? "suspend on" : "suspend off");
    }
    for (const eng::RawEvent& e : frame_events_) record(frame, FormatEvent(e));
  }
  w.input().begin_frame(frame_events_);
  w.step(render);
  for (WorldStep& hook : after_frame_) hook(w);
}

}  // namespace tb
