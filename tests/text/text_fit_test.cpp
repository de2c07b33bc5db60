// Every text of the game's text tables, in every language, fits the room it
// is drawn in. Each text is measured by the SDL text service with the built
// fonts, as the game draws it: its font, wrap width, line distance, outline
// and scale.
//
// Adding a table: give its module a function that lists, for the language in
// g_LanguageSelected, every text it draws as an eng::TextBox
// (engine/gfx/text_fit.h), built from the same texts, fonts and sizes its
// drawing uses, for instance
//   std::vector<eng::TextBox> ShopTextBoxes(eng::World& w);
// then add one line for it to kTables below. eng::CaptionBox gives the room
// of a caption on a button picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/data.h"
#include "engine/gfx/text_fit.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/sdl/sdl_renderer.h"
#include "play/hud.h"
#include "save/gameover.h"
#include "save/highscore_scene.h"
#include "save/save.h"
#include "shell/page.h"
#include "shop/displays.h"
#include "tests/support/harness.h"

namespace {

struct Table {
  const char* name;
  std::vector<eng::TextBox> (*boxes)(eng::World&);
};
const Table kTables[] = {
    {"HUD, pause, touch hints, notice", tb::HudTextBoxes},
    {"high scores", tb::HighScoreTextBoxes},
    {"game over", tb::GameOverTextBoxes},
    {"save messages", tb::SaveMessageTextBoxes},
    {"shop's description panel", tb::ShopTextBoxes},
};

const char* const kLanguages[] = {"English", "Italian", "Spanish"};

// The game's fonts through the renderer the game draws with, off screen.
class TextFit : public ::testing::Test {
 protected:
  void SetUp() override {
    tb::GameData data;
    ASSERT_EQ(tb::LoadGameData(TB_DATA_DIR, data), "");
    std::string error;
    ASSERT_TRUE(eng::sdl_start_media(&error)) << error;
    ASSERT_TRUE(screen_.open(768, 1024, &error)) << error;
    renderer_ = std::make_unique<eng::SdlRenderer>(screen_.renderer(), data.dir + "/sprites",
                                                   data.fonts);
    ASSERT_TRUE(renderer_->init(&error)) << error;
    draw_ = std::make_unique<eng::Draw>(*renderer_);
  }

  eng::Draw& d() { return *draw_; }
  eng::SdlRenderer& r() { return *renderer_; }

 private:
  eng::SdlOffscreen screen_;
  std::unique_ptr<eng::SdlRenderer> renderer_;
  std::unique_ptr<eng::Draw> draw_;
};

TEST_F(TextFit, EveryTextOfEveryTableFitsItsPlaceInEveryLanguage) {
  test::Harness h;
  for (int language = 0; language < 3; ++language) {
    h.g().g_LanguageSelected = language;
    for (const Table& table : kTables) {
      const std::vector<eng::TextBox> boxes = table.boxes(h.w());
      EXPECT_FALSE(boxes.empty()) << table.name;
      for (const eng::TextBox& box : boxes) {
        const eng::TextExtent e = eng::MeasureText(d(), box);
        EXPECT_TRUE(eng::Fits(box, e))
            << table.name << ", " << box.where << ", " << kLanguages[language] << ": \""
            << box.text << "\" in font" << box.font << " takes " << e.width << " x " << e.height
            << " (widest line " << e.widest_line << ", wrapped at " << box.wrap << ") of "
            << box.width << " x " << box.height;
      }
    }
  }
}

TEST_F(TextFit, TablesFollowTheLanguage) {
  // A table that ignored the language would check the English texts three times.
  test::Harness h;
  auto texts = [&](double language) {
    h.g().g_LanguageSelected = language;
    std::vector<std::string> out;
    for (const Table& table : kTables)
      for (const eng::TextBox& b : table.boxes(h.w())) out.push_back(b.text);
    return out;
  };
  const auto en = texts(0), it = texts(1), es = texts(2);
  EXPECT_NE(en, it);
  EXPECT_NE(en, es);
  EXPECT_NE(it, es);
}

TEST_F(TextFit, MeasuringCatchesEveryWayOfOverflowing) {
  d().set_font(0);
  const double w = r().text_width(0, "Your latest score is 0");
  const double h = r().line_height(0);
  ASSERT_GT(w, 100);
  ASSERT_GT(h, 20);
  const struct {
    const char* what;
    eng::TextBox box;
    bool fits;
  } cases[] = {
      {"exactly its width", {"", "Your latest score is 0", 0, w, h}, true},
      {"a pixel too narrow", {"", "Your latest score is 0", 0, w - 1, h}, false},
      {"a pixel too low", {"", "Your latest score is 0", 0, w, h - 1}, false},
      {"the outline counts", {"", "Your latest score is 0", 0, w + 3, h + 4, -1, -1, 2}, false},
      {"two lines need two", {"", "Your latest#score is 0", 0, w, h}, false},
      {"wrapped into its width", {"", "Your latest score is 0", 0, w, 3 * h, w / 2}, true},
      {"a word wider than the wrap", {"", "Yourlatestscoreis0", 0, 2 * w, 3 * h, w / 2}, false},
      {"scaled down to fit", {"", "Your latest score is 0", 0, w * 0.8, h, -1, -1, 0, 0.8}, true},
      {"scaled up past it", {"", "Your latest score is 0", 0, w, h * 2, -1, -1, 0, 1.2}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(eng::Fits(c.box, eng::MeasureText(d(), c.box)), c.fits) << c.what;
}

TEST_F(TextFit, TheTableFontFillsMostOfAHighScoreRow) {
  // The rows stand 64 px apart: the title font takes most of that, and the
  // fit check above keeps a row with its border inside it.
  const double row = tb::HighScore::kRowSpacing;
  EXPECT_GE(r().line_height(3), 0.75 * row);
  EXPECT_GT(r().line_height(3), r().line_height(0));
}

}  // namespace
