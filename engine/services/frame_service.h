// A service answered between frames. The world keeps a list of them (set
// by whoever builds it) and, before each frame's handlers, lets each take in
// what its platform answered; one may put a screen of its own over the game,
// which takes the frame's input from the scene and is drawn over it, under
// the dialogs. The world names no service of this kind.
#pragma once

namespace eng {

class Draw;
class Input;

class FrameService {
 public:
  virtual ~FrameService() = default;
  // Takes in the platform's answers; runs between frames.
  virtual void between_frames() {}
  // While a screen of the service's own is up it takes the frame's input
  // and returns true, so the scene sees none.
  virtual bool take_input(const Input&) { return false; }
  virtual void draw(Draw&) {}
};

}  // namespace eng
