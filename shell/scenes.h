// The scene table: the thirteen scenes by number, with their names and
// background colours. What each scene holds and does when it starts is
// contributed by the subsystems (their Register function, see shell/setup.h).
// A new scene: a number here, a row in kScenes, and its code in the Register
// function of the subsystem it belongs to.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/gfx/renderer.h"

namespace tb {

enum Room : int {
  room_Init = 0,
  room_logo = 1,
  room_MainMenu = 2,
  room_Options = 3,
  room_Maker = 4,
  room_Extra = 5,
  room_Game1 = 6,
  room_Game2 = 7,
  room_Shop = 8,
  room_GameOver = 9,
  room_HighScore = 10,
  room_Credits = 11,
  room_Tutorial = 12,
};

inline constexpr int kRoomCount = 13;

// The scenes a run may be told to begin in (--scene, a replay's head): any
// but the start-up, which goes on to the first scene and so, told to begin
// in itself, would restart the game every frame.
inline constexpr int kFirstSceneMin = room_Init + 1;
inline constexpr bool CanBeFirstScene(int n) { return n >= kFirstSceneMin && n < kRoomCount; }

// The scene the start-up goes on to, unless told otherwise.
inline constexpr int kDefaultFirstScene = room_logo;

// The logo's full-screen backdrop.
inline constexpr const char* kLogoBackdrop = "bg_logo";

// The pictures a run's first drawn frame shows, by the scene it begins in,
// that take long enough to decode to be worth decoding while the window
// opens: the logo's backdrop (the other scenes' first frames are lighter).
inline std::vector<std::string> FirstFramePictures(int first_scene) {
  if (first_scene == room_logo) return {kLogoBackdrop};
  return {};
}

// Every scene is the portrait play field's size.
inline constexpr double kSceneWidth = 768;
inline constexpr double kSceneHeight = 1024;

struct SceneInfo {
  Room number;
  const char* name;
  eng::Color background;
};

inline constexpr eng::Color kMenuBackground{40, 30, 60};

// In scene number order.
inline constexpr std::array<SceneInfo, kRoomCount> kScenes{{
    {room_Init, "room_Init", eng::kBlack},
    {room_logo, "room_logo", eng::kBlack},
    {room_MainMenu, "room_MainMenu", kMenuBackground},
    {room_Options, "room_Options", kMenuBackground},
    {room_Maker, "room_Maker", kMenuBackground},
    {room_Extra, "room_Extra", kMenuBackground},
    {room_Game1, "room_Game1", {20, 40, 70}},
    {room_Game2, "room_Game2", {20, 40, 70}},
    {room_Shop, "room_Shop", {60, 40, 30}},
    {room_GameOver, "room_GameOver", eng::kBlack},
    {room_HighScore, "room_HighScore", kMenuBackground},
    {room_Credits, "room_Credits", kMenuBackground},
    {room_Tutorial, "room_Tutorial", kMenuBackground},
}};

static_assert(
    [] {
      for (int i = 0; i < kRoomCount; ++i)
        if (kScenes[static_cast<size_t>(i)].number != i) return false;
      return true;
    }(),
    "kScenes is in scene number order");

// The shop's start button: a whole number 0..100, scene 6 below 50, else 7.
int ChooseGameRoom(double draw);

}  // namespace tb
