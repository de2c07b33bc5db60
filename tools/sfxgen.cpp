// Synthesises one sound effect from its text description into a mono 16-bit
// 44.1 kHz WAV.
//
//   sfxgen INPUT.txt OUTPUT.wav
//
// The description (see assets/README.md) gives a length and a stack of layers,
// each an oscillator or noise with a pitch sweep, an envelope and filters.
// Every sound is levelled to the same short-term loudness, capped at -3 dBFS,
// and faded at both ends so it never clicks; a `loop` sound is instead
// cross-faded into its own start so it repeats seamlessly.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/synth.h"

namespace tools {
namespace {

struct Sfx {
  double length = 0.0;
  bool loop = false;
  double level_db = -15.0;  // loudest 50 ms window, RMS
  std::vector<std::pair<Wave, Params>> layers;
};

const std::vector<std::string> kLayerKeys = {
    "start", "dur",  "freq", "to", "sweep", "notes", "step", "hold",  "bend", "a",
    "curve", "r",    "vol",  "duty", "vib", "trem",  "lp",   "lpto",  "hp",   "q",
    "bp",    "bpto", "crackle", "seed"};

Sfx parse(std::istream& in) {
  Sfx sfx;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    auto w = words(line);
    if (w.empty()) continue;
    try {
      if (w[0] == "length" && w.size() == 2) {
        sfx.length = std::stod(w[1]);
      } else if (w[0] == "loop" && w.size() == 1) {
        sfx.loop = true;
      } else if (w[0] == "level" && w.size() == 2) {
        sfx.level_db = std::stod(w[1]);
      } else if (w[0] == "layer" && w.size() >= 2) {
        auto wave = parse_wave(w[1]);
        if (!wave) throw std::runtime_error("unknown wave: " + w[1]);
        sfx.layers.emplace_back(*wave, parse_params(w, 2, kLayerKeys));
      } else {
        throw std::runtime_error("expected length, loop, level or layer");
      }
    } catch (const std::exception& e) {
      throw std::runtime_error("line " + std::to_string(number) + ": " + e.what());
    }
  }
  if (sfx.length <= 0.0 || sfx.length > 10.0) throw std::runtime_error("length must be 0..10 s");
  if (sfx.layers.empty()) throw std::runtime_error("no layer");
  return sfx;
}

std::vector<double> parse_note_list(const std::string& text) {
  std::vector<double> notes;
  std::stringstream ss(text);
  std::string item;
  while (std::getline(ss, item, ',')) {
    auto n = parse_note(item);
    if (!n) throw std::runtime_error("bad note: " + item);
    notes.push_back(*n);
  }
  return notes;
}

// Attack, then either a curved decay to silence over the rest of the note
// (curve > 0) or a flat sustain with a linear release of `r` seconds.
double envelope(double t, double dur, double a, double curve, double r) {
  if (t < 0.0 || t >= dur) return 0.0;
  double e = a > 0.0 && t < a ? t / a : 1.0;
  if (curve > 0.0) {
    double rest = std::max(dur - a, 1e-6);
    double x = std::clamp((t - std::min(t, a)) / rest, 0.0, 1.0);
    e *= std::pow(1.0 - x, curve);
  } else if (r > 0.0 && t > dur - r) {
    e *= (dur - t) / r;
  }
  return e;
}

// One tone of a layer: `start` and `dur` in seconds, `hz0` to `hz1` its sweep.
void render_tone(std::vector<double>& out, Wave wave, const Params& p, double start, double dur,
                 double hz0, double hz1, uint64_t seed) {
  const bool exp_sweep = p.text("sweep", "exp") == "exp";
  const double a = p.num("a", 0.003), curve = p.num("curve", 1.5), r = p.num("r", 0.02);
  const double vol = p.num("vol", 1.0), duty = p.num("duty", 0.5);
  const auto [vib_rate, vib_depth] = p.pair("vib", 0.0, 0.0);
  const auto [trem_rate, trem_depth] = p.pair("trem", 0.0, 0.0);
  const double lp0 = p.num("lp", 0.0), lp1 = p.num("lpto", lp0);
  const double hp = p.num("hp", 0.0), q = p.num("q", 0.707);
  const double bp0 = p.num("bp", 0.0), bp1 = p.num("bpto", bp0);
  const double crackle = p.num("crackle", 0.0);
  Noise noise(seed);
  Osc osc;
  Svf lp_filter, hp_filter, bp_filter;
  double held = 0.0, hold_phase = 1.0;  // sample-and-hold state for pitched noise
  const long first = std::lround(start * kRate);
  const long count = std::lround(dur * kRate);
  for (long i = 0; i < count; ++i) {
    const long at = first + i;
    if (at < 0 || at >= static_cast<long>(out.size())) continue;
    const double t = static_cast<double>(i) / kRate;
    const double x = t / std::max(dur, 1e-6);
    double hz = exp_sweep ? hz0 * std::pow(hz1 / hz0, x) : hz0 + (hz1 - hz0) * x;
    if (vib_depth != 0.0) hz *= std::pow(2.0, vib_depth * std::sin(2 * kPi * vib_rate * t) / 12.0);
    double v;
    if (wave == Wave::Noise && crackle > 0.0) {
      v = noise.unit() < crackle / kRate ? noise.white() * 4.0 : 0.0;
    } else if (wave == Wave::Noise && p.has("freq")) {
      hold_phase += hz / kRate;
      if (hold_phase >= 1.0) hold_phase -= std::floor(hold_phase), held = noise.white();
      v = held;
    } else {
      v = osc.step(wave, hz, duty, noise);
    }
    if (lp0 > 0.0) v = lp_filter.step(v, lp0 + (lp1 - lp0) * x, q).low;
    if (hp > 0.0) v = hp_filter.step(v, hp, 0.707).high;
    if (bp0 > 0.0) v = bp_filter.step(v, bp0 + (bp1 - bp0) * x, q).band;
    if (trem_depth != 0.0) v *= 1.0 - trem_depth * 0.5 * (1.0 - std::cos(2 * kPi * trem_rate * t));
    out[at] += v * vol * envelope(t, dur, a, curve, r);
  }
}

void render_layer(std::vector<double>& out, Wave wave, const Params& p, double total,
                  uint64_t seed) {
  const double start = p.num("start", 0.0);
  const double dur = p.num("dur", total - start);
  const double bend = p.num("bend", 0.0);
  if (p.has("notes")) {
    auto notes = parse_note_list(p.text("notes", ""));
    const double step = p.num("step", dur / static_cast<double>(notes.size()));
    const double hold = p.num("hold", step);
    for (size_t i = 0; i < notes.size(); ++i) {
      double hz = midi_hz(notes[i]);
      render_tone(out, wave, p, start + step * static_cast<double>(i), hold, hz,
                  hz * std::pow(2.0, bend / 12.0), seed + i);
    }
    return;
  }
  const double hz0 = p.num("freq", 440.0);
  const double hz1 = p.num("to", hz0) * std::pow(2.0, bend / 12.0);
  render_tone(out, wave, p, start, dur, hz0, hz1, seed);
}

// Loudness as the loudest 50 ms of the sound, measured after a 150 Hz
// high-pass so deep thumps are not judged louder than they sound.
double loudest_window_rms(const std::vector<double>& s) {
  std::vector<double> weighted(s.size());
  Svf hp;
  for (size_t i = 0; i < s.size(); ++i) weighted[i] = hp.step(s[i], 150.0, 0.707).high;
  const size_t win = std::min<size_t>(kRate / 20, s.size());
  double best = 0.0, sum = 0.0;
  for (size_t i = 0; i < weighted.size(); ++i) {
    sum += weighted[i] * weighted[i];
    if (i >= win) sum -= weighted[i - win] * weighted[i - win];
    if (i + 1 >= win) best = std::max(best, sum / static_cast<double>(win));
  }
  return std::sqrt(std::max(best, 0.0));
}

std::vector<double> render(const Sfx& sfx) {
  const size_t frames = static_cast<size_t>(std::lround(sfx.length * kRate));
  // A loop renders past its end; that overhang is faded into the start.
  const size_t overlap = sfx.loop ? std::min<size_t>(kRate / 10, frames / 4) : 0;
  std::vector<double> out(frames + overlap, 0.0);
  const double rendered = static_cast<double>(out.size()) / kRate;
  uint64_t seed = 1;
  for (const auto& [wave, params] : sfx.layers) {
    render_layer(out, wave, params, rendered, static_cast<uint64_t>(params.num("seed", 0)) + seed);
    seed += 1000;
  }
  if (sfx.loop) {
    for (size_t i = 0; i < overlap; ++i) {
      const double w = std::sin(0.5 * kPi * static_cast<double>(i) / static_cast<double>(overlap));
      out[i] = out[i] * w + out[frames + i] * std::sqrt(std::max(0.0, 1.0 - w * w));
    }
    out.resize(frames);
  } else {
    // Raised-cosine ramps: 3 ms in, 12 ms out, reaching exactly zero at the ends.
    const size_t in = std::min<size_t>(kRate * 3 / 1000, frames / 4);
    const size_t fade = std::min<size_t>(kRate * 12 / 1000, frames / 4);
    for (size_t i = 0; i < in; ++i)
      out[i] *= 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(in));
    for (size_t i = 0; i < fade; ++i)
      out[frames - 1 - i] *=
          0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(fade));
  }
  const double rms = loudest_window_rms(out);
  double peak = 0.0;
  for (double v : out) peak = std::max(peak, std::abs(v));
  if (peak <= 0.0) throw std::runtime_error("the sound is silent");
  double gain = db_to_gain(sfx.level_db) / std::max(rms, 1e-9);
  gain = std::min(gain, db_to_gain(-3.0) / peak);
  for (double& v : out) v *= gain;
  return out;
}

}  // namespace
}  // namespace tools

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: sfxgen INPUT.txt OUTPUT.wav\n";
    return 2;
  }
  try {
    std::ifstream in(argv[1]);
    if (!in) throw std::runtime_error("cannot read the file");
    auto samples = tools::render(tools::parse(in));
    tools::write_wav(argv[2], samples, 1);
  } catch (const std::exception& e) {
    std::cerr << argv[1] << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}
