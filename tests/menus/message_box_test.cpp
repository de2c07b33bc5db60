// The message box: opening, the freeze and wake of the scene, the answers,
// the help pages' paging and animated picture, and where the box stands.
#include "menus/message_box.h"

#include <gtest/gtest.h>

#include "menus/button.h"
#include "shell/scenes.h"
#include "tests/menus/drawn.h"
#include "tests/support/harness.h"

namespace {

using test::Harness;
using tb::MessageBox;

// A shop entity that counts the presses that reach it.
class ShopCounter : public tb::MenuShopParent {
 public:
  int presses = 0;
  int steps = 0;
  void on_create(eng::World& w) override { sprite = &w.sprite("spr_ButtonBuy"); }
  // Frames run are counted so that a test can tell a live entity from a frozen one, whose count
  // stands still.
  void on_step(eng::World&) override { ++steps; }
  void on_shop_pressed(eng::World&) override { ++presses; }
};

struct Box {
  // Declared before the harness because members are built in this order and the harness config
  // takes this renderer's address; on destruction the harness goes first.
  menutest::DrawnRenderer drawn;
  Harness h;

  explicit Box(int scene = tb::room_Options)
      : h([&] {
          Harness::Config c;
          c.first_scene = scene;
          c.renderer = &drawn;
          // Registering it under MenuShopParent is what makes the box treat the counter as a shop
          // entity, by type and not by scene alone.
          c.extra_types = [](eng::TypeRegistry& t) { t.add<ShopCounter>("ShopCounter", "MenuShopParent"); };
          return c;
        }()) {
    h.steps(2);
  }
  tb::Globals& g() { return h.g(); }
  MessageBox* box() { return h.w().first_as<MessageBox>("MessageBox"); }
  // The pointer is used unchecked, so the button must exist and be awake: a query skips entities
  // the box has frozen.
  eng::Entity& button(const char* type) { return *h.w().first(type); }
  void press(const char* type) {
    eng::Entity& b = button(type);
    // Entities stand in room coordinates while a press is given in view coordinates. With the view
    // at 1536, a button at 1740 is pressed at 204.
    h.press(b.x - h.w().view_x, b.y - h.w().view_y);
  }
  int sounds(std::string_view name) {
    int n = 0;
    for (const auto& v : h.audio().voices()) n += v.name == name;
    return n;
  }
};

TEST(MessageBox, OpensOnceAtATimeAndClearsTheLastAnswer) {
  Box t;
  t.g().g_MessageBoxResult = 2;
  ASSERT_TRUE(tb::OpenMessageBox(t.h.w(), 1));
  EXPECT_EQ(t.g().g_MessageBoxResult, 0);
  // A second open while a box stands is refused and reports false. The checks below show that it
  // neither replaces the text nor adds a second set of buttons.
  EXPECT_FALSE(tb::OpenMessageBox(t.h.w(), 2));
  EXPECT_EQ(t.g().g_MessageBoxTextIndex, 1);
  EXPECT_EQ(t.h.w().count("MessageBox"), 1);
  EXPECT_EQ(t.h.w().count("MessageBoxOk"), 1);
  EXPECT_EQ(t.h.w().count("MessageBoxCancel"), 1);
}

TEST(MessageBox, FrozenEntitiesNeitherRunDrawNorTakePressesAndResumeUnchanged) {
  Box t;
  eng::World& w = t.h.w();
  auto& play = tb::AddButton(w, "MenuPlay", 384, 800);
  t.h.steps(90);  // shown and faded in
  ASSERT_TRUE(play.visible);
  ASSERT_EQ(play.image_alpha, 1);
  play.timer[2] = 30;  // a timer that must stand still while frozen
  ASSERT_TRUE(tb::OpenMessageBox(w, 1));
  // Longer than the 30 frames on the timer, so a timer that kept running would have expired by
  // now.
  t.h.steps(50);
  EXPECT_EQ(t.drawn.count("spr_ButtonMenu"), 0);
  EXPECT_EQ(t.drawn.count("spr_MessageBox"), 1);
  EXPECT_EQ(play.timer[2], 30);
  EXPECT_FALSE(w.exists("MenuPlay"));  // queries skip it
  t.h.press(384, 800);
  // The press gets time to act before the scene is checked, because a button may change scene some
  // frames later.
  t.h.steps(20);
  EXPECT_EQ(w.scene(), tb::room_Options) << "the frozen button took the press";
  EXPECT_EQ(play.image_alpha, 1);

  t.press("MessageBoxCancel");
  EXPECT_FALSE(w.exists("MessageBox"));
  EXPECT_TRUE(w.exists("MenuPlay"));
  t.h.step();
  EXPECT_EQ(t.drawn.count("spr_ButtonMenu"), 1);
  // Three frames have run since the box was up: the press that closes it, its release and the step
  // above. The first takes nothing off, the other two take one each: 30 to 28.
  EXPECT_EQ(play.timer[2], 28);  // counts on from where it stood
}

TEST(MessageBox, OkAndCancelAnswerWakeAndSound) {
  struct Case {
    const char* button;
    double result;
    const char* sound;
  };
  for (const Case& c : {Case{"MessageBoxOk", 1, "snd_MenuOk"}, Case{"MessageBoxCancel", 2, "snd_MenuBack"}}) {
    Box t;
    tb::OpenMessageBox(t.h.w(), 2);
    // The sound is counted beforehand and compared by difference, so a voice already sounding in
    // the scene does not upset the check.
    const int before = t.sounds(c.sound);
    t.press(c.button);
    EXPECT_EQ(t.g().g_MessageBoxResult, c.result) << c.button;
    EXPECT_EQ(t.sounds(c.sound), before + 1) << c.button;
    for (const char* type : {"MessageBox", "MessageBoxOk", "MessageBoxCancel"})
      EXPECT_FALSE(t.h.w().exists(type)) << c.button << " left " << type;
    // A frozen entity is invisible to exists(), so finding the scene's fade again shows that it
    // was woken.
    EXPECT_TRUE(t.h.w().exists("fadeInBlack")) << c.button << ": the scene did not wake";
    t.h.steps(5);
    // Closing the box does not clear the answer. It stays until somebody reads it or the next open
    // resets it to 0.
    EXPECT_EQ(t.g().g_MessageBoxResult, c.result) << "the answer waits for its consumer";
  }
}

TEST(MessageBox, AnswersAreSilentWithSoundEffectsOff) {
  Box t;
  t.g().g_SFXOnOff = 0;
  tb::OpenMessageBox(t.h.w(), 1);
  t.press("MessageBoxOk");
  EXPECT_EQ(t.sounds("snd_MenuOk"), 0);
}

TEST(MessageBox, ArrowsPageRoundTheHelpPages) {
  struct Case {
    int from;
    const char* arrow;
    int to;
  };
  // Help pages are the indexes 4 to 8 and form a ring: left from 4 leads to 8 and right from 8 to
  // 4, never into the questions 1 to 3. The last two cases are plain steps.
  for (const Case& c : {Case{4, "MessageBoxLT", 8}, Case{8, "MessageBoxRT", 4},
                        Case{5, "MessageBoxRT", 6}, Case{6, "MessageBoxLT", 5}}) {
    Box t;
    tb::OpenMessageBox(t.h.w(), c.from);
    EXPECT_FALSE(t.h.w().exists("MessageBoxOk"));
    t.press(c.arrow);
    EXPECT_EQ(t.g().g_MessageBoxTextIndex, c.to) << c.from << " " << c.arrow;
    // Turning a page is not an answer, so code waiting for one must still read 0.
    EXPECT_EQ(t.g().g_MessageBoxResult, 0);
    eng::Entity& arrow = t.button(c.arrow);
    EXPECT_DOUBLE_EQ(arrow.image_xscale, 0.8);
    t.h.steps(6);  // the press frame's release, then 6 more: 7 of the 8
    EXPECT_DOUBLE_EQ(arrow.image_alpha, 0.8);
    // The eighth frame after the press puts the arrow's full size and opacity back.
    t.h.step();
    EXPECT_DOUBLE_EQ(arrow.image_alpha, 1);
    EXPECT_DOUBLE_EQ(arrow.image_xscale, 1);
  }
}

TEST(MessageBox, AnimatedPictureKeepsItsPaceAndFrameAcrossPaging) {
  Box t;
  tb::OpenMessageBox(t.h.w(), 6);
  MessageBox& box = *t.box();
  // One frame short of a change: 32 frames leave the first picture up, and the next one brings the
  // second.
  t.h.steps(32);
  EXPECT_EQ(box.picture_frame, 0);
  t.h.step();
  EXPECT_EQ(box.picture_frame, 1);  // 33 drawn frames a picture
  t.h.steps(33);
  EXPECT_EQ(box.picture_frame, 2);
  ASSERT_EQ(t.drawn.find("spr_HelpUse")->frame, 2);
  // Ten frames into the third picture, so that the saved delay is a count under way and a reset on
  // paging could not pass unseen.
  t.h.steps(10);
  const int delay = box.delay;

  t.press("MessageBoxRT");  // page 4 ...
  // Index 7 is page 4, as the headings number pages by index minus 3. A hundred frames would move
  // the picture on three times if its count ran while another page is shown.
  t.h.steps(100);
  EXPECT_EQ(t.drawn.count("spr_HelpUse"), 0);
  EXPECT_EQ(t.drawn.count("spr_HelpUpgrade"), 1);
  t.press("MessageBoxLT");  // ... and back: the picture goes on where it was
  EXPECT_EQ(box.picture_frame, 2);
  EXPECT_EQ(box.delay, delay - 2);  // the frames of the press and of its release
}

TEST(MessageBox, TenFramesOfTheAnimatedPictureWrapToTheFirst) {
  Box t;
  tb::OpenMessageBox(t.h.w(), 6);
  // Frame n is reached after 33 * n frames, so a number that just ran on would read 11 after these
  // 363. The wrap brings it to 0.
  t.h.steps(33 * 11);
  EXPECT_EQ(t.box()->picture_frame, 0);
}

TEST(MessageBox, StandsInTheMiddleOfTheTutorialPageInView) {
  Box t(tb::room_Tutorial);
  t.g().g_TutoPage = 2;
  // The page number is set by hand here, so the view has to be moved to match it; the press at the
  // end depends on the view as well.
  t.h.w().view_x = 2 * 768;
  tb::OpenMessageBox(t.h.w(), 1);
  MessageBox& box = *t.box();
  EXPECT_EQ(box.x, 2 * 768 + 384);
  EXPECT_EQ(box.y, 512);
  // The buttons on the bottom edge, each inset by one button width.
  EXPECT_EQ(t.button("MessageBoxOk").x, 1920 - 300 + 120);
  // The box is centred on 1536 + 384 = 1920, which puts OK at 1740 and Cancel at 2100, 180 to
  // either side.
  EXPECT_EQ(t.button("MessageBoxCancel").x, 1920 + 300 - 120);
  EXPECT_EQ(t.button("MessageBoxOk").y, 512 + 220);
  t.press("MessageBoxOk");
  EXPECT_EQ(t.g().g_MessageBoxResult, 1);
}

TEST(MessageBox, HelpPagesPutTheCloseButtonBetweenTheArrows) {
  Box t;
  tb::OpenMessageBox(t.h.w(), 4);
  // With no OK on a help page, Cancel takes the middle, and the arrows stand on the box's edges at
  // 84 and 684.
  EXPECT_EQ(t.button("MessageBoxCancel").x, 384);
  EXPECT_EQ(t.button("MessageBoxLT").x, 384 - 300);
  EXPECT_EQ(t.button("MessageBoxRT").x, 384 + 300);
  // Closing a help page counts as Cancel and leaves 2, the same answer as refusing a question.
  t.press("MessageBoxCancel");
  EXPECT_EQ(t.g().g_MessageBoxResult, 2);
}

TEST(MessageBox, InTheShopTheShopEntitiesStayLiveButRefusePresses) {
  for (int scene : {tb::room_Shop, tb::room_Options}) {
    Box t(scene);
    auto& shop = t.h.w().create_as<ShopCounter>("ShopCounter", 100, 900);
    // A first press without the box proves that the counter can be hit at this spot, so a press
    // refused later is the box's doing.
    t.h.press(100, 900);
    ASSERT_EQ(shop.presses, 1);
    tb::OpenMessageBox(t.h.w(), 2);
    const int steps = shop.steps;
    t.h.steps(5);
    t.h.press(100, 900);
    const bool shop_scene = scene == tb::room_Shop;
    // In the shop scene the counter goes on stepping and being drawn under the box; in any other
    // scene the box freezes it like the rest.
    EXPECT_EQ(shop.steps > steps, shop_scene) << scene;
    EXPECT_EQ(t.drawn.count("spr_ButtonBuy"), shop_scene ? 1 : 0) << scene;
    // The count stays at 1 in both scenes, for different reasons: elsewhere the entity is frozen,
    // in the shop it runs but the press is held back.
    EXPECT_EQ(shop.presses, 1) << scene;
    t.press("MessageBoxCancel");
    t.h.press(100, 900);
    EXPECT_EQ(shop.presses, 2) << scene;
  }
}

TEST(MessageBox, DestroyWakesOnlyWhatTheBoxFroze) {
  Box t;
  eng::World& w = t.h.w();
  auto& asleep = tb::AddButton(w, "Credits", 384, 700);
  auto& awake = tb::AddButton(w, "MoreGames", 384, 800);
  w.set_active(asleep, false);  // put to sleep by a rule of its own
  tb::OpenMessageBox(w, 3);
  EXPECT_FALSE(awake.active());
  // Closes the box without a button press. It must remember which entities it froze itself, since
  // waking whatever is inactive would also wake the one put to sleep above.
  tb::MessageBoxDestroy(w);
  EXPECT_FALSE(w.exists("MessageBoxOk"));
  EXPECT_TRUE(awake.active());
  EXPECT_FALSE(asleep.active());
}

TEST(MessageBox, ContentInThreeLanguages) {
  for (int lang = 0; lang < 3; ++lang) {
    // Index 0 has no text; the valid ones run from 1 to 8, and 9 is checked at the end to be empty
    // as well.
    EXPECT_EQ(tb::MessageBoxText(0, lang), "");
    for (int i = 1; i <= 8; ++i) {
      const std::string s = tb::MessageBoxText(i, lang);
      // A double # divides heading from body, and a single # in the body is a line break, which is
      // why the body is searched apart from the heading.
      const size_t gap = s.find("##");
      ASSERT_NE(gap, std::string::npos) << i << " " << lang;
      const std::string body = s.substr(gap + 2);
      EXPECT_FALSE(body.empty()) << i << " " << lang;
      // One sentence a page, two on the second with a line break between.
      EXPECT_EQ(body.find('#') != std::string::npos, i == 5) << i << " " << lang << ": " << s;
      if (i >= 4) {
        // Index 4 is page 1 and index 8 is page 5. The Italian heading differs, while English and
        // Spanish share one.
        const std::string n = std::to_string(i - 3);
        EXPECT_EQ(s.substr(0, gap), (lang == 1 ? "TIBBO INSEGNAMENTO " : "TIBBO TUTORIAL ") + n);
      }
    }
  }
  EXPECT_EQ(tb::MessageBoxText(1, 0), "TIBBO MESSAGE##Exit game, are you sure?");
  EXPECT_EQ(tb::MessageBoxText(2, 1), "TIBBO MESSAGGIO##Sei sicuro di voler comprare questo oggetto?");
  EXPECT_EQ(tb::MessageBoxText(3, 2), "TIBBO MENSAJE##¿Estás seguro de querer mejorar este objeto?");
  EXPECT_EQ(tb::MessageBoxText(1, 7), tb::MessageBoxText(1, 0)) << "unknown languages read English";
  EXPECT_EQ(tb::MessageBoxText(9, 0), "");
}

TEST(MessageBox, HelpPagesDrawTheirTextAndPicture) {
  struct Case {
    int index;
    const char* picture;
    double scale;
  };
  for (const Case& c : {Case{4, "spr_HelpCoins", 1.0}, Case{5, "spr_HelpSlots", 0.75},
                        Case{6, "spr_HelpUse", 0.75}, Case{7, "spr_HelpUpgrade", 0.75},
                        Case{8, nullptr, 0}}) {
    Box t;
    tb::OpenMessageBox(t.h.w(), c.index);
    t.h.step();
    EXPECT_NE(t.drawn.all_white_text().find("TIBBO TUTORIAL"), std::string::npos);
    for (const char* p : {"spr_HelpCoins", "spr_HelpSlots", "spr_HelpUse", "spr_HelpUpgrade"}) {
      // The null test has to come first: the last page has no picture, and comparing a string_view
      // with a null pointer is undefined.
      const bool mine = c.picture && std::string_view(p) == c.picture;
      // The pictures of the other pages are counted too, so a page that drew a second picture
      // would fail.
      ASSERT_EQ(t.drawn.count(p), mine ? 1 : 0) << c.index << " " << p;
      if (mine) {
        EXPECT_DOUBLE_EQ(t.drawn.find(p)->scale, c.scale);
      }
    }
  }
}

}  // namespace
