// Start-up, the per-game reset and the music control.
#pragma once

#include "engine/core/world.h"

namespace tb {

// Runs once, from the first scene's start code: the shell's defaults, then
// the start-up steps the subsystems registered (Game::startup).
void Init_Game(eng::World& w);
// The globals of a game and of a life to their start values (their
// lifecycle in TB_GLOBALS); leaves the score, the lives, the balance and
// everything saved alone.
void GameReset(eng::World& w);
// Plays (play > 0) or stops (play == 0) the one music track; `musname` is
// the track number (3 the menu music, 4 to 8 the game tracks).
void MusicManager(eng::World& w, double musname, double loop, double play);

// Plays a sound effect while sound effects are switched on.
void PlaySfx(eng::World& w, const char* name, int priority = 5);
// The same, unless that sound is still sounding.
void PlaySfxOnce(eng::World& w, const char* name, int priority = 5);

// The coin balance of a new player: 1000, 5000 on Tizen.
double StartingBalance(int platform_kind);

// Display language from a device language code: "it" 1, "es" 2, else 0.
int LanguageFromCode(const std::string& code);

}  // namespace tb
