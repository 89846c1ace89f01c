#pragma once
// The sound module `sfx`: the game's five sounds, loaded once per run, and the looping music on
// channel 1, which is reserved for it.
#include <map>
#include <string>

#include "engine/audio.h"

namespace tov {

struct App;

class Sfx {
public:
    // Sound keys and their files (under the assets' sounds/ folder).
    static const std::map<std::string, std::string>& files();

    // Loads the five sounds, sets the master volume to 1, reserves channel 1, and starts the
    // music if state.music is on. The app does this once (see loadSfx).
    explicit Sfx(App& app);

    // An effect ("stroke", "strokeBoost", "ballInHole", "ballInWater") on a free channel, only if
    // state.sound is on.
    void playEffect(const std::string& key);
    // The music switch: on starts bgMusic on channel 1 looping forever; off stops and rewinds it.
    void musicOn();
    void musicOff();
    // The app going to the background and back.
    void suspend();
    void resume();

    int playBgMusic = 0;  // the channel the music plays on (1 while it plays)

private:
    App& app_;
    std::map<std::string, eng::SoundHandle> sounds_;
};

// The app's one sound module: loaded on the first call, the same module after that.
Sfx& loadSfx(App& app);

}  // namespace tov
