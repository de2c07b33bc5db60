// Small building blocks shared by the sound and music generators: note names,
// a repeatable noise source, oscillators, a filter, key=value parameters and
// the WAV writer. Everything is deterministic so a rebuild gives the same bytes.
#pragma once

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// "c4", "f#3", "bb5" (lower case) to a MIDI note number; C4 is 60.
inline std::optional<int> parse_note(std::string_view s) {
  if (s.size() < 2) return std::nullopt;
  static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  if (s[0] < 'a' || s[0] > 'g') return std::nullopt;
  int note = kSteps[s[0] - 'a'];
  size_t i = 1;
  while (i < s.size() && (s[i] == '#' || s[i] == 'b')) note += s[i++] == '#' ? 1 : -1;
  if (i >= s.size()) return std::nullopt;
  int octave = 0;
  bool negative = false;
  if (s[i] == '-') negative = true, ++i;
  if (i >= s.size()) return std::nullopt;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    octave = octave * 10 + (s[i] - '0');
  }
  if (negative) octave = -octave;
  return note + (octave + 1) * 12;
}

inline double midi_hz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

inline double db_to_gain(double db) { return std::pow(10.0, db / 20.0); }

// splitmix64: tiny, fast and the same everywhere, unlike std:: distributions.
class Noise {
 public:
  explicit Noise(uint64_t seed = 1) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  uint64_t next_u64() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double unit() { return static_cast<double>(next_u64() >> 11) * 0x1.0p-53; }  // [0, 1)
  double white() { return unit() * 2.0 - 1.0; }                                 // [-1, 1)

 private:
  uint64_t state_;
};

// Band-limited step correction: takes the worst aliasing out of square and saw
// waves, which matters for high lead notes.
inline double poly_blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

enum class Wave { Sine, Triangle, Square, Saw, Noise };

inline std::optional<Wave> parse_wave(std::string_view s) {
  if (s == "sine") return Wave::Sine;
  if (s == "triangle") return Wave::Triangle;
  if (s == "square") return Wave::Square;
  if (s == "saw") return Wave::Saw;
  if (s == "noise") return Wave::Noise;
  return std::nullopt;
}

// One oscillator; phase in cycles [0, 1).
struct Osc {
  double phase = 0.0;
  double tri = 0.0;  // integrator state for the band-limited triangle

  double step(Wave w, double hz, double duty, Noise& noise) {
    const double dt = std::min(hz / kRate, 0.5);
    double v = 0.0;
    switch (w) {
      case Wave::Sine:
        v = std::sin(2.0 * kPi * phase);
        break;
      case Wave::Triangle:
        v = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        break;
      case Wave::Square: {
        v = phase < duty ? 1.0 : -1.0;
        v += poly_blep(phase, dt);
        double t2 = phase - duty;
        if (t2 < 0) t2 += 1.0;
        v -= poly_blep(t2, dt);
        v -= 2.0 * duty - 1.0;  // an uneven duty cycle would otherwise carry a DC offset
        break;
      }
      case Wave::Saw:
        v = 2.0 * phase - 1.0 - poly_blep(phase, dt);
        break;
      case Wave::Noise:
        v = noise.white();
        break;
    }
    phase += dt;
    if (phase >= 1.0) phase -= std::floor(phase);
    return v;
  }
};

// Two-pole state-variable filter (topology-preserving form): stable while the
// cutoff sweeps, which the plucked and swept sounds do all the time.
struct Svf {
  double ic1 = 0.0, ic2 = 0.0;
  double g = 0.0, k = 1.0, a1 = 1.0;
  struct Out {
    double low, band, high;
  };
  // Coefficients cost a tan(); callers that sweep slowly set them now and then.
  void set(double cutoff_hz, double q) {
    cutoff_hz = std::clamp(cutoff_hz, 10.0, kRate * 0.45);
    g = std::tan(kPi * cutoff_hz / kRate);
    k = 1.0 / std::max(q, 0.1);
    a1 = 1.0 / (1.0 + g * (g + k));
  }
  Out process(double x) {
    const double v3 = x - ic2;
    const double v1 = a1 * ic1 + g * a1 * v3;
    const double v2 = ic2 + g * v1;
    ic1 = 2.0 * v1 - ic1;
    ic2 = 2.0 * v2 - ic2;
    return {v2, v1, x - k * v1 - v2};
  }
  Out step(double x, double cutoff_hz, double q) {
    set(cutoff_hz, q);
    return process(x);
  }
};

// "key=value" fields after a line's first words; values stay text until read.
class Params {
 public:
  void set(const std::string& key, const std::string& value) { values_[key] = value; }
  bool has(const std::string& key) const { return values_.count(key) != 0; }
  double num(const std::string& key, double fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    return to_number(key, it->second);
  }
  std::string text(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
  }
  // "a,b" pairs such as vib=5,0.2.
  std::pair<double, double> pair(const std::string& key, double a, double b) const {
    auto it = values_.find(key);
    if (it == values_.end()) return {a, b};
    auto comma = it->second.find(',');
    if (comma == std::string::npos) throw std::runtime_error(key + " needs two numbers: a,b");
    return {to_number(key, it->second.substr(0, comma)),
            to_number(key, it->second.substr(comma + 1))};
  }
  // Keys never read are typing mistakes; report them.
  const std::map<std::string, std::string>& all() const { return values_; }

 private:
  static double to_number(const std::string& key, const std::string& s) {
    size_t used = 0;
    double v = 0;
    try {
      v = std::stod(s, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    if (used != s.size() || s.empty()) throw std::runtime_error(key + ": not a number: " + s);
    return v;
  }
  std::map<std::string, std::string> values_;
};

// Splits a line into words, dropping a comment: a "#" at the start of a word
// (inside a word it is a sharp, as in "f#4").
inline std::vector<std::string> words(std::string line) {
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) {
      line.resize(i);
      break;
    }
  }
  std::vector<std::string> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    size_t j = i;
    while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j]))) ++j;
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

// Reads key=value words from `from` on; a word without "=" is an error.
inline Params parse_params(const std::vector<std::string>& w, size_t from,
                           const std::vector<std::string>& allowed) {
  Params p;
  for (size_t i = from; i < w.size(); ++i) {
    auto eq = w[i].find('=');
    if (eq == std::string::npos || eq == 0) throw std::runtime_error("expected key=value: " + w[i]);
    std::string key = w[i].substr(0, eq);
    bool known = false;
    for (const auto& a : allowed) known = known || a == key;
    if (!known) throw std::runtime_error("unknown parameter: " + key);
    p.set(key, w[i].substr(eq + 1));
  }
  return p;
}

inline void put_u32(std::FILE* f, uint32_t v) {
  unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                        static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
  std::fwrite(b, 1, 4, f);
}
inline void put_u16(std::FILE* f, uint16_t v) {
  unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
  std::fwrite(b, 1, 2, f);
}

inline int16_t to_pcm16(double v) {
  v = std::clamp(v, -1.0, 1.0);
  return static_cast<int16_t>(std::lround(v * 32767.0));
}

// 16-bit PCM WAV, channels interleaved in `samples`.
inline void write_wav(const std::string& path, const std::vector<double>& samples, int channels) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write " + path);
  const uint32_t data_bytes = static_cast<uint32_t>(samples.size() * 2);
  std::fwrite("RIFF", 1, 4, f);
  put_u32(f, 36 + data_bytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  put_u32(f, 16);
  put_u16(f, 1);  // PCM
  put_u16(f, static_cast<uint16_t>(channels));
  put_u32(f, kRate);
  put_u32(f, kRate * channels * 2);
  put_u16(f, static_cast<uint16_t>(channels * 2));
  put_u16(f, 16);
  std::fwrite("data", 1, 4, f);
  put_u32(f, data_bytes);
  for (double s : samples) put_u16(f, static_cast<uint16_t>(to_pcm16(s)));
  const bool ok = std::ferror(f) == 0;
  if (std::fclose(f) != 0 || !ok) throw std::runtime_error("error writing " + path);
}

}  // namespace tools
