/*
 * Implements three kinds of audio behind one interface: one that only counts frames, one that
 * hands over from a first audio to a device, and one that logs calls around another. They differ
 * mainly in how they treat handles, which callers may keep long after the sound has ended.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cstdio>

namespace eng {

SoundHandle HeadlessAudio::play(std::string_view name, int, bool loop) {
  const auto it = lengths_.find(std::string(name));
  const int len = it == lengths_.end() ? 1 : std::max(1, it->second);
  // Each call adds a voice, so one name can play several times at once; stop_sound ends them all.
  voices_.push_back({next_, std::string(name), loop, len, 1.0});
  return next_++;
}

void HeadlessAudio::stop(SoundHandle h) {
  std::erase_if(voices_, [h](const Voice& v) { return v.handle == h; });
}

void HeadlessAudio::stop_sound(std::string_view name) {
  std::erase_if(voices_, [name](const Voice& v) { return v.name == name; });
}

void HeadlessAudio::stop_all() { voices_.clear(); }

bool HeadlessAudio::is_playing(std::string_view name) {
  return std::any_of(voices_.begin(), voices_.end(),
                     [name](const Voice& v) { return v.name == name; });
}

void HeadlessAudio::set_volume(SoundHandle h, double volume) {
  for (auto& v : voices_)
    if (v.handle == h) v.volume = volume;
}

// A sound of length 2 still plays after one call and is gone after the second. Loops are not
// counted down.
void HeadlessAudio::advance_frame() {
  for (auto& v : voices_)
    if (!v.loop) --v.frames_left;
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.frames_left <= 0; });
}

void LateAudio::use(Audio& device) {
  cur_ = &device;
  switched_ = true;
}

SoundHandle LateAudio::play(std::string_view name, int priority, bool loop) {
  const SoundHandle h = cur_->play(name, priority, loop);
  if (!switched_) {
    highest_ = std::max(highest_, h);
    return h;
  }
  // Shifts the device's handles past the earlier ones: with highest_ at 3, the device's 1 becomes
  // 4. stop and set_volume subtract the same 3, and ignore handles up to 3.
  return h + highest_;
}

void LateAudio::stop(SoundHandle h) {
  if (!switched_) cur_->stop(h);
  else if (h > highest_) cur_->stop(h - highest_);
}

void LateAudio::set_volume(SoundHandle h, double volume) {
  if (!switched_) cur_->set_volume(h, volume);
  else if (h > highest_) cur_->set_volume(h - highest_, volume);
}

void LoggingAudio::emit(const std::string& what) {
  out_(std::to_string(frame_()) + " " + what);
}

SoundHandle LoggingAudio::play(std::string_view name, int priority, bool loop) {
  const SoundHandle h = inner_.play(name, priority, loop);
  // Entries stay after a stop, so later calls with the handle still log its name.
  names_[h] = std::string(name);
  emit((loop ? "loop " : "play ") + std::string(name));
  return h;
}

void LoggingAudio::stop(SoundHandle h) {
  const auto it = names_.find(h);
  emit("stop " + (it == names_.end() ? std::string("?") : it->second));
  inner_.stop(h);
}

void LoggingAudio::stop_sound(std::string_view name) {
  emit("stop " + std::string(name));
  inner_.stop_sound(name);
}

void LoggingAudio::stop_all() {
  emit("stop_all");
  inner_.stop_all();
}

void LoggingAudio::set_volume(SoundHandle h, double volume) {
  const auto it = names_.find(h);
  char v[32];
  std::snprintf(v, sizeof v, "%g", volume);
  emit("volume " + (it == names_.end() ? std::string("?") : it->second) + " " + v);
  inner_.set_volume(h, volume);
}

}  // namespace eng
