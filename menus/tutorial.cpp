/*
 * Lays the tutorial's pages side by side in one wide scene and turns them by moving the view.
 * g_TutoPage is the state they share: an arrow's press changes it, ShowTutoPage moves the view to
 * match, and the title and tips are drawn for that page. The item entries are placed once, by
 * SetupTutorial, and come into sight with the view. The wheel works by pressing the arrow that is
 * in view, so both ways of turning follow one path.
 */
#include "menus/tutorial.h"

#include <string>

#include "menus/page.h"
#include "menus/pages.h"
#include "shell/boot.h"
#include "shell/fade.h"
#include "shell/game.h"

namespace tb {
namespace {

// Font 0 in each of the three languages. Rows with their own array change single languages to font
// 2, as {0, 0, 2} does for Spanish only.
constexpr std::array<int, 3> k0{0, 0, 0};

// Each row gives the entity type, its icon, its page (0 good, 1 bad items), the captions and a
// font per language. The type is also the key by which TutoEntry finds its row, so it must be
// unique. Within a page the rows run from top to bottom.
constexpr TutoEntryDef kEntries[] = {
    {"TutoMBall", "spr_GI_MultiBall", 0, {"Multiball", "Multi Pallina", "Multi bola"}, k0},
    {"TutoSpeedRed", "spr_GI_SpeedReduce", 0,
     {"Reduce the Ball Speed", "Riduce velocità alla pallina", "Reduce la velocidad de la bola"}, k0},
    {"TutoCapture", "spr_GI_Capture", 0, {"Ball Captured", "Palla Catturata", "Bola Capturada"}, k0},
    {"TutoEnergy", "spr_GI_Energy", 0, {"Add Extra Life", "Vita Extra", "Agrega una Vida Extra"}, k0},
    {"TutoFire", "spr_GI_Fire", 0,
     {"Enable the Fire Cannons", "Abilita i Cannoni", "Habilita los Cañones de Fuego"}, k0},
    {"TutoHeavy", "spr_GI_Destroy", 0,
     {"Heavy Ball. Passes through the bricks", "Palla Pesante che attraversa i mattoni",
      "Bola Pesada. Pasa a través de los ladrillos"},
     {0, 0, 2}},
    {"TutoCoinsAttr", "spr_GI_CoinAttract", 0,
     {"Attract coins with magnetic power", "Attrae le monete con potere magnetico",
      "Monedas de Atracción con poder magnético"},
     {0, 0, 2}},
    {"TutoBarLong", "spr_GI_BarLong", 0,
     {"Enlarge the Bat Size", "Allarga la grandezza della barra", "Agranda el Tamaño del Bate"}, k0},
    {"TutoSafeBar", "spr_GI_Safe", 0,
     {"Create a safe area to avoid ball lost", "Crea una protezione per non perdere la pallina",
      "Crea un área segura para evitar la perdida de la pelota"},
     {0, 2, 2}},
    {"Tuto2X", "spr_GI_2X", 0,
     {"2X for all coins captured", "Raddoppia le monete che catturi",
      "2X para todas las monedas capturadas"},
     k0},
    {"TutoProtection", "spr_GI_Protection", 0,
     {"Protect your Hero from BAD Items", "Protegge il tuo eroe contro gli oggetti cattivi",
      "Protege a tu Héroe de objetos MALOS"},
     {0, 2, 0}},
    {"Tuto10", "spr_BI_Sub10", 1,
     {"-10 coins from the collected", "-10 monete collezionate", "-10 monedas de lo recolectado"}, k0},
    {"Tuto25", "spr_BI_Sub25", 1,
     {"-25 coins from the collected", "-25 monete collezionate", "-25 monedas de lo recolectado"}, k0},
    {"Tuto50", "spr_BI_Sub50", 1,
     {"-50 coins from the collected", "-50 monete collezionate", "-50 monedas de lo recolectado"}, k0},
    {"Tuto100", "spr_BI_Sub100", 1,
     {"-100 coins from the collected", "-100 monete collezionate", "-100 monedas de lo recolectado"},
     k0},
    {"TutoIncSpeed", "spr_BI_AddBallSpeed", 1,
     {"Increase the ball speed", "Incrementa la velocità della pallina",
      "Incrementa la velocidad de bola"},
     k0},
    {"TutoInvDir", "spr_BI_InvertDirection", 1,
     {"Invert your Bat direction", "Inverte la direzione di movimento",
      "Invierte la dirección del Bate"},
     k0},
    {"TutoReduceBatSpeed", "spr_BI_ReduceBarSpeed", 1,
     {"Reduce your Bat speed", "Riduce la tua velocità", "Reduce la velocidad del Bate"}, k0},
    {"TutoAddBricks", "spr_BI_AddBricks", 1,
     {"Add a line of Bricks", "Aggiunge una fila di mattoni", "Agrega una línea de Ladrillos"}, k0},
    {"TutoAddStrongBricks", "spr_BI_StrongBrick", 1,
     {"Add a line of Strong Bricks", "Aggiunge una fila di mattoni Forti",
      "Agrega una línea de Ladrillos Sólidos"},
     k0},
};
// Eleven good and nine bad items. The last ones stand at 180 + 10 * 66 = 840 and 180 + 8 * 74 =
// 772, above the arrows at 960; check that again when adding rows.
static_assert(std::size(kEntries) == 20);

// In this order: moving, launching, coins, good and bad items, slots in the
// shop, slots in the game, Facebook, auto-refill, upgrades.
constexpr Texts kTips[] = {
    {"Move your hero by touching the left or the right half of the lower part of the screen.",
     "Muovi il tuo eroe toccando la metà sinistra o destra della parte bassa dello schermo.",
     "Mueve a tu héroe tocando la mitad izquierda o derecha de la parte baja de la pantalla."},
    {"Touch the upper half of the screen to launch the ball.",
     "Tocca la metà alta dello schermo per lanciare la pallina.",
     "Toca la mitad superior de la pantalla para lanzar la bola."},
    {"Collect as many coins as you can: you spend them in the shop.",
     "Raccogli più monete che puoi: le spendi nel negozio.",
     "Recoge todas las monedas que puedas: las gastas en la tienda."},
    {"Collect the good items and avoid the red bad items.",
     "Raccogli gli oggetti buoni ed evita gli oggetti cattivi rossi.",
     "Recoge los objetos buenos y evita los objetos malos rojos."},
    {"In the shop, unlock at least one slot to use items during the game.",
     "Nel negozio sblocca almeno uno slot per usare gli oggetti durante il gioco.",
     "En la tienda, desbloquea al menos un slot para usar objetos durante el juego."},
    {"During the game, use the good items you selected from the slots at the top.",
     "Durante il gioco usa gli oggetti buoni che hai scelto dagli slot in alto.",
     "Durante el juego, usa los objetos buenos que elegiste desde los slots de arriba."},
    {"Log in with the Log-In button of the Extra menu to share your score on Facebook. At the "
     "end of each match a button to post it is shown.",
     "Accedi con il pulsante Log-In del menu Extra per condividere il tuo punteggio su Facebook.",
     "Inicia sesión con el botón Log-In del menú Extra para compartir tu puntuación en Facebook. "
     "Al final de cada partida se muestra un botón para publicarla."},
    {"You can switch the slots' auto refill off in the Options menu.",
     "Puoi disattivare la ricarica automatica degli slot nel menu Opzioni.",
     "Puedes desactivar la recarga automática de los slots en el menú Opciones."},
    {"An item's upgrade button increases its duration.",
     "Il pulsante di miglioramento di un oggetto ne aumenta la durata.",
     "El botón de mejora de un objeto aumenta su duración."},
};

constexpr Texts kGoodItems = {"Good Items", "Oggetti Buoni", "Objetos Buenos"};
constexpr Texts kBadItems = {"Bad Items", "Oggetti Cattivi", "Objetos Malos"};
constexpr Texts kTipsTitle = {"Tibbo Bonkle Tips", "Tibbo Bonkle Consigli",
                              "Consejos de Tibbo Bonkle"};

constexpr double kEntryX = 56;
constexpr double kFirstEntryY = 180;
// Indexed by an entry's page, as is the counter in SetupTutorial, so an entry can only have page 0
// or 1.
constexpr std::array<double, 2> kEntryStep{66, 74};  // good items, bad items
constexpr double kTipsY = 170;
constexpr double kTipsWrap = 760;
constexpr double kArrowY = 960;
// Like kEntryX, measured from the left edge of a page and not of the scene.
constexpr double kTutoBackX = 560;
constexpr double kTutoNextX = 688;

double page_left(double page) { return page * kTutoPageWidth; }

}  // namespace

std::span<const TutoEntryDef> TutoEntryTable() { return kEntries; }

// Puts the separator before each tip but the first, so the text neither starts nor ends with a
// blank line.
std::string TutoTipsText(double language) {
  std::string out;
  for (size_t i = 0; i < std::size(kTips); ++i) {
    if (i) out += "#\n";  // a line break, then a blank line
    out += InLanguage(kTips[i], language);
  }
  return out;
}

// The view does not follow g_TutoPage by itself, so call this after each change of the page.
void ShowTutoPage(eng::World& w) { w.view_x = page_left(G(w).g_TutoPage); }

// The page is a global and keeps its value between visits, so it is set back to 0 here, with the
// view, to start at the first page. The depth of 100 keeps the backdrop behind the entries.
void Tutorial::on_create(eng::World& w) {
  depth = 100;
  G(w).g_TutoPage = 0;
  ShowTutoPage(w);
}

// Presses the arrow instead of changing the page, so sound, feedback and highlight come along. The
// first page has no TutoBack and the last no TutoNext, so the wheel does nothing there in that
// direction.
void Tutorial::on_input(eng::World& w) {
  const double wheel = w.input().wheel();
  if (wheel == 0) return;
  // Towards the player turns forward, away turns back, as a page scrolls.
  const char* arrow = wheel < 0 ? "TutoNext" : "TutoBack";
  for (MenuFocusable* b : FocusablesInView(w)) {
    if (b->is(w.types().get(arrow))) {
      b->press(w);
      // The press has moved the view, so the list is out of date; leaving here also limits a frame
      // to one page, however far the wheel turned.
      return;
    }
  }
}

// Draws for the current page only, at that page's place in the scene. The tips page has a single
// title at 40; the item pages have the game's name there and their heading at 100.
void Tutorial::on_draw(eng::World& w, eng::Draw& d) {
  const Globals& g = G(w);
  const double page = g.g_TutoPage;
  const double mid = page_left(page) + kTutoPageWidth / 2;
  DrawDimmedTitleBackdrop(w, d, page_left(page));
  d.set_font(3);
  d.set_halign(eng::HAlign::Center);
  d.set_valign(eng::VAlign::Middle);
  if (page == 2) {
    DrawPageText(d, mid, 40, InLanguage(kTipsTitle, g.g_LanguageSelected));
  } else {
    DrawPageText(d, mid, 40, "Tibbo Bonkle");
    DrawPageText(d, mid, 100, InLanguage(page == 1 ? kBadItems : kGoodItems, g.g_LanguageSelected));
  }
  d.set_halign(eng::HAlign::Left);
  d.set_valign(eng::VAlign::Top);
}

void TutoTips::on_draw(eng::World& w, eng::Draw& d) {
  const Globals& g = G(w);
  // The tips belong to the third page. Being placed by the current page and not by the entity's x,
  // they would otherwise cover the item pages.
  if (g.g_TutoPage < 2) return;
  d.set_font(2);
  d.set_halign(eng::HAlign::Center);
  d.set_valign(eng::VAlign::Top);
  DrawPageText(d, page_left(g.g_TutoPage) + kTutoPageWidth / 2, y,
               TutoTipsText(g.g_LanguageSelected), 28, kTipsWrap);
  d.set_halign(eng::HAlign::Left);
}

// One class serves all the item types and finds its row by type name. `def` is used without a
// check, which holds because register_tutorial_types takes the type names from the same table.
void TutoEntry::on_create(eng::World& w) {
  for (const TutoEntryDef& e : kEntries)
    if (type_name() == e.type) def = &e;
  sprite = &w.sprite(def->icon);
  image_index = 0;
  image_speed = 0;
}

void TutoEntry::on_draw(eng::World& w, eng::Draw& d) {
  draw_self(d);
  const double lang = G(w).g_LanguageSelected;
  // LanguageIndex gives 0, 1 or 2 for whatever value the setting holds, so the font index stays
  // within the array.
  d.set_font(def->font[static_cast<size_t>(LanguageIndex(lang))]);
  d.set_halign(eng::HAlign::Left);
  d.set_valign(eng::VAlign::Middle);
  DrawPageText(d, x + sprite->width, y, InLanguage(def->caption, lang));
  d.set_valign(eng::VAlign::Top);
}

// Sets the 6 px range in which the arrow swings, starting from where it was placed: the back arrow
// to the left of it, the next arrow to the right.
void TutoArrow::on_create(eng::World& w) {
  sprite = &w.sprite("spr_" + type_name());
  image_speed = 0;
  depth = -10;
  if (is(w.types().get("TutoBack"))) lower = x - 6, upper = x;
  else lower = x, upper = x + 6;
  step = -1;
  timer[0] = 2;
}

// Moves the arrow 1 px each time timer 0 runs out and sets the timer again. The turn comes one
// step past the bound: a next arrow placed at 688 goes to 687, is then clamped to 688 and moves on
// to 689.
void TutoArrow::on_timer(eng::World& w, int i) {
  if (i == 0) {
    if (x < lower || x > upper) {
      step = -step;
      x = std::clamp(x, lower, upper);
    }
    x += step;
    timer[0] = 2;
  } else {
    // Only timer 0 belongs to the swing; the others must reach the base class, which would not get
    // them otherwise.
    MenuFocusable::on_timer(w, i);
  }
}

void TutoArrow::press(eng::World& w) {
  Globals& g = G(w);
  const bool back = is(w.types().get("TutoBack"));
  PlaySfx(w, back ? "snd_MenuBack" : "snd_MenuOk");
  // Kept so that a press of the back arrow on page 0, which changes nothing, leaves the highlight
  // where it is.
  const double before = g.g_TutoPage;
  if (!back) g.g_TutoPage += 1;
  else if (g.g_TutoPage > 0) g.g_TutoPage -= 1;
  ShowTutoPage(w);
  show_feedback({.scale = 0.85, .alpha = 0.5});
  // Turned with the keys, the highlight goes to the same arrow of the new
  // page, or to the other one where this page has none.
  if (lit && g.g_TutoPage != before) {
    lit = false;
    // Must come after ShowTutoPage, because the list depends on the view and has to hold the new
    // page's arrows.
    const auto in_view = FocusablesInView(w);
    MenuFocusable* next = nullptr;
    // An arrow of the same type replaces any other choice, and another arrow is taken only while
    // there is none. Going from page 1 to page 2 with the keys finds no TutoNext, so TutoBack is
    // lit.
    for (MenuFocusable* b : in_view)
      if (&b->type() == &type() || (!next && dynamic_cast<TutoArrow*>(b))) next = b;
    if (next) next->lit = true;
  }
}

void TutoArrow::on_draw(eng::World&, eng::Draw& d) {
  d.sprite(*sprite, 0, x, y, image_xscale, image_yscale, 0, eng::kWhite, image_alpha);
  draw_ring(d);
}

// Creates all pages at once, which is why each page gets arrows of its own: turning the page moves
// the view and not the buttons.
void SetupTutorial(eng::World& w) {
  w.resize(kTutoPageWidth * kTutoPages, w.height());
  w.create("Tutorial", 0, 0);
  w.create("TutoTips", 0, kTipsY);
  // Counts the entries placed so far on each of the two item pages.
  std::array<int, 2> placed{};
  for (const TutoEntryDef& e : kEntries) {
    const auto p = static_cast<size_t>(e.page);
    // The counter is raised after use, so the first entry of a page stands at 180, the fourth good
    // item at 180 + 3 * 66 = 378 and the second bad item at 180 + 74 = 254.
    w.create(e.type, page_left(e.page) + kEntryX, kFirstEntryY + kEntryStep[p] * placed[p]++);
  }
  // The next arrow has no bound of its own: it stands on pages 0 and 1 only.
  for (int page = 0; page < kTutoPages; ++page) {
    if (page > 0) w.create("TutoBack", page_left(page) + kTutoBackX, kArrowY);
    if (page < kTutoPages - 1) w.create("TutoNext", page_left(page) + kTutoNextX, kArrowY);
    AddBackArrow(w, page_left(page));
  }
  w.create("MenuKeys", 0, 0);
  OpenStaying(w);
}

void register_tutorial_types(eng::TypeRegistry& types) {
  types.add<Tutorial>("Tutorial");
  types.add<TutoTips>("TutoTips");
  // Takes the types from the table, so a new row is registered without a change here.
  for (const TutoEntryDef& e : kEntries) types.add<TutoEntry>(e.type);
  // Both arrows share a class and are told apart by type; MenuFocusable as parent must have been
  // registered before.
  types.add<TutoArrow>("TutoBack", "MenuFocusable");
  types.add<TutoArrow>("TutoNext", "MenuFocusable");
}

}  // namespace tb
