/*
 * Builds a game room and starts play in it. Setup chooses the backdrops and creates the frame
 * zones, the icons, the slots, the bat and the ball; the start code then sets the lives, adds the
 * touch zones and opens the fade.
 */
#include "play/hud.h"
#include "play/play.h"
#include "play/powerups.h"
#include "play/slots.h"
#include "shell/fade.h"
#include "shell/game.h"
#include "shell/scenes.h"
#include "shop/items.h"

namespace tb {

namespace {

// An invisible zone of the field's frame, sized by scaling a 32 x 32 box.
void zone(eng::World& w, const char* type, double l, double t, double r, double b) {
  eng::Entity& e = w.create(type, l, t);
  e.mask = &w.sprite("spr_Zone");
  // The left wall runs from -64 to 48, so its scale is 112 / 32 = 3.5.
  e.image_xscale = (r - l) / 32;
  e.image_yscale = (b - t) / 32;
  e.visible = false;
}

}  // namespace

void SetupGameScene(eng::World& w, int room) {
  using namespace field;
  const char* prefix = room == room_Game1 ? "bg_game1" : "bg_game2";
  auto& layers = w.backdrops();
  layers[0].sprite = &w.sprite(std::string(prefix) + "_back");
  layers[1].sprite = &w.sprite(std::string(prefix) + "_far");
  layers[1].tile_x = true;
  layers[2].sprite = &w.sprite(std::string(prefix) + "_near");
  layers[2].tile_x = true;

  zone(w, "Wall", -64, -64, kWallLeft, kHeight + 200);
  zone(w, "Wall", kWallRight, -64, kWidth + 64, kHeight + 200);
  zone(w, "Wall", -64, -64, kWidth + 64, kWallTop);
  zone(w, "Bottom", -64, kBottomY, kWidth + 64, kHeight + 200);
  w.create("BrickLimit", kWidth / 2, kBrickLimitY);

  PlaceTimerIcons(w);
  PlaceHud(w);
  PlaceGameSlots(w);
  w.create("Control", 0, 0);
  w.create("Bat", kWidth / 2, kBatY);
  // The ball starts 22 px above the bat's position, at 890.
  w.create("Ball", kWidth / 2, kBatY - 22);
}

// The game scene's three touch zones over the screen overlay.
void AddTouchZones(eng::World& w) {
  Globals& g = G(w);
  const double W = w.overlay_width(), H = w.overlay_height();
  eng::Input& in = w.input();
  // The lower half is split between left and right, and the upper zone stops 4 px short of it. On
  // an 800 x 1200 overlay the left zone is 400 x 600 and the upper one 800 x 596.
  g.g_VKeyLt = in.add_zone(0, H / 2, W / 2, H / 2, eng::Key::Left);
  g.g_VKeyRt = in.add_zone(W / 2, H / 2, W / 2, H / 2, eng::Key::Right);
  g.g_VKeyBt1 = in.add_zone(0, 0, W, H / 2 - 4, eng::Key::Space);
}

void StartGameScene(eng::World& w) {
  Globals& g = G(w);
  // Assigned, not added, so every start of a game room sets the lives afresh.
  g.g_Lives = kStartLives + RecoverAmount(g.g_BarExtraHealth);
  AddTouchZones(w);
  OpenStaying(w);
}

}  // namespace tb
