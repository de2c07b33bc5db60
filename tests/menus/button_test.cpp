// The shared button behaviour and the buttons of the main menu, options and
// extra scenes.
#include "menus/button.h"

#include <gtest/gtest.h>

#include "save/save.h"
#include "tests/menus/menu_support.h"

namespace {

using menutest::Menu;

// A press that comes too early is dropped, not held back. The 120 frames that follow run well past
// the moment the button shows, so a remembered press would come out there as a fade or a change of
// scene.
TEST(Button, ADelayedButtonIgnoresPressesInItsFirstSecond) {
  Menu m(tb::room_MainMenu);
  m.h.steps(40);
  auto& play = static_cast<tb::MenuButton&>(m.get("MenuPlay"));
  EXPECT_FALSE(play.visible);
  m.press("MenuPlay");
  EXPECT_EQ(m.sounding("snd_MenuOk"), 0);
  EXPECT_DOUBLE_EQ(play.image_xscale, 1);
  m.h.steps(120);
  EXPECT_EQ(m.w().scene(), tb::room_MainMenu);
  EXPECT_FALSE(m.w().exists("fadeOutBlack"));
}

// The frame already gone plus 58 make 59, with the button still hidden. The 60th shows it at 1/20
// = 0.05, and each later frame adds as much: 19 x 0.05 = 0.95 after 18 more, and 1 after the next.
TEST(Button, ADelayedButtonShowsAfterOneSecondAndFadesInOverTwentyFrames) {
  Menu m(tb::room_MainMenu);  // made on frame 0 of the scene; one frame gone
  auto& play = m.get("MenuPlay");
  m.h.steps(58);
  EXPECT_FALSE(play.visible);
  m.h.step();
  EXPECT_TRUE(play.visible);
  EXPECT_NEAR(play.image_alpha, 0.05, 1e-9);
  m.h.steps(18);
  EXPECT_LT(play.image_alpha, 1);
  m.h.step();
  EXPECT_NEAR(play.image_alpha, 1, 1e-9);
}

// The opacity drops to 0.8 and gains 0.05 a frame: 0.85 in the press frame, 1 three frames later.
// The scale doesn't ease back but holds 0.8 for 1 + 3 + 4 = 8 frames. The step after those
// restores it and runs the action, so the option flips only then.
TEST(Button, PressFeedbackTakesEightFramesAndTheOpacityIsBackAfterFour) {
  Menu m(tb::room_Options);
  auto& b = m.get("SfxOnOff");
  m.h.step({{eng::RawEvent::Kind::PointerDown, eng::Key::Left, 0, b.x, b.y}});
  EXPECT_EQ(m.sounding("snd_MenuOk"), 1);
  EXPECT_DOUBLE_EQ(b.image_xscale, 0.8);
  EXPECT_NEAR(b.image_alpha, 0.85, 1e-9);  // the drawing of this frame raised it once
  m.h.steps(3);
  EXPECT_NEAR(b.image_alpha, 1, 1e-9);
  EXPECT_DOUBLE_EQ(b.image_xscale, 0.8);
  m.h.steps(4);
  EXPECT_EQ(m.g().g_SFXOnOff, 1) << "acted before the 8 frames";
  m.h.step();
  EXPECT_DOUBLE_EQ(b.image_xscale, 1);
  EXPECT_EQ(m.g().g_SFXOnOff, 0);
}

TEST(Button, TogglesSaveAtOnceAndTheCaptionsShowTheSavedValuesAfterARestart) {
  std::string saved;
  {
    // Scoped so that the first game is gone before the second starts; only the save text passes
    // between them.
    Menu m(tb::room_Options);
    for (const char* t : {"MusicOnOff", "SfxOnOff", "ItemsAutorefill"}) {
      m.press(t);
      m.h.steps(8);
    }
    EXPECT_EQ(m.g().g_MusicOnOff, 0);
    EXPECT_EQ(m.g().g_SFXOnOff, 0);
    EXPECT_EQ(m.g().g_ItemsAutoReFill, 0);
    // Taken while still on the options page, so the toggles themselves must have saved, not the
    // leaving of the scene.
    saved = m.h.save_file();
  }
  test::Harness::Config c;
  c.save_text = saved;
  c.language = "it";
  Menu again(tb::room_Options, c);
  again.h.step();
  for (const char* caption : {"Musica No", "SFX No", "Auto Riempi Slots NO"})
    EXPECT_NE(again.drawn.text(caption), nullptr) << caption << " in\n" << again.drawn.all_white_text();
}

// The option is set directly, with no press, so a caption that changed only when its button acted
// would fail here.
TEST(Button, AToggleCaptionFollowsItsOptionEveryFrame) {
  Menu m(tb::room_Options);
  m.g().g_ItemsAutoReFill = 0;
  m.h.step();
  EXPECT_NE(m.drawn.text("Auto Refill Slots Off"), nullptr);
  m.g().g_ItemsAutoReFill = 1;
  m.h.step();
  EXPECT_NE(m.drawn.text("Auto Refill Slots ON"), nullptr);
}

// The click is decided when the press begins, while the option flips only after the feedback
// frames. Each press therefore sounds by the setting it is about to change.
TEST(Button, SwitchingSoundEffectsOnIsSilentAndOffPlaysTheClick) {
  Menu m(tb::room_Options);
  m.press("SfxOnOff");  // on -> off: the click sounds with the old setting
  EXPECT_EQ(m.sounding("snd_MenuOk"), 1);
  // Long enough for the first click to end, or it could be counted again at the second press.
  m.h.steps(60);
  ASSERT_EQ(m.g().g_SFXOnOff, 0);
  m.press("SfxOnOff");  // off -> on: silent
  EXPECT_EQ(m.sounding("snd_MenuOk"), 0);
  m.h.steps(8);
  EXPECT_EQ(m.g().g_SFXOnOff, 1);
}

// Starts in the main menu so that its music is already playing when the options open.
TEST(Button, MusicOffStopsTheMenuMusicAtOnceAndOnStartsItFromTheBeginning) {
  Menu m(tb::room_MainMenu);
  m.w().goto_scene(tb::room_Options);
  m.h.step();
  ASSERT_EQ(m.sounding("track3"), 1);
  m.press("MusicOnOff");
  m.h.steps(7);
  EXPECT_EQ(m.sounding("track3"), 0);
  EXPECT_EQ(m.g().g_MusicOnOff, 0);
  m.press("MusicOnOff");
  m.h.steps(7);
  ASSERT_EQ(m.sounding("track3"), 1);
  // The count of one would also hold for an old voice resumed. The newest voice must be the one
  // whose handle the global now keeps.
  const auto& v = m.h.audio().voices().back();
  EXPECT_EQ(v.name, "track3");
  EXPECT_TRUE(v.loop);
  EXPECT_EQ(m.g().g_LastMusicIndex, v.handle) << "a new voice, from the beginning";
}

// Every value is first set away from what a new game needs, so each must really be written. The
// reset comes with the button's action, while the fade is still to run, and not on arrival in the
// shop.
TEST(Button, PlayResetsTheGameAndFadesToTheShop) {
  Menu m(tb::room_MainMenu);
  m.wait_shown();
  tb::Globals& g = m.g();
  g.g_Score = 5000;
  g.g_Lives = 0;
  g.g_SelectedItem = 4;
  g.g_Fire = 100;
  g.g_Coins = 30;
  m.press("MenuPlay");
  m.h.steps(7);
  EXPECT_EQ(g.g_Score, 0);
  EXPECT_EQ(g.g_Lives, 3);
  EXPECT_EQ(g.g_SelectedItem, -1);
  EXPECT_EQ(g.g_Fire, 0);
  EXPECT_EQ(g.g_Coins, 0);
  EXPECT_EQ(g.g_FadeNextRoom, tb::room_Shop);
  EXPECT_GT(m.h.run_until_scene(tb::room_Shop, 60), 0);
}

// Each case gets a fresh menu and waits until the buttons are shown, since a delayed one would
// ignore the press.
TEST(Button, EachEntryLeadsToItsScene) {
  struct Case {
    int from;
    const char* button;
    int to;
  };
  const Case cases[] = {
      {tb::room_MainMenu, "MenuOptions", tb::room_Options},
      {tb::room_MainMenu, "HighScoreShow", tb::room_HighScore},
      {tb::room_MainMenu, "Extra", tb::room_Extra},
      {tb::room_MainMenu, "KDX", tb::room_Maker},
      {tb::room_Extra, "ShowTutorial", tb::room_Tutorial},
      {tb::room_Extra, "Credits", tb::room_Credits},
      {tb::room_Options, "MenuBack", tb::room_MainMenu},
      {tb::room_Extra, "MenuBack", tb::room_MainMenu},
      {tb::room_Maker, "MenuBack", tb::room_MainMenu},
      {tb::room_Credits, "MenuBack", tb::room_MainMenu},
      {tb::room_Tutorial, "MenuBack", tb::room_MainMenu},
  };
  for (const Case& c : cases) {
    Menu m(c.from);
    m.wait_shown();
    // With 1 the high-score page waits for a name. The menu entry only shows the table, so it must
    // clear a value left over from an earlier game.
    m.g().g_HighScoreShowInsert = 1;
    m.press(c.button);
    EXPECT_GT(m.h.run_until_scene(c.to, 70), 0) << c.button << " from " << c.from;
    if (c.to == tb::room_HighScore) {
      EXPECT_EQ(m.g().g_HighScoreShowInsert, 0);
    }
  }
}

// The arrow's own sound shows that the key goes through the button, and it is taken without
// waiting for the page to settle.
TEST(Button, TheBackKeyTakesTheBackArrowOfEveryMenuPage) {
  for (int scene : {tb::room_Options, tb::room_Extra, tb::room_Maker, tb::room_Credits,
                    tb::room_Tutorial}) {
    Menu m(scene);
    m.key(eng::Key::Back);
    EXPECT_EQ(m.sounding("snd_MenuBack"), 1) << scene;
    EXPECT_GT(m.h.run_until_scene(tb::room_MainMenu, 70), 0) << scene;
  }
}

TEST(Button, BackArrowsStandAtTheSamePlaceInEveryScene) {
  for (int scene : {tb::room_Options, tb::room_Extra, tb::room_Maker, tb::room_Credits,
                    tb::room_Tutorial}) {
    Menu m(scene);
    const eng::Entity& back = m.get("MenuBack");
    // Entities stand in world coordinates, so the view's offset is taken off to compare places on
    // the screen.
    EXPECT_EQ(back.x - m.w().view_x, 80) << scene;
    EXPECT_EQ(back.y, 960) << scene;
  }
}

// Needs no scene: captions and fonts come from the button's definition and the globals. The font
// depends on both button and language (Italian gives 0 for one and 2 for another), and an unknown
// language such as 7 falls back to English.
TEST(Button, CaptionsAndFontsByLanguage) {
  struct Case {
    const char* type;
    int language;
    const char* caption;
    int font;
  };
  const Case cases[] = {
      {"HighScoreShow", 0, "High Score", 0},        {"HighScoreShow", 2, "Puntuación más Alta", 2},
      {"ShowTutorial", 1, "Insegnamenti", 0},       {"Website", 1, "Sito Web Ufficiale", 2},
      {"MoreGames", 2, "Más Juegos", 0},            {"ItemsAutorefill", 2, "Recargar Slots SI", 2},
      {"SfxOnOff", 2, "SFX Activado", 0},           {"MenuPlay", 7, "Play", 0},
      {"KDX", 0, "", 0},
  };
  for (const Case& c : cases) {
    const tb::ButtonDef* d = tb::FindMenuButton(c.type);
    ASSERT_NE(d, nullptr) << c.type;
    // Fresh globals, so the toggles' captions are those of options left at their defaults, which
    // are on.
    tb::Globals g;
    g.g_LanguageSelected = c.language;
    EXPECT_EQ(tb::ButtonCaption(*d, g), c.caption) << c.type;
    EXPECT_EQ(tb::ButtonFont(*d, c.language), c.font) << c.type;
  }
  EXPECT_EQ(tb::FindMenuButton("KDX")->frame, 3) << "the maker's logo";
}

// All four arrows walk one list: Down and Right go forward, Up and Left back, wrapping at both
// ends. With nothing lit, the first Down lights the first button.
TEST(Button, ArrowKeysMoveTheHighlightAndEnterPressesIt) {
  Menu m(tb::room_Options);
  auto lit = [&](const char* t) { return static_cast<tb::MenuFocusable&>(m.get(t)).lit; };
  m.key(eng::Key::Down);
  EXPECT_TRUE(lit("MusicOnOff"));
  m.key(eng::Key::Right);
  EXPECT_TRUE(lit("SfxOnOff"));
  EXPECT_FALSE(lit("MusicOnOff"));
  m.key(eng::Key::Up);
  m.key(eng::Key::Left);  // from the first, round to the last: the back arrow
  EXPECT_TRUE(lit("MenuBack"));
  m.key(eng::Key::Down);
  m.key(eng::Key::Down);
  EXPECT_TRUE(lit("SfxOnOff"));
  m.key(eng::Key::Enter);
  m.h.steps(8);
  EXPECT_EQ(m.g().g_SFXOnOff, 0);
  // The light stays on a button after it acts, so Space presses the same one again.
  m.key(eng::Key::Space);
  m.h.steps(8);
  EXPECT_EQ(m.g().g_SFXOnOff, 1);
}

// The early Down must leave no trace: once the buttons show, the next one lights the first button,
// not the second.
TEST(Button, TheHighlightSkipsButtonsNotYetShown) {
  Menu m(tb::room_MainMenu);
  m.key(eng::Key::Down);
  for (const auto& e : m.w().entities())
    if (auto* f = dynamic_cast<tb::MenuFocusable*>(e.get())) {
      EXPECT_FALSE(f->lit) << e->type_name();
    }
  m.wait_shown();
  m.key(eng::Key::Down);
  EXPECT_TRUE(static_cast<tb::MenuFocusable&>(m.get("MenuPlay")).lit);
}

}  // namespace
