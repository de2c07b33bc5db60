// Audio through SDL_mixer: sound effects on mixer channels with priorities,
// one music track at a time as mixer music. Files load when first played.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

struct MixerApi;

class SdlAudio : public Audio {
 public:
  // Sounds are `sound_dir/NAME.ogg` or `.wav`; music tracks are names starting with
  // "track", `music_dir/NAME.ogg` or `.wav`.
  SdlAudio(std::string sound_dir, std::string music_dir);
  ~SdlAudio() override;

  // Opens the audio device; false (and silence) when there is none.
  bool open(std::string* error);

  SoundHandle play(std::string_view name, int priority, bool loop) override;
  void stop(SoundHandle h) override;
  void stop_sound(std::string_view name) override;
  void stop_all() override;
  bool is_playing(std::string_view name) override;
  void set_volume(SoundHandle h, double volume) override;

  // Holds every sound and the music where they are (a minimised window);
  // sounds started meanwhile wait with them. The game's clock runs on.
  void set_paused(bool paused);

  // The first file that could not be loaded, if any.
  const std::string& load_error() const { return load_error_; }

 private:
  static bool is_track(std::string_view name) { return name.substr(0, 5) == "track"; }
  Mix_Chunk* chunk(const std::string& name);
  Mix_Music* music(const std::string& name);

  std::string sound_dir_, music_dir_;
  const MixerApi* mix_ = nullptr;
  bool open_ = false;
  bool paused_ = false;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  std::unordered_map<std::string, Mix_Music*> tracks_;
  struct Channel {
    SoundHandle handle = 0;
    std::string name;
    int priority = 0;
  };
  std::vector<Channel> channels_;
  SoundHandle music_handle_ = 0;
  std::string music_name_;
  SoundHandle next_ = 1;
  std::string load_error_;
};

}  // namespace eng
