// The save file "TibboBonkleSave.ini": the options, the guarded values and
// the high-score table. A guarded value is kept twice, as its decimal text
// enciphered and as a plain number, so that a copy changed by hand without
// the other is found at start-up and reset. Each routine opens the file,
// does its work and closes it; only one has it open at a time.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/world.h"
#include "shell/globals.h"

namespace tb {

inline constexpr const char* kSaveName = "TibboBonkleSave.ini";

// Start-up, once: creates the file on the first run; on later runs loads
// it, resets each value that is damaged (with its numbered message), applies
// the fix-ups and reads the high-score table.
void SaveInit(eng::World& w);
// Every guarded value but the pending score.
void SaveGame(eng::World& w);
void SaveCoins(eng::World& w);
// The score, then the pending score.
void SaveScore(eng::World& w);
// "music", "sfx", "autorefill" and "ingametuto".
void SaveOptions(eng::World& w);
// The whole "hscore" section from g_HighScoreTable.
void SaveHighScore(eng::World& w);
// The plain copies of "hscore" into the high-score list, and the table
// copied back from the list so that it is always in the list's order.
void ReadHighScore(eng::World& w);

// Mode 1 enciphers, mode 0 deciphers: the byte at place p is shifted by the
// key's byte at place p (the key repeats), modulo 256. An empty key leaves
// the text as it is.
std::string EncDecVIGE(std::string_view text, std::string_view key, int mode);
// The decimal text of the game's numeric identifier.
std::string CipherKey(const eng::SystemInfo& sys);

// The decimal text of a whole number (a fraction is dropped), as the file
// and the table hold it.
std::string WholeText(double v);
// The whole number a text holds: 0 for an empty text, one that is not a
// number, not whole, or too large to be held exactly.
double TextToWhole(std::string_view text);

// Whole days from 30 December 1899 to the date.
double DayNumber(const eng::Date& d);

// The ten default rows: "KDX" with 100000 down to 10000.
void DefaultHighScoreTable(Globals& g);
// The table as the high-score list holds it: row r is rank r + 1.
void CopyTableFromList(eng::World& w);

// The score of the tenth and last row of the high-score table (0 if empty).
double TenthHighScore(const Globals& g);

}  // namespace tb
