// The tutorial's pages, arrows and entries, the credits page and the link
// settings.
#include <gtest/gtest.h>

#include "menus/links.h"
#include "menus/pages.h"
#include "menus/tutorial.h"
#include "tests/menus/menu_support.h"

namespace {

using menutest::Menu;

// The code is given to the game before it boots, so the first frame is already drawn in that
// language.
test::Harness::Config language(const char* code) {
  test::Harness::Config c;
  c.language = code;
  return c;
}

TEST(Tutorial, HoldsItsControllerTipsTwentyEntriesAndArrows) {
  Menu m(tb::room_Tutorial);
  for (const char* type : {"Tutorial", "TutoTips"}) EXPECT_EQ(m.w().count(type), 1) << type;
  // The table is the list the scene is checked against: an entry missing from the scene, or a type
  // listed twice and so created twice, breaks the count of one.
  for (const tb::TutoEntryDef& e : tb::TutoEntryTable()) EXPECT_EQ(m.w().count(e.type), 1) << e.type;
  EXPECT_EQ(tb::TutoEntryTable().size(), 20u);
  EXPECT_EQ(m.w().count("TutoBack"), 2);  // on pages 1 and 2
  EXPECT_EQ(m.w().count("TutoNext"), 2);  // on pages 0 and 1
  EXPECT_EQ(m.w().width(), 3 * 768);
  for (const tb::TutoEntryDef& e : tb::TutoEntryTable()) {
    const double x = m.get(e.type).x;
    // Pages lie side by side, 768 wide, so the whole part of x / 768 is the page: an entry at x
    // 900 would be on page 1.
    EXPECT_EQ(static_cast<int>(x / 768), e.page) << e.type;
  }
}

TEST(Tutorial, TheArrowsTurnThePageAndTheViewJumps) {
  Menu m(tb::room_Tutorial);
  m.g().g_TutoPage = 1;  // the scene starts on page 0 whatever it was
  m.w().goto_scene(tb::room_Tutorial);
  m.h.step();
  EXPECT_EQ(m.g().g_TutoPage, 0);
  EXPECT_EQ(m.w().view_x, 0);
  // The index picks among arrows of the same type in entity order: TutoNext 0 stands on page 0 and
  // TutoNext 1 on page 1. The arrow has to be on the page in view, as press() subtracts the view's
  // position.
  m.press("TutoNext", 0);
  EXPECT_EQ(m.sounding("snd_MenuOk"), 1);
  EXPECT_EQ(m.g().g_TutoPage, 1);
  EXPECT_EQ(m.w().view_x, 768);
  m.press("TutoNext", 1);
  EXPECT_EQ(m.g().g_TutoPage, 2);
  EXPECT_EQ(m.w().view_x, 1536);
  // The second back arrow is the one on page 2. The view moves by whole pages in the same frames
  // as the press, with no scrolling: 1536 to 768.
  m.press("TutoBack", 1);
  EXPECT_EQ(m.g().g_TutoPage, 1);
  EXPECT_EQ(m.w().view_x, 768);
  EXPECT_EQ(m.sounding("snd_MenuBack"), 1);
}

TEST(Tutorial, TheBackArrowOnPageZeroSoundsAndShrinksButStays) {
  Menu m(tb::room_Tutorial);
  auto& back = static_cast<tb::TutoArrow&>(m.get("TutoBack", 0));
  m.g().g_TutoPage = 0;
  // No back arrow stands on page 0, so a press on the screen could not reach one. The method is
  // called directly to check that the page number does not go below 0.
  back.press(m.w());
  EXPECT_EQ(m.g().g_TutoPage, 0);
  EXPECT_EQ(m.sounding("snd_MenuBack"), 1);
  EXPECT_DOUBLE_EQ(back.image_alpha, 0.5);
  EXPECT_DOUBLE_EQ(back.image_xscale, 0.85);
  // The shrunken look lasts eight frames: seven leave it as it is, and the next restores size and
  // opacity.
  m.h.steps(7);
  EXPECT_DOUBLE_EQ(back.image_alpha, 0.5);
  m.h.step();
  EXPECT_DOUBLE_EQ(back.image_alpha, 1);
  EXPECT_DOUBLE_EQ(back.image_xscale, 1);
}

TEST(Tutorial, ArrowsLeftAloneSwingEightPixelsInAll) {
  Menu m(tb::room_Tutorial);
  for (const char* type : {"TutoBack", "TutoNext"}) {
    auto& a = static_cast<tb::TutoArrow&>(m.get(type));
    // xstart is the place the arrow was created at. The swing is measured from there, because x
    // may already have moved during the first frame.
    const double home = a.xstart;
    double lo = a.x, hi = a.x;
    for (int i = 0; i < 200; ++i) {
      m.h.step();
      lo = std::min(lo, a.x);
      hi = std::max(hi, a.x);
    }
    const bool back = std::string_view(type) == "TutoBack";
    // Each arrow leans in the direction it points: back goes from 7 left to 1 right of its home
    // and next the other way round, 8 pixels in all either way.
    EXPECT_EQ(lo, back ? home - 7 : home - 1) << type;
    EXPECT_EQ(hi, back ? home + 1 : home + 7) << type;
  }
}

TEST(Tutorial, TipsShowOnPageTwoOnlyInTheLanguageOfTheGame) {
  Menu m(tb::room_Tutorial, language("it"));
  for (double page : {0.0, 1.0}) {
    // Setting the page number is enough to change what is drawn; the view is left where it is.
    m.g().g_TutoPage = page;
    m.h.step();
    EXPECT_EQ(m.drawn.all_white_text().find("Tocca la metà alta"), std::string::npos) << page;
    EXPECT_NE(m.drawn.text("Tibbo Bonkle"), nullptr);
    EXPECT_NE(m.drawn.text(page == 0 ? "Oggetti Buoni" : "Oggetti Cattivi"), nullptr);
  }
  m.g().g_TutoPage = 2;
  // Unlike the loop above, this goes through the function that also brings the view to the page.
  tb::ShowTutoPage(m.w());
  m.h.step();
  EXPECT_NE(m.drawn.text("Tibbo Bonkle Consigli"), nullptr);
  EXPECT_NE(m.drawn.all_white_text().find("Tocca la metà alta"), std::string::npos);
  EXPECT_EQ(m.drawn.text("Oggetti Buoni"), nullptr);
  // The first and the last find agree when the word does not occur twice, so a tip drawn two times
  // would fail here.
  EXPECT_EQ(m.drawn.all_white_text().find("Log-In"), m.drawn.all_white_text().rfind("Log-In"));
}

TEST(Tutorial, NineTipsInEachLanguageTheItalianFacebookTipShorter) {
  for (int lang = 0; lang < 3; ++lang) {
    const std::string tips = tb::TutoTipsText(lang);
    // Tips are separated by #, not ended by it, so nine tips hold eight of them.
    EXPECT_EQ(std::count(tips.begin(), tips.end(), '#'), 8) << lang;
    EXPECT_EQ(tips.find('\r'), std::string::npos);
  }
  const std::string it = tb::TutoTipsText(1), en = tb::TutoTipsText(0);
  // Counts the full stops between the key and the next #. For a last tip the find gives npos, and
  // substr then simply runs to the end of the text. The key must occur, or substr throws.
  const auto sentences = [](const std::string& s, const char* key) {
    const size_t at = s.find(key);
    const std::string tip = s.substr(at, s.find('#', at) - at);
    return std::count(tip.begin(), tip.end(), '.');
  };
  EXPECT_EQ(sentences(en, "Log-In"), 2);
  EXPECT_EQ(sentences(it, "Log-In"), 1);
}

TEST(Tutorial, EntriesDrawTheirIconAndCaptionInTheirFont) {
  struct Case {
    const char* code;
    const char* caption;
    int font;
  };
  // The font belongs to the entry and the language together: the Heavy Ball caption is font 2 in
  // Spanish and 0 in English, while the hero's protection is 2 in Italian and 0 in Spanish.
  const Case cases[] = {
      {"es", "Bola Pesada. Pasa a través de los ladrillos", 2},
      {"en", "Heavy Ball. Passes through the bricks", 0},
      {"es", "Monedas de Atracción con poder magnético", 2},
      {"it", "Attrae le monete con potere magnetico", 0},
      {"it", "Crea una protezione per non perdere la pallina", 2},
      {"es", "Crea un área segura para evitar la perdida de la pelota", 2},
      {"en", "Create a safe area to avoid ball lost", 0},
      {"it", "Protegge il tuo eroe contro gli oggetti cattivi", 2},
      {"es", "Protege a tu Héroe de objetos MALOS", 0},
      {"en", "Multiball", 0},
  };
  for (const Case& c : cases) {
    // Constructing the Menu already runs one frame, so the captions have been drawn when they are
    // looked up.
    Menu m(tb::room_Tutorial, language(c.code));
    const auto* line = m.drawn.text(c.caption);
    ASSERT_NE(line, nullptr) << c.caption << " in\n" << m.drawn.all_white_text();
    EXPECT_EQ(line->font, c.font) << c.caption;
  }
  Menu m(tb::room_Tutorial);
  EXPECT_EQ(m.drawn.count("spr_GI_MultiBall"), 1);
  EXPECT_EQ(m.drawn.find("spr_GI_BarLong")->frame, 0);
}

TEST(Tutorial, TheWheelTurnsThePagesWithinTheThree) {
  Menu m(tb::room_Tutorial);
  // Runs one frame that holds a single wheel event. The sign gives the direction: -1 turns to the
  // next page and 1 to the one before.
  auto wheel = [&](double notches) {
    m.h.step({{eng::RawEvent::Kind::Wheel, eng::Key::Left, 0, 0, notches}});
  };
  // On page 0 there is nothing before, so the notch is ignored instead of wrapping to page 2.
  wheel(1);
  EXPECT_EQ(m.g().g_TutoPage, 0);
  // The third notch finds page 2 already in view and changes nothing, hence 2.0 twice.
  for (double expected : {1.0, 2.0, 2.0}) {
    wheel(-1);
    EXPECT_EQ(m.g().g_TutoPage, expected);
  }
  EXPECT_EQ(m.w().view_x, 1536);
  wheel(1);
  EXPECT_EQ(m.g().g_TutoPage, 1);
}

// Arrows of all three pages exist in the scene together, so the highlight has to pass over those
// outside the view; otherwise Enter could press an arrow the player cannot see.
TEST(Tutorial, TheKeysReachOnlyTheButtonsOfThePageInView) {
  Menu m(tb::room_Tutorial);
  m.key(eng::Key::Right);  // page 0: the back arrow, then the next arrow
  m.key(eng::Key::Right);
  m.key(eng::Key::Enter);
  EXPECT_EQ(m.g().g_TutoPage, 1);
  m.key(eng::Key::Enter);  // the highlight went with the page's next arrow
  EXPECT_EQ(m.g().g_TutoPage, 2);
  m.key(eng::Key::Enter);  // page 2 has no next arrow: the back one is lit
  EXPECT_EQ(m.g().g_TutoPage, 1);
}

TEST(Credits, TheTitleAndFiveBlocksTheSameInEveryLanguage) {
  std::string first;
  for (const char* code : {"en", "it", "es"}) {
    Menu m(tb::room_Credits, language(code));
    EXPECT_EQ(m.w().count("GameCredits"), 1);
    const auto* title = m.drawn.text("Tibbo Bonkle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->font, 3);
    EXPECT_NE(m.drawn.text("Main Programmer"), nullptr);
    const std::string all = m.drawn.all_white_text();
    // The first language run becomes the reference for the other two, so its own comparison is
    // trivially true.
    if (first.empty()) first = all;
    EXPECT_EQ(all, first) << code;
  }
  const auto blocks = tb::GameCredits::Blocks();
  ASSERT_EQ(blocks.size(), 5u);
  // The first gap is 192 and the following ones are 128 each: 282 + 192 = 474, then 602, 730 and
  // 858.
  const double ys[] = {282, 474, 602, 730, 858};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(blocks[i].y, ys[i]);
    EXPECT_NE(std::string(blocks[i].lines).find("Tibbo Bonkle team"), std::string::npos);
  }
}

TEST(Credits, APressOnThePageDoesNothing) {
  Menu m(tb::room_Credits);
  // This is the middle of the page at the height of the second text block, so the press falls
  // where there is something to hit.
  m.h.press(384, 474);
  // Long enough for a scene change set off by the press to have shown itself.
  m.h.steps(80);
  EXPECT_EQ(m.w().scene(), tb::room_Credits);
  EXPECT_TRUE(m.h.audio().voices().empty());
}

TEST(Links, OnlyWebAndStoreLinksAreSafe) {
  struct Case {
    const char* url;
    bool safe;
  };
  // A link needs one of the accepted schemes in lower case and something after it. Blanks, line
  // breaks and letters outside ASCII are refused, and so are file paths and other schemes.
  const Case cases[] = {
      {"https://example.org/games", true}, {"http://example.org", true},
      {"market://details?id=org.example.game", true}, {"itms-apps://example.org/app", true},
      {"", false}, {"https://", false}, {"file:///etc/passwd", false},
      {"javascript:alert(1)", false}, {"/usr/bin/xterm", false},
      {"https://example.org/a b", false}, {"https://example.org/\n--x", false},
      {"HTTPS://example.org", false}, {"https://exämple.org", false},
  };
  for (const Case& c : cases) EXPECT_EQ(tb::LinkIsSafe(c.url), c.safe) << c.url;
}

TEST(Links, SetLinkRefusesUnknownNamesAndUnsafeLinks) {
  std::map<std::string, std::string> links;
  // An empty return means the link was taken; any other text is the reason for refusing it.
  EXPECT_EQ(tb::SetLink(links, "website", "https://example.org"), "");
  // An empty link is accepted as a way to clear a setting, although LinkIsSafe itself says false
  // to an empty string.
  EXPECT_EQ(tb::SetLink(links, "more_games", ""), "");
  EXPECT_NE(tb::SetLink(links, "webside", "https://example.org"), "");
  EXPECT_NE(tb::SetLink(links, "website", "file:///home/player/notes.txt"), "");
  // The last two calls failed, one for its name and one for its link, so the value from the first
  // call must still stand.
  EXPECT_EQ(links["website"], "https://example.org") << "a refused link changes nothing";
}

TEST(Links, ReadFromTheFileBesideTheSaveWithUnsafeOnesLeftEmpty) {
  Menu probe(tb::room_Extra);  // a first run writes the save; links.ini is the player's own
  // The game has already booted by now, so the file is put in place and then read by an explicit
  // LoadLinks.
  probe.h.memory_ini().files[tb::kLinksFile] =
      "[links]\nwebsite=https://example.org/home\nmore_games=file:///bin/sh\nnot_a_link=x\n";
  tb::LoadLinks(probe.w());
  EXPECT_EQ(probe.h.game().links["website"], "https://example.org/home");
  // A refused link does not stop the reading or reject the file. Looking it up with [] also gives
  // an empty string for a missing key, so this check covers both cases.
  EXPECT_EQ(probe.h.game().links["more_games"], "");
  bool logged = false;
  // The log has to name the setting, so that a player can tell which line of the file was turned
  // down.
  for (const std::string& l : probe.h.log().lines) logged |= l.find("more_games") != std::string::npos;
  EXPECT_TRUE(logged);
}

// The links service's entries of the online record, in order.
std::vector<eng::OnlineRecord> LinksOpened(test::Harness& h) {
  std::vector<eng::OnlineRecord> out;
  // The record mixes several services, so entries are picked by service name and keep their order,
  // which the callers rely on when they index the result.
  for (const auto& r : h.game().online)
    if (r.service == "links") out.push_back(r);
  return out;
}

TEST(Links, TheButtonsOpenTheirLinkOrSayWhichSettingIsEmpty) {
  test::Harness::Config phone;
  // A phone kind is needed because desktops hide a button whose link is empty, as the next test
  // shows, and the second press would then reach nothing.
  phone.platform_kind = eng::kPlatformAndroid;
  Menu m(tb::room_Extra, phone);
  m.h.game().links["website"] = "https://example.org/home";
  m.press("Website");
  m.h.steps(8);
  m.press("MoreGames");
  EXPECT_EQ(m.sounding("snd_MenuOk"), 1) << "the empty link still gives its feedback";
  m.h.steps(8);
  ASSERT_EQ(m.h.urls().opened.size(), 1u);
  EXPECT_EQ(m.h.urls().opened[0], "https://example.org/home");
  // (A phone also signs in to its leaderboard: only the links count here.)
  const auto online = LinksOpened(m.h);
  // Both presses are recorded, though just one URL was opened: the record tells of the attempt,
  // with the setting in field 0 and the link in field 1.
  ASSERT_EQ(online.size(), 2u);
  EXPECT_EQ(std::get<std::string>(online[0].fields[1].second), "https://example.org/home");
  EXPECT_EQ(std::get<std::string>(online[1].fields[0].second), "more_games");
  EXPECT_EQ(std::get<std::string>(online[1].fields[1].second), "");
  // A later frame for the second entry shows that the two were recorded by their own presses and
  // not together.
  EXPECT_GT(online[1].frame, online[0].frame);
  bool logged = false;
  for (const std::string& l : m.h.log().lines)
    logged |= l == "link setting more_games is empty: nothing opened";
  EXPECT_TRUE(logged);
}

TEST(Links, OnTheDesktopKindsAButtonOfAnEmptyLinkIsNotShown) {
  const struct {
    const char* type;
    const char* setting;
    const char* link;
  } cases[] = {
      {"Website", "website", "https://example.org/home"},
      {"MoreGames", "more_games", "https://example.org/games"},
      {"FollowFB", "facebook_page", "https://facebook.example/tibbo"},
      {"FollowTW", "twitter_user_id", "42"},
  };
  // Two desktop kinds and one phone kind, each with the four buttons: twelve games in all, which
  // is why the trace names the button and the kind on a failure.
  for (const int kind : {eng::kPlatformWindows, eng::kPlatformMacOs, eng::kPlatformAndroid}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.type << " on kind " << kind);
      test::Harness::Config config;
      config.platform_kind = kind;
      Menu m(tb::room_Extra, config);
      const bool desktop = kind != eng::kPlatformAndroid;
      // get() also returns an entity that is not visible, so a hidden button can be inspected and
      // its place pressed.
      EXPECT_EQ(m.get(c.type).visible, !desktop);
      bool said = false;
      for (const std::string& l : m.h.log().lines)
        said |= l == std::string("link setting ") + c.setting + " is empty: " + c.type + " is not shown";
      EXPECT_EQ(said, desktop);
      m.press(c.type);
      m.h.steps(10);
      // On the phone the press leaves one record with an empty link; on a desktop the hidden
      // button leaves none.
      EXPECT_EQ(LinksOpened(m.h).size(), desktop ? 0u : 1u) << "a hidden button takes no press";
      // Given its link, it shows and opens it.
      m.h.game().links[c.setting] = c.link;
      m.h.step();
      EXPECT_TRUE(m.get(c.type).visible);
      m.press(c.type);
      m.h.steps(10);
      // One on the phone too: its earlier press was recorded but opened no URL.
      EXPECT_EQ(m.h.urls().opened.size(), 1u);
    }
  }
}

TEST(Extra, HoldsTheMenusButtonsAndKeepsPlacesForTheOnlineOnes) {
  Menu m(tb::room_Extra);
  for (const char* type : {"ShowTutorial", "Credits", "Website", "MoreGames", "MenuBack"})
    EXPECT_EQ(m.w().count(type), 1) << type;
  // Just the reserved place is asked for here, not an entity, so this holds whether or not the
  // scene creates the button.
  for (const char* type : {"Facebook_LogIn", "LeaderBoardService", "FollowFB", "FollowTW"})
    EXPECT_NE(tb::ExtraScenePlace(type), nullptr) << type;
}

TEST(Maker, APageOfItsOwnWithAWayBack) {
  Menu m(tb::room_Maker, language("es"));
  EXPECT_EQ(m.w().count("MakerPage"), 1);
  // Spanish is used so that heading and body are both seen to follow the language; the credits
  // page, by contrast, reads the same in each.
  EXPECT_NE(m.drawn.text("Quiénes Somos"), nullptr);
  EXPECT_NE(m.drawn.all_white_text().find("equipo de Tibbo Bonkle"), std::string::npos);
}

}  // namespace
