// bgMusic: a cheerful 24-bar loop at 120 beats a minute in C major (48 s), stereo. A marimba-like
// lead with a soft echo, off-beat chord plucks, a warm pad, a bouncing bass, and kick, clap, hats
// and shaker. Every track wraps round: the tails of the last bar sound over the first, and every
// note rises from silence, so the loop point cannot click.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "sounds.h"
#include "synth.h"

namespace snd {

namespace {

constexpr int kBars = 24;
constexpr long kBeat = kRate / 2;  // 120 beats a minute: exactly 22050 samples a beat
constexpr long kEighth = kBeat / 2;
constexpr long kBar = 4 * kBeat;
constexpr long kLength = kBars * kBar;
constexpr double kEighthSeconds = double(kEighth) / kRate;

struct Chord {
    int bass;                 // root, in the second octave
    std::array<int, 3> tones; // close voicing around middle C
};

const std::map<std::string, Chord>& chords() {
    static const std::map<std::string, Chord> c{
        {"C", {36, {64, 67, 72}}},  {"Dm", {38, {62, 65, 69}}}, {"Em", {40, {64, 67, 71}}},
        {"F", {41, {65, 69, 72}}},  {"G", {43, {62, 67, 71}}},  {"Am", {45, {64, 69, 72}}},
    };
    return c;
}

// One bar of the song: its chord, and the lead as eight eighth-note slots (a note such as "E5",
// "-" to hold the one before, "." for a rest).
struct Bar {
    const char* chord;
    const char* lead;
};

// Three eight-bar phrases: the tune, a brighter middle, and the tune again with a livelier end
// that turns back to the start.
const Bar kSong[kBars] = {
    {"C", "E5 . G5 E5 C6 - G5 ."},  {"Am", "A5 - G5 E5 C5 - E5 ."}, {"F", "F5 . A5 F5 C6 - A5 ."},
    {"G", "G5 - F5 D5 B4 - D5 ."},  {"C", "E5 . G5 E5 C6 - E6 ."},  {"Am", "D6 C6 A5 - E5 - A5 ."},
    {"Dm", "F5 - A5 - D6 C6 A5 F5"}, {"G", "G5 - - . D5 E5 F5 D5"},

    {"F", "A5 - - - C6 - A5 -"},    {"G", "B5 - - - D6 - B5 -"},    {"Em", "G5 - B5 - E6 - D6 -"},
    {"Am", "C6 - - - A5 - - ."},    {"F", "A5 - C6 - F6 - E6 D6"},  {"G", "D6 - B5 - G5 - A5 B5"},
    {"C", "C6 - - - G5 - E5 -"},    {"G", "D5 - G5 - B5 - D6 ."},

    {"C", "E5 . G5 E5 C6 - G5 ."},  {"Am", "A5 - G5 E5 C5 - E5 ."}, {"F", "F5 . A5 F5 C6 - A5 ."},
    {"G", "G5 - F5 D5 B4 - D5 ."},  {"C", "E5 G5 C6 E6 D6 C6 G5 E5"}, {"Am", "A5 - C6 - E6 - C6 A5"},
    {"Dm", "F5 A5 D6 F6 E6 D6 C6 A5"}, {"G", "B5 - D6 - G5 - . ."},
};

int parseNote(const std::string& s) {
    static const int pitchClass[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (s.size() < 2 || s[0] < 'A' || s[0] > 'G') throw std::runtime_error("bad note " + s);
    int pc = pitchClass[s[0] - 'A'];
    std::size_t i = 1;
    if (s[i] == '#') ++pc, ++i;
    else if (s[i] == 'b') --pc, ++i;
    if (i + 1 != s.size() || !std::isdigit(static_cast<unsigned char>(s[i]))) throw std::runtime_error("bad note " + s);
    return 12 * (s[i] - '0' + 1) + pc;
}

struct Note {
    int pitch;
    long start;  // sample
    int eighths; // how long it is held
};

std::vector<Note> leadNotes() {
    std::vector<Note> notes;
    for (int b = 0; b < kBars; ++b) {
        std::istringstream in(kSong[b].lead);
        std::string tok;
        int slot = 0;
        bool holding = false;
        while (in >> tok) {
            if (slot >= 8) throw std::runtime_error("more than eight slots in bar " + std::to_string(b + 1));
            if (tok == "-") {
                if (holding) ++notes.back().eighths;
            } else if (tok == ".") {
                holding = false;
            } else {
                notes.push_back({parseNote(tok), b * kBar + slot * kEighth, 1});
                holding = true;
            }
            ++slot;
        }
        if (slot != 8) throw std::runtime_error("bar " + std::to_string(b + 1) + " is not eight slots");
    }
    return notes;
}

// --- voices --------------------------------------------------------------------------------------

// A mallet on a wooden bar: the fundamental, the bar's strong partial near four times it, and a
// faint high one, each dying away faster than the one below.
void marimba(Track& t, long start, int pitch, double gain, int eighths) {
    const double f = midiHz(pitch);
    const double tau = 0.32 + 0.04 * std::min(eighths, 4);
    const double length = 1.6;
    t.add(start, samplesOf(length), [=](double time, long) {
        const double w = kTwoPi * f * time;
        const double v = std::sin(w) * std::exp(-time / tau) + 0.28 * std::sin(3.93 * w) * std::exp(-time / 0.08) +
                         0.06 * std::sin(9.6 * w) * std::exp(-time / 0.025);
        return gain * v * attack(time, 0.002) * release(time, length, 0.3);
    });
}

// A soft plucked chord tone, a little brighter than a sine.
void pluck(Track& t, long start, int pitch, double gain) {
    const double f = midiHz(pitch);
    const double length = 0.32;
    t.add(start, samplesOf(length), [=](double time, long) {
        const double w = kTwoPi * f * time;
        const double v = std::sin(w) + 0.3 * std::sin(2 * w) * std::exp(-time / 0.05) + 0.12 * std::sin(3 * w);
        return gain * v * std::exp(-time / 0.1) * attack(time, 0.003) * release(time, length, 0.08);
    });
}

// A sustained pad tone, slightly detuned so the two sides of the stereo field beat gently.
void pad(Track& t, long start, long length, int pitch, double gain, double cents) {
    const double f = midiHz(pitch) * std::pow(2.0, cents / 1200.0);
    const double seconds = double(length) / kRate, tail = 0.35;
    t.add(start, length + samplesOf(tail), [=](double time, long) {
        const double w = kTwoPi * f * time;
        const double v = std::sin(w) + 0.15 * std::sin(2 * w) + 0.05 * std::sin(3 * w);
        const double swell = attack(time, 0.25) * release(time, seconds + tail, tail + 0.1);
        return gain * v * swell;
    });
}

// The bass: a round plucked tone with a little growl from its second and third harmonics.
void bass(Track& t, long start, int pitch, double gain, double seconds) {
    const double f = midiHz(pitch);
    t.add(start, samplesOf(seconds + 0.05), [=](double time, long) {
        const double w = kTwoPi * f * time;
        const double v = std::sin(w) + 0.45 * std::sin(2 * w) * std::exp(-time / 0.12) +
                         0.2 * std::sin(3 * w) * std::exp(-time / 0.06);
        return gain * std::tanh(1.4 * v) * std::exp(-time / 0.35) * attack(time, 0.004) *
               release(time, seconds + 0.05, 0.06);
    });
}

void kick(Track& t, long start, double gain) {
    double phase = 0;
    t.add(start, samplesOf(0.35), [=](double time, long) mutable {
        phase += kTwoPi * (48 + 95 * std::exp(-time / 0.028)) / kRate;
        return gain * std::sin(phase) * std::exp(-time / 0.13) * attack(time, 0.001) * release(time, 0.35, 0.05);
    });
}

// A hand clap: three quick bursts of band-passed noise and a short room after them.
void clap(Track& t, long start, double gain, Rng& rng) {
    Svf f;
    t.add(start, samplesOf(0.25), [&, gain](double time, long) {
        double env = std::exp(-std::max(0.0, time - 0.02) / 0.06) * attack(time, 0.001);
        for (double burst : {0.0, 0.009, 0.018})
            if (time >= burst && time < 0.02) env += 0.8 * std::exp(-(time - burst) / 0.003);
        return gain * env * f.tick(rng.bipolar(), 1300, 1.1).band * release(time, 0.25, 0.05);
    });
}

void hat(Track& t, long start, double gain, double tau, Rng& rng) {
    Svf f;
    const double length = tau * 6;
    t.add(start, samplesOf(length), [&, gain, tau, length](double time, long) {
        return gain * f.tick(rng.bipolar(), 7500, 0.8).high * std::exp(-time / tau) * attack(time, 0.001) *
               release(time, length, length / 3);
    });
}

void shaker(Track& t, long start, double gain, Rng& rng) {
    Svf f;
    t.add(start, samplesOf(0.1), [&, gain](double time, long) {
        return gain * f.tick(rng.bipolar(), 5200, 0.9).high * attack(time, 0.008) * std::exp(-time / 0.025) *
               release(time, 0.1, 0.03);
    });
}

// A circular echo: each tap a copy of the track, later and softer, coming round past the end.
void echo(const Track& src, Track& left, Track& right, long delay, double feedback, int taps) {
    const long n = long(src.s.size());
    double g = 1.0;
    for (int k = 1; k <= taps; ++k) {
        g *= feedback;
        Track& dst = k % 2 ? right : left;  // ping-pong between the sides
        const long shift = (k * delay) % n;
        for (long i = 0; i < n; ++i) dst.s[std::size_t((i + shift) % n)] += float(g * src.s[std::size_t(i)]);
    }
}

void mixInto(Track& left, Track& right, const Track& src, double pan /* -1 left .. 1 right */, double gain) {
    const double l = gain * std::cos((pan + 1) * kPi / 4), r = gain * std::sin((pan + 1) * kPi / 4);
    for (std::size_t i = 0; i < src.s.size(); ++i) {
        left.s[i] += float(l * src.s[i]);
        right.s[i] += float(r * src.s[i]);
    }
}

}  // namespace

Sound makeBgMusic() {
    Rng rng(0x7041'5EED);
    Track lead(kLength, true), plucks(kLength, true), padL(kLength, true), padR(kLength, true),
        low(kLength, true), drums(kLength, true), hats(kLength, true);

    for (const Note& n : leadNotes()) marimba(lead, n.start, n.pitch, 0.5, n.eighths);

    for (int b = 0; b < kBars; ++b) {
        const Chord& c = chords().at(kSong[b].chord);
        const long bar = b * kBar;
        const int phrase = b / 8;            // 0 the tune, 1 the middle, 2 the tune again
        const bool lastOfPhrase = b % 8 == 7;

        // Chord plucks on the off-beats, the pad under the whole bar.
        for (int e = 1; e < 8; e += 2)
            for (int tone : c.tones) pluck(plucks, bar + e * kEighth, tone, e == 7 ? 0.1 : 0.13);
        for (int tone : c.tones) {
            pad(padL, bar, kBar, tone - 12, phrase == 1 ? 0.06 : 0.045, -4);
            pad(padR, bar, kBar, tone - 12, phrase == 1 ? 0.06 : 0.045, +4);
        }

        // Bass: root, fifth, octave, fifth, with a pickup into the next bar.
        const int r = c.bass;
        const std::array<std::pair<int, int>, 5> line{{{0, r}, {2, r + 7}, {4, r + 12}, {6, r + 7}, {7, r}}};
        for (auto [slot, pitch] : line) bass(low, bar + slot * kEighth, pitch, slot == 7 ? 0.3 : 0.42, slot == 7 ? 0.9 * kEighthSeconds : 1.8 * kEighthSeconds);

        // Drums: kick on one and three (every beat in the middle phrase), clap on two and four.
        for (int beat = 0; beat < 4; ++beat) {
            if (phrase == 1 || beat % 2 == 0) kick(drums, bar + beat * kBeat, 0.75);
            if (beat % 2 == 1 && !(lastOfPhrase && beat == 3)) clap(drums, bar + beat * kBeat, 0.5, rng);
        }
        if (lastOfPhrase)  // a little fill of claps into the next phrase
            for (int s = 0; s < 4; ++s) clap(drums, bar + 3 * kBeat + s * (kEighth / 2), 0.25 + 0.08 * s, rng);

        for (int e = 0; e < 8; ++e) hat(hats, bar + e * kEighth, e % 2 ? 0.22 : 0.14, e == 7 && lastOfPhrase ? 0.06 : 0.02, rng);
        if (phrase != 0)
            for (int s = 0; s < 16; ++s) shaker(hats, bar + s * (kEighth / 2), s % 4 == 2 ? 0.08 : 0.05, rng);
    }

    Track left(kLength, true), right(kLength, true);
    mixInto(left, right, lead, -0.2, 1.0);
    echo(lead, left, right, 3 * kEighth, 0.3, 3);  // a dotted-quarter echo
    mixInto(left, right, plucks, 0.35, 1.0);
    mixInto(left, right, padL, -0.8, 1.0);
    mixInto(left, right, padR, 0.8, 1.0);
    mixInto(left, right, low, 0.0, 1.0);
    mixInto(left, right, drums, 0.0, 1.0);
    mixInto(left, right, hats, 0.3, 1.0);

    const float peak = std::max(left.peak(), right.peak());
    const float k = peak > 0 ? 0.5f / peak : 1.0f;  // background music: peaks at -6 dBFS, under the effects
    Sound s{"bgMusic.wav", 2, std::vector<float>(2 * std::size_t(kLength))};
    for (long i = 0; i < kLength; ++i) {
        s.samples[2 * std::size_t(i)] = k * left.s[std::size_t(i)];
        s.samples[2 * std::size_t(i) + 1] = k * right.s[std::size_t(i)];
    }
    return s;
}

}  // namespace snd
