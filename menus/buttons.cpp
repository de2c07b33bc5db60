// The table of the menus' buttons and what each one does.
#include "menus/button.h"
#include "menus/links.h"
#include "menus/message_box.h"
#include "save/save.h"
#include "shell/boot.h"
#include "shell/fade.h"
#include "shell/game.h"
#include "shell/scenes.h"

namespace tb {
namespace {

using eng::World;
using A = ButtonDef::Appear;

// One font number per language, picked by LanguageIndex. A row can also write its own: {0, 0, 2}
// changes the font for the third language alone.
constexpr std::array<int, 3> kFont0{0, 0, 0};
constexpr std::array<int, 3> kFont2{2, 2, 2};
constexpr Texts kNone{"", "", ""};
constexpr const char* kOk = "snd_MenuOk";
constexpr const char* kBack = "snd_MenuBack";

// A new game goes to the shop first. g_SelectedItem is written after GameReset, so the -1 stands
// whatever the reset does.
void play(World& w) {
  Globals& g = G(w);
  g.g_Score = 0;
  g.g_Lives = kStartLives;
  GameReset(w);
  g.g_SelectedItem = -1;
  FadeTo(w, room_Shop);
}

// The flag is cleared before the fade, so a value set earlier does not come along into the
// high-score scene by this route.
void high_scores(World& w) {
  G(w).g_HighScoreShowInsert = 0;
  FadeTo(w, room_HighScore);
}

// A row's action takes the world and nothing else, so the room is a template argument: each room
// gets a plain function of its own to point at.
template <Room R>
void fade(World& w) {
  FadeTo(w, R);
}

void music(World& w) {
  Globals& g = G(w);
  if (g.g_MusicOnOff != 0) {
    MusicManager(w, 0, 0, 0);  // while the option is still on, or it would do nothing
    g.g_MusicOnOff = 0;
  } else {
    // Set before the call for the reason given in the other branch: MusicManager does nothing
    // while the option is off.
    g.g_MusicOnOff = 1;
    MusicManager(w, 3, 1, 1);
  }
  SaveOptions(w);
}

// Any nonzero value becomes 0 and 0 becomes 1. The caption needs no call, as it is worked out from
// the option at each draw.
void flip(double& option) { option = option != 0 ? 0 : 1; }

void sfx(World& w) {
  flip(G(w).g_SFXOnOff);
  SaveOptions(w);
}

void autorefill(World& w) {
  flip(G(w).g_ItemsAutoReFill);
  SaveOptions(w);
}

void website(World& w) { OpenLink(w, "website"); }
void more_games(World& w) { OpenLink(w, "more_games"); }
// The game does not end here: on the main menu, ExitGame waits for the box's answer and ends it on
// a result of 1.
void quit(World& w) { OpenMessageBox(w, 1); }

// Type names must be unique, as the lookup stops at the first match. A new row is registered by
// itself, but a scene still has to place it with AddButton. Rows with a link put nullptr in the
// option's place first. They are Immediate because on_step sets their visibility from the link,
// which would cut a delay short.
constexpr ButtonDef kButtons[] = {
    {"MenuPlay", A::Delayed, "spr_ButtonMenu", 0, {"Play", "Gioca", "Jugar"}, kNone, kFont0, kOk,
     play},
    {"MenuOptions", A::Delayed, "spr_ButtonMenu", 2, {"Options", "Opzioni", "Opciones"}, kNone,
     kFont0, kOk, fade<room_Options>},
    {"HighScoreShow", A::Delayed, "spr_ButtonMenu", 2,
     {"High Score", "High Score", "Puntuación más Alta"}, kNone, {0, 0, 2}, kOk, high_scores},
    {"Extra", A::Delayed, "spr_ButtonMenu", 1, {"Extra", "Extra", "Extra"}, kNone, kFont0, kOk,
     fade<room_Extra>},
    {"KDX", A::Delayed, "spr_ButtonMenu", 3, kNone, kNone, kFont0, kOk, fade<room_Maker>},
    {"ShowTutorial", A::Immediate, "spr_ButtonEmpty", 0, {"Tutorial", "Insegnamenti", "Tutorial"},
     kNone, kFont0, kOk, fade<room_Tutorial>},
    {"Credits", A::Immediate, "spr_ButtonEmpty", 0, {"Credits", "Crediti", "Créditos"}, kNone,
     kFont0, kOk, fade<room_Credits>},
    {"Website", A::Immediate, "spr_ButtonEmpty", 0,
     {"Official Website", "Sito Web Ufficiale", "Sitio Web Oficial"}, kNone, kFont2, kOk, website,
     nullptr, "website"},
    {"MoreGames", A::Immediate, "spr_ButtonEmpty", 0, {"More Games", "Altri Giochi", "Más Juegos"},
     kNone, kFont0, kOk, more_games, nullptr, "more_games"},
    {"MusicOnOff", A::Immediate, "spr_ButtonEmpty", 0, {"Music On", "Musica Si", "Música Si"},
     {"Music Off", "Musica No", "Música No"}, kFont0, kOk, music, &Globals::g_MusicOnOff},
    {"SfxOnOff", A::Immediate, "spr_ButtonEmpty", 0, {"SFX On", "SFX Si", "SFX Activado"},
     {"SFX Off", "SFX No", "SFX Desactivado"}, kFont0, kOk, sfx, &Globals::g_SFXOnOff},
    {"ItemsAutorefill", A::Immediate, "spr_ButtonEmpty", 0,
     {"Auto Refill Slots ON", "Auto Riempi Slots SI", "Recargar Slots SI"},
     {"Auto Refill Slots Off", "Auto Riempi Slots NO", "Recargar Slots NO"}, kFont2, kOk,
     autorefill, &Globals::g_ItemsAutoReFill},
    // Ours: the way back from every menu scene, and the desktop's Quit.
    {"MenuBack", A::Immediate, "spr_ButtonBack", 0, kNone, kNone, kFont0, kBack,
     fade<room_MainMenu>},
    {"MenuQuit", A::Delayed, "spr_ButtonMenu", 1, {"Quit", "Esci", "Salir"}, kNone, kFont0, kOk,
     quit},
};

}  // namespace

// The array lives as long as the program, so buttons can keep plain pointers to their rows.
std::span<const ButtonDef> MenuButtonTable() { return kButtons; }

}  // namespace tb
