// The two drawing paths show the same pictures: the same frames (same seed,
// same input) drawn through SDL_Renderer and through the CPU renderer are
// compared within a small tolerance, at the scene's size and scaled, off
// screen and in a real window; and a window on the CPU path maps no GL
// library.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path temp_dir() {
  const fs::path d = fs::temp_directory_path() /
                     ("tb_draw_" + std::to_string(::getpid()) + "_" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::create_directories(d);
  return d;
}

std::string slurp(const fs::path& p) {
  std::ifstream f(p);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Runs every command line at once (each: ARGS, stderr to its own file) and
// returns their exit codes.
// With `own_display`, each runs on a private X server (own_display.sh).
std::vector<int> run_all(const std::vector<std::string>& args, const fs::path& dir,
                         const std::string& env = "", bool own_display = false) {
  std::string script;
  const std::string wrap =
      own_display ? "\"" TB_SOURCE_DIR "/tests/e2e/own_display.sh\" " : "";
  for (size_t i = 0; i < args.size(); ++i) {
    const fs::path err = dir / ("err" + std::to_string(i) + ".txt");
    const fs::path code = dir / ("code" + std::to_string(i) + ".txt");
    script += "( " + env + " " + wrap + "\"" TB_BINARY "\" " + args[i] + " 2>\"" + err.string() +
              "\"; echo $? >\"" + code.string() + "\" ) & ";
  }
  script += "wait";
  const int status = std::system(("sh -c '" + script + "'").c_str());
  EXPECT_TRUE(WIFEXITED(status));
  std::vector<int> codes;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string c = slurp(dir / ("code" + std::to_string(i) + ".txt"));
    codes.push_back(c.empty() ? -1 : std::atoi(c.c_str()));
  }
  return codes;
}

struct Picture {
  int w = 0, h = 0;
  std::vector<uint8_t> rgb;
};

Picture load(const fs::path& p) {
  Picture out;
  SDL_Surface* raw = IMG_Load(p.c_str());
  if (!raw) return out;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) return out;
  out.w = s->w, out.h = s->h;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) out.rgb.insert(out.rgb.end(), row + x * 4, row + x * 4 + 3);
  }
  SDL_FreeSurface(s);
  return out;
}

// How far a picture is from another, allowing for where the two paths round
// positions differently: each pixel is matched with the closest of the
// other picture's pixels around it (3 x 3), by the largest channel
// difference. Gives the mean (0..255) and the share of pixels off by more
// than 48.
std::pair<double, double> distance(const Picture& a, const Picture& b) {
  double sum = 0;
  size_t far = 0;
  for (int y = 0; y < a.h; ++y) {
    for (int x = 0; x < a.w; ++x) {
      const uint8_t* p = &a.rgb[(static_cast<size_t>(y) * a.w + x) * 3];
      int best = 255;
      for (int dy = -1; dy <= 1 && best > 0; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int qx = x + dx, qy = y + dy;
          if (qx < 0 || qy < 0 || qx >= b.w || qy >= b.h) continue;
          const uint8_t* q = &b.rgb[(static_cast<size_t>(qy) * b.w + qx) * 3];
          int worst = 0;
          for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(p[c] - q[c]));
          best = std::min(best, worst);
        }
      }
      sum += best;
      if (best > 48) ++far;
    }
  }
  const double n = static_cast<double>(a.w) * a.h;
  return {sum / n, static_cast<double>(far) / n};
}

void expect_same(const fs::path& a, const fs::path& b) {
  const Picture pa = load(a), pb = load(b);
  ASSERT_GT(pa.w, 0) << a;
  ASSERT_EQ(pa.w, pb.w) << b;
  ASSERT_EQ(pa.h, pb.h) << b;
  double lo = 255, hi = 0;
  for (size_t i = 0; i < pa.rgb.size(); i += 3) {
    const double lum = (pa.rgb[i] + pa.rgb[i + 1] + pa.rgb[i + 2]) / 3.0;
    lo = std::min(lo, lum), hi = std::max(hi, lum);
  }
  EXPECT_GT(hi - lo, 64) << a << " is nearly one colour";
  for (const auto& [mean, far] : {distance(pa, pb), distance(pb, pa)}) {
    if (std::getenv("TB_SHOW_DISTANCE")) std::printf("%s: %.2f %.4f\n", a.filename().c_str(), mean, far);
    EXPECT_LT(mean, 4.0) << a << " vs " << b;
    EXPECT_LT(far, 0.02) << a << " vs " << b;
  }
}

// Frames that show every kind of drawing the game does: the logo's backdrop,
// the main menu's buttons and outlined texts as they fade in and at rest, a
// full game field (bricks, walls, scrolling layers, balls, the heavy ball's
// particle stream, drops, enemies, the HUD), the paused game (translucent
// cover), the shop, the high-score table (a tinted, half-transparent
// backdrop) and the tutorial.
struct Shot {
  std::string name, args;
  int frame;
};
std::vector<Shot> shots() {
  return {
      {"logo", "--frames 60", 60},
      {"menu_fading", "--frames 240", 240},
      {"menu", "--frames 330", 330},
      {"field", "--scene 6 --bench-field --autoplay --frames 240", 240},
      {"field2", "--scene 7 --bench-field --autoplay --frames 200", 200},
      {"shop", "--scene 8 --frames 90", 90},
      {"highscores", "--scene 10 --frames 120", 120},
      {"tutorial", "--scene 12 --frames 90", 90},
  };
}

void compare_paths(const std::string& common, const fs::path& dir, const std::string& env,
                   const std::vector<Shot>& list, bool own_display = false) {
  std::vector<std::string> args;
  for (const char* path : {"gpu", "cpu"})
    for (const Shot& s : list) {
      // Each run has a save file of its own: they run at the same time.
      const fs::path save = dir / ("save_" + s.name + "_" + path);
      fs::create_directories(save);
      args.push_back(common + " --draw " + path + " --seed 7 --save-dir " + save.string() + " " +
                     s.args + " --screenshot " + std::to_string(s.frame) + ":" +
                     (dir / (s.name + "_" + path + ".png")).string());
    }
  const std::vector<int> codes = run_all(args, dir, env, own_display);
  for (size_t i = 0; i < codes.size(); ++i)
    ASSERT_EQ(codes[i], 0) << args[i] << "\n" << slurp(dir / ("err" + std::to_string(i) + ".txt"));
  for (const Shot& s : list) {
    SCOPED_TRACE(s.name);
    expect_same(dir / (s.name + "_gpu.png"), dir / (s.name + "_cpu.png"));
  }
}

TEST(DrawPaths, OffScreenPicturesAreTheSameAtTheScenesSize) {
  const fs::path dir = temp_dir();
  compare_paths("--headless", dir, "", shots());
}

TEST(DrawPaths, OffScreenPicturesAreTheSameScaled) {
  const fs::path dir = temp_dir();
  // (The scene's shape: SDL's software renderer, which stands in for the GPU path
  // off screen, does not centre a letterboxed scene.)
  compare_paths("--headless --size 540x720", dir, "", shots());
}

bool have_xvfb() { return std::system("command -v Xvfb >/dev/null 2>&1") == 0; }

TEST(DrawPaths, WindowPicturesAreTheSameOnBothPaths) {
  if (!have_xvfb()) GTEST_SKIP() << "no Xvfb (scripts/setup.sh --tests installs it)";
  const fs::path dir = temp_dir();
  compare_paths("--windowed", dir, "SDL_AUDIODRIVER=dummy",
                {{"logo", "--frames 61", 60},
                 {"field", "--scene 6 --bench-field --autoplay --frames 121", 120},
                 {"highscores", "--scene 10 --frames 91", 90}},
                /*own_display=*/true);
}

TEST(DrawPaths, TheCpuPathLoadsNoGlAndTheLogSaysWhy) {
  if (!have_xvfb()) GTEST_SKIP() << "no Xvfb";
  const fs::path dir = temp_dir();
  const std::string common = "--windowed --stats --frames 30 --save-dir " + dir.string();
  const std::vector<int> codes = run_all({common + " --draw cpu", common}, dir,
                                         "SDL_AUDIODRIVER=dummy TB_DRAW=cpu", true);
  ASSERT_EQ(codes[0], 0);
  ASSERT_EQ(codes[1], 0);
  for (const char* f : {"err0.txt", "err1.txt"}) {
    const std::string err = slurp(dir / f);
    EXPECT_NE(err.find("drawing: cpu path (asked for (cpu))"), std::string::npos) << err;
    EXPECT_NE(err.find("stats: GL libraries mapped: none"), std::string::npos) << err;
  }
}

// The mixer and its decoders are mapped only once the first frame is
// shown, and the audio device still opens; without one the game plays on.
TEST(StartUp, TheMixerLoadsAfterTheFirstFrameAndTheDeviceOpens) {
  if (!have_xvfb()) GTEST_SKIP() << "no Xvfb";
  const fs::path dir = temp_dir();
  const std::string run = "--windowed --stats --frames 90 --save-dir " + dir.string();
  const fs::path none = dir / "none";
  fs::create_directories(none);
  ASSERT_EQ(run_all({run}, dir, "SDL_AUDIODRIVER=dummy", true)[0], 0);
  ASSERT_EQ(run_all({run}, none, "SDL_AUDIODRIVER=no-such-driver", true)[0], 0);
  const std::string err = slurp(dir / "err0.txt");
  EXPECT_NE(err.find("(the mixer not in), at the end"), std::string::npos) << err;
  EXPECT_NE(err.find("(the mixer in)\n"), std::string::npos) << err;
  EXPECT_EQ(err.find("no audio device"), std::string::npos) << err;
  const std::string silent = slurp(none / "err0.txt");
  EXPECT_NE(silent.find("no audio device ("), std::string::npos) << silent;
  EXPECT_NE(silent.find("stats: frames 90\n"), std::string::npos) << silent;
}

TEST(DrawPaths, APausedGameDrawsNothingOnTheCpuPath) {
  if (!have_xvfb()) GTEST_SKIP() << "no Xvfb";
  const fs::path dir = temp_dir();
  std::ofstream(dir / "pause.txt") << "60 key_down p\n61 key_up p\n";
  const std::vector<int> codes =
      run_all({"--windowed --draw cpu --stats --scene 6 --autoplay --frames 240 --save-dir " +
               dir.string() + " --input " + (dir / "pause.txt").string() + " --dump-state " +
               (dir / "state.json").string()},
              dir, "SDL_AUDIODRIVER=dummy", true);
  ASSERT_EQ(codes[0], 0);
  const std::string err = slurp(dir / "err0.txt");
  const auto at = err.find("stats: cpu drawing: ");
  ASSERT_NE(at, std::string::npos) << err;
  long long drawn = -1, passes = -1;
  ASSERT_EQ(std::sscanf(err.c_str() + at, "stats: cpu drawing: %lld frames drawn of %lld", &drawn,
                        &passes), 2) << err;
  // What the rules guarantee whatever the machine's speed: all 240 logic
  // frames ran, the game is paused from frame 61, and only the frames up to
  // the pause (and a few of the pause's own picture) are drawn. A busy
  // machine presents fewer passes, so the passes only bound the drawn.
  EXPECT_NE(err.find("stats: frames 240\n"), std::string::npos) << err;
  EXPECT_NE(slurp(dir / "state.json").find("\"g_PauseGame\": 1.0"), std::string::npos);
  EXPECT_GE(drawn, 1) << err;
  EXPECT_LE(drawn, 75) << err;
  EXPECT_LE(drawn, passes) << err;
}

TEST(DrawPaths, AutoChoosesTheCpuPathOnASoftwareRasteriser) {
  if (!have_xvfb()) GTEST_SKIP() << "no Xvfb";
  const fs::path dir = temp_dir();
  const std::string common = "--windowed --stats --frames 2 --save-dir " + dir.string();
  // Told that OpenGL runs in software, auto decides without loading GL.
  const std::vector<int> codes =
      run_all({common}, dir, "SDL_AUDIODRIVER=dummy TB_DRAW=auto LIBGL_ALWAYS_SOFTWARE=1", true);
  ASSERT_EQ(codes[0], 0);
  const std::string err = slurp(dir / "err0.txt");
  EXPECT_NE(err.find("drawing: cpu path (LIBGL_ALWAYS_SOFTWARE"), std::string::npos) << err;
  EXPECT_NE(err.find("stats: GL libraries mapped: none"), std::string::npos) << err;
  // Made to ask the GL driver, it finds Mesa's rasteriser (or no GL at all).
  const fs::path dir2 = dir / "probe";
  fs::create_directories(dir2);
  const std::vector<int> probe =
      run_all({common}, dir2, "SDL_AUDIODRIVER=dummy TB_DRAW_PROBE=1", true);
  ASSERT_EQ(probe[0], 0);
  const std::string perr = slurp(dir2 / "err0.txt");
  if (perr.find("drawing: gpu path") != std::string::npos)
    GTEST_SKIP() << "this machine has a hardware GL renderer: " << perr;
  EXPECT_NE(perr.find("drawing: cpu path (TB_DRAW_PROBE=1; "), std::string::npos) << perr;
}

}  // namespace
