// Renders one music track from its text score into a looping OGG Vorbis file.
//
//   musicgen SCORE.txt OUTPUT.ogg
//
// The score format is described in assets/README.md: a tempo, instruments,
// patterns written on a step grid, and a song line that strings patterns
// together. The track is rendered as a loop: note tails, echoes and reverb that
// run past the end are wrapped onto the start, so the last sample flows into
// the first without a gap or a click.
#include <algorithm>
#include <cstdlib>
#include <array>
#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "tools/ogg_vorbis.h"
#include "tools/synth.h"

namespace tools {
namespace {

// The order carries meaning: drum() tests kind >= Kick, so pitched kinds must stay before Kick and
// drums from Kick onward. A pitched kind added at the end would be parsed and rendered as a drum.
enum class Kind { Tone, SuperSaw, Fm, Pluck, Kick, Snare, Hat, OpenHat, Clap, Shaker, Tom, Rim };

struct Instrument {
  std::string name;
  Kind kind = Kind::Tone;
  Wave wave = Wave::Sine;
  Params p;
  bool drum() const { return kind >= Kind::Kick; }
};

// Times are straight beats; swing is applied only when render_events converts them to samples. A
// drum hit has an empty notes list, and a chord holds its notes in one event.
struct Event {
  int instrument = 0;
  double beat = 0.0;   // start, in beats from the loop's start
  double length = 0;   // in beats
  std::vector<int> notes;
  double velocity = 0.8;
};

// Both effect mixes start at 0, which makes apply_echo and apply_reverb return at once, so a score
// without those lines stays dry. total_beats begins at 0 and grows as song items are placed; it
// finally sets the length of the loop.
struct Score {
  double tempo = 120.0;
  int meter = 4;
  double swing = 0.5;  // where the off-beat eighth falls within the beat
  double level_db = -20.0;
  double quality = 0.3;
  double echo_beats = 0.75, echo_feedback = 0.35, echo_mix = 0.0;
  double verb_room = 0.75, verb_damp = 0.4, verb_mix = 0.0;
  // Events and pattern lines refer to instruments by index, so this list may only be appended to
  // once patterns are being read.
  std::vector<Instrument> instruments;
  std::vector<Event> events;
  double total_beats = 0.0;
};

// One list serves every kind, so a key that a kind does not read, such as ratio on a kick, has no
// effect there.
const std::vector<std::string> kInstKeys = {
    "vol", "pan", "a", "d", "s", "r", "oct", "duty", "detune", "lp", "q", "fenv", "fdecay",
    "vib", "vibdelay", "echo", "verb", "gate", "arp", "arpmode", "arpoct", "ratio", "index",
    "idecay", "freq", "decay", "tone"};

// Waveform names are tried first and become a Tone with *wave set. For the other kinds *wave is
// left alone. Noise is not taken as a tone and falls through to the table below.
std::optional<Kind> parse_kind(const std::string& s, Wave* wave) {
  if (auto w = parse_wave(s); w && *w != Wave::Noise) {
    *wave = *w;
    return Kind::Tone;
  }
  static const std::map<std::string, Kind> kinds = {
      {"supersaw", Kind::SuperSaw}, {"fm", Kind::Fm},       {"pluck", Kind::Pluck},
      {"kick", Kind::Kick},         {"snare", Kind::Snare}, {"hat", Kind::Hat},
      {"ohat", Kind::OpenHat},      {"clap", Kind::Clap},   {"shaker", Kind::Shaker},
      {"tom", Kind::Tom},           {"rim", Kind::Rim}};
  auto it = kinds.find(s);
  if (it == kinds.end()) return std::nullopt;
  return it->second;
}

// ---- Pattern lines -------------------------------------------------------

struct Step {
  // place() turns a Hit into an event, lets a Tie lengthen the event before it, and lets a Rest
  // end that event's reach.
  enum Type { Rest, Tie, Hit } type = Rest;
  std::vector<int> notes;
  double velocity = 0.8;
};

// Chord symbols such as "Am7" or "Bbmaj7", voiced close within one octave
// from G3 up (moved by the instrument's `oct`), so chord changes move little.
std::optional<std::vector<int>> parse_chord(const std::string& s, int oct) {
  // A chord root must be a capital letter. Returning nullopt is not an error here: parse_step then
  // tries the same text as notes.
  if (s.empty() || s[0] < 'A' || s[0] > 'G') return std::nullopt;
  std::string low = s;
  low[0] = static_cast<char>(low[0] - 'A' + 'a');
  // Right after the root, 'b' can only be a flat: no chord quality starts with it.
  size_t i = 1;
  while (i < low.size() && (low[i] == '#' || low[i] == 'b')) ++i;
  // For "Bbmaj7" the scan stops at i = 2, giving root "bb4" and quality "maj7". The octave 4 is
  // arbitrary, because the folding below keeps only the pitch class.
  auto root = parse_note(low.substr(0, i) + "4");
  if (!root) return std::nullopt;
  static const std::map<std::string, std::vector<int>> qualities = {
      {"", {0, 4, 7}},          {"m", {0, 3, 7}},         {"7", {0, 4, 7, 10}},
      {"maj7", {0, 4, 7, 11}},  {"m7", {0, 3, 7, 10}},    {"sus2", {0, 2, 7}},
      {"sus4", {0, 5, 7}},      {"dim", {0, 3, 6}},       {"aug", {0, 4, 8}},
      {"6", {0, 4, 7, 9}},      {"m6", {0, 3, 7, 9}},     {"add9", {0, 4, 7, 14}},
      {"madd9", {0, 3, 7, 14}}, {"9", {0, 4, 7, 10, 14}}, {"m9", {0, 3, 7, 10, 14}},
      {"maj9", {0, 4, 7, 11, 14}}};
  // The remainder must match a quality exactly; an empty remainder is a major triad.
  auto q = qualities.find(s.substr(i));
  if (q == qualities.end()) return std::nullopt;
  // MIDI note 55 is G3. With oct 0 the tones of Am7 (A, C, E, G) fold into 55..66 as 57, 60, 64
  // and 55, so the G lands below the root.
  const int base = 55 + 12 * oct;
  std::vector<int> notes;
  for (int interval : q->second) {
    int n = *root + interval;
    while (n < base) n += 12;
    while (n >= base + 12) n -= 12;
    notes.push_back(n);
  }
  // Folding can leave the tones out of order, as with Am7 above, which sorts to 55, 57, 60, 64.
  // arpeggiate walks the notes in this order, so an "up" run depends on the sort.
  std::sort(notes.begin(), notes.end());
  notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
  return notes;
}

// The accent suffix is stripped before the body is examined, so "!" and "?" work alike on drum
// letters, chords and notes.
Step parse_step(const std::string& tok, const Instrument& inst) {
  Step st;
  if (tok == "." || tok == "r") return st;
  if (tok == "-") {
    st.type = Step::Tie;
    return st;
  }
  st.type = Step::Hit;
  std::string body = tok;
  if (body.back() == '!') st.velocity = 1.0, body.pop_back();
  else if (body.back() == '?') st.velocity = 0.5, body.pop_back();
  // The drum letter has the last word on loudness: x keeps the default 0.8 or the suffix's 1.0 or
  // 0.5, while X and o overwrite it with 1.0 and 0.45.
  if (inst.drum()) {
    if (body == "x") return st;
    if (body == "X") return st.velocity = 1.0, st;
    if (body == "o") return st.velocity = 0.45, st;
    throw std::runtime_error(inst.name + " is a drum: use x, X, o, . or -, not " + tok);
  }
  const int oct = static_cast<int>(inst.p.num("oct", 0));
  // Chords are tried before notes, so text that parse_chord accepts is never read as a note. The
  // octave shift is already inside the chord's folding range and must not be added again.
  if (auto chord = parse_chord(body, oct)) {
    st.notes = *chord;
    return st;
  }
  std::stringstream ss(body);
  std::string part;
  // A chord can also be spelled out, as in "c4+e4+g4". These notes are neither folded nor sorted,
  // so an arpeggio follows the order in which they were written.
  while (std::getline(ss, part, '+')) {
    auto n = parse_note(part);
    if (!n) throw std::runtime_error("not a note, chord or rest: " + tok);
    st.notes.push_back(*n + 12 * oct);
  }
  return st;
}

// Tokens with "( ... )*N" groups expanded; "|" bar lines are for the eye only.
std::vector<Step> parse_steps(const std::vector<std::string>& toks, size_t& i,
                              const Instrument& inst, bool in_group) {
  // The index i is shared with the recursive calls: each call continues where the inner one
  // stopped, so a group's tokens are consumed once and groups can nest.
  std::vector<Step> steps;
  while (i < toks.size()) {
    const std::string& t = toks[i++];
    if (t == "|") continue;
    if (t == "(") {
      auto inner = parse_steps(toks, i, inst, true);
      // The inner call returns just after consuming its closing token, so that token is at i - 1.
      // It carries the count itself: "( x . )*4" closes with ")*4" and yields 8 steps.
      const std::string& close = toks[i - 1];
      int times = 1;
      if (close.size() > 2 && close[1] == '*') times = std::stoi(close.substr(2));
      if (times < 1) throw std::runtime_error("bad repeat: " + close);
      for (int k = 0; k < times; ++k) steps.insert(steps.end(), inner.begin(), inner.end());
      continue;
    }
    if (t[0] == ')') {
      if (!in_group) throw std::runtime_error("')' without '('");
      // A bare ")" means once. The size check refuses ")*" with no number before the caller tries
      // to read one.
      if (t != ")" && (t.size() < 3 || t[1] != '*'))
        throw std::runtime_error("expected ')' or ')*N': " + t);
      return steps;
    }
    steps.push_back(parse_step(t, inst));
  }
  if (in_group) throw std::runtime_error("'(' without ')'");
  return steps;
}

// parse() only stores lines whose steps are not empty and whose per_beat is 1 to 16; place()
// relies on this when it divides by per_beat and takes the remainder by steps.size().
struct PatternLine {
  int instrument;
  std::vector<Step> steps;
  int per_beat;
};

struct Pattern {
  int bars = 1;
  std::vector<PatternLine> lines;
};

// An instrument must be defined above the patterns that use it. If a name is defined twice, the
// first definition is the one found.
int find_instrument(const Score& score, const std::string& name) {
  for (size_t i = 0; i < score.instruments.size(); ++i)
    if (score.instruments[i].name == name) return static_cast<int>(i);
  throw std::runtime_error("unknown instrument: " + name);
}

// Places one pattern at `at` beats, cycling each line to fill the pattern.
void place(Score& score, const Pattern& pat, double at, int transpose) {
  const double beats = pat.bars * score.meter;
  for (const auto& line : pat.lines) {
    // Two bars of four beats at /4 make 32 steps, so a line of 8 steps is played four times.
    const size_t total = static_cast<size_t>(std::lround(beats * line.per_beat));
    const double step = 1.0 / line.per_beat;
    const bool drum = score.instruments[line.instrument].drum();
    // An index is kept rather than a pointer, because push_back may move the events.
    long open = -1;  // index of the note that a tie extends
    for (size_t k = 0; k < total; ++k) {
      const Step& st = line.steps[k % line.steps.size()];
      if (st.type == Step::Tie) {
        // A tie after a rest, or at the start of a pattern, has nothing to extend and stays
        // silent. When a line cycles, a tie at its start does extend the last note of the previous
        // cycle, since `open` survives the wrap.
        if (open >= 0) score.events[static_cast<size_t>(open)].length += step;
        continue;
      }
      open = -1;
      if (st.type == Step::Rest) continue;
      Event e;
      e.instrument = line.instrument;
      e.beat = at + static_cast<double>(k) * step;
      e.length = step;
      e.velocity = st.velocity;
      for (int n : st.notes) e.notes.push_back(n + (drum ? 0 : transpose));
      score.events.push_back(e);
      open = static_cast<long>(score.events.size()) - 1;
    }
  }
}

// "A", "A*2", "B+5", "B-2*3".
void place_song_item(Score& score, const std::map<std::string, Pattern>& patterns,
                     const std::string& item) {
  // The repeat count is cut off before the transposition is looked for. "B-2*3" gives times = 3
  // and leaves "B-2", which then splits into -2 semitones and "B". A pattern name therefore cannot
  // contain '*', '+' or '-'.
  std::string name = item;
  int times = 1, transpose = 0;
  if (auto star = name.find('*'); star != std::string::npos) {
    times = std::stoi(name.substr(star + 1));
    name.resize(star);
  }
  if (auto sign = name.find_first_of("+-"); sign != std::string::npos) {
    transpose = std::stoi(name.substr(sign));
    name.resize(sign);
  }
  auto it = patterns.find(name);
  if (it == patterns.end()) throw std::runtime_error("unknown pattern: " + name);
  for (int k = 0; k < times; ++k) {
    // total_beats serves as the write position: each repeat starts where the previous one ended,
    // whether or not its notes ring on beyond that.
    place(score, it->second, score.total_beats, transpose);
    score.total_beats += it->second.bars * score.meter;
  }
}

// A non-null `current` means the reader is inside a pattern, where lines other than "end" are
// instrument lines. Song items are collected and placed after the last line is read, so a song
// line may stand above the patterns it names.
Score parse(std::istream& in) {
  Score score;
  std::map<std::string, Pattern> patterns;
  Pattern* current = nullptr;
  std::vector<std::string> song;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    auto w = words(line);
    if (w.empty()) continue;
    try {
      if (current) {
        if (w[0] == "end") {
          current = nullptr;
          continue;
        }
        if (w.size() < 3 || w[1].size() < 2 || w[1][0] != '/')
          throw std::runtime_error("expected INSTRUMENT /STEPS_PER_BEAT tokens... or end");
        PatternLine pl;
        pl.instrument = find_instrument(score, w[0]);
        pl.per_beat = std::stoi(w[1].substr(1));
        if (pl.per_beat < 1 || pl.per_beat > 16) throw std::runtime_error("steps per beat: 1..16");
        // Tokens 0 and 1 are the instrument and the step rate, so the steps begin at 2.
        size_t i = 2;
        std::vector<std::string> toks(w.begin(), w.end());
        pl.steps = parse_steps(toks, i, score.instruments[pl.instrument], false);
        // One bar of four beats at /4 has 16 steps: lines of 1, 2, 4, 8 or 16 fit, while 6 is
        // refused. The check uses the meter read so far but place() uses the final one, so the
        // meter line belongs above the patterns.
        const size_t fill = static_cast<size_t>(current->bars * score.meter * pl.per_beat);
        if (pl.steps.empty() || pl.steps.size() > fill || fill % pl.steps.size() != 0)
          throw std::runtime_error(w[0] + ": " + std::to_string(pl.steps.size()) +
                                   " steps do not fill " + std::to_string(fill) + " evenly");
        current->lines.push_back(std::move(pl));
      } else if (w[0] == "tempo" && w.size() == 2) {
        score.tempo = std::stod(w[1]);
      } else if (w[0] == "meter" && w.size() == 2) {
        score.meter = std::stoi(w[1]);
      } else if (w[0] == "swing" && w.size() == 2) {
        score.swing = std::stod(w[1]);
      } else if (w[0] == "master") {
        auto p = parse_params(w, 1, {"level", "quality"});
        score.level_db = p.num("level", score.level_db);
        score.quality = p.num("quality", score.quality);
      } else if (w[0] == "echo") {
        auto p = parse_params(w, 1, {"beats", "feedback", "mix"});
        score.echo_beats = p.num("beats", score.echo_beats);
        score.echo_feedback = p.num("feedback", score.echo_feedback);
        // An echo line without a mix still switches the effect on, at 0.5. The other two settings
        // fall back to what the score already holds. The reverb line works the same way.
        score.echo_mix = p.num("mix", 0.5);
      } else if (w[0] == "reverb") {
        auto p = parse_params(w, 1, {"room", "damp", "mix"});
        score.verb_room = p.num("room", score.verb_room);
        score.verb_damp = p.num("damp", score.verb_damp);
        score.verb_mix = p.num("mix", 0.5);
      } else if (w[0] == "inst" && w.size() >= 3) {
        Instrument inst;
        inst.name = w[1];
        auto kind = parse_kind(w[2], &inst.wave);
        if (!kind) throw std::runtime_error("unknown instrument type: " + w[2]);
        inst.kind = *kind;
        inst.p = parse_params(w, 3, kInstKeys);
        score.instruments.push_back(std::move(inst));
      } else if (w[0] == "pattern" && w.size() == 3) {
        // Inserting other patterns into a std::map does not move this one, so the pointer holds
        // until "end". Naming a pattern again empties it and starts over.
        current = &patterns[w[1]];
        *current = Pattern{};
        current->bars = std::stoi(w[2]);
        if (current->bars < 1) throw std::runtime_error("a pattern needs at least one bar");
      } else if (w[0] == "song") {
        // Several song lines join into one sequence.
        song.insert(song.end(), w.begin() + 1, w.end());
      } else {
        throw std::runtime_error("expected tempo, meter, swing, master, echo, reverb, inst, "
                                 "pattern or song");
      }
    } catch (const std::exception& e) {
      // Errors from the helpers carry no position, so the line number is added here, in one place.
      // The checks after the loop concern the score as a whole and have none.
      throw std::runtime_error("line " + std::to_string(number) + ": " + e.what());
    }
  }
  if (current) throw std::runtime_error("pattern without end");
  if (song.empty()) throw std::runtime_error("no song line");
  // This range also keeps run() from dividing by a zero tempo.
  if (score.tempo < 20 || score.tempo > 400) throw std::runtime_error("tempo out of range");
  for (const auto& item : song) place_song_item(score, patterns, item);
  return score;
}

// ---- Rendering -----------------------------------------------------------

struct Buses {
  // The four buffers have `frames` samples and start at zero, because voices are summed into them.
  // echo and verb are mono sends; the effects add their result to left and right.
  size_t frames = 0;
  std::vector<double> left, right, echo, verb;
  explicit Buses(size_t n) : frames(n), left(n), right(n), echo(n), verb(n) {}
};

struct Timing {
  double samples_per_beat;
  double swing;
  // Swing moves the off-beat eighth within each beat; everything else scales.
  double sample(double beat) const {
    // With swing 0.66, beat 1.5 moves to 1.66 and beat 1.25 to 1.33, while whole beats stay in
    // place. The loop's length is therefore the same with or without swing.
    double whole = std::floor(beat), frac = beat - whole;
    if (swing != 0.5)
      frac = frac < 0.5 ? frac * swing / 0.5 : swing + (frac - 0.5) * (1.0 - swing) / 0.5;
    return (whole + frac) * samples_per_beat;
  }
};

// Writes one mono voice into the stereo and send buses, wrapping past the end.
class VoiceOut {
 public:
  VoiceOut(Buses& b, const Params& p, double velocity) : b_(b) {
    // Equal-power panning: the centre gives both sides 0.707, and -1 gives left 1 and right 0, so
    // the power stays constant across the range. The sends are taken before panning.
    const double pan = std::clamp(p.num("pan", 0.0), -1.0, 1.0);
    const double gain = p.num("vol", 0.5) * velocity;
    gl_ = gain * std::cos((pan + 1.0) * kPi / 4.0);
    gr_ = gain * std::sin((pan + 1.0) * kPi / 4.0);
    echo_ = gain * p.num("echo", 0.0);
    verb_ = gain * p.num("verb", 0.0);
  }
  // Wrapping repeats rather than happening once, since a long tail can pass the end of a short
  // loop several times. The contents are added to, never replaced.
  void add(size_t at, double v) {
    while (at >= b_.frames) at -= b_.frames;
    b_.left[at] += v * gl_;
    b_.right[at] += v * gr_;
    b_.echo[at] += v * echo_;
    b_.verb[at] += v * verb_;
  }

 private:
  Buses& b_;
  double gl_, gr_, echo_, verb_;
};

// exp(-t / tau), one multiplication a sample instead of a call to exp().
struct Decay {
  // Time is counted in calls: next() must run once per sample, even when its value is not needed
  // yet. The first call returns 1, and after tau seconds about 0.37 is left. The lower bound on
  // tau avoids a division by zero.
  double value = 1.0, factor;
  explicit Decay(double tau) : factor(std::exp(-1.0 / (std::max(tau, 1e-5) * kRate))) {}
  double next() {
    const double v = value;
    value *= factor;
    return v;
  }
};

// Attack, exponential decay to the sustain level, linear release.
class Adsr {
 public:
  Adsr(double a, double d, double s, double r, double held)
      : a_(a), s_(s), r_(r), held_(held), decay_(d) {}
  double next(double t) {
    // The decay is not stepped during the attack, so it starts from 1 exactly when the attack
    // ends.
    if (t < held_) return level_ = t < a_ ? t / a_ : s_ + (1.0 - s_) * decay_.next();
    // The release starts from the level actually reached. A note let go at 0.4 during its attack
    // fades from 0.4 instead of jumping. This needs t to rise from call to call.
    if (release_from_ < 0.0) release_from_ = level_;
    return t >= held_ + r_ ? 0.0 : release_from_ * (1.0 - (t - held_) / r_);
  }

 private:
  double a_, s_, r_, held_;
  Decay decay_;
  double level_ = 0.0, release_from_ = -1.0;
};

void render_tone(Buses& b, const Instrument& inst, double start, double held, int note,
                 double velocity, uint64_t seed) {
  const Params& p = inst.p;
  // The lower bounds on attack and release prevent divisions by zero in Adsr and the click of an
  // instant edge.
  const double a = std::max(p.num("a", 0.005), 0.001), d = p.num("d", 0.3);
  const double s = p.num("s", 0.7), r = std::max(p.num("r", 0.1), 0.004);
  const double duty = p.num("duty", 0.5), detune = p.num("detune", 12.0);
  const double lp = p.num("lp", 0.0), q = p.num("q", 0.707);
  const double fenv = p.num("fenv", 0.0), fdecay = p.num("fdecay", 0.2);
  const auto [vib_rate, vib_depth] = p.pair("vib", 0.0, 0.0);
  const double vib_delay = p.num("vibdelay", 0.15);
  const double ratio = p.num("ratio", 2.0), index = p.num("index", 1.5);
  const double idecay = p.num("idecay", 0.3), pluck_decay = p.num("decay", 0.996);
  const double base_hz = midi_hz(note);
  // Detune is in cents: the default 12 gives a factor of about 1.007, applied below and above the
  // middle saw.
  const double spread = std::pow(2.0, detune / 1200.0);
  VoiceOut out(b, p, velocity);
  Noise noise(seed);
  Osc osc[3];
  // The start phases come from the seeded noise, so voices differ from each other but the same
  // score renders the same way again.
  for (auto& o : osc) o.phase = noise.unit();
  Svf filter;
  // Karplus-Strong string: a noise burst circulating in a delay the length of one period.
  std::vector<double> string;
  size_t string_pos = 0;
  if (inst.kind == Kind::Pluck) {
    // The string's length in samples sets the pitch and is fixed for the note, so vibrato does not
    // affect a pluck. Two cells are the least that the averaging below can work with.
    string.resize(std::max<size_t>(2, static_cast<size_t>(std::lround(kRate / base_hz))));
    double prev = 0;
    for (auto& v : string) v = prev = 0.5 * prev + 0.5 * noise.white();
  }
  double fm_phase = 0.0, mod_phase = 0.0;
  Decay index_env(idecay), filter_env(fdecay);
  Adsr env(a, d, s, r, held);
  const size_t first = static_cast<size_t>(std::llround(start));
  // The voice runs past the held time by its release; VoiceOut wraps whatever crosses the loop's
  // end.
  const size_t count = static_cast<size_t>((held + r) * kRate);
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double hz = base_hz;
    if (vib_depth > 0.0 && t > vib_delay) {
      // The depth is in semitones and swells from nothing over 0.2 s once the delay has passed, so
      // the pitch does not jump.
      const double depth = vib_depth * std::min(1.0, (t - vib_delay) / 0.2);
      hz *= std::pow(2.0, depth * std::sin(2 * kPi * vib_rate * (t - vib_delay)) / 12.0);
    }
    double v = 0.0;
    switch (inst.kind) {
      case Kind::Tone:
        v = osc[0].step(inst.wave, hz, duty, noise);
        break;
      case Kind::SuperSaw: {
        v = (osc[0].step(Wave::Saw, hz / spread, 0.5, noise) + osc[1].step(Wave::Saw, hz, 0.5, noise) +
             osc[2].step(Wave::Saw, hz * spread, 0.5, noise)) / 2.2;
        break;
      }
      case Kind::Fm: {
        // The modulation shrinks with its envelope, so the note starts bright and settles towards
        // a plain sine.
        const double idx = index * index_env.next();
        mod_phase += hz * ratio / kRate;
        fm_phase += hz / kRate;
        v = std::sin(2 * kPi * fm_phase + idx * std::sin(2 * kPi * mod_phase));
        break;
      }
      case Kind::Pluck: {
        const size_t next = (string_pos + 1) % string.size();
        v = string[string_pos];
        // Averaging two neighbours dulls the string a little on each trip round, high partials
        // first, and pluck_decay sets how much is kept.
        string[string_pos] = pluck_decay * 0.5 * (string[string_pos] + string[next]);
        string_pos = next;
        break;
      }
      default:
        break;
    }
    if (lp > 0.0) {
      // The envelope is stepped on each sample because it counts time in calls, while the costlier
      // coefficients are renewed every 16th. fenv is in octaves: lp 1000 with fenv 2 opens at 4000
      // Hz and closes towards 1000. Sample 0 sets the filter before its first use.
      const double fe = filter_env.next();
      if ((i & 15) == 0) filter.set(lp * std::pow(2.0, fenv * fe), q);
      v = filter.process(v).low;
    }
    out.add(first + i, v * env.next(t));
  }
}

// A drum has no held time: it rings for a length taken from its own decay, whatever the event's
// length, so ties do not prolong it.
void render_drum(Buses& b, const Instrument& inst, double start, double velocity, uint64_t seed) {
  const Params& p = inst.p;
  VoiceOut out(b, p, velocity);
  Noise noise(seed);
  Svf f1, f2;
  double phase = 0.0;
  auto defaults = [&](double freq, double decay) {
    return std::pair{p.num("freq", freq), p.num("decay", decay)};
  };
  const size_t first = static_cast<size_t>(std::llround(start));
  // The sample lambdas advance the phase, filters and envelopes by reference, so `run` must call
  // them once per sample and in order. Most hits last four decay times, when about 2% of the
  // envelope is left for the fade to remove.
  auto run = [&](double seconds, auto&& sample) {
    const size_t count = static_cast<size_t>(seconds * kRate);
    for (size_t i = 0; i < count; ++i) {
      double v = sample(static_cast<double>(i) / kRate);
      // A 2 ms fade-out at the very end keeps even cut-off hits click-free.
      constexpr size_t kFade = kRate / 500;
      const size_t left = count - i;
      if (left < kFade) v *= static_cast<double>(left) / kFade;
      out.add(first + i, v);
    }
  };
  const double tone = p.num("tone", 1.0);
  // The lambdas below take `freq` by an init-capture: clang 14 (the fuzz
  // build) cannot capture a structured binding itself.
  switch (inst.kind) {
    case Kind::Kick: {
      auto [freq, decay] = defaults(48.0, 0.32);
      Decay body(decay), sweep(0.025), click(0.004);
      f1.set(3000.0, 0.7);
      // The pitch falls from 3.4 times freq, about 163 Hz at the default 48, to freq itself within
      // a few hundredths of a second.
      run(decay * 4, [&, freq = freq](double) {
        phase += freq * (1.0 + 2.4 * sweep.next()) / kRate;
        double v = std::sin(2 * kPi * phase) * body.next();
        v += tone * 0.3 * f1.process(noise.white()).low * click.next();
        // At v = 1 the factor is 1.0 and at v = 0.5 it is 1.225, so quiet parts are lifted while
        // the peak stays put.
        return v * (1.3 - 0.3 * v * v);  // a touch of saturation for punch
      });
      break;
    }
    case Kind::Snare: {
      auto [freq, decay] = defaults(190.0, 0.14);
      // `decay` governs the rattle alone; the drum's pitched body always fades with its own 0.05
      // s.
      Decay hiss(decay), body(0.05), bend(0.01);
      f1.set(1800.0, 0.6);
      f2.set(7000.0, 0.6);  // the top octave of raw noise only sounds harsh
      run(decay * 4, [&, freq = freq](double) {
        phase += freq * (1.0 + 0.5 * bend.next()) / kRate;
        const double tone_part = std::sin(2 * kPi * phase) * body.next();
        const double rattle = f2.process(f1.process(noise.white()).high).low;
        return 0.6 * tone * tone_part + 1.1 * rattle * hiss.next();
      });
      break;
    }
    case Kind::Hat:
    // Open and closed hats differ only in their default decay. Voices are independent, so a closed
    // hat does not cut an open one short.
    case Kind::OpenHat: {
      auto [freq, decay] = defaults(7500.0, inst.kind == Kind::Hat ? 0.035 : 0.22);
      Decay env(decay);
      f1.set(freq, 0.8);
      f2.set(freq * 1.5, 1.2);
      run(decay * 4 + 0.01, [&](double t) {
        const double x = f1.process(noise.white()).high;
        return (0.7 * x + 0.5 * f2.process(x).band) * env.next() * std::min(1.0, t / 0.0008);
      });
      break;
    }
    case Kind::Clap: {
      auto [freq, decay] = defaults(1300.0, 0.12);
      Decay tail(decay);
      f1.set(freq, 1.4);
      run(decay * 4 + 0.03, [&](double t) {
        // The slaps start at 0, 7.5 and 15 ms, each falling from full level.
        const double x = f1.process(noise.white()).band * 1.8;
        // Three quick slaps, then the tail.
        if (t < 0.022) return x * (1.0 - std::fmod(t, 0.0075) / 0.0075);
        // The tail's envelope is first stepped here, after the slaps, so it starts at full level
        // at 22 ms.
        return x * tail.next();
      });
      break;
    }
    case Kind::Shaker: {
      auto [freq, decay] = defaults(5500.0, 0.05);
      Decay env(decay);
      f1.set(freq, 0.9);
      run(decay * 5 + 0.02, [&](double t) {
        return f1.process(noise.white()).high * std::min(1.0, t / 0.012) * env.next();
      });
      break;
    }
    case Kind::Tom: {
      auto [freq, decay] = defaults(110.0, 0.25);
      Decay env(decay), bend(0.04);
      run(decay * 4, [&, freq = freq](double) {
        phase += freq * (1.0 + 0.6 * bend.next()) / kRate;
        return std::sin(2 * kPi * phase) * env.next();
      });
      break;
    }
    case Kind::Rim: {
      auto [freq, decay] = defaults(820.0, 0.025);
      Decay env(decay);
      f1.set(2200.0, 2.0);
      run(decay * 5 + 0.005, [&, freq = freq](double) {
        phase += freq / kRate;
        const double v = 0.7 * std::sin(2 * kPi * phase) + 0.6 * f1.process(noise.white()).band;
        return v * env.next();
      });
      break;
    }
    default:
      break;
  }
}

// Chords on an instrument with `arp` are broken into a run of single notes.
std::vector<std::pair<double, int>> arpeggiate(const Instrument& inst, const Event& e) {
  // The rate is in notes per beat and the returned offsets are in beats from the event's start.
  // Without a rate, or with a single note, the notes are returned together at offset 0.
  const double rate = inst.p.num("arp", 0.0);
  if (rate <= 0.0 || e.notes.size() < 2) {
    std::vector<std::pair<double, int>> all;
    for (int n : e.notes) all.emplace_back(0.0, n);
    return all;
  }
  std::vector<int> tones;
  const int octaves = std::max(1, static_cast<int>(inst.p.num("arpoct", 1)));
  for (int o = 0; o < octaves; ++o)
    for (int n : e.notes) tones.push_back(n + 12 * o);
  const std::string mode = inst.p.text("arpmode", "up");
  if (mode == "down") std::reverse(tones.begin(), tones.end());
  // The way down leaves out both end notes: 60 64 67 72 becomes 60 64 67 72 67 64. The cycle then
  // restarts at 60 without playing the top or bottom twice.
  if (mode == "updown")
    for (size_t i = tones.size() - 1; i > 1; --i) tones.push_back(tones[i - 1]);
  std::vector<std::pair<double, int>> run;
  const double step = 1.0 / rate;
  // The small margin stops rounding from adding a note at the very end: a length of 1 beat at rate
  // 4 gives four notes, not five.
  for (int k = 0; k * step < e.length - 1e-9; ++k)
    run.emplace_back(k * step, tones[static_cast<size_t>(k) % tones.size()]);
  return run;
}

void render_events(const Score& score, Buses& b, const Timing& timing) {
  // Each event gets its own seed by counting, so repeated drum hits differ slightly while a second
  // run of the same score gives the same sound.
  uint64_t seed = 1;
  for (const Event& e : score.events) {
    const Instrument& inst = score.instruments[e.instrument];
    ++seed;
    if (inst.drum()) {
      render_drum(b, inst, timing.sample(e.beat), e.velocity, seed);
      continue;
    }
    const double gate = inst.p.num("gate", 1.0);
    // This must match the test in arpeggiate: the note length and the gain below assume the same
    // choice between a run and a chord.
    const bool arp = inst.p.num("arp", 0.0) > 0.0 && e.notes.size() > 1;
    const double step = arp ? 1.0 / inst.p.num("arp", 1.0) : e.length;
    // Notes sounding together share the level: four of them get 0.5 each. Arpeggio notes follow
    // one another and keep full level.
    const double chord_gain = arp ? 1.0 : 1.0 / std::sqrt(static_cast<double>(e.notes.size()));
    for (const auto& [offset, note] : arpeggiate(inst, e)) {
      const double at = timing.sample(e.beat + offset);
      // Both ends go through the swing, so lengths follow it too. The minimum trims the last
      // arpeggio note to the event: at rate 4 in a length of 0.3, the second note gets 0.05 beats.
      const double until = timing.sample(e.beat + offset + std::min(step, e.length - offset));
      const double held = std::max(0.01, (until - at) / kRate * gate);
      render_tone(b, inst, at, held, note, e.velocity * chord_gain, seed * 131 + note);
    }
  }
}

// A feedback comb with a damped loop and an all-pass: the two parts of the
// classic small-room reverb.
struct Comb {
  std::vector<double> buf;
  size_t pos = 0;
  double store = 0.0;
  double process(double x, double feedback, double damp) {
    // The cell is read before it is overwritten, so the buffer's size is the delay in samples and
    // must not be zero. `store` low-passes the feedback, making later repeats duller.
    const double out = buf[pos];
    store = out * (1.0 - damp) + store * damp;
    buf[pos] = x + store * feedback;
    if (++pos == buf.size()) pos = 0;
    return out;
  }
};

struct AllPass {
  std::vector<double> buf;
  size_t pos = 0;
  double process(double x) {
    const double held = buf[pos];
    buf[pos] = x + held * 0.5;
    if (++pos == buf.size()) pos = 0;
    return held - x;
  }
};

// Effects first run over the last seconds of the loop, unheard, so that they
// enter the loop's start with the state that its end leaves behind.
constexpr size_t kWarmUp = 8 * kRate;

// A loop shorter than the warm-up is run through once in full instead.
size_t warm_up_start(const Buses& b) { return b.frames > kWarmUp ? b.frames - kWarmUp : 0; }
void apply_reverb(const Score& score, Buses& b) {
  if (score.verb_mix <= 0.0) return;
  static constexpr std::array<int, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  static constexpr std::array<int, 4> kAllPasses = {556, 441, 341, 225};
  // Feedback stays between 0.7 and 0.98, below 1, so the combs die away. The default room of 0.75
  // gives 0.91.
  const double feedback = 0.7 + 0.28 * std::clamp(score.verb_room, 0.0, 1.0);
  const double damp = std::clamp(score.verb_damp, 0.0, 1.0) * 0.4;
  for (int side = 0; side < 2; ++side) {
    // The right side's delays are 23 samples longer, which makes a stereo reverb out of the mono
    // send.
    const int spread = side * 23;
    std::vector<Comb> combs;
    std::vector<AllPass> passes;
    for (int c : kCombs) combs.push_back({std::vector<double>(static_cast<size_t>(c + spread))});
    for (int a : kAllPasses) passes.push_back({std::vector<double>(static_cast<size_t>(a + spread))});
    auto& dest = side == 0 ? b.left : b.right;
    // Pass 0 only fills the delay lines; pass 1 carries on with the same state and adds to the
    // mix. The send is not altered, so both passes and both sides read the same input.
    for (int pass = 0; pass < 2; ++pass) {
      for (size_t i = pass == 0 ? warm_up_start(b) : 0; i < b.frames; ++i) {
        const double x = b.verb[i] * 0.015;
        double acc = 0.0;
        for (auto& c : combs) acc += c.process(x, feedback, damp);
        for (auto& a : passes) acc = a.process(acc);
        if (pass == 1) dest[i] += acc * score.verb_mix * 3.0;
      }
    }
  }
}

void apply_echo(const Score& score, Buses& b, double samples_per_beat) {
  if (score.echo_mix <= 0.0) return;
  // At tempo 120 the default 0.75 beats is 0.375 s. At least one sample is needed for the delay
  // line to exist.
  const size_t delay = std::max<size_t>(1, static_cast<size_t>(score.echo_beats * samples_per_beat));
  std::vector<double> dl(delay), dr(delay);
  double lowl = 0.0, lowr = 0.0;
  // Capping the feedback below 1 keeps the repeats fading.
  const double fb = std::clamp(score.echo_feedback, 0.0, 0.9);
  size_t pos = 0;
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = pass == 0 ? warm_up_start(b) : 0; i < b.frames; ++i) {
      // Ping-pong: each repeat crosses to the other side, a little darker.
      const double outl = dl[pos], outr = dr[pos];
      lowl += 0.35 * (outr - lowl);
      lowr += 0.35 * (outl - lowr);
      // The send enters the left line alone: the first repeat is heard on the left after one
      // delay, the next on the right after two, scaled by the feedback.
      dl[pos] = b.echo[i] + lowl * fb;
      dr[pos] = lowr * fb;
      if (++pos == delay) pos = 0;
      if (pass == 1) {
        b.left[i] += outl * score.echo_mix;
        b.right[i] += outr * score.echo_mix;
      }
    }
  }
}

// A 20 Hz high-pass on the mix: takes out any DC offset and sub-bass rumble
// that would only eat headroom.
void remove_dc(Buses& b) {
  for (auto* channel : {&b.left, &b.right}) {
    Svf hp;
    hp.set(20.0, 0.707);
    // The filter's state carries over between the passes. Pass 0 must not write, because pass 1
    // still needs the unfiltered samples it works on.
    for (int pass = 0; pass < 2; ++pass)
      for (size_t i = pass == 0 ? warm_up_start(b) : 0; i < b.frames; ++i) {
        const double y = hp.process((*channel)[i]).high;
        if (pass == 1) (*channel)[i] = y;
      }
  }
}

// Levels the mix to the score's loudness; the rare peaks left above -3 dBFS
// are rounded off smoothly rather than clipped.
void master(const Score& score, Buses& b) {
  double sum = 0.0;
  for (size_t i = 0; i < b.frames; ++i) sum += b.left[i] * b.left[i] + b.right[i] * b.right[i];
  const double rms = std::sqrt(sum / (2.0 * static_cast<double>(b.frames)));
  // A silent mix would make the gain below a division by zero.
  if (rms <= 0.0) throw std::runtime_error("the track is silent");
  const double gain = db_to_gain(score.level_db) / rms;
  const double knee = 0.5, ceiling = db_to_gain(-3.0);
  auto shape = [&](double v) {
    v *= gain;
    const double m = std::abs(v);
    if (m <= knee) return v;
    // The curve leaves the knee with slope 1 and approaches the ceiling of about 0.708 without
    // passing it. A level of 0.7 comes out near 0.655, and levels up to 0.5 are untouched.
    const double soft = knee + (ceiling - knee) * std::tanh((m - knee) / (ceiling - knee));
    return std::copysign(soft, v);
  };
  for (size_t i = 0; i < b.frames; ++i) {
    b.left[i] = shape(b.left[i]);
    b.right[i] = shape(b.right[i]);
  }
}

void write_ogg(const std::string& path, const Buses& b, double quality, const std::string& title) {
  tools::OggSettings settings{2, kRate, static_cast<float>(quality), 0x7B0B,
                              {{"TITLE", title}, {"ENCODER", "Tibbo Bonkle musicgen"}}};
  // The encoder asks for the loop in pieces: n frames starting at `from`, one buffer per channel.
  tools::WriteOggVorbis(path, settings, b.frames, [&](float** buf, size_t from, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      buf[0][i] = static_cast<float>(b.left[from + i]);
      buf[1][i] = static_cast<float>(b.right[from + i]);
    }
  });
}

// quality < -1 keeps the score's own; the web's packing asks for less.
void run(const std::string& input, const std::string& output, double quality) {
  std::ifstream in(input);
  if (!in) throw std::runtime_error("cannot read the file");
  Score score = parse(in);
  const double samples_per_beat = 60.0 / score.tempo * kRate;
  const Timing timing{samples_per_beat, score.swing};
  Buses b(static_cast<size_t>(std::llround(score.total_beats * samples_per_beat)));
  // The order matters: the voices fill the sends that the effects read, the high-pass must see the
  // effects' output, and levelling comes last so that its loudness and ceiling hold for what is
  // written.
  render_events(score, b, timing);
  apply_echo(score, b, samples_per_beat);
  apply_reverb(score, b);
  remove_dc(b);
  master(score, b);
  // "songs/boss.txt" becomes "boss.txt", and the title tag "boss". Without a slash, npos + 1 wraps
  // to 0 and the whole name is kept.
  std::string title = input.substr(input.find_last_of('/') + 1);
  write_ogg(output, b, quality < -1 ? score.quality : quality, title.substr(0, title.rfind('.')));
  std::cout << title << ": " << score.events.size() << " notes, "
            << static_cast<double>(b.frames) / kRate << " s\n";
}

}  // namespace
}  // namespace tools

int main(int argc, char** argv) {
  // The optional QUALITY (Vorbis, -0.1 to 1) replaces the score's own.
  double quality = -2;
  char* end = nullptr;
  if (argc == 4) quality = std::strtod(argv[3], &end);
  // `end` is set only when a quality was given, so the argument count must be tested before *end
  // is read. Trailing text such as "0.3x" is refused.
  if ((argc != 3 && argc != 4) || (argc == 4 && (*end != 0 || quality < -0.1 || quality > 1))) {
    std::cerr << "usage: musicgen SCORE.txt OUTPUT.ogg [QUALITY]\n";
    return 2;
  }
  try {
    tools::run(argv[1], argv[2], quality);
  } catch (const std::exception& e) {
    std::cerr << argv[1] << ": " << e.what() << "\n";
    // A failed run leaves no output file behind, not even one from an earlier run, so a
    // half-written track cannot be taken for a finished one.
    std::remove(argv[2]);
    return 1;
  }
  return 0;
}
