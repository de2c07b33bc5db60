#include "play/hud.h"

#include <string>
#include <string_view>

#include "engine/base/math.h"
#include "fx/effects.h"
#include "menus/focus.h"
#include "play/play.h"
#include "shell/game.h"
#include "shell/platform.h"
#include "shell/texts.h"

namespace tb {

namespace {

constexpr eng::Color kOutline{129, 66, 56};
constexpr double kOutlineWidth = 2;

constexpr int kHudFont = 0;
constexpr int kPauseButtonFont = 0;
constexpr Texts kResumeText{"RESUME", "RIPRENDI", "CONTINUAR"};
constexpr Texts kExitGameText{"EXIT GAME", "ESCI", "SALIR DEL JUEGO"};

constexpr int kNoticeFont = 0;
constexpr std::string_view kNoticeText = "Recovered Ball";
constexpr double kNoticeSep = 36;
constexpr double kNoticeWrap = 720;

// The score, lives and coins displays: their picture, where each stands, how
// far right its number may reach (the pill behind it on the HUD band, less
// its rounded end), and a number wider than a long game reaches (an
// eight-digit score, two-digit lives, six-digit coins, in the font's widest
// digit).
struct DisplayDef {
  const char* type;
  const char* sprite;  // null: the number alone
  double x, y;
  double text_right;
  const char* widest;
};
constexpr DisplayDef kDisplays[] = {
    {"ControlScore", nullptr, 64, 30, 248, "44444444"},
    {"ControlLives", "spr_HudLives", 330, 30, 428, "44"},
    {"ControlCoins", "spr_HudCoin", 480, 30, 636, "444444"},
};
constexpr double kPillHeight = 40;

const DisplayDef& display_def(std::string_view type) {
  for (const DisplayDef& d : kDisplays)
    if (type == d.type) return d;
  return kDisplays[0];
}

// The score stands at the display's own position, a count beside its picture.
double display_text_x(double x, const eng::SpriteInfo* s) {
  return s ? x + s->width / 2.0 + 2 : x;
}

void reset_text_state(eng::Draw& d) {
  d.set_halign(eng::HAlign::Left);
  d.set_valign(eng::VAlign::Top);
  d.set_alpha(1);
  d.set_colour(eng::kWhite);
}

// Score, lives and coins: the HUD group that stays awake during a pause.
class ControlDisplay : public eng::Entity {
 public:
  void on_create(eng::World& w) override {
    depth = -50;
    if (const char* s = display_def(type_name()).sprite) sprite = &w.sprite(s);
    image_speed = 0;
  }
  void on_draw(eng::World& w, eng::Draw& d) override {
    const Globals& g = G(w);
    d.set_font(kHudFont);
    d.set_colour(eng::kWhite);
    d.set_halign(eng::HAlign::Left);
    d.set_valign(eng::VAlign::Middle);
    if (sprite) draw_self(d);
    const double value = type_name() == "ControlScore"   ? g.g_Score
                         : type_name() == "ControlLives" ? g.g_Lives
                                                         : g.g_Coins;
    d.text(display_text_x(x, sprite), y, std::to_string(static_cast<long long>(value)));
    reset_text_state(d);
  }
};

class ButtonPause : public eng::Entity {
 public:
  void on_create(eng::World& w) override {
    sprite = &w.sprite("spr_ButtonPause");
    image_speed = 0;
    depth = -50;
  }
  void on_pressed(eng::World& w) override { PressPause(w); }
  // It stays awake through the pause, so it takes the pause's keys: P, and
  // on the desktop kinds the back key, pause and resume; the arrows, space
  // and Enter work the pause screen's buttons as in the menus.
  void on_input(eng::World& w) override {
    eng::Input& in = w.input();
    const bool desktop = IsDesktopBuild(w);
    if (desktop) NoteKeysInUse(w);
    const bool was_paused = G(w).g_PauseGame != 0;
    if (in.pressed(eng::Key::P) || (desktop && in.pressed(eng::Key::Back))) {
      PressPause(w);
      if (!was_paused && G(w).g_PauseGame != 0 && KeysInUse(w)) LightFirst(w, pause_buttons(w));
    } else if (desktop && was_paused) {
      StepKeyboardFocus(w, pause_buttons(w));
    }
    // The key that paused or resumed is spent: the space that pressed
    // Resume does not also launch the ball.
    if ((G(w).g_PauseGame != 0) != was_paused) in.withhold_frame();
  }
  static std::vector<MenuFocusable*> pause_buttons(eng::World& w) {
    std::vector<MenuFocusable*> out;
    for (const char* type : {"ButtonPauseResume", "ButtonExitGame"})
      if (auto* b = w.first_as<MenuFocusable>(type)) out.push_back(b);
    return out;
  }
};

// RESUME and EXIT GAME share their look; they differ in their label and act.
class PauseMenuButton : public MenuFocusable {
 public:
  void on_create(eng::World& w) override {
    sprite = &w.sprite("spr_EmptyButton");
    image_speed = 0;
    image_index = 0;
    depth = -60;
  }
  bool resume() const { return type_name() == "ButtonPauseResume"; }
  void on_draw(eng::World& w, eng::Draw& d) override {
    const Globals& g = G(w);
    draw_self(d);
    d.set_font(kPauseButtonFont);
    d.set_colour(eng::kWhite);
    d.set_halign(eng::HAlign::Center);
    d.set_valign(eng::VAlign::Middle);
    d.text(x, y, InLanguage(resume() ? kResumeText : kExitGameText, g.g_LanguageSelected));
    reset_text_state(d);
    draw_ring(d);
  }
  void press(eng::World& w) override {
    if (!resume()) G(w).g_ExitGame = 1;
    w.destroy_all("ButtonExitGame");
    w.destroy_all("ButtonPauseResume");
  }
  void on_destroy(eng::World& w) override {
    if (!resume()) return;
    // However the resume button goes, the game runs again.
    w.activate_all();
    G(w).g_PauseGame = 0;
    FreezeRedStream(w, false);
  }
};

class ButtonLeft : public eng::Entity {
 public:
  void on_create(eng::World& w) override {
    sprite = &w.sprite("spr_ButtonLeft");
    image_speed = 0;
    image_alpha = 0.3;
    depth = -40;
  }
  void on_pressed(eng::World&) override { image_index = 1; }
  void on_released(eng::World&) override { image_index = 0; }
  void on_input(eng::World& w) override {
    if (!w.input().pointer_held() && !w.input().pointer_pressed()) image_index = 0;
  }
};

// The three touch hints over the touch zones: one behaviour, a table of
// zones, colours, fonts and texts. The hints have no Spanish text: Spanish
// shows the English one.
struct HintDef {
  const char* type;
  eng::Color colour;
  int font;
  Texts text;
};
constexpr HintDef kHints[] = {
    {"ShowBallArea", {255, 0, 0}, 0, {"Touch here#to launch the ball.", "Tocca qui per#lanciare la pallina."}},
    {"ShowLeftArea", {0, 128, 0}, 2, {"Touch here#to move to left.", "Tocca qui per#muoverti a sinistra"}},
    {"ShowRightArea", {0, 255, 255}, 2, {"Touch here#to move to right.", "Tocca qui per#muoverti a destra"}},
};

struct HintPlace {
  double x1, y1, x2, y2;  // the zone's rectangle
  double tx, ty;          // the text's centre
};

// Where a hint stands on a W x H overlay, over its touch zone.
HintPlace hint_place(std::string_view type, double W, double H) {
  if (type == "ShowLeftArea") return {0, H / 2, W / 2, H, W / 4, H / 2 + H / 4};
  if (type == "ShowRightArea") return {W / 2, H / 2, W, H, W / 2 + W / 4, H / 2 + H / 4};
  return {0, 0, W, H - H / 2 - 4, W / 2, H / 4};
}

class TouchHint : public eng::Entity {
 public:
  double alpha = 0.8;
  double step = -0.01;
  double shown_alpha = 0.8;  // the opacity this frame's picture uses

  const HintDef& def() const {
    for (const HintDef& d : kHints)
      if (type_name() == d.type) return d;
    return kHints[0];
  }
  void on_create(eng::World&) override {
    alpha = 0.8;
    step = -0.01;
    depth = -70;
  }
  void on_draw(eng::World&, eng::Draw&) override {}
  void on_draw_overlay(eng::World& w, eng::Draw& d) override {
    const HintDef& h = def();
    const HintPlace p = hint_place(type_name(), w.overlay_width(), w.overlay_height());
    d.rect(p.x1, p.y1, p.x2, p.y2, h.colour, shown_alpha);
    d.set_font(h.font);
    d.set_halign(eng::HAlign::Center);
    d.set_valign(eng::VAlign::Middle);
    d.set_alpha(1);
    d.text_outlined(p.tx, p.ty, InLanguage(h.text, G(w).g_LanguageSelected), kOutlineWidth,
                    kOutline);
    reset_text_state(d);
  }
  void on_draw_step(eng::World&) override {
    shown_alpha = alpha;
    Pulse();
  }
  // The opacity's pulse between 0 and 0.8, advanced once a frame.
  void Pulse() {
    alpha += step;
    if (eng::at_most(alpha, 0)) alpha = 0, step = 0.01;
    else if (eng::at_least(alpha, 0.8)) alpha = 0.8, step = -0.01;
  }
};

}  // namespace

void RecoverBallText::on_create(eng::World&) {
  alpha = 1;
  timeout = seconds(3);
  depth = -20;
}

void RecoverBallText::on_draw(eng::World& w, eng::Draw& d) {
  d.set_font(kNoticeFont);
  d.set_halign(eng::HAlign::Center);
  d.set_valign(eng::VAlign::Middle);
  d.set_alpha(alpha);
  d.text_outlined(x, y, kNoticeText, kOutlineWidth, kOutline, kNoticeSep, kNoticeWrap);
  reset_text_state(d);
  AdvanceFade(w);
}

void RecoverBallText::AdvanceFade(eng::World& w) {
  if (timeout > 0) timeout -= 1;
  if (timeout <= 0 && alpha > eng::kStepTolerance) alpha -= 0.05;
  if (eng::at_most(alpha, 0)) w.destroy(*this);
}

void PressPause(eng::World& w) {
  Globals& g = G(w);
  if (w.exists("MessageBox")) return;
  // Once the scene is closing (the game ended or is being left), a pause
  // would freeze the fade-out halfway: the press is ignored.
  if (g.g_PauseGame == 0 && w.exists("fadeOutBlack")) return;
  if (g.g_PauseGame != 0) {
    if (auto* resume = w.first_as<MenuFocusable>("ButtonPauseResume")) resume->press(w);
    return;
  }
  eng::Entity* button = w.first("ButtonPause");
  if (!button) return;
  PauseGame(w, *button, 96);
  w.activate("Control");
}

void PauseGame(eng::World& w, const eng::Entity& keep, double exit_below) {
  FreezeRedStream(w, true);
  w.deactivate_all_except(keep);
  w.activate("ControlHud");
  w.backdrops()[1].hspeed = 0;
  w.backdrops()[2].hspeed = 0;
  w.create("ButtonPauseResume", w.width() / 2, w.height() / 2);
  w.create("ButtonExitGame", w.width() / 2, w.height() / 2 + exit_below);
  G(w).g_PauseGame = 1;
}

bool PressOnHudButtons(eng::World& w) {
  const eng::Input& in = w.input();
  if (!in.pointer_pressed()) return false;
  const double px = in.x() + w.view_x, py = in.y() + w.view_y;
  for (const char* type : {"ButtonPause", "ButtonPauseResume", "ButtonExitGame", "GameSlot0",
                           "GameSlot1", "GameSlot2"})
    if (w.at_point(px, py, type)) return true;
  return false;
}

void PlaceHud(eng::World& w) {
  for (const DisplayDef& def : kDisplays) w.create(def.type, def.x, def.y);
  w.create("ButtonPause", 730, 30);
  w.create("ButtonLeft", 70, 950);
}

std::vector<eng::TextBox> HudTextBoxes(eng::World& w) {
  const double language = G(w).g_LanguageSelected;
  std::vector<eng::TextBox> boxes;
  for (const DisplayDef& def : kDisplays) {
    eng::TextBox b;
    b.where = def.type;
    b.text = def.widest;
    b.font = kHudFont;
    b.width = def.text_right - display_text_x(def.x, def.sprite ? &w.sprite(def.sprite) : nullptr);
    b.height = kPillHeight;
    boxes.push_back(b);
  }
  const eng::SpriteInfo& button = w.sprite("spr_EmptyButton");
  for (const Texts* t : {&kResumeText, &kExitGameText})
    boxes.push_back(eng::CaptionBox("pause button", std::string(InLanguage(*t, language)),
                                    kPauseButtonFont, button, 0));
  for (const HintDef& h : kHints) {
    const HintPlace p = hint_place(h.type, w.overlay_width(), w.overlay_height());
    eng::TextBox b;
    b.where = h.type;
    b.text = std::string(InLanguage(h.text, language));
    b.font = h.font;
    b.width = p.x2 - p.x1;
    b.height = p.y2 - p.y1;
    b.border = kOutlineWidth;
    boxes.push_back(b);
  }
  eng::TextBox notice;
  notice.where = "RecoverBallText";
  notice.text = std::string(kNoticeText);
  notice.font = kNoticeFont;
  notice.width = w.width();
  notice.wrap = kNoticeWrap;
  notice.sep = kNoticeSep;
  notice.border = kOutlineWidth;
  boxes.push_back(notice);
  return boxes;
}

void register_hud_types(eng::TypeRegistry& types) {
  types.add<RecoverBallText>("RecoverBallText");
  types.add_base("ControlHud");
  for (const char* t : {"ControlScore", "ControlLives", "ControlCoins"})
    types.add<ControlDisplay>(t, "ControlHud");
  types.add<ButtonPause>("ButtonPause");
  types.add<PauseMenuButton>("ButtonPauseResume", "MenuFocusable");
  types.add<PauseMenuButton>("ButtonExitGame", "MenuFocusable");
  types.add<ButtonLeft>("ButtonLeft");
  for (const HintDef& h : kHints) types.add<TouchHint>(h.type);
}

}  // namespace tb
