#include "shell/scenes.h"

#include "shell/boot.h"
#include "shell/fade.h"
#include "shell/game.h"
#include "shell/placeholder.h"
#include "online/online.h"
#include "play/play.h"
#include "shop/items.h"
#include "shop/shop.h"

namespace tb {

int ChooseGameRoom(double draw) { return draw < 50 ? room_Game1 : room_Game2; }

namespace {

using eng::World;

void open_staying(World& w) { OpenScene(w, -1, w.scene()); }

void back_button(World& w) {
  AddPlaceholderButton(w, "Back", [](World& x) { FadeTo(x, room_MainMenu); }, true);
}

// The game scene's three touch zones over the screen overlay.
void add_touch_zones(World& w) {
  Globals& g = G(w);
  const double W = w.overlay_width(), H = w.overlay_height();
  eng::Input& in = w.input();
  g.g_VKeyLt = in.add_zone(0, H / 2, W / 2, H / 2, eng::Key::Left);
  g.g_VKeyRt = in.add_zone(W / 2, H / 2, W / 2, H / 2, eng::Key::Right);
  g.g_VKeyBt1 = in.add_zone(0, 0, W, H / 2 - 4, eng::Key::Space);
}

void start_game_scene(World& w) {
  Globals& g = G(w);
  g.g_Lives = 3 + RecoverAmount(g.g_BarExtraHealth);
  add_touch_zones(w);
  open_staying(w);
}

void setup_main_menu(World& w) {
  AddPlaceholder(w, "Tibbo Bonkle");
  AddPlaceholderButton(w, "Play", [](World& x) {
    Globals& g = G(x);
    GameReset(x);
    g.g_Score = 0;
    g.g_Lives = 3;
    g.g_SelectedItem = -1;
    FadeTo(x, room_Shop);
  });
  AddPlaceholderButton(w, "High scores", [](World& x) {
    G(x).g_HighScoreShowInsert = 0;
    FadeTo(x, room_HighScore);
  });
  AddPlaceholderButton(w, "Options", [](World& x) { FadeTo(x, room_Options); });
  AddPlaceholderButton(w, "Tutorial", [](World& x) { FadeTo(x, room_Tutorial); });
  AddPlaceholderButton(w, "Extra", [](World& x) { FadeTo(x, room_Extra); });
  AddPlaceholderButton(w, "Credits", [](World& x) { FadeTo(x, room_Credits); });
  AddPlaceholderButton(w, "Quit", [](World& x) { x.system().end_requested = true; }, true);
}

void setup_named(World& w, const char* title) {
  AddPlaceholder(w, title);
  back_button(w);
}

}  // namespace

void add_scenes(World& w) {
  using eng::SceneDef;
  w.add_scene(SceneDef{room_Init, "room_Init", 768, 1024, eng::kBlack, nullptr, [](World& x) {
                         Init_Game(x);
                         if (game(x).after_init) game(x).after_init(x);
                         x.goto_scene(game(x).first_scene);
                       }});
  w.add_scene(SceneDef{room_logo, "room_logo", 768, 1024, eng::kBlack,
                       [](World& x) { x.backdrops()[0].sprite = &x.sprite("bg_logo"); },
                       [](World& x) { OpenScene(x, 120, room_MainMenu); }});
  w.add_scene(SceneDef{room_MainMenu, "room_MainMenu", 768, 1024, {40, 30, 60}, setup_main_menu,
                       [](World& x) {
                         MusicManager(x, 3, 1, 1);
                         G(x).g_ExitGame = 0;
                         open_staying(x);
                         FlushPendingScore(x);
                       }});
  w.add_scene(SceneDef{room_Options, "room_Options", 768, 1024, {40, 30, 60},
                       [](World& x) { setup_named(x, "Options"); }, open_staying});
  w.add_scene(SceneDef{room_Maker, "room_Maker", 768, 1024, {40, 30, 60},
                       [](World& x) {
                         setup_named(x, "Maker");
                         open_staying(x);
                       },
                       nullptr});
  w.add_scene(SceneDef{room_Extra, "room_Extra", 768, 1024, {40, 30, 60},
                       [](World& x) {
                         setup_named(x, "Extra");
                         open_staying(x);
                       },
                       nullptr});
  for (int room : {room_Game1, room_Game2})
    w.add_scene(SceneDef{room, room == room_Game1 ? "room_Game1" : "room_Game2", 768, 1024,
                         {20, 40, 70}, [room](World& x) { SetupGameScene(x, room); },
                         start_game_scene});
  w.add_scene(SceneDef{room_Shop, "room_Shop", 768, 1024, {60, 40, 30},
                       [](World& x) {
                         SetupShopScene(x);
                         open_staying(x);
                       },
                       nullptr});
  w.add_scene(SceneDef{room_GameOver, "room_GameOver", 768, 1024, eng::kBlack,
                       [](World& x) { x.create("GameOver", 0, 0); },
                       [](World& x) { OpenScene(x, 120, room_HighScore); }});
  w.add_scene(SceneDef{room_HighScore, "room_HighScore", 768, 1024, {40, 30, 60},
                       [](World& x) { x.create("HighScore", 0, 0); },
                       [](World& x) {
                         MusicManager(x, 3, 1, 1);
                         OpenScene(x, -1, room_MainMenu);
                       }});
  w.add_scene(SceneDef{room_Credits, "room_Credits", 768, 1024, {40, 30, 60},
                       [](World& x) {
                         setup_named(x, "Credits");
                         open_staying(x);
                       },
                       nullptr});
  w.add_scene(SceneDef{room_Tutorial, "room_Tutorial", 768, 1024, {40, 30, 60},
                       [](World& x) {
                         setup_named(x, "Tutorial");
                         open_staying(x);
                       },
                       nullptr});
}

}  // namespace tb
