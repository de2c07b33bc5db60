// The thirteen scenes, by number.
#pragma once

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

// The shop's start button: a whole number 0..100, scene 6 below 50, else 7.
int ChooseGameRoom(double draw);

}  // namespace tb
