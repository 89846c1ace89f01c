#pragma once
// The game's five sounds, synthesised: four short effects and the looping background music.
#include <string>
#include <vector>

namespace snd {

struct Sound {
    std::string file;            // e.g. "stroke.wav"
    int channels = 1;
    std::vector<float> samples;  // interleaved, -1..1, at 44.1 kHz
};

Sound makeStroke();
Sound makeStrokeBoost();
Sound makeBallInHole();
Sound makeBallInWater();
Sound makeBgMusic();

}  // namespace snd
