// The desktop dialogs driven by the SDL events a player makes, without a window.
#include "engine/base/utf8.h"
#include "engine/sdl/sdl_dialogs.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/gfx/draw.h"
#include "tests/save/recording_renderer.h"

namespace {

using eng::SdlDialogs;

SDL_Event typed(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // strncpy adds no terminator when the text fills the space. Stopping one byte short leaves the
  // last zero of the cleared event in place.
  std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
  return e;
}

// Sets the key symbol and leaves the rest of the event zero, so no modifier is held.
SDL_Event key(SDL_Keycode k, Uint32 type = SDL_KEYDOWN) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = k;
  return e;
}

SDL_Event button(Uint32 type, double x, double y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  // SDL gives button positions as whole numbers, so a fraction from halving a rectangle is cut off
  // here.
  e.button.x = static_cast<int>(x);
  e.button.y = static_cast<int>(y);
  return e;
}

// An open name prompt, ready for events. The order of the fields matters: id is initialised by a
// call on d, so d must be declared first.
struct Prompt {
  SdlDialogs d{nullptr, 768, 1024, SdlDialogs::Style{"Test", 0, 2}};
  int id = d.get_string_async("Enter your name.", "None", {});

  // Presses in the middle of one rectangle and lets go in the middle of another, so a test can
  // slide off a button before releasing it.
  void click(const SdlDialogs::Rect& down, const SdlDialogs::Rect& up) {
    d.handle(button(SDL_MOUSEBUTTONDOWN, (down.x1 + down.x2) / 2, (down.y1 + down.y2) / 2));
    d.handle(button(SDL_MOUSEBUTTONUP, (up.x1 + up.x2) / 2, (up.y1 + up.y2) / 2));
  }
};

TEST(SdlDialogs, TypingReplacesTheSelectedDefaultAndEnterAnswersOnce) {
  Prompt p;
  EXPECT_EQ(p.d.text(), "None");
  EXPECT_TRUE(p.d.selected());
  EXPECT_TRUE(p.d.handle(typed("Zo")));
  // This letter takes two bytes in UTF-8, so the Backspace below must remove both to leave "Zo".
  EXPECT_TRUE(p.d.handle(typed("ë")));
  EXPECT_EQ(p.d.text(), "Zoë");
  EXPECT_TRUE(p.d.handle(key(SDLK_BACKSPACE)));
  EXPECT_EQ(p.d.text(), "Zo") << "a whole character goes";
  // Typing alone gives no answer; the box is still waiting for Enter.
  EXPECT_FALSE(p.d.poll());
  EXPECT_TRUE(p.d.handle(key(SDLK_RETURN)));
  const auto a = p.d.poll();
  ASSERT_TRUE(a);
  EXPECT_EQ(a->id, p.id);
  EXPECT_TRUE(a->ok);
  EXPECT_EQ(a->text, "Zo");
  EXPECT_FALSE(p.d.poll()) << "answered once";
  EXPECT_FALSE(p.d.open());
  EXPECT_FALSE(p.d.handle(key(SDLK_SPACE))) << "closed: the game gets its keys back";
}

TEST(SdlDialogs, EscapeAndTheButtonsAnswer) {
  // When answered is false, ok is not looked at. The lambdas capture nothing, which lets them
  // convert to plain function pointers.
  const struct {
    const char* name;
    void (*act)(Prompt&);
    bool answered, ok;
  } cases[] = {
      {"escape", [](Prompt& p) { p.d.handle(key(SDLK_ESCAPE)); }, true, false},
      {"OK button", [](Prompt& p) { p.click(p.d.ok_button(), p.d.ok_button()); }, true, true},
      {"Cancel button", [](Prompt& p) { p.click(p.d.cancel_button(), p.d.cancel_button()); }, true,
       false},
      {"pressed on OK, let go on Cancel",
       [](Prompt& p) { p.click(p.d.ok_button(), p.d.cancel_button()); }, false, false},
      {"keypad enter", [](Prompt& p) { p.d.handle(key(SDLK_KP_ENTER)); }, true, true},
  };
  for (const auto& c : cases) {
    // An answer closes the box, so each case needs a prompt of its own.
    Prompt p;
    c.act(p);
    const auto a = p.d.poll();
    EXPECT_EQ(a.has_value(), c.answered) << c.name;
    if (a) {
      EXPECT_EQ(a->ok, c.ok) << c.name;
      // The text comes back with a refusal too, here the untouched default.
      EXPECT_EQ(a->text, "None") << c.name;
    }
  }
}

TEST(SdlDialogs, TheBoxKeepsThePlayersInputFromTheGameButNotKeyReleases) {
  Prompt p;
  EXPECT_TRUE(p.d.handle(key(SDLK_SPACE)));
  EXPECT_TRUE(p.d.handle(key(SDLK_LEFT)));
  EXPECT_FALSE(p.d.selected()) << "moving the caret ends the selection";
  // A click away from the buttons is still taken from the game, though it answers nothing, as the
  // last check shows.
  EXPECT_TRUE(p.d.handle(button(SDL_MOUSEBUTTONDOWN, 10, 10)));
  EXPECT_TRUE(p.d.handle(button(SDL_MOUSEBUTTONUP, 10, 10)));
  // A key held down when the box opened must still reach the game as released, or the game would
  // go on seeing it as held.
  EXPECT_FALSE(p.d.handle(key(SDLK_SPACE, SDL_KEYUP)));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(p.d.handle(quit));
  EXPECT_FALSE(p.d.poll());
}

TEST(SdlDialogs, BackspaceOnTheSelectionClearsItAndTheTextHasALimit) {
  Prompt p;
  p.d.handle(key(SDLK_BACKSPACE));
  EXPECT_EQ(p.d.text(), "");
  for (int i = 0; i < 40; ++i) p.d.handle(typed("é"));
  // The limit counts characters, not bytes: each letter typed here is two bytes long. The next
  // check shows that none was cut in half.
  EXPECT_EQ(eng::utf8_length(p.d.text()), SdlDialogs::kMaxLength);
  EXPECT_EQ(eng::utf8_sanitize(p.d.text()), p.d.text());
  p.d.handle(typed("a\nb"));
  EXPECT_EQ(p.d.text().find('\n'), std::string::npos);
}

TEST(SdlDialogs, AScriptAnswerActsLikeThePlayer) {
  Prompt p;
  // The answer comes out through poll() with the prompt's id, the same way as a typed one.
  EXPECT_TRUE(p.d.answer(true, "Ann"));
  const auto a = p.d.poll();
  ASSERT_TRUE(a);
  EXPECT_EQ(a->id, p.id);
  EXPECT_EQ(a->text, "Ann");
  EXPECT_FALSE(p.d.answer(true, "again")) << "nothing open";
}

TEST(SdlDialogs, WithoutASystemBoxAMessageHoldsTheGameUntilDismissed) {
  SdlDialogs d(nullptr, 768, 1024, SdlDialogs::Style{"Test", 0, 2});
  // With the system box off, messages wait in the dialogs' own queue, where the test can draw and
  // dismiss them.
  d.use_system_message_box(false);
  d.show_message("1 Your saved data is corrupted!#details");
  d.show_message("3 Another one");
  EXPECT_TRUE(d.blocking());
  EXPECT_EQ(d.shown().size(), 2u);
  savetest::RecordingRenderer r;
  eng::Draw draw(r);
  d.draw(draw);
  EXPECT_NE(r.find("1 Your saved data is corrupted!"), nullptr);
  EXPECT_NE(r.find("details"), nullptr) << "'#' is a line break";
  EXPECT_TRUE(d.handle(typed("x")));
  d.handle(key(SDLK_RETURN));
  EXPECT_TRUE(d.blocking()) << "one message at a time";
  // The release alone dismisses the second message. It lands at x 384, half of the 768 given
  // above, and y 512 + 150 - 65 = 597.
  d.handle(button(SDL_MOUSEBUTTONUP, 384, 1024 / 2 + 150 - 65));
  EXPECT_FALSE(d.blocking());
  EXPECT_EQ(d.shown().size(), 2u) << "the record stays for the dump";
}

TEST(SdlDialogs, TheFieldDrawsTheTypedTextAsOneLineAndLeavesTheDrawStateAlone) {
  Prompt p;
  p.d.handle(typed("a#b"));
  savetest::RecordingRenderer r;
  eng::Draw draw(r);
  // Font, alignment and alpha are set before the box draws, so a value it changed and did not put
  // back shows in the last three checks.
  draw.set_font(3);
  draw.set_halign(eng::HAlign::Right);
  draw.set_alpha(0.5);
  p.d.draw(draw);
  EXPECT_NE(r.find("Enter your name."), nullptr);
  bool typed_line = false;
  // Compares whole lines: had '#' been taken as a line break, there would be "a" and "b" but no
  // "a#b".
  for (const auto& l : r.lines) typed_line |= l.text == "a#b";
  EXPECT_TRUE(typed_line);
  EXPECT_EQ(draw.font(), 3);
  EXPECT_EQ(draw.halign(), eng::HAlign::Right);
  EXPECT_EQ(draw.alpha(), 0.5);
}

}  // namespace
