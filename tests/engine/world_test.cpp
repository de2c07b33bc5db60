/*
 * Drives worlds of small probe entities through whole frames and checks what their handlers
 * counted or noted: handler order, timers, motion, type queries, collisions, scene changes,
 * drawing and services. Types are registered first, then the world is made, then entities are
 * created in it; step() runs one frame, after which the test reads the probes' fields or a list of
 * notes. The fixture's tests reach their trace through a global pointer that is set before and
 * cleared after each test. The death tests check that a wrong type name ends the program with a
 * message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/engine/test_world.h"

namespace {

// The world creates the tracers itself, so they find the list through this pointer instead of an
// argument. While it is null, notes are dropped.
std::vector<std::string>* g_trace = nullptr;

// Records every handler it gets, in order.
class Tracer : public eng::Entity {
 public:
  void on_create(eng::World&) override { note("create"); }
  void on_begin_step(eng::World&) override { note("begin"); }
  void on_timer(eng::World&, int i) override { note("timer" + std::to_string(i)); }
  void on_input(eng::World&) override { note("input"); }
  void on_step(eng::World&) override { note("step"); }
  void on_end_step(eng::World&) override { note("end"); }
  void on_animation_end(eng::World&) override { note("animend"); }
  void on_draw_offscreen(eng::World&, eng::Draw&) override { note("offscreen"); }
  void on_draw(eng::World&, eng::Draw&) override { note("draw"); }
  void on_draw_overlay(eng::World&, eng::Draw&) override { note("overlay"); }
  // Not an override: it runs only where a collision rule names it.
  void touch(eng::World&, eng::Entity&) { note("collide"); }
  void note(const std::string& s) {
    if (g_trace) g_trace->push_back(s);
  }
};

// Has no handlers of its own; it serves as something to collide with, count or move.
class Plain : public eng::Entity {};

class Counter : public eng::Entity {
 public:
  int steps = 0, draws = 0, hits = 0, fired = 0;
  void on_step(eng::World&) override { ++steps; }
  void on_draw(eng::World&, eng::Draw&) override { ++draws; }
  // The timer's number is ignored, so firings of different timers add up in one count.
  void on_timer(eng::World&, int) override { ++fired; }
  void hit(eng::World&, eng::Entity&) { ++hits; }
};

// Steps its pulse where its drawing comes, drawn or not.
class Pulser : public eng::Entity {
 public:
  int pulses = 0, draws = 0;
  void on_draw_step(eng::World&) override { ++pulses; }
  void on_draw(eng::World&, eng::Draw&) override { ++draws; }
};

// The test framework builds a new fixture object for each test, so registered types and trace
// start afresh.
class WorldTest : public ::testing::Test {
 protected:
  test::TestWorld tw;
  std::vector<std::string> trace;
  void SetUp() override { g_trace = &trace; }
  // Members are destroyed in reverse order, so the trace goes before the world. Clearing the
  // pointer first keeps a late note from reaching a dead list.
  void TearDown() override { g_trace = nullptr; }
};

TEST_F(WorldTest, FrameRunsHandlersInOrder) {
  tw.types.add<Tracer>("Tracer");
  tw.types.add<Plain>("Other");
  tw.types.collide<Tracer>("Tracer", "Other", &Tracer::touch);
  eng::World& w = tw.make();
  auto& t = w.create("Tracer", 100, 100);
  t.sprite = &w.sprite("spr_Anim");
  t.image_speed = 1;
  // The sprite has 4 frames, so 3 + 1 reaches the end of the cycle.
  t.image_index = 3;  // ends its cycle this frame
  t.timer[1] = 1;
  // Placed on the same spot as the tracer, so that the two sprites overlap and the rule fires.
  auto& o = w.create("Other", 100, 100);
  o.sprite = &w.sprite("spr_Box");
  // Forgets anything noted while the scene was set up; the comparison covers one frame only.
  trace.clear();
  w.step();
  const std::vector<std::string> expected = {"begin",   "timer1",    "input", "step",   "collide",
                                             "end",     "animend",   "offscreen", "draw", "overlay"};
  EXPECT_EQ(trace, expected);
  // A frame left undrawn paints no canvas either.
  trace.clear();
  w.step(false);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "offscreen"), 0);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "draw"), 0);
}

TEST_F(WorldTest, TimerSetToOneFiresOnTheNextFrameOnly) {
  tw.types.add<Counter>("Counter");
  eng::World& w = tw.make();
  auto& c = w.create_as<Counter>("Counter", 0, 0);
  c.timer[0] = 1;
  c.timer[2] = 3;
  w.step();
  EXPECT_EQ(c.fired, 1);
  // A timer that has fired rests at -1, so it does not fire again until it is set.
  EXPECT_EQ(c.timer[0], -1);
  w.step();
  EXPECT_EQ(c.fired, 1);
  w.step();
  EXPECT_EQ(c.fired, 2);  // timer 2, three frames after it was set
  w.step();
  EXPECT_EQ(c.fired, 2);
}

class Spawner : public eng::Entity {
 public:
  bool spawned = false;
  void on_step(eng::World& w) override {
    // Acts on the first step only; a later one would create another counter and overwrite the two
    // readings.
    if (spawned) return;
    spawned = true;
    // Creates and removes in the middle of a step, while the world is running handlers. The counts
    // are read inside the handler because a delayed change would look the same after the frame.
    auto& c = w.create_as<Counter>("Counter", 0, 0);
    seen_at_once = w.count("Counter");
    w.destroy(c);
    seen_after_removal = w.count("Counter");
  }
  // The -1 marks a reading not taken, so the expected 0 cannot come from a handler that never ran.
  int seen_at_once = -1, seen_after_removal = -1;
};

TEST_F(WorldTest, CreationAndRemovalTakeEffectAtOnce) {
  tw.types.add<Counter>("Counter");
  tw.types.add<Spawner>("Spawner");
  eng::World& w = tw.make();
  auto& s = w.create_as<Spawner>("Spawner", 0, 0);
  w.step();
  EXPECT_EQ(s.seen_at_once, 1);
  EXPECT_EQ(s.seen_after_removal, 0);
  EXPECT_EQ(w.live_count(), 1);
  // A removed entity leaves the counts at once but stays in the list until the frame's end.
  EXPECT_EQ(w.entities().size(), 1u);  // compacted after the frame
}

TEST_F(WorldTest, RemovedEntityStopsActingAtOnce) {
  tw.types.add<Counter>("Counter");
  eng::World& w = tw.make();
  auto& a = w.create_as<Counter>("Counter", 0, 0);
  w.destroy(a);
  w.step();
  EXPECT_EQ(w.count("Counter"), 0);
}

TEST_F(WorldTest, ChangeTypeInPlaceKeepsFieldsAndSkipsCreation) {
  tw.types.add_base("BallParent");
  tw.types.add<Tracer>("Ball", "BallParent");
  // Both names are registered with the same class, so the one object can serve as either type.
  tw.types.add<Tracer>("Ball1", "BallParent");
  eng::World& w = tw.make();
  auto& b = w.create("Ball1", 40, 50);
  b.speed = 7;
  trace.clear();
  w.change_type(b, "Ball");
  EXPECT_TRUE(trace.empty());
  // The same address shows that the entity was relabelled and not replaced by a new one.
  EXPECT_EQ(w.first("Ball"), &b);
  EXPECT_EQ(w.count("Ball1"), 0);
  EXPECT_EQ(b.x, 40);
  EXPECT_EQ(b.speed, 7);
}

TEST_F(WorldTest, QueriesByBaseTypeIncludeDerivedTypes) {
  tw.types.add_base("BallParent");
  tw.types.add<Counter>("Ball", "BallParent");
  tw.types.add<Counter>("Ball2", "BallParent");
  // Shares the C++ class of the balls but not their base type: queries go by the registered
  // parent, so this one must not be counted.
  tw.types.add<Counter>("Brick");
  eng::World& w = tw.make();
  w.create("Ball", 0, 0);
  w.create("Brick", 0, 0);
  w.create("Ball2", 0, 0);
  EXPECT_EQ(w.count("BallParent"), 2);
  EXPECT_EQ(w.count("Ball"), 1);
  // The first match is the one created earliest, and "Ball" was made before "Ball2".
  EXPECT_EQ(w.first("BallParent")->type_name(), "Ball");
  int visited = 0;
  w.each("BallParent", [&](eng::Entity&) { ++visited; });
  EXPECT_EQ(visited, 2);
}

// Counts and existence are kept as entities come and go instead of found by
// walking the scene: after any mix of making, removing, changing, freezing
// and waking, and scene changes, they say what the walk would.
TEST_F(WorldTest, CountsAndExistenceFollowEveryChangeOfTheScene) {
  tw.types.add_base("Thing");
  tw.types.add<Plain>("A", "Thing");
  tw.types.add<Plain>("B", "Thing");
  tw.types.add<Counter>("C", "Thing");
  tw.types.add<Counter>("Other");
  eng::World& w = tw.make();
  const std::vector<std::string> names{"Thing", "A", "B", "C", "Other"};
  // The fixed seed repeats the same operations on every run, so the operation number in a failure
  // message leads back to the same state.
  uint32_t seed = 12345;
  auto roll = [&seed](uint32_t n) {
    // Unsigned arithmetic wraps modulo 2^32, which is well defined. The low bits of such a
    // generator repeat quickly, so the roll below drops the lowest eight.
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % n;
  };
  auto pick = [&]() -> eng::Entity* {
    // The list also holds sleeping entities and, until the next step, dead ones. Operations
    // therefore hit those too, and the kept counts must not change twice for one entity.
    const auto& all = w.entities();
    return all.empty() ? nullptr : all[roll(static_cast<uint32_t>(all.size()))].get();
  };
  for (int op = 0; op < 4000; ++op) {
    const uint32_t what = roll(12);
    eng::Entity* e = pick();
    std::string did;
    switch (what) {
      // Creation gets three of the twelve rolls and removal two, so the scene tends to fill up.
      case 0: case 1: case 2: {
        const char* kinds[] = {"A", "B", "C", "Other"};
        w.create(kinds[roll(4)], 0, 0);
        did = "create";
        break;
      }
      case 3: case 4:
        if (e) w.destroy(*e);
        did = "destroy";
        break;
      case 5:
        // Only A and B are swapped, since both are registered as Plain; C and Other are Counters.
        if (e && (e->type_name() == "A" || e->type_name() == "B"))
          w.change_type(*e, e->type_name() == "A" ? "B" : "A");
        did = "change";
        break;
      case 6:
        // The roll may also pick "Thing", which puts A, B and C to sleep in one call.
        w.deactivate(names[roll(5)]);
        did = "deactivate";
        break;
      case 7:
        w.activate(names[roll(5)]);
        did = "activate";
        break;
      case 8:
        if (e) w.set_active(*e, roll(2) == 0);
        did = "set_active";
        break;
      case 9:
        // One roll in four wakes everything; otherwise all but one entity go to sleep, or nothing
        // happens if the list is empty.
        if (roll(4) == 0) w.activate_all();
        else if (e) w.deactivate_all_except(*e);
        did = "all";
        break;
      case 10:
        w.step();  // removes the dead from the list
        did = "step";
        break;
      case 11:
        // Going to scene 0 again empties the scene when the step below ends. It is rolled rarely,
        // one time in twenty, so that entities can build up in between.
        if (roll(20) == 0) w.goto_scene(0);
        w.step();
        did = "scene";
        break;
    }
    // Works out each answer the slow way after every operation: an entity counts if it is alive,
    // active and of the type or one derived from it.
    for (const std::string& n : names) {
      const eng::TypeInfo& t = w.types().get(n);
      int walked = 0;
      eng::Entity* first = nullptr;
      for (const auto& p : w.entities())
        if (p->alive() && p->active() && p->is(t)) {
          if (!first) first = p.get();
          ++walked;
        }
      // Stops at the first mismatch, because a count that has drifted would fail again after each
      // later operation.
      ASSERT_EQ(w.count(n), walked) << n << " after operation " << op << " (" << did << ")";
      ASSERT_EQ(w.exists(n), walked > 0) << n << " after operation " << op << " (" << did << ")";
      ASSERT_EQ(w.first(n), first) << n << " after operation " << op << " (" << did << ")";
    }
  }
}

using WorldDeathTest = WorldTest;

// Every way of naming a type stops the game, with the name, when no type has
// it: a misspelt name cannot pass for an empty query or an idle rule.
TEST_F(WorldDeathTest, AMisspeltTypeNameStopsTheGameWithTheName) {
  // This style runs the test program anew for each death check instead of only forking it, which
  // matters if threads are running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  tw.types.add<Counter>("Ball");
  eng::World& w = tw.make();
  eng::Entity& ball = w.create("Ball", 0, 0);
  // The text is a regular expression, hence the escaped bracket. The space after "Bal" keeps it
  // from matching a message about "Ball".
  const char* says = "unknown entity type Bal \\(misspelt";
  // Each of these calls runs in a child process. The world here is left untouched, which is why
  // the last check can still find its one ball.
  EXPECT_DEATH(w.count("Bal"), says);
  EXPECT_DEATH(w.exists("Bal"), says);
  EXPECT_DEATH(w.first("Bal"), says);
  EXPECT_DEATH(w.each("Bal", [](eng::Entity&) {}), says);
  EXPECT_DEATH(w.set_all("Bal", [](eng::Entity&) {}), says);
  EXPECT_DEATH(w.destroy_all("Bal"), says);
  EXPECT_DEATH(w.deactivate("Bal"), says);
  EXPECT_DEATH(w.activate("Bal"), says);
  EXPECT_DEATH(w.place_meeting(ball, 0, 0, "Bal"), says);
  EXPECT_DEATH(w.at_point(0, 0, "Bal"), says);
  EXPECT_DEATH(w.create("Bal", 0, 0), says);
  EXPECT_DEATH(w.change_type(ball, "Bal"), says);
  EXPECT_EQ(w.count("Ball"), 1) << "the right name still answers";
}

TEST(TypeRegistryDeathTest, ACollisionRuleNamesTwoRegisteredTypes) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // An unknown second type is refused only by finalize(), since it may still be registered after
  // the rule.
  EXPECT_DEATH(
      {
        eng::TypeRegistry t;
        t.add<Counter>("Ball");
        t.collide<Counter>("Ball", "Brik", &Counter::hit);
        t.finalize();
      },
      "collision rule of Ball against unknown entity type Brik");
  // An unknown first type is refused by collide() itself, so no finalize() is needed here.
  EXPECT_DEATH(
      {
        eng::TypeRegistry t;
        t.add<Counter>("Ball");
        t.collide<Counter>("Bal", "Ball", &Counter::hit);
      },
      "collision rule for unknown entity type Bal ");
  eng::TypeRegistry later;
  later.add<Counter>("Ball");
  later.collide<Counter>("Ball", "Brick", &Counter::hit);
  later.add<Plain>("Brick");
  later.finalize();  // the other type may come after the rule
  // The rule is kept with the first type it names.
  EXPECT_EQ(later.get("Ball").rules.size(), 1u);
}

TEST_F(WorldTest, BaseTypeCollisionRuleAppliesToDerivedTypes) {
  tw.types.add_base("BallParent");
  tw.types.add<Counter>("Ball1", "BallParent");
  tw.types.add_base("BrickParent");
  tw.types.add<Plain>("Brick", "BrickParent");
  // The rule names two base types, and no entity is created under either name; it can fire only if
  // both sides pass it down.
  tw.types.collide<Counter>("BallParent", "BrickParent", &Counter::hit);
  eng::World& w = tw.make();
  auto& ball = w.create_as<Counter>("Ball1", 100, 100);
  ball.sprite = &w.sprite("spr_Ball");
  // The box is 32 wide around x = 110, so it spans about 94 to 126 and covers the ball's centre at
  // 100.
  auto& brick = w.create("Brick", 110, 100);
  brick.sprite = &w.sprite("spr_Box");
  w.step();
  EXPECT_EQ(ball.hits, 1);
}

TEST_F(WorldTest, DeactivatedEntitiesNeitherActDrawCollideNorShow) {
  tw.types.add<Counter>("Counter");
  tw.types.add<Plain>("Wall");
  // Exists only to be the one entity that deactivate_all_except() leaves awake.
  tw.types.add<Plain>("Keeper");
  tw.types.collide<Counter>("Counter", "Wall", &Counter::hit);
  eng::World& w = tw.make();
  auto& c = w.create_as<Counter>("Counter", 100, 100);
  c.sprite = &w.sprite("spr_Box");
  c.timer[0] = 1;
  auto& wall = w.create("Wall", 100, 100);
  wall.sprite = &w.sprite("spr_Box");
  auto& keeper = w.create("Keeper", 0, 0);
  w.deactivate_all_except(keeper);
  // Three frames are more than enough for a timer at 1 to fire if it were still counting.
  for (int i = 0; i < 3; ++i) w.step();
  EXPECT_EQ(c.steps, 0);
  EXPECT_EQ(c.draws, 0);
  EXPECT_EQ(c.hits, 0);
  EXPECT_EQ(c.fired, 0);
  EXPECT_EQ(c.timer[0], 1);  // timers stand still too
  EXPECT_EQ(w.count("Counter"), 0);
  w.activate("Counter");
  w.step();
  EXPECT_EQ(c.steps, 1);
  // The timer goes on from the 1 it held while asleep, so it fires on the first frame awake.
  EXPECT_EQ(c.fired, 1);
  EXPECT_EQ(c.hits, 0);  // the wall is still asleep
  w.activate_all();
  w.step();
  EXPECT_EQ(c.hits, 1);
}

TEST_F(WorldTest, MotionAdvancesBySpeedAndDirection) {
  tw.types.add<Plain>("Mover");
  eng::World& w = tw.make();
  auto& m = w.create("Mover", 100, 100);
  m.speed = 10;
  m.direction = 90;  // straight up, y grows downwards
  w.step();
  // The cosine of 90 degrees is not exactly zero in floating point, so the position is compared
  // with a tolerance.
  EXPECT_NEAR(m.x, 100, 1e-9);
  EXPECT_NEAR(m.y, 90, 1e-9);
  // The target is level with the mover, so the direction becomes 0 and the new speed of 5 takes x
  // from 100 to 105.
  m.move_towards_point(200, 90, 5);
  w.step();
  EXPECT_NEAR(m.x, 105, 1e-9);
  EXPECT_NEAR(m.direction, 0, 1e-9);
}

TEST_F(WorldTest, AnimationWrapsAndReportsTheEnd) {
  tw.types.add<Tracer>("Tracer");
  eng::World& w = tw.make();
  auto& t = w.create("Tracer", 0, 0);
  t.sprite = &w.sprite("spr_Anim");  // 4 frames
  t.image_speed = 0.2;
  int ends = 0;
  for (int f = 1; f <= 40; ++f) {
    trace.clear();
    w.step();
    for (const auto& s : trace) ends += s == "animend";
    // 0.2 has no exact binary form, so a running sum may miss 4 by a hair. Checking frames 19 and
    // 20 pins the end to the right one.
    if (f == 19) {
      EXPECT_EQ(ends, 0);
    }
    if (f == 20) {
      EXPECT_EQ(ends, 1) << "0.2 per frame over 4 frames ends on frame 20";
    }
  }
  // A second end by frame 40 shows that the index wrapped and ran a full cycle again.
  EXPECT_EQ(ends, 2);
}

TEST_F(WorldTest, SceneChangeHappensAfterTheFrameAndClearsTheScene) {
  tw.types.add<Counter>("Counter");
  eng::World& w = tw.make();
  w.add_scene({1, "room_Next", 768, 1024, eng::kBlack, nullptr, nullptr});
  auto& c = w.create_as<Counter>("Counter", 0, 0);
  // Only asks for the change; the current scene stays until the next step has run.
  w.goto_scene(1);
  EXPECT_EQ(w.scene(), 0);
  EXPECT_EQ(c.steps, 0);
  w.step();
  EXPECT_EQ(w.scene(), 1);
  EXPECT_EQ(w.scene_name(), "room_Next");
  // The old scene's entities are gone by now, so the reference c must not be used after the step.
  EXPECT_EQ(w.count("Counter"), 0);
}

TEST_F(WorldTest, PressOnAnEntityReachesItsHandler) {
  struct Button : eng::Entity {
    int presses = 0, releases = 0;
    void on_pressed(eng::World&) override { ++presses; }
    void on_released(eng::World&) override { ++releases; }
  };
  tw.types.add<Button>("Button");
  eng::World& w = tw.make();
  auto& b = w.create_as<Button>("Button", 100, 100);
  b.sprite = &w.sprite("spr_Box");  // 32 x 32 around (100, 100)
  using K = eng::RawEvent::Kind;
  // Presses at (300, 300), well outside the box, which spans about 84 to 116 both ways. Events
  // reach the world only through begin_frame(), so each step is given its own.
  w.input().begin_frame({{K::PointerDown, eng::Key::Left, 0, 300, 300}});
  w.step();
  w.input().begin_frame({{K::PointerUp, eng::Key::Left, 0, 300, 300}});
  w.step();
  EXPECT_EQ(b.presses, 0);
  // (110, 90) is 10 pixels from the centre on each axis, inside the box's 16.
  w.input().begin_frame({{K::PointerDown, eng::Key::Left, 0, 110, 90}});
  w.step();
  w.input().begin_frame({{K::PointerUp, eng::Key::Left, 0, 110, 90}});
  w.step();
  EXPECT_EQ(b.presses, 1);
  EXPECT_EQ(b.releases, 1);
}

}  // namespace

namespace {

// A catch-up frame that is not drawn still advances what moves with the
// picture, so a pulse keeps its pace whatever the display does.
TEST(WorldDraw, AnUndrawnFrameStillStepsThePicturesPulse) {
  test::TestWorld tw;
  tw.types.add<Pulser>("Pulser");
  eng::World& w = tw.make();
  // create() returns the base class; the cast holds because "Pulser" was registered with this
  // class.
  auto& p = static_cast<Pulser&>(w.create("Pulser", 10, 10));
  w.step(false);
  w.step(false);
  w.step(true);
  // Two undrawn frames and one drawn give three pulses but a single drawing.
  EXPECT_EQ(p.pulses, 3);
  EXPECT_EQ(p.draws, 1);
  p.visible = false;  // nothing of a hidden picture moves, as when drawn
  w.step(false);
  EXPECT_EQ(p.pulses, 3);
}

// Notes its name when drawn.
class Named : public eng::Entity {
 public:
  std::string name;
  // Must be set before the first drawn frame, as on_draw() uses it without a check.
  std::vector<std::string>* out = nullptr;
  void on_draw(eng::World&, eng::Draw&) override { out->push_back(name); }
};

// Drawing goes from the greatest depth to the smallest and keeps creation
// order within a depth, however many depths there are, and follows an
// entity whose depth changed after it was made.
TEST(WorldDraw, DrawsByDepthThenCreationOrder) {
  struct Case {
    const char* what;
    std::vector<double> depths;  // one entity each, created in this order
  };
  std::vector<double> many;
  // 7 and 23 share no factor, so the first 23 values all differ, from -11 to 11, and the other 17
  // repeat some of them.
  for (int i = 0; i < 40; ++i) many.push_back((i * 7) % 23 - 11.0);  // 23 depths, repeated
  // 0.0 and -0.0 compare equal though their bits differ, so the third case expects them to count
  // as one depth, in creation order.
  const Case cases[] = {
      {"one depth", {5, 5, 5}},
      {"a few", {0, 10, -3, 10, 0, -3, 7}},
      {"zero of both signs", {0.0, -0.0, 1, 0.0}},
      {"more depths than slots", many},
  };
  for (const Case& c : cases) {
    test::TestWorld tw;
    tw.types.add<Named>("Named");
    eng::World& w = tw.make();
    std::vector<std::string> drawn;
    std::vector<Named*> made;
    for (size_t i = 0; i < c.depths.size(); ++i) {
      auto& e = w.create_as<Named>("Named", 10, 10);
      e.name = std::to_string(i);
      e.depth = c.depths[i];
      e.out = &drawn;
      made.push_back(&e);
    }
    // The first one moves behind everything (a change after creation).
    made[0]->depth = 1000;
    std::vector<double> depths = c.depths;
    // The expected order is worked out from a copy, which must get the same change as the entity.
    depths[0] = 1000;
    std::vector<size_t> order(depths.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // A stable sort keeps equal depths in creation order, which a plain sort would not promise.
    // For "a few" the depths become 1000, 10, -3, 10, 0, -3, 7 and the order 0, 1, 3, 6, 4, 2, 5.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return depths[a] > depths[b]; });
    std::vector<std::string> expected;
    for (size_t i : order) expected.push_back(std::to_string(i));
    w.step();
    EXPECT_EQ(drawn, expected) << c.what;
  }
}

// Notes the frame's end and the dropping of cached pictures.
class NotingRenderer : public eng::NullRenderer {
 public:
  std::vector<std::string> notes;
  void end_frame() override { notes.push_back("frame drawn"); }
  void flush_cache() override { notes.push_back("pictures dropped"); }
};

TEST(WorldScenes, PicturesAreDroppedAtTheChangeAfterTheOldScenesLastFrame) {
  test::TestWorld tw;
  NotingRenderer r;
  tw.types.add<Plain>("Other");
  // The world is built by hand here so that the noting renderer can take the usual one's place;
  // the other services are borrowed from the test world.
  eng::Services s{&r, &tw.audio, &tw.log, &tw.dialogs, &tw.system};
  eng::World w(tw.types, tw.sprites, s);
  w.add_scene({0, "room_A", 768, 1024, eng::kBlack, nullptr, nullptr});
  w.add_scene({1, "room_B", 768, 1024, eng::kBlack, nullptr, nullptr});
  w.start(0);
  // The second argument asks for the cached pictures to be dropped with the change.
  w.goto_scene(1, true);
  w.step();
  EXPECT_EQ(w.scene(), 1);
  // Had the drop come first, the old scene's last frame would have been drawn after its pictures
  // were gone.
  EXPECT_EQ(r.notes, (std::vector<std::string>{"frame drawn", "pictures dropped"}));
  // A change that keeps them drops nothing.
  r.notes.clear();
  w.goto_scene(0);
  w.step();
  EXPECT_EQ(r.notes, (std::vector<std::string>{"frame drawn"}));
}

// The world answers the services of its list in their order before the
// frame's handlers, a screen of one of them takes the frame's input from the
// scene, and each draws over the scene; the world names none of them.
class NotingService : public eng::FrameService {
 public:
  NotingService(std::string name, std::vector<std::string>& notes, bool screen)
      : name_(std::move(name)), notes_(notes), screen_(screen) {}
  void between_frames() override { notes_.push_back(name_ + " between"); }
  bool take_input(const eng::Input&) override {
    notes_.push_back(name_ + " input");
    return screen_;
  }
  void draw(eng::Draw&) override { notes_.push_back(name_ + " draw"); }

 private:
  std::string name_;
  // A reference to one list shared by the services and the watcher, so the order of calls between
  // them shows. The list must outlive them.
  std::vector<std::string>& notes_;
  bool screen_;
};

class KeyWatcher : public eng::Entity {
 public:
  std::vector<std::string>* notes = nullptr;
  void on_input(eng::World& w) override {
    // The handler runs even when a screen has taken the input; only the key press is hidden from
    // it.
    notes->push_back(w.input().pressed(eng::Key::Space) ? "scene sees the key" : "scene sees none");
  }
};

TEST(WorldServices, TheListIsAnsweredInOrderAndAScreenTakesTheInput) {
  for (const bool screen : {false, true}) {
    SCOPED_TRACE(screen ? "the second has a screen up" : "no screen");
    test::TestWorld tw;
    tw.types.add<KeyWatcher>("Watcher");
    std::vector<std::string> notes;
    // Declared before the world that holds pointers to them, so they are destroyed after it.
    NotingService first("first", notes, false), second("second", notes, screen);
    eng::Services s{&tw.renderer, &tw.audio, &tw.log, &tw.dialogs, &tw.system};
    // The order of this list is the order in which the services are called.
    s.between_frames = {&first, &second};
    eng::World w(tw.types, tw.sprites, s);
    w.add_scene({0, "room_Test", 768, 1024, eng::kBlack, nullptr, nullptr});
    w.start(0);
    // Set before the first step, because the watcher's handler writes through the pointer
    // unchecked.
    static_cast<KeyWatcher&>(w.create("Watcher", 0, 0)).notes = &notes;
    eng::RawEvent down{eng::RawEvent::Kind::KeyDown};
    down.key = eng::Key::Space;
    w.input().begin_frame({down});
    w.step();
    // Both services are asked for input in both runs, as the one that may claim it comes second.
    // Only the scene's line differs: a screen hides the key but does not stop the drawing.
    const std::vector<std::string> expected = {
        "first between", "second between", "first input", "second input",
        screen ? "scene sees none" : "scene sees the key", "first draw", "second draw"};
    EXPECT_EQ(notes, expected);
  }
}

}  // namespace
