/*
 * Plays sounds by name through the mixer table: tracks go to the single music stream, other sounds
 * to one of a fixed set of channels. play() loads and caches the file, picks a channel and notes
 * handle, name and priority in channels_, which the stop, volume and query calls search. Until
 * open() succeeds those calls do nothing, and play() still gives out handles, so the game can run
 * silently.
 */
#include "engine/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/sdl/mixer_api.h"
#include "engine/sdl/quiet_stderr.h"

namespace eng {
namespace {
constexpr int kChannels = 24;
}

SdlAudio::SdlAudio(std::string sound_dir, std::string music_dir)
    : sound_dir_(std::move(sound_dir)), music_dir_(std::move(music_dir)) {}

SdlAudio::~SdlAudio() {
  // Without a successful open() there is nothing to close, and mix_ may be null.
  if (!open_) return;
  // Playback ends before the chunks and music it reads from are freed, and those go before the
  // device is closed.
  mix_->Mix_HaltChannel(-1);
  mix_->Mix_HaltMusic();
  for (auto& [n, c] : chunks_)
    if (c) mix_->Mix_FreeChunk(c);
  for (auto& [n, m] : tracks_)
    if (m) mix_->Mix_FreeMusic(m);
  mix_->Mix_CloseAudio();
  mix_->Mix_Quit();
}

bool SdlAudio::open(std::string* error) {
  std::string why;
  mix_ = mixer_api(&why);
  if (!mix_) {
    *error = "no audio device (" + why + "), playing silently";
    return false;
  }
  bool failed;
  {
    // A machine without sound makes the audio libraries print many lines.
    QuietStderr quiet;
    // The device is opened only if the subsystem started. The surrounding block ends the silencing
    // of standard error right after the attempt.
    failed = SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || mix_->Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0;
  }
  if (failed) {
    *error = std::string("no audio device (") + SDL_GetError() + "), playing silently";
    return false;
  }
  mix_->Mix_Init(MIX_INIT_OGG);
  mix_->Mix_AllocateChannels(kChannels);
  // Indexed by the mixer's channel number, so it needs as many entries as were allocated.
  channels_.assign(kChannels, Channel{});
  open_ = true;
  return true;
}

Mix_Chunk* SdlAudio::chunk(const std::string& name) {
  // A failed load is cached as null too, so a missing file is not looked for at each play.
  if (auto it = chunks_.find(name); it != chunks_.end()) return it->second;
  // The web's data packs the effects as Ogg; SDL_mixer reads either.
  std::string path = sound_dir_ + "/" + name + ".ogg";
  if (!std::filesystem::exists(path)) path = sound_dir_ + "/" + name + ".wav";
  Mix_Chunk* c = mix_->Mix_LoadWAV(path.c_str());
  // The first failure is kept; later ones do not overwrite it.
  if (!c && load_error_.empty()) load_error_ = "cannot read sound " + path + ": " + Mix_GetError();
  chunks_[name] = c;
  return c;
}

Mix_Music* SdlAudio::music(const std::string& name) {
  if (auto it = tracks_.find(name); it != tracks_.end()) return it->second;
  std::string path = music_dir_ + "/" + name + ".ogg";
  if (!std::filesystem::exists(path)) path = music_dir_ + "/" + name + ".wav";
  Mix_Music* m = mix_->Mix_LoadMUS(path.c_str());
  if (!m && load_error_.empty()) load_error_ = "cannot read music " + path + ": " + Mix_GetError();
  tracks_[name] = m;
  return m;
}

SoundHandle SdlAudio::play(std::string_view name_view, int priority, bool loop) {
  // A handle is used up even when nothing will sound. Stopping such a handle later matches no
  // channel.
  const SoundHandle h = next_++;
  if (!open_) return h;
  const std::string name(name_view);
  if (is_track(name)) {
    Mix_Music* m = music(name);
    if (!m) return h;
    // The two play calls count differently: for music 1 means once through, while for a channel 0
    // means no repeats.
    mix_->Mix_PlayMusic(m, loop ? -1 : 1);
    // A sound started during a pause is held at once, and set_paused(false) lets it go with the
    // rest.
    if (paused_) mix_->Mix_PauseMusic();
    music_handle_ = h;
    music_name_ = name;
    return h;
  }
  Mix_Chunk* c = chunk(name);
  if (!c) return h;
  int ch = -1;
  // A paused channel still counts as playing, so its sound is not replaced as if it were idle.
  for (int i = 0; i < kChannels; ++i)
    if (!mix_->Mix_Playing(i)) {
      ch = i;
      break;
    }
  if (ch < 0) {
    // Every channel busy: the lowest priority at or below this one gives way.
    int lowest = -1;
    // With priorities 5, 2, 2, 7 and a new sound of 3, the first 2 is replaced. A new sound of 1
    // finds none at or below it and is dropped.
    for (int i = 0; i < kChannels; ++i)
      if (channels_[i].priority <= priority &&
          (lowest < 0 || channels_[i].priority < channels_[lowest].priority))
        lowest = i;
    if (lowest < 0) return h;
    mix_->Mix_HaltChannel(lowest);
    ch = lowest;
  }
  // A channel keeps the volume its last sound was given, so it is put back to full.
  mix_->Mix_Volume(ch, MIX_MAX_VOLUME);
  if (mix_->Mix_PlayChannel(ch, c, loop ? -1 : 0) < 0) return h;
  if (paused_) mix_->Mix_Pause(ch);
  // The entry is not cleared when the sound ends, which is why the searches below also ask whether
  // the channel is playing.
  channels_[ch] = Channel{h, name, priority};
  return h;
}

void SdlAudio::stop(SoundHandle h) {
  if (!open_) return;
  // Zero marks that no music handle is current, so it must not match here.
  if (h == music_handle_ && h != 0) {
    mix_->Mix_HaltMusic();
    music_handle_ = 0;
    return;
  }
  for (int i = 0; i < kChannels; ++i)
    if (channels_[i].handle == h && mix_->Mix_Playing(i)) mix_->Mix_HaltChannel(i);
}

void SdlAudio::stop_sound(std::string_view name) {
  if (!open_) return;
  if (is_track(name)) {
    if (music_name_ == name) mix_->Mix_HaltMusic();
    return;
  }
  // Goes through all channels, as the same sound may be playing on several.
  for (int i = 0; i < kChannels; ++i)
    if (channels_[i].name == name && mix_->Mix_Playing(i)) mix_->Mix_HaltChannel(i);
}

void SdlAudio::stop_all() {
  if (!open_) return;
  mix_->Mix_HaltChannel(-1);
  mix_->Mix_HaltMusic();
}

bool SdlAudio::is_playing(std::string_view name) {
  if (!open_) return false;
  // The name outlasts the music, so the mixer has to confirm that something is playing.
  if (is_track(name)) return mix_->Mix_PlayingMusic() && music_name_ == name;
  for (int i = 0; i < kChannels; ++i)
    if (channels_[i].name == name && mix_->Mix_Playing(i)) return true;
  return false;
}

void SdlAudio::set_volume(SoundHandle h, double volume) {
  if (!open_) return;
  // The mixer takes whole steps up to 128: 0.5 becomes 64, and 1.7 is clamped to 128.
  const int v = static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME));
  if (h == music_handle_) {
    mix_->Mix_VolumeMusic(v);
    return;
  }
  for (int i = 0; i < kChannels; ++i)
    if (channels_[i].handle == h && mix_->Mix_Playing(i)) mix_->Mix_Volume(i, v);
}

}  // namespace eng

namespace eng {

void SdlAudio::set_paused(bool paused) {
  // Before open() the call changes nothing, not even paused_.
  if (!open_ || paused == paused_) return;
  paused_ = paused;
  if (paused) {
    // Channel -1 stands for all channels; the music stream is separate and needs its own call.
    mix_->Mix_Pause(-1);
    mix_->Mix_PauseMusic();
  } else {
    mix_->Mix_Resume(-1);
    mix_->Mix_ResumeMusic();
  }
}

}  // namespace eng
