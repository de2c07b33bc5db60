// The SDL_mixer functions the audio uses, reached through one table. Where
// the mixer is a shared library (the Linux desktop) it is loaded when the
// audio device opens, once the first frame is shown: its decoders and
// synthesiser bring some thirty libraries that would otherwise all be
// mapped, relocated and searched by every symbol lookup before the window
// opens. Editions that link it statically fill the table at once.
#pragma once

#include <SDL_mixer.h>

#include <string>

namespace eng {

#define TB_MIXER_FUNCTIONS(X)                                                            \
  X(Mix_Init) X(Mix_Quit) X(Mix_OpenAudio) X(Mix_CloseAudio) X(Mix_AllocateChannels)    \
  X(Mix_LoadWAV) X(Mix_LoadMUS) X(Mix_FreeChunk) X(Mix_FreeMusic) X(Mix_PlayMusic)      \
  X(Mix_PauseMusic) X(Mix_ResumeMusic) X(Mix_HaltMusic) X(Mix_PlayingMusic)             \
  X(Mix_VolumeMusic) X(Mix_HaltChannel) X(Mix_Playing) X(Mix_Volume) X(Mix_PlayChannel) \
  X(Mix_Pause) X(Mix_Resume)

struct MixerApi {
// NOLINTNEXTLINE(bugprone-macro-parentheses): a function's name, not an expression
#define TB_MIXER_MEMBER(name) decltype(&::name) name = nullptr;
  TB_MIXER_FUNCTIONS(TB_MIXER_MEMBER)
#undef TB_MIXER_MEMBER
};

// The table, loading the library the first time; null, with the reason in
// `error`, where it cannot be loaded (the game then plays silently).
const MixerApi* mixer_api(std::string* error);

}  // namespace eng
