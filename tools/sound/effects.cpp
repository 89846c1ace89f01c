// The four effects: the putter's stroke, the boosted stroke, the ball dropping into the cup and
// the ball splashing into water. Mono, each normalised to just under full scale and ending in
// silence.
#include <algorithm>
#include <cmath>
#include <vector>

#include "sounds.h"
#include "synth.h"

namespace snd {

namespace {

constexpr float kEffectPeak = 0.89f;  // about -1 dBFS

Sound finish(const char* file, Track& t, double fadeSeconds) {
    const double end = double(t.s.size()) / kRate;
    for (std::size_t i = 0; i < t.s.size(); ++i) t.s[i] *= float(release(double(i) / kRate, end, fadeSeconds));
    t.normalize(kEffectPeak);
    return Sound{file, 1, std::move(t.s)};
}

// A short high-passed noise tick: the face of the club meeting the ball.
void addClick(Track& t, long at, Rng& rng, double gain, double tau, double cutoff) {
    Svf f;
    t.add(at, samplesOf(tau * 8), [&](double time, long) {
        return gain * f.tick(rng.bipolar(), cutoff, 0.7).high * std::exp(-time / tau) * attack(time, 0.0002);
    });
}

}  // namespace

Sound makeStroke() {
    Track t(samplesOf(0.25), false);
    Rng rng(0x5717'0001);
    addClick(t, 0, rng, 0.7, 0.0012, 3500);
    // The woody knock: a few inharmonic modes of a light, stiff body, and a low thump under them.
    const std::vector<Mode> knock{{1870, 0.011, 0.45}, {1190, 0.022, 0.8}, {735, 0.035, 0.55}};
    t.add(0, samplesOf(0.25), [&](double time, long) {
        const double thumpHz = 210 + 60 * std::exp(-time / 0.01);
        const double thump = 0.45 * std::sin(kTwoPi * thumpHz * time) * std::exp(-time / 0.045);
        return modes(knock, time) + thump * attack(time, 0.0005);
    });
    return finish("stroke.wav", t, 0.03);
}

Sound makeStrokeBoost() {
    Track t(samplesOf(0.5), false);
    Rng rng(0x5717'0002);
    addClick(t, 0, rng, 0.8, 0.0018, 2500);
    // A heavier club: lower, longer modes and a deep thump whose pitch falls.
    const std::vector<Mode> knock{{1260, 0.018, 0.45}, {790, 0.034, 0.8}, {445, 0.06, 0.75}};
    double thumpPhase = 0;
    t.add(0, samplesOf(0.5), [&](double time, long) {
        const double hz = 58 + 110 * std::exp(-time / 0.035);
        thumpPhase += kTwoPi * hz / kRate;
        const double thump = 1.0 * std::sin(thumpPhase) * std::exp(-time / 0.09) * attack(time, 0.0008);
        return modes(knock, time) + thump;
    });
    // The whoosh: band-passed noise whose centre sweeps up and back as the ball rushes off.
    Svf f;
    const double start = 0.015, length = 0.47;
    t.add(samplesOf(start), samplesOf(length), [&](double time, long) {
        const double u = time / length;
        const double env = std::pow(std::sin(kPi * u), 2.0) * (1.0 - 0.5 * u);
        const double centre = 500 + 2600 * std::sin(kPi * std::pow(u, 0.7));
        return 0.55 * env * f.tick(rng.bipolar(), centre, 1.6).band;
    });
    return finish("strokeBoost.wav", t, 0.04);
}

Sound makeBallInHole() {
    Track t(samplesOf(0.7), false);
    Rng rng(0x5717'0003);
    // The plunk: the ball hits the bottom of a hollow plastic cup, which rings briefly.
    addClick(t, 0, rng, 0.5, 0.001, 2000);
    t.add(0, samplesOf(0.5), [&](double time, long) {
        const double cupHz = 520 + 45 * std::exp(-time / 0.015);
        const double cup = std::sin(kTwoPi * cupHz * time) * std::exp(-time / 0.065);
        const double thud = 0.7 * std::sin(kTwoPi * 150 * time) * std::exp(-time / 0.04);
        const std::vector<Mode> shell{{1340, 0.03, 0.45}, {2460, 0.014, 0.25}};
        return (cup + thud) * attack(time, 0.0004) + modes(shell, time);
    });
    // The rattle: the ball bouncing in the cup, each bounce sooner and softer than the last...
    double at = 0.11, gap = 0.09, gain = 0.6;
    while (gap > 0.008 && at < 0.6) {
        const double hz = rng.uniform(1350, 1750), hollow = rng.uniform(560, 660);
        const std::vector<Mode> tick{{hz, 0.008, 1.0}, {hz * 1.83, 0.005, 0.5}, {hollow, 0.022, 0.55}};
        const double g = gain;
        t.add(samplesOf(at), samplesOf(0.12), [&](double time, long) { return g * modes(tick, time); });
        at += gap;
        gap *= 0.72;
        gain *= 0.7;
    }
    // ...then a few tiny knocks as it settles.
    for (int i = 0; i < 5; ++i) {
        const double when = at + rng.uniform(0.0, 0.14);
        const double g = 0.05 * rng.uniform(0.5, 1.0);
        const std::vector<Mode> tick{{rng.uniform(1500, 2100), 0.005, 1.0}, {610, 0.015, 0.5}};
        t.add(samplesOf(when), samplesOf(0.06), [&](double time, long) { return g * modes(tick, time); });
    }
    return finish("ballInHole.wav", t, 0.05);
}

Sound makeBallInWater() {
    Track t(samplesOf(0.8), false);
    Rng rng(0x5717'0004);
    // The splash: a noise burst whose brightness falls away, and the water falling back.
    Svf splash;
    t.add(0, samplesOf(0.8), [&](double time, long) {
        const double cutoff = 700 + 6500 * std::exp(-time / 0.07);
        const double env = std::exp(-time / 0.085) * attack(time, 0.004) +
                           0.35 * std::exp(-std::max(0.0, time - 0.12) / 0.12) * attack(std::max(0.0, time - 0.09), 0.03);
        return 0.9 * env * splash.tick(rng.bipolar(), cutoff, 0.8).low;
    });
    // The plop: the cavity the ball leaves behind rings with a rising pitch.
    double phase = 0;
    t.add(samplesOf(0.005), samplesOf(0.2), [&](double time, long) {
        const double hz = 260 + 420 * (1 - std::exp(-time / 0.04));
        phase += kTwoPi * hz / kRate;
        return 0.75 * std::sin(phase) * std::exp(-time / 0.05) * attack(time, 0.002);
    });
    // The bubbly tail: small bubbles rising, each a short sine chirp, thinning out over time.
    for (int i = 0; i < 16; ++i) {
        const double u = std::pow(rng.uniform(), 1.6);  // more bubbles early
        const double when = 0.1 + 0.6 * u;
        const double hz = rng.uniform(550, 1500);
        const double length = rng.uniform(0.025, 0.06);
        const double g = 0.32 * (1.0 - 0.8 * u) * rng.uniform(0.5, 1.0);
        double ph = 0;
        t.add(samplesOf(when), samplesOf(length * 2.5), [&, hz, length, g](double time, long) mutable {
            const double f = hz * (1.0 + 0.7 * time / length);
            ph += kTwoPi * f / kRate;
            return g * std::sin(ph) * std::exp(-time / (length / 2.5)) * attack(time, 0.002);
        });
    }
    // A soft hiss of settling water under the bubbles.
    Svf hiss;
    t.add(samplesOf(0.05), samplesOf(0.75), [&](double time, long) {
        return 0.12 * std::exp(-time / 0.25) * attack(time, 0.05) * hiss.tick(rng.bipolar(), 1600, 0.7).low;
    });
    return finish("ballInWater.wav", t, 0.06);
}

}  // namespace snd
