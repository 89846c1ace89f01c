#pragma once
// Small building blocks for synthesising the game's sounds: a fixed-seed noise source, pitch,
// a state-variable filter and sample buffers that can wrap around for seamless loops.
#include <cmath>
#include <cstdint>
#include <vector>

namespace snd {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// SplitMix64: the same numbers on every platform and compiler, unlike the standard distributions.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
    double uniform(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    double bipolar() { return 2.0 * uniform() - 1.0; }                           // [-1, 1)

private:
    std::uint64_t state_;
};

inline double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

inline long samplesOf(double seconds) { return long(std::lround(seconds * kRate)); }

// A linear rise from 0 at t = 0 to 1 at t = attack: every voice starts from silence, so a note
// beginning exactly at the loop point adds nothing to the first sample.
inline double attack(double t, double seconds) { return t >= seconds ? 1.0 : t / seconds; }

// A raised-cosine fall from 1 to 0 over the last `seconds` before `end`.
inline double release(double t, double end, double seconds) {
    if (t >= end) return 0.0;
    if (t <= end - seconds) return 1.0;
    return 0.5 - 0.5 * std::cos(kPi * (end - t) / seconds);
}

// Zavalishin's trapezoidal state-variable filter: low, band and high pass at once, stable while
// its cutoff moves from sample to sample.
class Svf {
public:
    struct Out {
        double low, band, high;
    };
    Out tick(double x, double cutoffHz, double q) {
        const double g = std::tan(kPi * std::fmin(cutoffHz, 0.45 * kRate) / kRate);
        const double k = 1.0 / q;
        const double a1 = 1.0 / (1.0 + g * (g + k)), a2 = g * a1, a3 = g * a2;
        const double v3 = x - ic2_;
        const double v1 = a1 * ic1_ + a2 * v3;
        const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        return {v2, v1, x - k * v1 - v2};
    }

private:
    double ic1_ = 0, ic2_ = 0;
};

// A mono track. Notes added past its end either stop there or, for a loop, come round to its
// start, so the tail of the last bar sounds over the first and sample N-1 flows into sample 0.
struct Track {
    Track(long length, bool wrap) : s(std::size_t(length), 0.0f), wrap(wrap) {}

    // Adds voice(t, n) for n = 0 .. count-1 samples from `start` (t = n / rate in seconds).
    template <class Voice>
    void add(long start, long count, Voice&& voice) {
        const long n = long(s.size());
        for (long i = 0; i < count; ++i) {
            long at = start + i;
            if (wrap) {
                at %= n;
                if (at < 0) at += n;
            } else if (at < 0 || at >= n) {
                continue;
            }
            s[std::size_t(at)] += float(voice(double(i) / kRate, i));
        }
    }

    float peak() const {
        float p = 0;
        for (float v : s) p = std::fmax(p, std::fabs(v));
        return p;
    }
    void scale(float k) {
        for (float& v : s) v *= k;
    }
    void normalize(float targetPeak) {
        const float p = peak();
        if (p > 0) scale(targetPeak / p);
    }

    std::vector<float> s;
    bool wrap;
};

// A struck resonance: a decaying sine that starts at phase 0 after a short attack.
struct Mode {
    double hz, tau, gain;
};
inline double modes(const std::vector<Mode>& ms, double t, double attackSeconds = 0.0003) {
    double v = 0;
    for (const Mode& m : ms) v += m.gain * std::sin(kTwoPi * m.hz * t) * std::exp(-t / m.tau);
    return v * attack(t, attackSeconds);
}

}  // namespace snd
