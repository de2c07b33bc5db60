// Audio: sounds and music tracks are played by name ("snd_Bounce",
// "track3"). A handle names one playing instance.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

using SoundHandle = double;  // kept in the game's real-valued globals

class Audio {
 public:
  virtual ~Audio() = default;
  virtual SoundHandle play(std::string_view name, int priority, bool loop) = 0;
  virtual void stop(SoundHandle h) = 0;
  virtual void stop_sound(std::string_view name) = 0;
  virtual void stop_all() = 0;
  virtual bool is_playing(std::string_view name) = 0;
  virtual void set_volume(SoundHandle h, double volume) = 0;
  // Advances one frame of the game (1/60 s); the headless audio keeps time by it.
  virtual void advance_frame() {}
};

// Keeps time in frames: a sound plays for its length, taken from a table of
// lengths in frames (unknown names last one frame); a loop plays until stopped.
class HeadlessAudio : public Audio {
 public:
  explicit HeadlessAudio(std::unordered_map<std::string, int> lengths = {})
      : lengths_(std::move(lengths)) {}
  SoundHandle play(std::string_view name, int priority, bool loop) override;
  void stop(SoundHandle h) override;
  void stop_sound(std::string_view name) override;
  void stop_all() override;
  bool is_playing(std::string_view name) override;
  void set_volume(SoundHandle h, double volume) override;
  void advance_frame() override;

  struct Voice {
    SoundHandle handle;
    std::string name;
    bool loop;
    int frames_left;
    double volume;
  };
  const std::vector<Voice>& voices() const { return voices_; }

 private:
  std::unordered_map<std::string, int> lengths_;
  std::vector<Voice> voices_;
  SoundHandle next_ = 1;
};

// Plays through `first` until a device is given, then through the device:
// the device can open once the first frame is shown instead of before it.
// Handles go on from the highest `first` gave, so a handle kept from before
// never names a sound of the device (calls with one do nothing). What
// `first` still plays at the change is not carried over: it goes unheard.
class LateAudio : public Audio {
 public:
  explicit LateAudio(Audio& first) : cur_(&first) {}
  void use(Audio& device);

  SoundHandle play(std::string_view name, int priority, bool loop) override;
  void stop(SoundHandle h) override;
  void stop_sound(std::string_view name) override { cur_->stop_sound(name); }
  void stop_all() override { cur_->stop_all(); }
  bool is_playing(std::string_view name) override { return cur_->is_playing(name); }
  void set_volume(SoundHandle h, double volume) override;
  void advance_frame() override { cur_->advance_frame(); }

 private:
  Audio* cur_;
  bool switched_ = false;
  SoundHandle highest_ = 0;  // the highest handle given before the change
};

// Writes one line per audio call ("FRAME play NAME") and passes it on.
class LoggingAudio : public Audio {
 public:
  LoggingAudio(Audio& inner, std::function<int64_t()> frame,
               std::function<void(const std::string&)> out)
      : inner_(inner), frame_(std::move(frame)), out_(std::move(out)) {}
  SoundHandle play(std::string_view name, int priority, bool loop) override;
  void stop(SoundHandle h) override;
  void stop_sound(std::string_view name) override;
  void stop_all() override;
  bool is_playing(std::string_view name) override { return inner_.is_playing(name); }
  void set_volume(SoundHandle h, double volume) override;
  void advance_frame() override { inner_.advance_frame(); }

 private:
  void emit(const std::string& what);
  Audio& inner_;
  std::function<int64_t()> frame_;
  std::function<void(const std::string&)> out_;
  std::unordered_map<SoundHandle, std::string> names_;
};

}  // namespace eng
