/*
 * Builds the main menu and runs its two special entities: the exit watcher and the sliding banner
 * for the other game. SetupMainMenu places the background, buttons and key handling; StartMainMenu
 * starts the music and adds the banner. Quitting takes two steps: a message box is opened, and a
 * later frame reads its answer from the shared result.
 */
#include "menus/main_menu.h"

#include "menus/button.h"
#include "menus/links.h"
#include "menus/message_box.h"
#include "menus/pages.h"
#include "shell/boot.h"
#include "shell/fade.h"
#include "shell/game.h"
#include "shell/platform.h"

namespace tb {
namespace {

struct Entry {
  const char* type;
  double y;
};
// Rows are 110 apart, and kQuitY continues the spacing at 820.
constexpr Entry kEntries[] = {{"MenuPlay", 270},      {"MenuOptions", 380}, {"HighScoreShow", 490},
                              {"Extra", 600},         {"KDX", 710}};
constexpr double kQuitY = 820;

}  // namespace

void ExitGame::on_create(eng::World& w) {
  visible = false;
  // Only an answer given in this scene counts: one left over from another
  // scene (a shop confirmation nobody took back) must not end the game.
  G(w).g_MessageBoxResult = 0;
}

void ExitGame::on_input(eng::World& w) {
  // Ignored during a fade, so no box opens over a scene that is being left.
  if (w.input().pressed(eng::Key::Back) && !SceneLeaving(w)) OpenMessageBox(w, 1);
}

void ExitGame::on_step(eng::World& w) {
  if (G(w).g_MessageBoxResult == 1) w.system().end_requested = true;
}

void ZorbelMenu::on_create(eng::World& world) {
  sprite = &world.sprite("spr_ZorbelMenu");
  image_index = 0;
  image_speed = 0.2;
  depth = -20;  // over the buttons: a press on it opens the link even there
  const eng::SpriteInfo& banner = world.sprite("spr_ZorbelMenuBanner");
  // w and h are the banner's own size here, which is why the world parameter has another name in
  // this class.
  w = sprite->width + banner.width;
  h = sprite->height + banner.height;
  x = world.width() + kEntryGap;
  y = kY;
  speed = 1;
  direction = 180;
}

bool ZorbelMenu::Inside(double px, double py) const {
  // The touch area starts 40 above y, about where the upper picture is drawn, and leaves out its
  // edges.
  return px > x && px < x + w && py > y - 40 && py < y - 40 + h;
}

const char* ZorbelMenu::StoreLink(eng::World& world) {
  return Rules(world).store_link;
}

void ZorbelMenu::on_input(eng::World& world) {
  const eng::Input& in = world.input();
  // The pointer is in view coordinates and the banner in world ones, so the view's position is
  // added.
  if (in.pointer_pressed() && Inside(in.x() + world.view_x, in.y() + world.view_y))
    OpenLink(world, StoreLink(world));
}

void ZorbelMenu::on_step(eng::World& world) {
  // The banner is wholly past the left edge: with w = 300 it stops at -301. The speed test keeps
  // the timer from being set again on each frame of the wait, which lasts 4 to 12 seconds.
  if (x <= -w - 1 && speed != 0) {
    speed = 0;
    timer[0] = static_cast<int>(seconds(world.random().irandom_range(4, 12)));
  }
}

void ZorbelMenu::on_timer(eng::World& world, int i) {
  if (i != 0) return;
  x = world.width() + kEntryGap;
  y = kY;
  speed = 1;
  direction = 180;
}

void ZorbelMenu::on_draw(eng::World& world, eng::Draw& d) {
  d.sprite(world.sprite("spr_ZorbelMenuUp"), 0, x, y - 39);
  d.sprite(world.sprite("spr_ZorbelMenuBanner"), 0, x + sprite->width / 2, y - 16);
  draw_self(d);
}

void SetupMainMenu(eng::World& w) {
  w.backdrops()[0].sprite = &w.sprite("bck_title_screen0");
  AddMenuTitle(w);
  const double mid = w.width() / 2;
  for (const Entry& e : kEntries) AddButton(w, e.type, mid, e.y);
  if (IsDesktopBuild(w)) AddButton(w, "MenuQuit", mid, kQuitY);
  w.create("ExitGame", 0, 0);
  w.create("MenuKeys", 0, 0);
}

void StartMainMenu(eng::World& w) {
  MusicManager(w, 3, 1, 1);
  G(w).g_ExitGame = 0;
  OpenStaying(w);
  w.create("ZorbelMenu", 0, 0);
}

}  // namespace tb
