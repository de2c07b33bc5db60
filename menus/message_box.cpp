/*
 * Runs the game's modal dialog, from its texts to its buttons and its answer. Creating a box first
 * freezes the scene and then builds the buttons, which so stay live, and the box hands keyboard
 * focus to those buttons alone. The content is looked up from g_MessageBoxTextIndex at each draw,
 * so the arrows turn a page just by changing that global. OK and Cancel store the answer in
 * g_MessageBoxResult and destroy the box, whose on_destroy wakes what it froze.
 */
#include "menus/message_box.h"

#include <algorithm>

#include "menus/page.h"
#include "shell/boot.h"
#include "shell/game.h"
#include "shell/scenes.h"

namespace tb {
namespace {

constexpr double kBoxDepth = -90000;  // above everything of the scene
constexpr double kPageWidth = 768;     // the tutorial's pages

// The confirmations, whole.
constexpr Texts kConfirmations[] = {
    {"TIBBO MESSAGE##Exit game, are you sure?",
     "TIBBO MESSAGGIO##Sei sicuro di voler uscire dal gioco?",
     "TIBBO MENSAJE##Salir del juego, ¿Estás seguro?"},
    {"TIBBO MESSAGE##Are you sure to buy this item?",
     "TIBBO MESSAGGIO##Sei sicuro di voler comprare questo oggetto?",
     "TIBBO MENSAJE##¿Estás seguro de querer comprar este objeto?"},
    {"TIBBO MESSAGE##Are you sure to upgrade this item?",
     "TIBBO MESSAGGIO##Sei sicuro di voler migliorare questo oggetto?",
     "TIBBO MENSAJE##¿Estás seguro de querer mejorar este objeto?"},
};

struct HelpPage {
  Texts sentence;
  const char* picture;  // hangs below the text from its top centre; null: none
  double scale;
  double gap;  // from the text to the picture
};

constexpr HelpPage kHelpPages[] = {
    {{"The coins shown here are the coins you have, ready to spend in the shop.",
      "Le monete mostrate qui sono quelle che hai, pronte da spendere nel negozio.",
      "Las monedas que ves aquí son las que tienes, listas para gastar en la tienda."},
     "spr_HelpCoins", 1.0, 32},
    {{"The slots carry the items you buy into the game.#Unlock at least one slot to use them.",
      "Gli slot portano in gioco gli oggetti che compri.#Sblocca almeno uno slot per usarli.",
      "Los slots llevan a la partida los objetos que compras.#Desbloquea al menos un slot para "
      "usarlos."},
     "spr_HelpSlots", 0.75, 32},
    {{"An item you carry into a game is used up only when you use it during the game.",
      "Un oggetto portato in partita si consuma solo quando lo usi durante il gioco.",
      "Un objeto llevado a la partida solo se gasta cuando lo usas durante el juego."},
     "spr_HelpUse", 0.75, 32},
    {{"Buy upgrades to make an item last longer in the game.",
      "Compra i miglioramenti per far durare di più un oggetto durante il gioco.",
      "Compra mejoras para que un objeto dure más durante el juego."},
     "spr_HelpUpgrade", 0.75, 48},
    {{"Select an item to see its properties, its cost and its duration in stars.",
      "Seleziona un oggetto per vederne le proprietà, il costo e la durata in stelle.",
      "Selecciona un objeto para ver sus propiedades, su coste y su duración en estrellas."},
     nullptr, 1.0, 0},
};
// The rows stand for the consecutive indices 4 to 8, so a new page needs both a row here and a
// larger kLastHelpPage; otherwise help_page would miss a row or read past the table.
static_assert(std::size(kHelpPages) == kLastHelpPage - kFirstHelpPage + 1);

// Counted as g_MessageBoxTextIndex counts, not as a row: index 6 is row 6 - 4 = 2, the page with
// spr_HelpUse.
constexpr int kAnimatedPage = 6;

// Null outside 4..8, which is how callers tell a help page from a confirmation or a bad index.
const HelpPage* help_page(int index) {
  if (index < kFirstHelpPage || index > kLastHelpPage) return nullptr;
  return &kHelpPages[index - kFirstHelpPage];
}

int box_index(eng::World& w) { return static_cast<int>(G(w).g_MessageBoxTextIndex); }

struct ButtonKind {
  const char* type;
  MessageBoxButton::Role role;
};
// Used twice: to register the types and, in the button's on_create, to find the role from the type
// name. A type without a row would keep the default role Ok.
constexpr ButtonKind kButtonKinds[] = {
    {"MessageBoxOk", MessageBoxButton::Role::Ok},
    {"MessageBoxCancel", MessageBoxButton::Role::Cancel},
    {"MessageBoxLT", MessageBoxButton::Role::Previous},
    {"MessageBoxRT", MessageBoxButton::Role::Next},
};

}  // namespace

// A confirmation carries its title in its own text, while a help page gets a numbered one here:
// index 6 in Italian starts with "TIBBO INSEGNAMENTO 3##". English and Spanish share the other
// title.
std::string MessageBoxText(int index, double language) {
  if (index >= 1 && index <= 3) return std::string(InLanguage(kConfirmations[index - 1], language));
  const HelpPage* page = help_page(index);
  if (!page) return {};
  const int n = index - kFirstHelpPage + 1;
  const char* title = LanguageIndex(language) == 1 ? "TIBBO INSEGNAMENTO " : "TIBBO TUTORIAL ";
  return title + std::to_string(n) + "##" + std::string(InLanguage(page->sentence, language));
}

bool MessageBoxOpen(eng::World& w) { return w.exists("MessageBox"); }

// The index is set before the box is created because on_create chooses the buttons by it. A
// refusal leaves the index alone, so the open box keeps its content.
bool OpenMessageBox(eng::World& w, int index) {
  if (MessageBoxOpen(w)) return false;
  G(w).g_MessageBoxTextIndex = index;
  w.create("MessageBox", 0, 0);
  return true;
}

// Leaves g_MessageBoxResult untouched, so the answer outlives the box until the opener polls it.
void MessageBoxDestroy(eng::World& w) {
  for (const char* type :
       {"MessageBox", "MessageBoxOk", "MessageBoxCancel", "MessageBoxLT", "MessageBoxRT"})
    w.destroy_all(type);
}

void MessageBox::on_create(eng::World& w) {
  Globals& g = G(w);
  // Freeze the scene; the shop's own entities stay live under the box.
  const bool shop = w.scene() == room_Shop;
  // Entities that are already inactive are passed over and not recorded, so closing the box does
  // not wake something that was asleep before it opened.
  for (const auto& p : w.entities()) {
    eng::Entity& e = *p;
    if (&e == this || !e.alive() || !e.active() || (shop && e.is(w.types().get("MenuShopParent")))) continue;
    w.set_active(e, false);
    // The serial is kept rather than a pointer, because a frozen entity may be gone by the time
    // the box closes.
    frozen_.push_back(e.serial());
  }

  sprite = &w.sprite("spr_MessageBox");
  image_speed = 0;
  depth = kBoxDepth;
  x = w.width() / 2;
  y = w.height() / 2;
  // The tutorial scene is several pages wide, so its middle is not the middle of the view. On page
  // 1 the box goes to 768 + 384 = 1152.
  if (w.scene() == room_Tutorial) x = g.g_TutoPage * kPageWidth + kPageWidth / 2;
  picture_frame = 0;
  delay = 0;

  const double W = sprite->width, H = sprite->height;
  const double ok_w = w.sprite("spr_MessageBoxOk").width;
  const double cancel_w = w.sprite("spr_MessageBoxCancel").width;
  auto edge = [&](const char* type, double bx) -> MessageBoxButton& {
    return w.create_as<MessageBoxButton>(type, bx, y + H / 2);
  };
  // Either layout lights exactly one button, which gives the keyboard a place to start: OK on a
  // confirmation, the close button on a help page.
  if (box_index(w) < kFirstHelpPage) {
    edge("MessageBoxOk", x - W / 2 + ok_w).lit = true;
    edge("MessageBoxCancel", x + W / 2 - cancel_w);
  } else {
    edge("MessageBoxCancel", x).lit = true;
    edge("MessageBoxLT", x - W / 2);
    edge("MessageBoxRT", x + W / 2);
    delay = kPictureDelay;
  }
  // Clears the answer of an earlier box, which the opener would otherwise poll as the answer to
  // this one.
  g.g_MessageBoxResult = 0;
  opened_at_ = w.frame();
}

// Narrows the focusable entities in view to the box's own buttons, so the arrow keys cannot reach
// a shop button that stays live underneath.
void MessageBox::on_input(eng::World& w) {
  std::vector<MenuFocusable*> mine;
  for (MenuFocusable* b : FocusablesInView(w))
    if (dynamic_cast<MessageBoxButton*>(b)) mine.push_back(b);
  StepKeyboardFocus(w, mine);
  // The back key is Cancel, or the close button of a help page; not the
  // press that opened the box.
  if (w.input().pressed(eng::Key::Back) && w.frame() != opened_at_) {
    for (MenuFocusable* b : mine)
      if (static_cast<MessageBoxButton*>(b)->role == MessageBoxButton::Role::Cancel) {
        // The press destroys the box and its buttons, so the method returns at once and does not
        // go on through the list.
        b->press(w);
        return;
      }
  }
}

// From 32 the delay takes 32 calls to reach 0 and the next call changes the picture, so a round of
// 11 pictures takes 363 calls. On other pages the count stands still and later goes on from there.
void MessageBox::on_draw_step(eng::World& w) {
  if (box_index(w) != kAnimatedPage) return;
  if (delay == 0) {
    picture_frame = (picture_frame + 1) % kPictureFrames;
    delay = kPictureDelay;
  } else {
    --delay;
  }
}

void MessageBox::on_draw(eng::World& w, eng::Draw& d) {
  d.rect(0, 0, w.width(), w.height(), eng::kBlack, 0.7);
  draw_self(d);
  const int index = box_index(w);
  const std::string text = MessageBoxText(index, G(w).g_LanguageSelected);
  // An index without content still shows the shaded scene and the empty box, with its buttons.
  if (text.empty()) return;
  const bool help = index >= kFirstHelpPage;
  const double top = y - sprite->height / 2 + 32;
  const double sep = help ? 28 : 36;
  constexpr double kWrap = 540;
  d.set_font(help ? 2 : 0);
  d.set_halign(eng::HAlign::Center);
  d.set_valign(eng::VAlign::Top);
  DrawOutlined(d, x, top, text, sep, kWrap);
  if (const HelpPage* page = help_page(index); page && page->picture) {
    // Measured with the same font, line distance and wrap width as the drawn text, so a longer
    // translation pushes the picture down instead of running into it.
    const double h = d.text_height(text, sep, kWrap);
    const double frame = index == kAnimatedPage ? picture_frame : 0;
    d.sprite(w.sprite(page->picture), frame, x, top + h + page->gap, page->scale, page->scale);
  }
  d.set_halign(eng::HAlign::Left);
}

// Waking hangs on the box's destruction and not on a button, so a call of MessageBoxDestroy from
// elsewhere frees the scene too.
void MessageBox::on_destroy(eng::World& w) { Wake(w); }

// Looks for the recorded serials among the entities that still live. The list is cleared at the
// end, so a second call does nothing.
void MessageBox::Wake(eng::World& w) {
  for (const auto& p : w.entities()) {
    eng::Entity& e = *p;
    if (e.alive() && std::find(frozen_.begin(), frozen_.end(), e.serial()) != frozen_.end())
      w.set_active(e, true);
  }
  frozen_.clear();
}

// The type name decides both role and picture: MessageBoxLT becomes Previous and shows
// spr_MessageBoxLT. The depth one below the box's puts the button in front of it.
void MessageBoxButton::on_create(eng::World& w) {
  for (const ButtonKind& k : kButtonKinds)
    if (type_name() == k.type) role = k.role;
  sprite = &w.sprite("spr_" + type_name());
  image_speed = 0;
  depth = kBoxDepth - 1;
}

void MessageBoxButton::press(eng::World& w) {
  Globals& g = G(w);
  switch (role) {
    case Role::Ok:
    case Role::Cancel:
      g.g_MessageBoxResult = role == Role::Ok ? 1 : 2;
      MessageBoxDestroy(w);  // the box wakes the scene as it goes
      PlaySfx(w, role == Role::Ok ? "snd_MenuOk" : "snd_MenuBack");
      return;
    case Role::Previous:
    // Paging wraps round: Next on 8 gives 9 and so 4, Previous on 4 gives 3 and so 8. The buttons
    // stay, as the help pages share one layout.
    case Role::Next: {
      double i = g.g_MessageBoxTextIndex + (role == Role::Next ? 1 : -1);
      if (i < kFirstHelpPage) i = kLastHelpPage;
      if (i > kLastHelpPage) i = kFirstHelpPage;
      g.g_MessageBoxTextIndex = i;
      show_feedback();
      PlaySfx(w, "snd_MenuOk");
      return;
    }
  }
}

void MessageBoxButton::on_draw(eng::World&, eng::Draw& d) {
  d.sprite(*sprite, 0, x, y, image_xscale, image_yscale, 0, eng::kWhite, image_alpha);
  draw_ring(d);
}

void MenuShopParent::on_pressed(eng::World& w) {
  if (!MessageBoxOpen(w)) on_shop_pressed(w);
}

void MenuShopParent::on_released(eng::World& w) {
  if (!MessageBoxOpen(w)) on_shop_released(w);
}

// The buttons name MenuFocusable as their parent type, so register_focus_types has to run before
// this.
void register_message_box_types(eng::TypeRegistry& types) {
  types.add<MessageBox>("MessageBox");
  for (const ButtonKind& k : kButtonKinds) types.add<MessageBoxButton>(k.type, "MenuFocusable");
  types.add_base("MenuShopParent");
}

}  // namespace tb
