/*
 * Loads the sounds by key and plays them through the engine's audio, with the music kept on its
 * own channel. The switches in the shared record decide whether effects sound and whether music
 * starts.
 */
#include "app/sfx.h"

#include "app/app.h"

namespace tov {

namespace {
constexpr int kMusicChannel = 1;  // reserved: effects never take it
}

const std::map<std::string, std::string>& Sfx::files() {
    static const std::map<std::string, std::string> f{
        {"bgMusic", "bgMusic.wav"},
        {"stroke", "stroke.wav"},
        {"strokeBoost", "strokeBoost.wav"},
        {"ballInHole", "ballInHole.wav"},
        {"ballInWater", "ballInWater.wav"},
    };
    return f;
}

Sfx::Sfx(App& app) : app_(app) {
    eng::Audio& audio = app_.engine.audio();
    for (const auto& [key, file] : files()) sounds_[key] = audio.load(key, app_.engine.assetPath("sounds/" + file));
    audio.setMasterVolume(1.0f);
    audio.reserveChannels(1);
    // Comes last because musicOn() needs the loaded handle and the reserved channel.
    if (app_.state.music) musicOn();
}

void Sfx::playEffect(const std::string& key) {
    // Read on each call, so a changed switch counts from the next effect on.
    if (!app_.state.sound) return;
    const auto it = sounds_.find(key);
    // The music shares the map with the effects, so its key is refused here.
    if (it == sounds_.end() || it->first == "bgMusic") {
        app_.console("No sound effect named " + key);
        return;
    }
    app_.engine.audio().play(it->second, 0, 0);
}

void Sfx::musicOn() {
    // 0 if the music could not be loaded: then nothing plays and there is no channel to keep.
    playBgMusic = app_.engine.audio().play(sounds_["bgMusic"], kMusicChannel, -1);
}

void Sfx::musicOff() {
    eng::Audio& audio = app_.engine.audio();
    audio.stop(kMusicChannel);
    audio.rewind(kMusicChannel);
    playBgMusic = 0;
}

void Sfx::suspend() { app_.engine.audio().setMasterVolume(0.0f); }
void Sfx::resume() { app_.engine.audio().setMasterVolume(1.0f); }

Sfx& loadSfx(App& app) {
    // app.sfx is still null while the constructor runs.
    if (!app.sfx) app.sfx = std::make_unique<Sfx>(app);
    return *app.sfx;
}

}  // namespace tov
