// One soak run over every scene: random taps on the entities of whatever
// scene shows, presses, drags and releases at random points, keys, the
// wheel, pad buttons and answers to the name prompt, with the simple player
// on in some runs. The game is the real one (the harness), its save in real
// files. After every frame: every global in its range, at most one message
// box, and in the shop every purchase paid at its price. Now and then, and
// whenever the game quits, it starts again on the same save folder, which
// must load without a message. Prints its figures; exit code 0 when every
// check held.
//
//   tb_soak FRAMES SEED SAVE_DIR [--autoplay]
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/global_ranges.h"
#include "shell/scenes.h"
#include "tests/shop/purchase_check.h"
#include "tests/support/harness.h"

namespace {

using K = eng::RawEvent::Kind;

constexpr eng::Key kKeys[] = {eng::Key::Left, eng::Key::Right, eng::Key::Up,   eng::Key::Down,
                              eng::Key::Space, eng::Key::Enter, eng::Key::Back, eng::Key::P,
                              eng::Key::Num1, eng::Key::Num2,  eng::Key::Num3};
// Controls that lead somewhere (a game, a purchase), taken more often than
// chance among a scene's entities would take them.
constexpr const char* kLeading[] = {"MenuPlay", "Next", "Buy", "Tools", "itemListMenu",
                                    "AddLives", "AddSpeed", "Slot0", "Slot1", "Slot2"};
// The platforms whose rules differ most: a desktop (with Quit), Android, iOS.
constexpr int kPlatforms[] = {0, 4, 3};

struct Figures {
  int64_t frames = 0;
  int sessions = 0, purchases = 0, answers = 0, taps = 0;
  std::map<std::string, int64_t> scene_frames;
  std::map<std::string, int> scene_entries;
};

int failed(const char* what, const std::string& detail, int64_t frame) {
  std::fprintf(stderr, "soak: FAILED at frame %lld: %s%s%s\n", static_cast<long long>(frame), what,
               detail.empty() ? "" : ": ", detail.c_str());
  return 1;
}

class Player {
 public:
  explicit Player(uint64_t seed) : rng_(seed) {}

  // This frame's events for what the world shows.
  std::vector<eng::RawEvent> next(eng::World& w, eng::ScriptedDialogs& dialogs, Figures& fig) {
    std::vector<eng::RawEvent> ev;
    if (dialogs.open() && roll(10) == 0) {
      // The name prompt: a name of up to a dozen letters, or cancel.
      std::string name;
      for (int i = roll(13); i > 0; --i) name += static_cast<char>('A' + roll(26));
      dialogs.answer(roll(5) != 0, name);
      ++fig.answers;
    }
    for (auto it = held_keys_.begin(); it != held_keys_.end();) {
      if (--it->second <= 0) {
        ev.push_back({K::KeyUp, it->first});
        it = held_keys_.erase(it);
      } else {
        ++it;
      }
    }
    if (finger_frames_ > 0) {
      // A finger down moves (a drag) and is lifted sooner or later.
      x_ += real(-30, 30), y_ += real(-30, 30);
      ev.push_back({--finger_frames_ == 0 ? K::PointerUp : K::PointerMove, eng::Key::Left, 0, x_, y_});
      return ev;
    }
    const int r = roll(1000);
    if (r < 70) {
      // A tap on one of the scene's entities, held a frame or a few.
      // While a message box is up, mostly on its buttons, so purchases and
      // the other confirmations go through as often as they are refused.
      std::vector<const eng::Entity*> live, box;
      for (const auto& e : w.entities()) {
        if (!e->alive() || !e->visible) continue;
        live.push_back(e.get());
        if (e->type_name().rfind("MessageBox", 0) == 0 && e->type_name() != "MessageBox")
          box.push_back(e.get());
      }
      if (!box.empty() && roll(4) != 0) {
        live = box;
      } else if (roll(3) == 0) {
        std::vector<const eng::Entity*> leading;
        for (const eng::Entity* e : live)
          for (const char* t : kLeading)
            if (e->type_name() == t) leading.push_back(e);
        if (!leading.empty()) live = leading;
      }
      if (!live.empty()) {
        const eng::Entity* e = live[static_cast<size_t>(roll(static_cast<int>(live.size())))];
        press(e->x + real(-6, 6), e->y + real(-6, 6), 1 + roll(4), ev);
        ++fig.taps;
      }
    } else if (r < 100) {
      press(real(0, tb::kSceneWidth), real(0, tb::kSceneHeight), 1 + roll(40), ev);
    } else if (r < 125) {
      const eng::Key k = kKeys[roll(std::size(kKeys))];
      if (!held_keys_.count(k)) {
        ev.push_back({K::KeyDown, k});
        held_keys_[k] = 1 + roll(30);
      }
    } else if (r < 135) {
      ev.push_back({K::Wheel, eng::Key::Left, 0, 0, roll(2) ? 1.0 : -1.0});
    } else if (r < 150) {
      eng::RawEvent down{K::PadDown};
      down.button = static_cast<eng::PadButton>(roll(static_cast<int>(eng::PadButton::Count)));
      ev.push_back(down);
      eng::RawEvent up = down;
      up.kind = K::PadUp;
      ev.push_back(up);
    } else if (r < 158) {
      eng::RawEvent axis{K::PadAxis};
      axis.axis = roll(2) ? eng::PadAxis::LeftX : eng::PadAxis::LeftY;
      axis.x = roll(3) - 1.0;
      ev.push_back(axis);
    }
    return ev;
  }

  int roll(size_t n) { return static_cast<int>(rng_() % n); }
  int roll(int n) { return roll(static_cast<size_t>(n)); }
  double real(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }

 private:
  void press(double x, double y, int frames, std::vector<eng::RawEvent>& ev) {
    x_ = x, y_ = y;
    finger_frames_ = frames;
    ev.push_back({K::PointerDown, eng::Key::Left, 0, x, y});
  }

  std::mt19937_64 rng_;
  std::map<eng::Key, int> held_keys_;
  int finger_frames_ = 0;
  double x_ = 0, y_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: tb_soak FRAMES SEED SAVE_DIR [--autoplay]\n");
    return 2;
  }
  const int64_t frames = std::atoll(argv[1]);
  const uint64_t seed = std::strtoull(argv[2], nullptr, 10);
  const std::string dir = argv[3];
  const bool autoplay = argc > 4 && std::string(argv[4]) == "--autoplay";
  Player player(seed);
  Figures fig;
  while (fig.frames < frames) {
    test::Harness::Config c;
    c.seed = seed * 1000 + static_cast<uint64_t>(fig.sessions);
    c.save_dir = dir;
    c.platform_kind = kPlatforms[player.roll(std::size(kPlatforms))];
    c.language = fig.sessions % 3 == 0 ? "en" : fig.sessions % 3 == 1 ? "it" : "es";
    // Every other session, the tenth high score is low enough for a random
    // game to beat it, so the name prompt comes up.
    // The others begin rich, so the shop's purchases go through.
    if (fig.sessions % 2 == 1) c.sets = {{"g_HighScoreTable[9][1]", "0"}};
    else c.sets = {{"g_TotalCoins", "200000"}};
    test::Harness h(c);
    ++fig.sessions;
    for (const std::string& m : h.dialogs().shown())
      if (m.find("corrupted") != std::string::npos)
        return failed("the save folder did not load back silently", m, fig.frames);
    if (autoplay) h.autoplay();
    // A session ends when the game quits or after a while, to load the save again.
    const int64_t until = fig.frames + 2000 + player.roll(20000);
    int scene = -1;
    while (fig.frames < frames && fig.frames < until && !h.w().quit_requested()) {
      std::vector<eng::RawEvent> ev = player.next(h.w(), h.dialogs(), fig);
      const bool shop = h.w().scene() == tb::room_Shop;
      const test::Owned before = test::owned(h.g());
      h.step(std::move(ev));
      ++fig.frames;
      if (h.w().scene() != scene) {
        scene = h.w().scene();
        ++fig.scene_entries[h.w().scene_name()];
      }
      ++fig.scene_frames[h.w().scene_name()];
      const std::vector<std::string> out = tb::GlobalsOutOfRange(h.g());
      if (!out.empty()) return failed("a global out of its range", out.front(), fig.frames);
      if (h.w().count("MessageBox") > 1) return failed("two message boxes", "", fig.frames);
      if (shop && h.w().scene() == tb::room_Shop) {
        const test::Owned after = test::owned(h.g());
        if (const std::string wrong = test::check_frame(before, after, h.g()); !wrong.empty())
          return failed("a purchase", wrong, fig.frames);
        fig.purchases += after.coins < before.coins;
      }
    }
  }
  {
    test::Harness::Config c;
    c.save_dir = dir;
    test::Harness last(c);
    for (const std::string& m : last.dialogs().shown())
      if (m.find("corrupted") != std::string::npos)
        return failed("the save folder did not load back silently", m, fig.frames);
  }
  std::printf("soak: frames %lld\nsoak: sessions %d\nsoak: taps %d\nsoak: purchases %d\nsoak: answers %d\n",
              static_cast<long long>(fig.frames), fig.sessions, fig.taps, fig.purchases, fig.answers);
  for (const auto& [name, n] : fig.scene_frames)
    std::printf("soak: scene %s frames %lld entered %d\n", name.c_str(), static_cast<long long>(n),
                fig.scene_entries[name]);
  return 0;
}
