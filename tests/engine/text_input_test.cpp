// The text prompt's widget without SDL: editing, its buttons and its drawing.
#include "engine/base/utf8.h"
#include "engine/services/text_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gfx/draw.h"
#include "engine/services/dialogs.h"
#include "tests/save/recording_renderer.h"

namespace {

using eng::TextInput;

// Keeps the filled rectangles too, to find the caret and the selection.
class Recorder : public savetest::RecordingRenderer {
 public:
  struct Box {
    double x1, y1, x2, y2;
    eng::Color colour;
  };
  // Outlines are left out, so a box in the list is an area that was painted.
  void rect(double x1, double y1, double x2, double y2, eng::Color c, double, bool filled) override {
    if (filled) boxes.push_back({x1, y1, x2, y2, c});
  }
  // Boxes drawn inside the field, whose own box is the first one there.
  std::vector<Box> in_field(const eng::DialogRect& f) const {
    std::vector<Box> out;
    // The strict comparisons drop the field's own box, whose edges equal f, and leave the caret or
    // the selection.
    for (const Box& b : boxes)
      if (b.x1 > f.x1 && b.x2 < f.x2 && b.y1 > f.y1 && b.y2 < f.y2) out.push_back(b);
    return out;
  }
  std::vector<Box> boxes;
};

// A started prompt without options, so the general limit kMaxLength and the plain look apply. A
// default that is not empty starts selected.
TextInput prompt(const std::string& initial = "None") {
  TextInput t(eng::DialogLayout{768, 1024}, eng::DialogStyle{0, 2});
  t.start("Enter your name.", initial);
  return t;
}

double mid_x(const eng::DialogRect& r) { return (r.x1 + r.x2) / 2; }
double mid_y(const eng::DialogRect& r) { return (r.y1 + r.y2) / 2; }

TEST(TextInput, TheDefaultStartsSelectedAndTypingReplacesIt) {
  TextInput t = prompt();
  EXPECT_EQ(t.text(), "None");
  EXPECT_TRUE(t.selected());
  // The first call replaces the selected "None" and ends the selection, so the second one appends.
  t.type("Zo");
  t.type("ë");
  EXPECT_EQ(t.text(), "Zoë");
  EXPECT_FALSE(t.selected());
  // "ë" is two bytes in UTF-8; taking one byte would leave half a character.
  t.erase_last();
  EXPECT_EQ(t.text(), "Zo") << "a whole code point goes";
  t.select_all();
  t.erase_last();
  EXPECT_EQ(t.text(), "") << "Backspace on the selection clears it";
  t.select_all();
  EXPECT_FALSE(t.selected()) << "nothing to select";
}

TEST(TextInput, TheTextIsValidOneLineAndHasALimit) {
  // Too long on purpose, and the last byte can never occur in UTF-8.
  TextInput t = prompt(std::string(40, 'x') + "\xff");
  EXPECT_EQ(eng::utf8_length(t.text()), TextInput::kMaxLength);
  // With the selection still on, erase_last would clear the whole text instead of making room for
  // one character.
  t.end_selection();
  t.erase_last();
  // Only the first "é" fits. As it takes two bytes, a limit counted in bytes would give another
  // length.
  for (int i = 0; i < 5; ++i) t.type("é");
  EXPECT_EQ(eng::utf8_length(t.text()), TextInput::kMaxLength);
  EXPECT_EQ(eng::utf8_sanitize(t.text()), t.text()) << "no half character at the cut";
  TextInput u = prompt("");
  EXPECT_FALSE(u.selected());
  // Line breaks and tabs are dropped, not turned into spaces.
  u.type("a\nb\tc\rd");
  EXPECT_EQ(u.text(), "abcd");
}

TEST(TextInput, ALimitOfItsOwnCutsTheDefaultAndRefusesMoreTyping) {
  const struct {
    const char* initial;
    const char* typed;  // after the caret left the selection
    const char* result;
  } cases[] = {
      {"None", "Zo", "NoneZo"},               // exactly six
      {"None", "Zoë!", "NoneZo"},             // a seventh and an eighth do nothing
      {"Niente!", "", "Niente"},              // a long default is cut
      {"Niente!", "x", "Niente"},             // and is full
      {"日本語のなまえ", "", "日本語のなま"},  // code points, not bytes
  };
  // The limit counts code points and holds for the default as well as for typing.
  eng::PromptOptions six;
  six.max_length = 6;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.initial) + " + " + c.typed);
    TextInput t(eng::DialogLayout{768, 1024}, eng::DialogStyle{0, 2});
    t.start("Enter your name.", c.initial, six);
    EXPECT_TRUE(t.selected()) << "typing replaces the default";
    // Without this the typed text would replace the default: "None" and "Zo" would give "Zo", not
    // "NoneZo".
    t.end_selection();
    // Typing past the limit keeps what fits: "None" has room for two, so of "Zoë!" only "Zo" goes
    // in.
    t.type(c.typed);
    EXPECT_EQ(t.text(), c.result);
  }
  // Typing over the selected default starts again from nothing.
  TextInput t(eng::DialogLayout{768, 1024}, eng::DialogStyle{0, 2});
  t.start("Enter your name.", "None", six);
  // The selected "None" does not count against the limit, so six of the seven letters fit.
  t.type("Seventh");
  EXPECT_EQ(t.text(), "Sevent");
  t.erase_last();
  // The erase left "Seven"; "h" makes six and "X" is refused.
  t.type("hX");
  EXPECT_EQ(t.text(), "Sevenh") << "room for one after an erase";
}

TEST(TextInput, WithTheGamesLookItsButtonsSitOnThePanelsLowerEdge) {
  // The panel is 600 by 440 and the buttons 120 by 80, each with its origin in the middle; the
  // places checked below follow from these sizes.
  eng::SpriteInfo panel{"panel", 1, 600, 440, 300, 220, {}, 0};
  eng::SpriteInfo ok{"ok", 1, 120, 80, 60, 40, {}, 1};
  eng::SpriteInfo cancel{"cancel", 1, 120, 80, 60, 40, {}, 2};
  eng::PromptOptions o;
  o.look = {&panel, &ok, &cancel, "TIBBO MESSAGE", eng::Color{129, 66, 56}};
  TextInput t(eng::DialogLayout{768, 1024}, eng::DialogStyle{0, 2});
  t.start("Enter your name.", "None", o);
  const eng::DialogLayout& l = t.layout();
  const eng::DialogRect p = l.panel();
  // The panel is centred on the screen: (768 - 600) / 2 = 84 on the left, 1024 / 2 + 440 / 2 = 732
  // at the bottom.
  EXPECT_DOUBLE_EQ(p.x1, 84);
  EXPECT_DOUBLE_EQ(p.y2, 732);
  // The message box's places: OK one button in from the left, Cancel from the right.
  EXPECT_DOUBLE_EQ(mid_x(l.ok_button()), 84 + 120);
  // 684 is the panel's right edge, 84 + 600.
  EXPECT_DOUBLE_EQ(mid_x(l.cancel_button()), 684 - 120);
  // A button's middle lies on the panel's edge, so its lower half, 40 high, hangs below the panel.
  EXPECT_DOUBLE_EQ(mid_y(l.ok_button()), 732);
  EXPECT_DOUBLE_EQ(mid_y(l.cancel_button()), 732);
  // The prompt stands under the title, the field inside the panel.
  EXPECT_GT(l.heading(false).y1, p.y1 + 60);
  EXPECT_GT(l.field().y1, l.heading(false).y1);
  EXPECT_LT(l.field().y2, l.ok_button().y1);
  // The buttons act where they are drawn.
  t.press(mid_x(l.ok_button()), mid_y(l.ok_button()));
  EXPECT_EQ(t.release(mid_x(l.ok_button()), mid_y(l.ok_button())), TextInput::Button::Ok);
  // 30 below the middle is outside the panel but still on the button, which reaches down to 772.
  t.press(mid_x(l.cancel_button()), mid_y(l.cancel_button()) + 30);
  EXPECT_EQ(t.release(mid_x(l.cancel_button()), mid_y(l.cancel_button()) + 30),
            TextInput::Button::Cancel);
  // Drawn with the pictures and the title, no plain captions.
  savetest::RecordingRenderer r;
  eng::Draw d(r);
  t.draw(d, false);
  std::vector<std::string> pictures;
  for (const auto& pic : r.pictures) pictures.push_back(pic.sprite);
  // The order matters too: a panel drawn after the buttons would cover them.
  EXPECT_EQ(pictures, (std::vector<std::string>{"panel", "ok", "cancel"}));
  EXPECT_NE(r.find("TIBBO MESSAGE"), nullptr);
  EXPECT_NE(r.find("Enter your name."), nullptr);
  // The button pictures stand in for the plain captions, so neither word may be drawn as text.
  EXPECT_EQ(r.find("OK"), nullptr);
  EXPECT_EQ(r.find("Cancel"), nullptr);
}

TEST(TextInput, AButtonActsWhenThePressStartsAndEndsOnIt) {
  TextInput t = prompt();
  const eng::DialogRect ok = t.layout().ok_button(), cancel = t.layout().cancel_button();
  t.press(mid_x(ok), mid_y(ok));
  EXPECT_EQ(t.release(mid_x(ok), mid_y(ok)), TextInput::Button::Ok);
  t.press(mid_x(cancel), mid_y(cancel));
  EXPECT_EQ(t.release(mid_x(cancel), mid_y(cancel)), TextInput::Button::Cancel);
  t.press(mid_x(ok), mid_y(ok));
  // Sliding from one button to the other triggers neither.
  EXPECT_EQ(t.release(mid_x(cancel), mid_y(cancel)), TextInput::Button::None);
  // The release before this one used up the press, so nothing is pending.
  EXPECT_EQ(t.release(mid_x(cancel), mid_y(cancel)), TextInput::Button::None)
      << "a release without a press";
  t.press(mid_x(ok), mid_y(ok));
  // Drops the pending press, so a release on the same button no longer counts.
  t.forget_press();
  EXPECT_EQ(t.release(mid_x(ok), mid_y(ok)), TextInput::Button::None);
  t.press(10, 10);
  EXPECT_EQ(t.release(10, 10), TextInput::Button::None) << "outside the buttons";
}

TEST(TextInput, DrawsThePromptTheTextAsOneLineAndTheButtons) {
  TextInput t = prompt("");
  t.type("a#b");
  Recorder r;
  eng::Draw d(r);
  // Set before drawing and read back after it, so a value that draw changed and did not restore
  // would show.
  d.set_font(3);
  d.set_halign(eng::HAlign::Right);
  d.set_alpha(0.5);
  t.draw(d, true);
  EXPECT_NE(r.find("Enter your name."), nullptr);
  EXPECT_NE(r.find("OK"), nullptr);
  EXPECT_NE(r.find("Cancel"), nullptr);
  int typed = 0;
  // Counts whole matches: a break at '#' would give 0, and drawing the text twice would give 2.
  for (const auto& l : r.lines) typed += l.text == "a#b" ? 1 : 0;
  EXPECT_EQ(typed, 1) << "'#' is typed text here, not a line break";
  EXPECT_EQ(d.font(), 3) << "the draw state is handed back";
  EXPECT_EQ(d.halign(), eng::HAlign::Right);
  EXPECT_EQ(d.alpha(), 0.5);
}

TEST(TextInput, TheCaretBlinksAndTheSelectionShowsWhiteOnBlue) {
  // Has to be the same layout as in prompt(), or in_field would look in the wrong place.
  const eng::DialogRect f = eng::DialogLayout{768, 1024}.field();
  TextInput t = prompt("");
  t.type("Ann");
  // The same prompt is drawn twice and differs only in the flag, so the extra box has to be the
  // caret.
  Recorder on, off;
  eng::Draw d_on(on), d_off(off);
  t.draw(d_on, true);
  t.draw(d_off, false);
  EXPECT_EQ(on.in_field(f).size(), 1u) << "the caret";
  EXPECT_EQ(off.in_field(f).size(), 0u);

  TextInput s = prompt("Bob");
  Recorder sel;
  eng::Draw d_sel(sel);
  // The caret is asked for here, yet the selection takes its place.
  s.draw(d_sel, true);
  const auto boxes = sel.in_field(f);
  ASSERT_EQ(boxes.size(), 1u) << "the selection, and no caret";
  EXPECT_EQ(boxes[0].colour, (eng::Color{90, 140, 230}));
  EXPECT_NE(sel.find("Bob"), nullptr) << "selected text in white";
}

TEST(TextInput, TheMessageBoxDrawsItsLinesAndOneButton) {
  Recorder r;
  eng::Draw d(r);
  // The text is split at '\n', and each part is found as a line of its own.
  eng::DrawMessageBox(d, eng::DialogLayout{768, 1024}, eng::DialogStyle{0, 2},
                      "3 Your saved data is corrupted!\ndetails");
  EXPECT_NE(r.find("3 Your saved data is corrupted!"), nullptr);
  EXPECT_NE(r.find("details"), nullptr);
  EXPECT_NE(r.find("OK"), nullptr);
  EXPECT_EQ(r.find("Cancel"), nullptr);
}

// Headless runs draw the open prompt as the window does, so that a
// screenshot shows it; once answered it is gone.
TEST(ScriptedDialogs, DrawTheOpenPromptUntilItIsAnswered) {
  eng::ScriptedDialogs dialogs(eng::DialogLayout{768, 1024});
  // A new recorder for each call, so the result holds what is drawn now and nothing from an
  // earlier draw.
  auto drawn = [&] {
    savetest::RecordingRenderer r;
    eng::Draw d(r);
    dialogs.draw(d);
    return r;
  };
  EXPECT_TRUE(drawn().lines.empty());
  // The prompt stays open across draws until answer() closes it.
  dialogs.get_string_async("Immetti il tuo nome.", "Niente", {});
  const auto open = drawn();
  EXPECT_NE(open.find("Immetti il tuo nome."), nullptr);
  EXPECT_NE(open.find("OK"), nullptr);
  ASSERT_TRUE(dialogs.answer(true, "Ann"));
  EXPECT_TRUE(drawn().lines.empty());
}

}  // namespace
