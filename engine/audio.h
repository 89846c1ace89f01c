#pragma once
// Sounds on numbered channels (from 1), looping, a reserved channel, stop and rewind, and a
// master volume. Headless runs play nothing and keep a log of what would have played.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

using SoundHandle = int;  // from 1; 0 is no sound

struct PlayedSound {
    std::string name;     // the name the sound was loaded under
    int channel = 0;      // 1-based channel it went to
    int loops = 0;        // 0 once, -1 forever
    std::int64_t frame = 0;
};

class Audio {
public:
    virtual ~Audio() = default;

    // Loads a sound file under a name; 0 if it cannot be loaded (the failure is logged, not thrown).
    virtual SoundHandle load(const std::string& name, const std::filesystem::path& file) = 0;
    // Plays on `channel` (1-based), or on any free unreserved channel when channel is 0.
    // loops: 0 plays once, -1 loops forever. Returns the channel used, or 0 if none.
    virtual int play(SoundHandle sound, int channel = 0, int loops = 0) = 0;
    virtual void stop(int channel) = 0;
    // Stops a channel and makes the next play of its sound start from the beginning.
    virtual void rewind(int channel) = 0;
    virtual bool isPlaying(int channel) const = 0;
    // Keeps the first n channels for plays that name them.
    virtual void reserveChannels(int n) = 0;
    virtual void setMasterVolume(float volume) = 0;  // 0..1
    virtual float masterVolume() const = 0;

    // Every play so far, in order (kept in every backend so that tests can read it).
    const std::vector<PlayedSound>& played() const { return played_; }

protected:
    std::vector<PlayedSound> played_;
};

// SDL_mixer on the audio device, or, headless (or without a device), a silent log.
// `frameClock` tells the current frame for the log; `log` writes console lines.
std::unique_ptr<Audio> makeAudio(bool headless, std::function<std::int64_t()> frameClock,
                                 std::function<void(const std::string&)> log);

}  // namespace eng
