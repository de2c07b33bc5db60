// Every text of the menus, in every language, measured with the game's own
// fonts through the real text service: captions inside their buttons, the
// tutorial's captions on their page, the message box's texts and pictures
// inside the box, the tips and pages above the arrows at the bottom.
#include <gtest/gtest.h>

#include <memory>

#include "app/data.h"
#include "engine/gfx/draw.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/sdl/sdl_renderer.h"
#include "menus/button.h"
#include "menus/message_box.h"
#include "menus/pages.h"
#include "menus/tutorial.h"

namespace {

class TextFit : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string err;
    ASSERT_EQ(tb::LoadGameData(TB_DATA_DIR, data_), "");
    ASSERT_TRUE(eng::sdl_start_media(&err)) << err;
    screen_ = std::make_unique<eng::SdlOffscreen>();
    ASSERT_TRUE(screen_->open(768, 1024, &err)) << err;
    fonts_ = std::make_unique<eng::SdlRenderer>(screen_->renderer(), data_.dir + "/sprites", data_.fonts);
    ASSERT_TRUE(fonts_->init(&err)) << err;
  }
  static void TearDownTestSuite() {
    fonts_.reset();
    screen_.reset();
  }
  eng::Draw draw(int font) {
    eng::Draw d(*fonts_);
    d.set_font(font);
    return d;
  }
  const eng::SpriteInfo& sprite(const char* name) { return *data_.sprites.find(name); }

  static tb::GameData data_;
  static std::unique_ptr<eng::SdlOffscreen> screen_;
  static std::unique_ptr<eng::SdlRenderer> fonts_;
};
tb::GameData TextFit::data_;
std::unique_ptr<eng::SdlOffscreen> TextFit::screen_;
std::unique_ptr<eng::SdlRenderer> TextFit::fonts_;

constexpr double kCaptionMargin = 24;  // the rounded ends of a button

TEST_F(TextFit, EveryCaptionFitsItsButton) {
  // The fonts are real: a word has a width and 18 letters are wider than 9.
  ASSERT_GT(draw(0).text_width("Options"), 50);
  ASSERT_GT(draw(2).text_width("Auto Refill Slots Off"), draw(2).text_width("Auto Refi"));
  for (const tb::ButtonDef& def : tb::MenuButtonTable()) {
    const double room = sprite(def.sprite).width - 2 * kCaptionMargin;
    for (int lang = 0; lang < 3; ++lang) {
      for (double option : {0.0, 1.0}) {
        tb::Globals g;
        g.g_LanguageSelected = lang;
        if (def.option) g.*def.option = option;
        const std::string caption = tb::ButtonCaption(def, g);
        eng::Draw d = draw(tb::ButtonFont(def, lang));
        EXPECT_LE(d.text_width(caption), room) << def.type << " " << lang << ": " << caption;
        EXPECT_LE(d.text_height(caption), sprite(def.sprite).height - 16) << def.type;
      }
    }
  }
}

TEST_F(TextFit, TutorialCaptionsStayOnTheirPage) {
  for (const tb::TutoEntryDef& e : tb::TutoEntryTable()) {
    for (int lang = 0; lang < 3; ++lang) {
      eng::Draw d = draw(e.font[static_cast<size_t>(lang)]);
      const double right = 56 + sprite(e.icon).width + d.text_width(tb::InLanguage(e.caption, lang));
      EXPECT_LE(right, 768 - 8) << e.type << " " << lang;
    }
  }
}

TEST_F(TextFit, TheTipsAndTheMakersPageEndAboveTheArrows) {
  for (int lang = 0; lang < 3; ++lang) {
    eng::Draw d = draw(2);
    EXPECT_LE(170 + d.text_height(tb::TutoTipsText(lang), 28, 760), 960 - 48 - 8) << lang;
  }
}

TEST_F(TextFit, MessageBoxTextsAndPicturesStayInsideTheBox) {
  struct Picture {
    int index;
    const char* name;
    double scale, gap;
  };
  const Picture pictures[] = {{4, "spr_HelpCoins", 1, 32}, {5, "spr_HelpSlots", 0.75, 32},
                              {6, "spr_HelpUse", 0.75, 32}, {7, "spr_HelpUpgrade", 0.75, 48}};
  // From the box's top edge to the top of its buttons on the bottom edge.
  const double room = 440 - sprite("spr_MessageBoxOk").height / 2;
  for (int lang = 0; lang < 3; ++lang) {
    for (int index = 1; index <= 8; ++index) {
      const bool help = index >= 4;
      eng::Draw d = draw(help ? 2 : 0);
      const std::string text = tb::MessageBoxText(index, lang);
      EXPECT_LE(d.text_width(text, -1, 540), 540) << index << " " << lang;
      double bottom = 32 + d.text_height(text, help ? 28 : 36, 540);
      for (const Picture& p : pictures)
        if (p.index == index) bottom += p.gap + sprite(p.name).height * p.scale;
      EXPECT_LE(bottom, room) << index << " " << lang << ": " << text;
    }
  }
}

TEST_F(TextFit, TitlesAndCreditsFitTheWidth) {
  eng::Draw d3 = draw(3), d0 = draw(0);
  for (const char* title : {"Tibbo Bonkle Tips", "Tibbo Bonkle Consigli", "Consejos de Tibbo Bonkle",
                            "Oggetti Cattivi", "Objetos Buenos", "Quiénes Somos"})
    EXPECT_LE(d3.text_width(title), 768 - 48) << title;
  for (const auto& b : tb::GameCredits::Blocks()) EXPECT_LE(d0.text_width(b.lines), 768 - 48);
}

}  // namespace
