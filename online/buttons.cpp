/*
 * Runs the buttons that reach the leaderboards, Facebook and the follow pages. The kButtons table
 * holds each one's picture, captions, fonts, icon and alignment; a button finds its row by type
 * name at creation and draws from it, while subclasses add the tests for staying and the work of a
 * press. Log-in state travels through Globals::Auth: a log-in press creates a Facebook_Init
 * entity, which sets Auth some frames later, and the captions, the hand-over timer and the post
 * buttons read it. A button that fails its creation test returns before the shared set-up, so
 * online stays null.
 */
#include "online/buttons.h"

#include <algorithm>

#include "menus/links.h"
#include "menus/page.h"
#include "online/online.h"
#include "save/save.h"
#include "shell/boot.h"
#include "shell/game.h"
#include "shell/platform.h"

namespace tb {
namespace {

using A = ButtonDef::Appear;

constexpr std::array<int, 3> kFont0{0, 0, 0};
constexpr std::array<int, 3> kFont2{2, 2, 2};
constexpr Texts kNone{"", "", ""};
constexpr const char* kOk = "snd_MenuOk";
constexpr std::array<bool, 3> kCentred{false, false, false};
constexpr std::array<bool, 3> kRight{true, true, true};
constexpr int kFacebookIcon = 4;
constexpr int kTwitterIcon = 5;
constexpr int kGooglePlayFrame = 0;
constexpr int kGameCenterFrame = 2;

void follow_facebook(eng::World& w) { OpenLink(w, kFacebookPageSetting); }
// Without a user id in the settings TwitterFollowUrl gives an empty text, so no address with a
// missing id is handed to OpenLink.
void follow_twitter(eng::World& w) {
  OpenLink(w, kTwitterUserSetting, TwitterFollowUrl(Setting(w, kTwitterUserSetting)));
}

// The log-in buttons' caption follows Auth: "Logged" once signed in.
constexpr Texts kLogged{"Logged", "Entrato", "Conectado"};
constexpr Texts kLogIn{"Log-In", "Entra", "Iniciar Sesión"};

// Each type name registered below needs a row here with exactly the same text: on_create uses the
// row FindOnlineButton returns without a null test.
constexpr OnlineButtonDef kButtons[] = {
    {{"LeaderBoardService", A::Delayed, "spr_SocialService", kGooglePlayFrame, kNone, kNone,
      kFont0, kOk, nullptr},
     -1, kCentred},
    {{"PostOnline", A::Immediate, "spr_ButtonEmpty", 0,
      {"Resend Score", "Reinvia Punteggio", "Resend Score"}, kNone, kFont2, kOk, nullptr},
     -1, kCentred},
    {{"Facebook_LogIn", A::Immediate, "spr_ButtonEmpty", 0, kLogged, kLogIn, kFont0, kOk, nullptr,
      &Globals::Auth},
     kFacebookIcon, kCentred},
    {{"Facebook_LogIn2", A::Immediate, "spr_ButtonEmpty", 0, kLogged, kLogIn, kFont0, kOk,
      nullptr, &Globals::Auth},
     kFacebookIcon, kCentred},
    {{"Facebook_Wall_Post", A::Immediate, "spr_ButtonEmpty", 0,
      {"Post Score", "Invia Punteggio", "Publicar Puntaje"}, kNone, kFont0, kOk, nullptr},
     kFacebookIcon, kRight},
    {{"Facebook_Interactive_Post", A::Immediate, "spr_SocialService", kFacebookIcon, kNone, kNone,
      kFont0, kOk, nullptr},
     -1, kCentred},
    {{"FollowFB", A::Immediate, "spr_ButtonEmpty", 0, {"I Like!", "Mi Piace!", "¡Me gusta!"},
      kNone, kFont0, kOk, follow_facebook, nullptr, kFacebookPageSetting},
     kFacebookIcon, {false, false, true}},
    {{"FollowTW", A::Immediate, "spr_ButtonEmpty", 0, {"Follow US!", "Seguici", "¡Síguenos!"},
      kNone, kFont0, kOk, follow_twitter, nullptr, kTwitterUserSetting},
     kTwitterIcon, kRight},
};

bool no_facebook(eng::World& w) { return !Rules(w).facebook; }

// The shared press feedback and sound without an action after it.
void feedback(MenuButton& b, eng::World& w) { b.MenuButton::press(w); }

}  // namespace

const OnlineButtonDef* FindOnlineButton(std::string_view type) {
  for (const OnlineButtonDef& d : kButtons)
    if (d.button.type == type) return &d;
  return nullptr;
}

// Both pointers lead into the constant table, which outlives every button, and def is in place
// before the shared set-up runs.
void OnlineButton::on_create(eng::World& w) {
  online = FindOnlineButton(type_name());
  def = &online->button;
  MenuButton::on_create(w);
}

void OnlineButton::on_draw(eng::World& w, eng::Draw& d) {
  const double scale = image_xscale;
  d.sprite(*sprite, image_index, x, y, scale, image_yscale, 0, eng::kWhite, image_alpha);
  if (online->icon >= 0) {
    // The 43 pixels from the left edge do not scale: a 300 px wide picture puts the mark at x -
    // 107 at scale 1 and at x - 32 at scale 0.5.
    const double width = sprite->width * scale;
    d.sprite(w.sprite("spr_SocialService"), online->icon, x - width / 2 + 43, y + 2, scale / 2,
             scale / 2, 0, eng::kWhite, image_alpha);
  }
  const Globals& g = G(w);
  const std::string caption = ButtonCaption(*def, g);
  const int font = ButtonFont(*def, g.g_LanguageSelected);
  double centre = x;
  if (online->right[static_cast<size_t>(LanguageIndex(g.g_LanguageSelected))]) {
    // Its right end 16 pixels inside the caption button's right edge.
    d.set_font(font);
    // The width is measured in the font just set, then halved to turn a right end into a centre:
    // with a 300 px picture at scale 1 and a 100 px caption, right is x + 134 and the centre x +
    // 84.
    const double right = x + w.sprite("spr_ButtonEmpty").width / 2.0 * scale - 16;
    centre = right - d.text_width(caption) * scale / 2;
  }
  DrawCaption(d, centre, y, caption, font, scale, image_alpha);
  draw_ring(d);
}

// ---- Leaderboards ----------------------------------------------------------

void LeaderBoardService::on_create(eng::World& w) {
  if (!Rules(w).leaderboard_button) {
    w.destroy(*this);
    return;
  }
  OnlineButton::on_create(w);
  image_index = Rules(w).game_center_picture ? kGameCenterFrame : kGooglePlayFrame;
}

void LeaderBoardService::on_step(eng::World&) {
  // From its creation, hidden or not: fully opaque by the time it shows.
  if (image_alpha < 1) image_alpha = std::min(1.0, image_alpha + kFadeStep);
}

// Replaces the shared press instead of calling it, so the sound and act_after_feedback are done
// here. On Google Play a signed-out player is asked to sign in, and show follows at once without a
// look at the outcome.
void LeaderBoardService::press(eng::World& w) {
  if (!visible) return;
  PlaySfx(w, kOk);
  if (eng::Leaderboard* board = w.leaderboard()) {
    if (IsGooglePlayBuild(w) && !board->signed_in()) board->sign_in();
    board->show();
  }
  act_after_feedback();
}

void PostOnline::on_create(eng::World& w) {
  if (!Rules(w).post_button || G(w).g_BestScoreSubmitted != 0) {
    w.destroy(*this);
    return;
  }
  OnlineButton::on_create(w);
}

void PostOnline::press(eng::World& w) {
  Globals& g = G(w);
  if (g.g_BestScoreSubmitted != 0) return;
  const double best = TextToWhole(g.g_HighScoreTable[0][1]);
  // Raised before the post and taken back only when Google Play has no signed-in player, so later
  // presses in the same run send nothing. A hidden button still posts; only the feedback needs it
  // visible.
  g.g_BestScoreSubmitted = 1;
  eng::Leaderboard* board = w.leaderboard();
  if (IsGooglePlayBuild(w)) {
    // Signed out: nothing is sent, and the button stays armed.
    if (board && board->signed_in()) PostToLeaderboard(w, best);
    else g.g_BestScoreSubmitted = 0;
  } else if (IsGameCenterBuild(w)) {
    PostToLeaderboard(w, best);
  }
  if (visible) feedback(*this, w);
}

// ---- Facebook ----------------------------------------------------------------

void Facebook_LogIn::on_create(eng::World& w) {
  if (no_facebook(w)) {
    w.destroy(*this);
    return;
  }
  OnlineButton::on_create(w);
}

void Facebook_LogIn::press(eng::World& w) {
  if (!visible) return;
  feedback(*this, w);
  // Every press while signed out starts one: two quick presses, two watchers.
  if (G(w).Auth == 0) w.create("Facebook_Init", 0, 0);
}

void Facebook_LogIn2::on_create(eng::World& w) {
  // The opposite of Facebook_Wall_Post's test: where Facebook exists, Auth 1 removes this button
  // and Auth 0 removes that one, so one of the two stays.
  if (no_facebook(w) || G(w).Auth == 1) {
    w.destroy(*this);
    return;
  }
  // Its own test above replaces Facebook_LogIn's, which is skipped on purpose.
  OnlineButton::on_create(w);  // NOLINT(bugprone-parent-virtual-call)
}

void Facebook_LogIn2::press(eng::World& w) {
  if (!visible) return;
  feedback(*this, w);
  if (G(w).Auth == 0) {
    w.create("Facebook_Init", 0, 0);
    timer[kHandOverTimer] = static_cast<int>(seconds(1));
  }
}

void Facebook_LogIn2::on_timer(eng::World& w, int i) {
  if (i != kHandOverTimer) {
    Facebook_LogIn::on_timer(w, i);
    return;
  }
  // The timer looks at Auth alone and is armed again while it is 0, also after a refused log-in.
  // If Auth turns 1 about 2.4 seconds after the press, the swap happens at the third look.
  if (G(w).Auth == 0) {
    timer[kHandOverTimer] = static_cast<int>(seconds(1));
    return;
  }
  // Auth is set by now, so the new button passes its own creation test; it takes over this one's
  // position.
  w.create("Facebook_Wall_Post", x, y).visible = true;
  w.destroy(*this);
}

void Facebook_Wall_Post::on_create(eng::World& w) {
  if (no_facebook(w) || G(w).Auth == 0) {
    w.destroy(*this);
    return;
  }
  OnlineButton::on_create(w);
}

void Facebook_Wall_Post::press(eng::World& w) {
  if (!visible || G(w).Auth == 0) return;
  feedback(*this, w);
  if (eng::Facebook* fb = w.facebook()) fb->graph_request("me/feed", "POST", WallPostFields(w));
}

void Facebook_Interactive_Post::on_create(eng::World& w) {
  // The desktop kinds have no Facebook to sign in to: the mark would do nothing.
  if (IsDesktopBuild(w)) {
    w.destroy(*this);
    return;
  }
  OnlineButton::on_create(w);
  // Stops the animation: the other frames of this sprite belong to other services.
  image_speed = 0;
  image_xscale = image_yscale = 0.5;
}

void Facebook_Interactive_Post::press(eng::World& w) {
  if (G(w).Auth != 1) return;
  if (eng::Facebook* fb = w.facebook()) fb->dialog("feed", FeedDialogFields(w));
}

void register_online_buttons(eng::TypeRegistry& types) {
  types.add<LeaderBoardService>("LeaderBoardService", "MenuFocusable");
  types.add<PostOnline>("PostOnline", "MenuFocusable");
  types.add<Facebook_LogIn>("Facebook_LogIn", "MenuFocusable");
  types.add<Facebook_LogIn2>("Facebook_LogIn2", "MenuFocusable");
  types.add<Facebook_Wall_Post>("Facebook_Wall_Post", "MenuFocusable");
  types.add<Facebook_Interactive_Post>("Facebook_Interactive_Post", "MenuFocusable");
  // Both names share one class; type_name picks the row, and the row's action opens the right
  // page.
  types.add<FollowButton>("FollowFB", "MenuFocusable");
  types.add<FollowButton>("FollowTW", "MenuFocusable");
}

}  // namespace tb
