// Checks the data that the asset build produces: every declared sprite has a
// picture of the right size that shows something in every frame, every sound
// and track the game plays exists, is listed with its length, is clean at its
// ends and sits at a sane level, and the fonts cover the accented letters of
// the translations.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/gfx/sprites.h"
#include "shell/page.h"
#include "shell/scenes.h"

namespace {

namespace fs = std::filesystem;

const std::string kData = TB_DATA_DIR;

const std::vector<std::string> kSounds = {
    "snd_BadItemAppear", "snd_Bounce",       "snd_Breaking",        "snd_CoinLost",
    "snd_CollectBadItem", "snd_CollectCoin", "snd_CollectItemGood", "snd_CreateBricks",
    "snd_CreateCannon",  "snd_Crow",         "snd_Fire",            "snd_Fire2",
    "snd_Fire3",         "snd_Fire4",        "snd_Fire5",           "snd_Fire6",
    "snd_fire1",         "snd_GameOverJingle", "snd_GetCoinEnemies", "snd_GetLive",
    "snd_GoodItemAppear", "snd_LoseLive",    "snd_Lost",            "snd_MenuBack",
    "snd_MenuError",     "snd_MenuOk",       "snd_Pio",             "snd_Play",
    "snd_SafeBar"};
const std::set<std::string> kLoopingSounds = {"snd_SafeBar"};
const std::vector<std::string> kTracks = {"track3", "track4", "track5",
                                          "track6", "track7", "track8"};

std::string read_text(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

std::map<std::string, int> audio_table() {
  std::map<std::string, int> lengths;
  std::istringstream in(read_text(kData + "/audio.tbl"));
  std::string name;
  int frames = 0;
  while (in >> name >> frames) lengths[name] = frames;
  return lengths;
}

double db(double amplitude) { return 20.0 * std::log10(std::max(amplitude, 1e-12)); }

double rms(const std::vector<float>& s, size_t from, size_t count) {
  double sum = 0.0;
  for (size_t i = from; i < from + count; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>(count));
}

double loudest_window(const std::vector<float>& s, size_t window) {
  window = std::min(window, s.size());
  double best = 0.0;
  for (size_t i = 0; i + window <= s.size(); i += window / 4) best = std::max(best, rms(s, i, window));
  return best;
}

struct Wav {
  int channels = 0, rate = 0, bits = 0, format = 0;
  std::vector<float> samples;  // the first channel
};

uint32_t le(const std::string& d, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(d[at + i]);
  return v;
}

Wav read_wav(const std::string& path) {
  Wav w;
  const std::string d = read_text(path);
  if (d.size() < 12 || d.compare(0, 4, "RIFF") != 0 || d.compare(8, 4, "WAVE") != 0) return w;
  for (size_t at = 12; at + 8 <= d.size();) {
    const uint32_t size = le(d, at + 4, 4);
    if (d.compare(at, 4, "fmt ") == 0) {
      w.format = static_cast<int>(le(d, at + 8, 2));
      w.channels = static_cast<int>(le(d, at + 10, 2));
      w.rate = static_cast<int>(le(d, at + 12, 4));
      w.bits = static_cast<int>(le(d, at + 22, 2));
    } else if (d.compare(at, 4, "data") == 0 && w.bits == 16 && w.channels > 0) {
      const size_t frames = std::min<size_t>(size, d.size() - at - 8) / (2 * w.channels);
      for (size_t i = 0; i < frames; ++i) {
        const auto v = static_cast<int16_t>(le(d, at + 8 + i * 2 * w.channels, 2));
        w.samples.push_back(static_cast<float>(v) / 32768.0f);
      }
    }
    at += 8 + size + (size & 1);
  }
  return w;
}

// A decoded OGG track: its format and both channels, interleaved.
struct Track {
  int channels = 0;
  long rate = 0;
  std::vector<float> left, right;
};

bool decode_ogg(const std::string& path, Track* t) {
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) return false;
  t->channels = ov_info(&vf, -1)->channels;
  t->rate = ov_info(&vf, -1)->rate;
  int section = 0;
  float** pcm = nullptr;
  long n;
  while ((n = ov_read_float(&vf, &pcm, 4096, &section)) > 0) {
    t->left.insert(t->left.end(), pcm[0], pcm[0] + n);
    t->right.insert(t->right.end(), pcm[t->channels > 1 ? 1 : 0],
                    pcm[t->channels > 1 ? 1 : 0] + n);
  }
  ov_clear(&vf);
  return n == 0;
}

int frames_at_60(size_t samples, long rate) {
  return static_cast<int>((static_cast<int64_t>(samples) * 60 + rate - 1) / rate);
}

// The loudness of the effects, shared by the music test.
double median_effect_loudness() {
  std::vector<double> levels;
  for (const auto& name : kSounds) {
    if (kLoopingSounds.count(name)) continue;
    Wav w = read_wav(kData + "/sounds/" + name + ".wav");
    if (!w.samples.empty()) levels.push_back(loudest_window(w.samples, 2205));
  }
  if (levels.empty()) return 0.0;
  std::sort(levels.begin(), levels.end());
  return levels[levels.size() / 2];
}

// ---- Sprites ----------------------------------------------------------------

struct PngHeader {
  int width = 0, height = 0, depth = 0, colour = 0;
};

PngHeader png_header(const std::string& path) {
  PngHeader h;
  const std::string d = read_text(path);
  if (d.size() < 33 || d.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || d.compare(12, 4, "IHDR") != 0)
    return h;
  auto be = [&](size_t at) {
    return static_cast<int>(static_cast<unsigned char>(d[at]) << 24 |
                            static_cast<unsigned char>(d[at + 1]) << 16 |
                            static_cast<unsigned char>(d[at + 2]) << 8 |
                            static_cast<unsigned char>(d[at + 3]));
  };
  h.width = be(16);
  h.height = be(20);
  h.depth = static_cast<unsigned char>(d[24]);
  h.colour = static_cast<unsigned char>(d[25]);
  return h;
}

TEST(Sprites, EveryTableEntryHasAnRgbaStripOfItsFrames) {
  eng::SpriteTable table;
  std::string error;
  ASSERT_TRUE(table.load_file(kData + "/sprites.tbl", &error)) << error;
  ASSERT_NE(table.find("bg_logo"), nullptr);
  ASSERT_FALSE(table.all().empty());
  for (const auto& s : table.all()) {
    const std::string path = kData + "/sprites/" + s->name + ".png";
    SCOPED_TRACE(path);
    const PngHeader h = png_header(path);
    EXPECT_EQ(h.width, s->frames * s->width);
    EXPECT_EQ(h.height, s->height);
    EXPECT_EQ(h.depth, 8);
    EXPECT_EQ(h.colour, 6) << "not RGBA";
  }
}

TEST(Sprites, LogoBackdropFillsThePortraitScreen) {
  eng::SpriteTable table;
  std::string error;
  ASSERT_TRUE(table.load_file(kData + "/sprites.tbl", &error)) << error;
  const eng::SpriteInfo* logo = table.find("bg_logo");
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->width, 768);
  EXPECT_EQ(logo->height, 1024);
  EXPECT_EQ(logo->shape.kind, eng::ShapeDef::Kind::None);

  SDL_Surface* raw = IMG_Load((kData + "/sprites/bg_logo.png").c_str());
  ASSERT_NE(raw, nullptr) << IMG_GetError();
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  ASSERT_NE(s, nullptr);
  // A backdrop hides what is behind it: no transparent pixel anywhere. And it
  // is a picture, not a flat fill: many distinct colours.
  std::set<uint32_t> colours;
  int transparent = 0;
  for (int y = 0; y < s->h; y += 2) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; x += 2) {
      const uint8_t* p = row + x * 4;
      if (p[3] != 255) ++transparent;
      colours.insert(static_cast<uint32_t>(p[0] << 16 | p[1] << 8 | p[2]));
    }
  }
  SDL_FreeSurface(s);
  EXPECT_EQ(transparent, 0);
  EXPECT_GT(colours.size(), 500u);
}

// The baking tool lays the frames of a strip side by side, in order, and
// refuses a source whose shape does not match the table.
TEST(Sprites, BakerKeepsFramesInOrderAndRefusesMismatchedSources) {
  const fs::path out = fs::temp_directory_path() / ("tb_bake_" + std::to_string(::getpid()) + ".png");
  const std::string tool = TB_BAKE_SPRITE;
  const std::string fixture = std::string(TB_SOURCE_DIR) + "/tests/assets/strip3.svg";
  ASSERT_EQ(std::system((tool + " " + fixture + " 3 16 16 " + out.string()).c_str()), 0);
  SDL_Surface* raw = IMG_Load(out.string().c_str());
  ASSERT_NE(raw, nullptr) << IMG_GetError();
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 48);
  EXPECT_EQ(s->h, 16);
  auto pixel = [&](int x, int y) {
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return std::vector<int>{p[0], p[1], p[2], p[3]};
  };
  EXPECT_EQ(pixel(8, 8), (std::vector<int>{255, 0, 0, 255}));
  EXPECT_EQ(pixel(24, 8), (std::vector<int>{0, 255, 0, 255}));
  EXPECT_EQ(pixel(40, 8), (std::vector<int>{0, 0, 255, 255}));
  EXPECT_EQ(pixel(40, 1)[3], 0) << "transparency lost";
  SDL_FreeSurface(s);
  fs::remove(out);

  const std::string quiet = " 2>/dev/null";
  EXPECT_NE(std::system((tool + " " + fixture + " 2 16 16 " + out.string() + quiet).c_str()), 0);
  EXPECT_FALSE(fs::exists(out));
  EXPECT_NE(std::system((tool + " no_such.svg 1 16 16 " + out.string() + quiet).c_str()), 0);
  EXPECT_FALSE(fs::exists(out));
}

// A baked strip, as RGBA pixels.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  int alpha(int x, int y) const { return at(x, y)[3]; }
};

Picture load_picture(const std::string& name) {
  Picture pic;
  SDL_Surface* raw = IMG_Load((kData + "/sprites/" + name + ".png").c_str());
  if (!raw) return pic;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) return pic;
  pic.width = s->w;
  pic.height = s->h;
  pic.rgba.resize(static_cast<size_t>(s->w) * s->h * 4);
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    std::copy(row, row + s->w * 4, pic.rgba.begin() + static_cast<ptrdiff_t>(y) * s->w * 4);
  }
  SDL_FreeSurface(s);
  return pic;
}

std::vector<const eng::SpriteInfo*> table_sprites() {
  static eng::SpriteTable table;
  static bool loaded = false;
  std::string error;
  if (!loaded) loaded = table.load_file(kData + "/sprites.tbl", &error);
  std::vector<const eng::SpriteInfo*> out;
  if (loaded)
    for (const auto& s : table.all()) out.push_back(&*s);
  return out;
}

// A blank frame is a picture that was never drawn, or one drawn outside its
// frame (it then shows up in the neighbour instead). The invisible zone is the
// one sprite that must stay empty.
TEST(Sprites, EveryFrameShowsAPictureAndTheZoneShowsNothing) {
  const auto sprites = table_sprites();
  ASSERT_FALSE(sprites.empty());
  for (const eng::SpriteInfo* s : sprites) {
    SCOPED_TRACE(s->name);
    const Picture pic = load_picture(s->name);
    ASSERT_EQ(pic.width, s->frames * s->width);
    for (int f = 0; f < s->frames; ++f) {
      long visible = 0;
      for (int y = 0; y < s->height; ++y)
        for (int x = 0; x < s->width; ++x) visible += pic.alpha(f * s->width + x, y) >= 16;
      if (s->name == "spr_Zone") {
        EXPECT_EQ(visible, 0);
        continue;
      }
      // at least 0.5% of the frame: the smallest picture (a cannon's clamps
      // popping up) covers more than that
      EXPECT_GE(visible * 200, static_cast<long>(s->width) * s->height) << "frame " << f << " is blank";
    }
  }
}

// An animation whose frames are all alike is a placeholder left behind.
TEST(Sprites, AnimatedPicturesChangeFromFrameToFrame) {
  const auto sprites = table_sprites();
  ASSERT_FALSE(sprites.empty());
  for (const eng::SpriteInfo* s : sprites) {
    if (s->frames < 2) continue;
    SCOPED_TRACE(s->name);
    const Picture pic = load_picture(s->name);
    ASSERT_EQ(pic.width, s->frames * s->width);
    long changed = 0;
    for (int f = 1; f < s->frames; ++f)
      for (int y = 0; y < s->height; ++y)
        for (int x = 0; x < s->width; ++x) {
          const uint8_t* a = pic.at(x, y);
          const uint8_t* b = pic.at(f * s->width + x, y);
          int d = 0;
          for (int c = 0; c < 4; ++c) d += std::abs(a[c] - b[c]);
          changed += d > 24;
        }
    EXPECT_GT(changed, 0);
  }
}

// The fixed layer of a game scene hides the screen behind it; the two layers
// that scroll over it stay mostly clear and tile without a seam: the step from
// the last column back to the first is no bigger than a step between
// neighbouring columns (a shape cut at the edge makes a jump all along its
// height).
TEST(Sprites, GameBackdropsAreOpaqueBehindAndSeamlessInFront) {
  struct Case {
    const char* name;
    bool scrolls;
  };
  const std::vector<Case> cases = {
      {"bg_game1_back", false}, {"bg_game1_far", true}, {"bg_game1_near", true},
      {"bg_game2_back", false}, {"bg_game2_far", true}, {"bg_game2_near", true},
      {"bg_shop", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Picture pic = load_picture(c.name);
    ASSERT_EQ(pic.width, 768);
    ASSERT_EQ(pic.height, 1024);
    long clear = 0, opaque = 0, visible = 0;
    for (int y = 0; y < pic.height; ++y)
      for (int x = 0; x < pic.width; ++x) {
        const int a = pic.alpha(x, y);
        clear += a < 64;
        opaque += a == 255;
        visible += a > 0;
      }
    const long all = static_cast<long>(pic.width) * pic.height;
    if (!c.scrolls) {
      EXPECT_EQ(opaque, all);
      continue;
    }
    EXPECT_GE(clear * 10, all * 9) << "a scrolling layer should be mostly clear";
    EXPECT_GT(visible, 0);
    long wrap = 0, neighbours = 0;
    for (int y = 0; y < pic.height; ++y) {
      wrap += std::abs(pic.alpha(pic.width - 1, y) - pic.alpha(0, y));
      neighbours += std::abs(pic.alpha(1, y) - pic.alpha(0, y));
      neighbours += std::abs(pic.alpha(pic.width - 1, y) - pic.alpha(pic.width - 2, y));
    }
    EXPECT_LE(wrap, neighbours + 255) << "the layer does not tile: it jumps at its edges";
  }
}

double linear(uint8_t c) {
  const double v = c / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// Where the game writes white text straight onto a picture, the picture stays
// dark enough to read it: the contrast of white against the area's average
// colour. Plain white text needs 4.5; captions with a black outline 2.5.
TEST(Sprites, WhiteTextStaysReadableOnItsPictures) {
  struct Case {
    const char* name;
    int frame, left, top, right, bottom;
    double min_contrast;
  };
  const std::vector<Case> cases = {
      {"bg_game1_back", 0, 40, 9, 700, 50, 4.5},     // the HUD band: score, lives, coins
      {"bg_game2_back", 0, 40, 9, 700, 50, 4.5},
      {"spr_EmptyButton", 0, 40, 24, 320, 58, 4.5},  // RESUME, EXIT GAME
      {"spr_ButtonUseSlot", 0, 20, 18, 52, 46, 4.5}, // the slot number
      {"bg_shop", 0, 40, 296, 728, 466, 4.5},        // the description's panel
      {"spr_MessageBox", 0, 40, 40, 560, 400, 4.5},  // dialog text
      {"bck_game_over", 0, 124, 520, 644, 690, 4.5}, // the final score's panel
      {"spr_ButtonEmpty", 0, 40, 24, 320, 62, 2.5},
      {"spr_ButtonMenu", 0, 40, 24, 320, 70, 2.5},
      {"spr_ButtonMenu", 1, 40, 24, 320, 70, 2.5},
      {"spr_ButtonMenu", 2, 40, 24, 320, 70, 2.5},
  };
  const auto sprites = table_sprites();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " frame " + std::to_string(c.frame));
    auto it = std::find_if(sprites.begin(), sprites.end(),
                           [&](const eng::SpriteInfo* s) { return s->name == c.name; });
    ASSERT_NE(it, sprites.end());
    const Picture pic = load_picture(c.name);
    ASSERT_EQ(pic.width, (*it)->frames * (*it)->width);
    double r = 0, g = 0, b = 0;
    long n = 0;
    for (int y = c.top; y < c.bottom; ++y)
      for (int x = c.left; x < c.right; ++x) {
        const uint8_t* p = pic.at(c.frame * (*it)->width + x, y);
        r += linear(p[0]);
        g += linear(p[1]);
        b += linear(p[2]);
        ++n;
      }
    const double luminance = (0.2126 * r + 0.7152 * g + 0.0722 * b) / static_cast<double>(n);
    EXPECT_GE(1.05 / (luminance + 0.05), c.min_contrast);
  }
}

// Text on the pages over the dimmed title picture is white on a dark border.
// The white stands off the picture's lightest parts, and the border is darker
// than nearly all of it, so that every letter sits in a dark rim wherever it
// stands (the text outline brown was lighter than most of the dimmed picture).
TEST(Sprites, PageTextStandsOffTheDimmedTitlePicture) {
  const Picture pic = load_picture("bck_title_screen0");
  ASSERT_GT(pic.width, 0);
  const eng::Color clear = tb::kMenuBackground;  // under the picture on the pages
  auto luminance = [](double r, double g, double b) {
    return 0.2126 * linear(static_cast<uint8_t>(r)) + 0.7152 * linear(static_cast<uint8_t>(g)) +
           0.0722 * linear(static_cast<uint8_t>(b));
  };
  // The picture as the pages draw it, where text stands (above the hills).
  std::vector<double> shades;
  for (int y = 60; y < 860; y += 2)
    for (int x = 0; x < pic.width; x += 2) {
      const uint8_t* p = pic.at(x, y);
      auto dim = [](double under, double c) { return under * 0.5 + c * 128.0 / 255.0 * 0.5; };
      shades.push_back(luminance(dim(clear.r, p[0]), dim(clear.g, p[1]), dim(clear.b, p[2])));
    }
  std::sort(shades.begin(), shades.end());
  const eng::Color k = tb::kPageTextBorder;
  const double border = luminance(k.r, k.g, k.b);
  EXPECT_GE(1.05 / (shades.back() + 0.05), 4.5) << "white on the lightest part";
  EXPECT_LT(border, shades[shades.size() / 100]) << "the border against the darkest hundredth";
}

// ---- Sound effects ----------------------------------------------------------

TEST(Sounds, EveryEffectExistsAndIsListedWithItsLength) {
  const auto lengths = audio_table();
  for (const auto& name : kSounds) {
    SCOPED_TRACE(name);
    Wav w = read_wav(kData + "/sounds/" + name + ".wav");
    ASSERT_FALSE(w.samples.empty()) << "missing or unreadable";
    EXPECT_EQ(w.format, 1) << "not PCM";
    EXPECT_EQ(w.rate, 44100);
    EXPECT_EQ(w.bits, 16);
    ASSERT_TRUE(lengths.count(name)) << "not in audio.tbl";
    EXPECT_EQ(lengths.at(name), frames_at_60(w.samples.size(), w.rate));
    EXPECT_LE(w.samples.size(), 44100u * 5 / 2) << "an effect longer than 2.5 s";
  }
}

TEST(Sounds, EffectsAreCleanAtTheEndsAndLevelledAlike) {
  for (const auto& name : kSounds) {
    SCOPED_TRACE(name);
    Wav w = read_wav(kData + "/sounds/" + name + ".wav");
    ASSERT_GT(w.samples.size(), 4410u);
    const auto& s = w.samples;
    double peak = 0.0;
    for (float v : s) peak = std::max(peak, static_cast<double>(std::abs(v)));
    EXPECT_LT(db(peak), -1.0) << "too close to clipping";
    EXPECT_GT(db(peak), -12.0) << "far too quiet";
    const double loud = db(loudest_window(s, 2205));
    EXPECT_GT(loud, -26.0);
    EXPECT_LT(loud, -8.0);
    if (kLoopingSounds.count(name)) continue;
    // Silence at both ends, reached by a ramp and not a jump: no click when
    // the sound starts, nor when it ends. The attack may be quick, a few
    // milliseconds, but its first millisecond stays well under the body.
    EXPECT_LT(std::abs(s.front()), 0.002);
    EXPECT_LT(std::abs(s.back()), 0.002);
    EXPECT_LT(db(rms(s, 0, 44)), loud - 12.0) << "starts abruptly";
    EXPECT_LT(db(rms(s, s.size() - 44, 44)), loud - 24.0) << "ends abruptly";
  }
}

TEST(Sounds, EffectsAreAllDifferent) {
  std::map<std::string, std::string> seen;
  for (const auto& name : kSounds) {
    const std::string bytes = read_text(kData + "/sounds/" + name + ".wav");
    auto [it, fresh] = seen.emplace(bytes, name);
    EXPECT_TRUE(fresh) << name << " is the same sound as " << it->second;
  }
}

// The sample after the last is the first: the step across the seam must look
// like the steps around it, and the sound must not die away towards the seam
// (a fade-out and fade-in there is a gap in the music).
void expect_seamless(const std::vector<float>& s, const std::string& what) {
  SCOPED_TRACE(what);
  ASSERT_GT(s.size(), 8820u);
  const size_t w = 2205;  // 50 ms either side
  double biggest_step = 0.0;
  for (size_t i = 1; i < w; ++i) {
    biggest_step = std::max(biggest_step, static_cast<double>(std::abs(s[i] - s[i - 1])));
    biggest_step = std::max(
        biggest_step, static_cast<double>(std::abs(s[s.size() - i] - s[s.size() - i - 1])));
  }
  const double seam = std::abs(s.front() - s.back());
  EXPECT_LE(seam, biggest_step * 1.5 + 1e-3) << "a click at the loop point";
  const double overall = db(rms(s, 0, s.size()));
  EXPECT_GT(db(rms(s, s.size() - w, w)), overall - 20.0) << "it fades out before the loop point";
  EXPECT_GT(db(rms(s, 0, w)), overall - 20.0) << "it fades in after the loop point";
}

TEST(Sounds, LoopingEffectRepeatsSeamlessly) {
  for (const auto& name : kLoopingSounds) {
    Wav w = read_wav(kData + "/sounds/" + name + ".wav");
    expect_seamless(w.samples, name);
  }
}

// ---- Music --------------------------------------------------------------------

TEST(Music, TracksLoopSeamlesslyAndSitUnderTheEffects) {
  const auto lengths = audio_table();
  const double effects = median_effect_loudness();
  ASSERT_GT(effects, 0.0);
  for (const auto& name : kTracks) {
    SCOPED_TRACE(name);
    Track t;
    ASSERT_TRUE(decode_ogg(kData + "/music/" + name + ".ogg", &t)) << "missing or unreadable";
    EXPECT_EQ(t.rate, 44100);
    EXPECT_EQ(t.channels, 2);
    ASSERT_TRUE(lengths.count(name)) << "not in audio.tbl";
    EXPECT_EQ(lengths.at(name), frames_at_60(t.left.size(), t.rate));
    EXPECT_GE(t.left.size(), 60u * 44100) << "shorter than a minute";
    expect_seamless(t.left, "left");
    expect_seamless(t.right, "right");
    double peak = 0.0, sum = 0.0;
    for (size_t i = 0; i < t.left.size(); ++i) {
      peak = std::max({peak, static_cast<double>(std::abs(t.left[i])),
                       static_cast<double>(std::abs(t.right[i]))});
      sum += static_cast<double>(t.left[i]) * t.left[i] + static_cast<double>(t.right[i]) * t.right[i];
    }
    const double level = std::sqrt(sum / (2.0 * static_cast<double>(t.left.size())));
    EXPECT_LT(db(peak), -1.0);
    EXPECT_GT(db(level), -30.0) << "barely audible";
    EXPECT_LT(db(level), db(effects) - 3.0) << "louder than the effects";
  }
}

// A sine note sounding across the loop point makes any seam fault plain: the
// step between neighbouring samples of a low sine is tiny.
TEST(Music, RendererWrapsHeldNotesAndEchoesAcrossTheLoopPoint) {
  const fs::path out = fs::temp_directory_path() / ("tb_wrap_" + std::to_string(::getpid()) + ".ogg");
  const std::string score = std::string(TB_SOURCE_DIR) + "/tests/assets/wrap.txt";
  ASSERT_EQ(std::system((std::string(TB_MUSICGEN) + " " + score + " " + out.string() + " >/dev/null").c_str()), 0);
  Track t;
  ASSERT_TRUE(decode_ogg(out.string(), &t));
  fs::remove(out);
  ASSERT_EQ(t.left.size(), 4u * 44100) << "two bars at 120 bpm";
  const double seam = std::abs(t.left.front() - t.left.back());
  EXPECT_LT(seam, 0.03) << "the note is cut at the loop point";
  EXPECT_GT(db(rms(t.left, 0, 2205)), -20.0) << "the note does not carry on after the loop point";
  expect_seamless(t.left, "left");
}

// Score mistakes stop the build with a message instead of making odd music.
TEST(Music, RendererRefusesBrokenScores) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"steps that do not fill the bar",
       "inst a sine\npattern p 1\na /2 c4 d4 e4\nend\nsong p\n"},
      {"an unknown instrument", "pattern p 1\nb /1 c4\nend\nsong p\n"},
      {"a drum given a note", "inst k kick\npattern p 1\nk /1 c4\nend\nsong p\n"},
      {"an unknown pattern in the song", "inst a sine\npattern p 1\na /1 c4\nend\nsong q\n"},
      {"no song", "inst a sine\npattern p 1\na /1 c4\nend\n"},
  };
  const fs::path dir = fs::temp_directory_path() / ("tb_scores_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    std::ofstream(dir / "score.txt") << text;
    const std::string cmd = std::string(TB_MUSICGEN) + " " + (dir / "score.txt").string() + " " +
                            (dir / "out.ogg").string() + " 2>/dev/null";
    EXPECT_NE(std::system(cmd.c_str()), 0);
    EXPECT_FALSE(fs::exists(dir / "out.ogg"));
  }
  fs::remove_all(dir);
}

TEST(Music, TracksAreAllDifferent) {
  std::set<std::string> seen;
  for (const auto& name : kTracks)
    EXPECT_TRUE(seen.insert(read_text(kData + "/music/" + name + ".ogg")).second) << name;
}

// ---- Fonts ----------------------------------------------------------------------

TEST(Fonts, TableFontsLoadAndCoverTheTranslations) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  std::istringstream in(read_text(kData + "/fonts.tbl"));
  std::string name, file;
  int size = 0, count = 0;
  const std::u32string letters = U"AZaz09àèéìíòóùúÀÈÉÌÒÙñÑáÁíÍóÓúÚüÜ¿¡€";
  while (in >> name >> file >> size) {
    SCOPED_TRACE(name);
    EXPECT_EQ(name, "font" + std::to_string(count));
    EXPECT_EQ(file, name + ".ttf");
    EXPECT_GT(size, 8);
    TTF_Font* font = TTF_OpenFont((kData + "/fonts/" + file).c_str(), size);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    for (char32_t c : letters)
      EXPECT_TRUE(TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) << "no glyph U+" << std::hex
                                                                      << static_cast<int>(c);
    TTF_CloseFont(font);
    ++count;
  }
  EXPECT_EQ(count, 4);
  TTF_Quit();
  bool licence = false;
  for (const auto& entry : fs::directory_iterator(kData + "/fonts"))
    licence = licence || entry.path().string().find("copyright") != std::string::npos;
  EXPECT_TRUE(licence) << "the fonts' licence is not shipped with them";
}

}  // namespace

namespace {

std::string file_bytes(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Every "spr_..." / "bg_..." / "snd_..." text in the game's sources.
std::set<std::string> names_in_sources(const std::string& prefix) {
  std::set<std::string> names;
  for (const char* dir : {"play", "shell", "save", "shop", "menus", "online", "fx"}) {
    const fs::path root = fs::path(TB_SOURCE_DIR) / dir;
    if (!fs::exists(root)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
      const std::string text = file_bytes(entry.path());
      for (size_t at = text.find("\"" + prefix); at != std::string::npos;
           at = text.find("\"" + prefix, at + 1)) {
        const size_t end = text.find('"', at + 1);
        const std::string name = text.substr(at + 1, end - at - 1);
        // Names built from parts (a prefix and a scene) are checked by the scenes' tests.
        if (name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") ==
                std::string::npos && name.size() > prefix.size())
          names.insert(name);
      }
    }
  }
  return names;
}

}  // namespace

TEST(Names, EveryPictureAndSoundTheCodeNamesIsBuilt) {
  eng::SpriteTable table;
  std::string error;
  ASSERT_TRUE(table.load_file(kData + "/sprites.tbl", &error)) << error;
  const std::set<std::string> sprites = names_in_sources("spr_");
  EXPECT_GT(sprites.size(), 40u) << "the scan finds the game's pictures";
  for (const std::string& name : sprites) {
    EXPECT_NE(table.find(name), nullptr) << name << " is used by the code but not in the table";
  }
  // Pictures whose frames the code picks by number.
  const std::pair<const char*, int> frames[] = {{"spr_Ball", 2}, {"spr_ButtonLeft", 2}};
  for (const auto& [name, n] : frames) {
    ASSERT_NE(table.find(name), nullptr);
    EXPECT_GE(table.find(name)->frames, n) << name;
  }
  std::set<std::string> listed;
  std::ifstream audio(kData + "/audio.tbl");
  for (std::string name, frames_s; audio >> name >> frames_s;) listed.insert(name);
  const std::set<std::string> sounds = names_in_sources("snd_");
  EXPECT_GT(sounds.size(), 20u);
  for (const std::string& name : sounds)
    EXPECT_TRUE(listed.count(name)) << name << " is played by the code but not built";
}

TEST(Generators, RenderingTwiceGivesIdenticalFiles) {
  const fs::path dir = fs::temp_directory_path() / ("tb_twice_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string src = TB_SOURCE_DIR;
  const struct {
    std::string command, out;
  } runs[] = {
      {std::string(TB_SFXGEN) + " " + src + "/assets/sounds/snd_Bounce.txt", "bounce.wav"},
      {std::string(TB_MUSICGEN) + " " + src + "/tests/assets/wrap.txt", "wrap.ogg"},
      {std::string(TB_MUSICGEN) + " " + src + "/tests/assets/wrap.txt -0.1", "wrap_web.ogg"},
      {std::string(TB_BAKE_SPRITE) + " " + src + "/assets/sprites/spr_Coin.svg 8 24 24", "coin.png"},
  };
  for (const auto& r : runs) {
    std::string first;
    for (int pass = 0; pass < 2; ++pass) {
      const fs::path out = dir / (std::to_string(pass) + r.out);
      // The output comes second, before musicgen's optional quality.
      std::string command = r.command;
      const size_t q = command.find(" -0.1");
      command.insert(q == std::string::npos ? command.size() : q, " " + out.string());
      ASSERT_EQ(std::system((command + " >/dev/null").c_str()), 0) << command;
      const std::string bytes = file_bytes(out);
      ASSERT_FALSE(bytes.empty());
      if (pass == 0) first = bytes;
      else EXPECT_TRUE(bytes == first) << r.out << " differs between two renderings";
    }
  }
  fs::remove_all(dir);
}

namespace {

// The web's smaller audio: the same length to the sample, so the desktop's
// audio.tbl holds for it, the same sound, and far fewer bytes.
TEST(Generators, WebEncodingKeepsLengthAndSoundInFewerBytes) {
  const fs::path dir = fs::temp_directory_path() / ("tb_web_audio_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string wrap = std::string(TB_SOURCE_DIR) + "/tests/assets/wrap.txt";
  ASSERT_EQ(std::system((std::string(TB_MUSICGEN) + " " + wrap + " " + (dir / "desk.ogg").string() +
                         " >/dev/null").c_str()), 0);
  ASSERT_EQ(std::system((std::string(TB_MUSICGEN) + " " + wrap + " " + (dir / "web.ogg").string() +
                         " -0.1 >/dev/null").c_str()), 0);
  Track desk, web;
  ASSERT_TRUE(decode_ogg((dir / "desk.ogg").string(), &desk));
  ASSERT_TRUE(decode_ogg((dir / "web.ogg").string(), &web));
  EXPECT_EQ(web.left.size(), desk.left.size());
  EXPECT_EQ(web.channels, 2);
  EXPECT_LT(fs::file_size(dir / "web.ogg") * 3, fs::file_size(dir / "desk.ogg") * 2);
  EXPECT_NEAR(db(rms(web.left, 0, web.left.size())), db(rms(desk.left, 0, desk.left.size())), 1.0);

  // A short effect keeps the Vorbis headers' four kilobytes; a long one shrinks most.
  const struct {
    const char* name;
    unsigned shrink;
  } effects[] = {{"snd_Bounce", 2}, {"snd_GameOverJingle", 6}};
  for (const auto& [name, shrink] : effects) {
    const std::string wav = kData + "/sounds/" + name + ".wav";
    const fs::path ogg = dir / (std::string(name) + ".ogg");
    ASSERT_EQ(std::system((std::string(TB_WAV_TO_OGG) + " " + wav + " " + ogg.string() + " 0.3").c_str()), 0);
    const Wav w = read_wav(wav);
    Track t;
    ASSERT_TRUE(decode_ogg(ogg.string(), &t)) << name;
    EXPECT_EQ(t.channels, w.channels) << name;
    EXPECT_EQ(t.rate, w.rate) << name;
    EXPECT_EQ(t.left.size(), w.samples.size()) << name << ": not the WAV's length";
    EXPECT_LT(fs::file_size(ogg) * shrink, fs::file_size(wav)) << name;
    EXPECT_NEAR(db(rms(t.left, 0, t.left.size())), db(rms(w.samples, 0, w.samples.size())), 1.0) << name;
  }
  // What it cannot encode stops the build instead of making a silent file.
  std::ofstream(dir / "bad.wav") << "RIFF....WAVEjunk";
  EXPECT_NE(std::system((std::string(TB_WAV_TO_OGG) + " " + (dir / "bad.wav").string() + " " +
                         (dir / "bad.ogg").string() + " 0.3 2>/dev/null").c_str()), 0);
  EXPECT_FALSE(fs::exists(dir / "bad.ogg"));
  fs::remove_all(dir);
}

}  // namespace
