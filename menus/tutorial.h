// The tutorial scene: three pages side by side, 768 px each (the good
// items, the bad items, the tips); the arrows turn the page and the view
// jumps to it. The mouse wheel turns the pages too (a desktop comfort).
#pragma once

#include <span>

#include "menus/focus.h"
#include "menus/texts.h"

namespace tb {

inline constexpr double kTutoPageWidth = 768;
inline constexpr int kTutoPages = 3;

// The scene's controller: the dimmed backdrop and the page titles.
class Tutorial : public eng::Entity {
 public:
  void on_create(eng::World& w) override;
  void on_input(eng::World& w) override;
  void on_draw(eng::World& w, eng::Draw& d) override;
};

// The tips, drawn on page 2 only, from the entity's own y.
class TutoTips : public eng::Entity {
 public:
  void on_draw(eng::World& w, eng::Draw& d) override;
};
// The tips of a language as one text, a blank line between them.
std::string TutoTipsText(double language);

// One entry of the item list: the item's icon and its caption.
struct TutoEntryDef {
  const char* type;
  const char* icon;
  int page;
  Texts caption;
  std::array<int, 3> font;  // by language
};
std::span<const TutoEntryDef> TutoEntryTable();

class TutoEntry : public eng::Entity {
 public:
  const TutoEntryDef* def = nullptr;
  void on_create(eng::World& w) override;
  void on_draw(eng::World& w, eng::Draw& d) override;
};

// TutoBack and TutoNext: they bob 1 px every 2 frames between their bounds.
class TutoArrow : public MenuFocusable {
 public:
  double lower = 0, upper = 0;
  double step = -1;

  void on_create(eng::World& w) override;
  void on_timer(eng::World& w, int i) override;
  void on_draw(eng::World& w, eng::Draw& d) override;
  void press(eng::World& w) override;
};

// Shows page g_TutoPage: the view's left edge moves to it at once.
void ShowTutoPage(eng::World& w);

void SetupTutorial(eng::World& w);
void register_tutorial_types(eng::TypeRegistry& types);

}  // namespace tb
