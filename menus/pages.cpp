/*
 * Builds and draws the menus' plain pages. Each setup function creates the entities of its scene,
 * with the page's painter at a greater depth than the things in front of it, and texts are looked
 * up by the selected language at every draw. HighScoreLeave works differently: it draws nothing,
 * watches the input of the high-score page and presses the back arrow on the player's behalf.
 */
#include "menus/pages.h"

#include "menus/button.h"
#include "menus/page.h"
#include "menus/texts.h"
#include "shell/fade.h"
#include "shell/game.h"
#include "shell/platform.h"
#include "shell/scenes.h"

namespace tb {
namespace {

constexpr double kTitleY = 90;

struct SceneTitle {
  Room room;
  Texts title;
};
constexpr SceneTitle kTitles[] = {
    {room_MainMenu, {"Tibbo Bonkle", "Tibbo Bonkle", "Tibbo Bonkle"}},
    {room_Options, {"Options", "Opzioni", "Opciones"}},
    {room_Extra, {"Extra", "Extra", "Extra"}},
    {room_Maker, {"The Makers", "Chi Siamo", "Quiénes Somos"}},
};

constexpr GameCredits::Block kBlocks[] = {
    {"Tibbo Bonkle team#CEO#Tibbo Bonkle team", 282},
    {"Main Programmer#Tibbo Bonkle team", 474},
    {"Additional Programmer#Tibbo Bonkle team", 602},
    {"Main Artist#Tibbo Bonkle team", 730},
    {"Musics and SFX#Tibbo Bonkle team", 858},
};

constexpr Texts kAboutUs = {
    "Tibbo Bonkle is made by the Tibbo Bonkle team.##We make bright, friendly games that are "
    "quick to learn and hard to put down.##Thank you for playing!",
    "Tibbo Bonkle è fatto dal Tibbo Bonkle team.##Facciamo giochi allegri e simpatici, facili da "
    "imparare e difficili da lasciare.##Grazie per aver giocato!",
    "Tibbo Bonkle está hecho por el equipo de Tibbo Bonkle.##Hacemos juegos alegres y simpáticos, "
    "fáciles de aprender y difíciles de dejar.##¡Gracias por jugar!"};

constexpr Place kExtraPlaces[] = {
    // The menus' own.
    {"ShowTutorial", 384, 230},
    {"Credits", 384, 330},
    {"Website", 384, 430},
    {"MoreGames", 384, 530},
    // The online services': the log-in button, the two follow buttons side
    // by side, and the resend button between the two service icons.
    {"Facebook_LogIn", 384, 640},
    {"FollowFB", 196, 740},
    {"FollowTW", 572, 740},
    {"LeaderBoardService", 110, 850},
    {"PostOnline", 384, 850},
    {"Facebook_Interactive_Post", 658, 850},
};
// SetupExtra creates just the first four rows of kExtraPlaces, so the menus' own buttons must stay
// at the head of that table.
constexpr int kOwnExtraButtons = 4;

// A room without a row gives an empty text, so MenuTitle then shows its backdrop alone.
std::string_view title_of(eng::World& w) {
  for (const SceneTitle& t : kTitles)
    if (t.room == w.scene()) return InLanguage(t.title, G(w).g_LanguageSelected);
  return "";
}

void centred_page_text(eng::Draw& d, int font) {
  d.set_font(font);
  d.set_halign(eng::HAlign::Center);
  d.set_valign(eng::VAlign::Middle);
}

// The pages that draw centred text end with this, so their alignment does not carry over to
// whatever is drawn next.
void reset_alignment(eng::Draw& d) {
  d.set_halign(eng::HAlign::Left);
  d.set_valign(eng::VAlign::Top);
}

// The pages beside the main menu lie on the dimmed title picture.
void dimmed_page(eng::World& w) {
  AddMenuTitle(w);
  AddBackArrow(w);
  w.create("MenuKeys", 0, 0);
}

}  // namespace

void MenuTitle::on_draw(eng::World& w, eng::Draw& d) {
  if (w.scene() != room_MainMenu) DrawDimmedTitleBackdrop(w, d, 0);
  centred_page_text(d, 3);
  DrawPageText(d, w.width() / 2, kTitleY, title_of(w));
  reset_alignment(d);
}

// A greater depth lies further back: at 100 the title and its backdrop stay behind the maker's
// page at 50.
void AddMenuTitle(eng::World& w) { w.create("MenuTitle", 0, 0).depth = 100; }

// The tutorial passes the left edge of each of its pages, which lie side by side in one scene; the
// other pages use 0.
void AddBackArrow(eng::World& w, double left) {
  AddButton(w, "MenuBack", left + kBackArrowX, kBackArrowY);
}

// Paints no backdrop of its own: the MenuTitle that dimmed_page adds to the scene does that.
void MakerPage::on_draw(eng::World& w, eng::Draw& d) {
  const double mid = w.width() / 2;
  d.sprite(w.sprite("spr_ButtonMenu"), 3, mid, 260, 1.25, 1.25);
  d.set_font(2);
  d.set_halign(eng::HAlign::Center);
  d.set_valign(eng::VAlign::Top);
  DrawPageText(d, mid, 380, InLanguage(kAboutUs, G(w).g_LanguageSelected), 34, 600);
  reset_alignment(d);
}

std::span<const GameCredits::Block> GameCredits::Blocks() { return kBlocks; }

// Paints backdrop and title itself, which is why SetupCredits adds no MenuTitle and does without
// dimmed_page.
void GameCredits::on_draw(eng::World& w, eng::Draw& d) {
  const double mid = w.width() / 2;
  DrawDimmedTitleBackdrop(w, d, 0);
  centred_page_text(d, 3);
  DrawPageText(d, mid, kTitleY, "Tibbo Bonkle");
  d.set_font(0);
  for (const Block& b : kBlocks) DrawPageText(d, mid, b.y, b.lines);
  reset_alignment(d);
}

std::span<const Place> ExtraScenePlaces() { return kExtraPlaces; }

// Compares the names by content, so `type` must not be null. The result is null for a type that
// has no place in the scene.
const Place* ExtraScenePlace(const char* type) {
  for (const Place& p : kExtraPlaces)
    if (std::string_view(p.type) == type) return &p;
  return nullptr;
}

void HighScoreLeave::on_create(eng::World&) { visible = false; }

// While a name is awaited the arrow is hidden and no key counts. After that the back key works
// from the first frame, and other keys and clicks only once the settling time is over.
void HighScoreLeave::on_input(eng::World& w) {
  auto* arrow = w.first_as<MenuFocusable>("MenuBack");
  if (!arrow) return;
  if (G(w).g_HighScoreShowInsert != 0) {
    arrow->visible = false;
    return;
  }
  // Runs only on the first frame of the table, while the counter is still -1; the highlight
  // appears at once if the player is using the keys.
  if (shown_for_ < 0) {
    arrow->visible = true;
    arrow->lit = KeysInUse(w);
  }
  NoteKeysInUse(w);
  // The first frame takes the counter from -1 to 0, so it reaches 60 on the 61st, which is the
  // first to accept any key. There it stops.
  if (shown_for_ < kSettleFrames) ++shown_for_;
  // Once the scene is on its way out, a further key must not press the arrow again.
  if (SceneLeaving(w)) return;
  const eng::Input& in = w.input();
  bool leave = in.pressed(eng::Key::Back);
  if (shown_for_ >= kSettleFrames) {
    // Walks the whole key enumeration up to its end mark Count, so a key added before that mark is
    // covered too.
    for (int k = 0; k < static_cast<int>(eng::Key::Count); ++k)
      leave = leave || in.pressed(static_cast<eng::Key>(k));
    // A click on the arrow is the arrow's own.
    leave = leave || (in.pointer_pressed() &&
                      !w.at_point(in.x() + w.view_x, in.y() + w.view_y, "MenuBack"));
  }
  if (leave) arrow->press(w);
}

// Sets the arrow's visibility at creation, so it does not show for a moment while a name is
// awaited. Without the arrow HighScoreLeave would do nothing.
void SetupHighScoreLeave(eng::World& w) {
  if (!IsDesktopBuild(w)) return;
  AddButton(w, "MenuBack", kBackArrowX, kBackArrowY).visible = G(w).g_HighScoreShowInsert == 0;
  w.create("HighScoreLeave", 0, 0);
}

// Does not call OpenStaying as the other pages here do, because RegisterMenus hooks that to the
// start of this room.
void SetupOptions(eng::World& w) {
  dimmed_page(w);
  const double mid = w.width() / 2;
  AddButton(w, "MusicOnOff", mid, 330);
  AddButton(w, "SfxOnOff", mid, 450);
  AddButton(w, "ItemsAutorefill", mid, 570);
}

void SetupExtra(eng::World& w) {
  dimmed_page(w);
  for (int i = 0; i < kOwnExtraButtons; ++i) {
    const Place& p = kExtraPlaces[i];
    AddButton(w, p.type, p.x, p.y);
  }
  OpenStaying(w);
}

void SetupMaker(eng::World& w) {
  dimmed_page(w);
  w.create("MakerPage", 0, 0).depth = 50;
  OpenStaying(w);
}

void SetupCredits(eng::World& w) {
  w.create("GameCredits", 0, 0).depth = 100;
  AddBackArrow(w);
  w.create("MenuKeys", 0, 0);
  OpenStaying(w);
}

void register_page_types(eng::TypeRegistry& types) {
  types.add<MenuTitle>("MenuTitle");
  types.add<MakerPage>("MakerPage");
  types.add<GameCredits>("GameCredits");
  types.add<HighScoreLeave>("HighScoreLeave");
}

}  // namespace tb
