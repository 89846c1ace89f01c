#include "engine/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace eng {

namespace {

constexpr int kChannels = 16;

float clampVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f; }

// What both backends share: the sound names and the log of plays.
class LoggedAudio : public Audio {
protected:
    LoggedAudio(std::function<std::int64_t()> frameClock, std::function<void(const std::string&)> log)
        : frameClock_(std::move(frameClock)), log_(std::move(log)) {}

    std::int64_t frame() const { return frameClock_ ? frameClock_() : 0; }
    void log(const std::string& line) const {
        if (log_) log_(line);
    }
    void record(const std::string& name, int channel, int loops) {
        played_.push_back(PlayedSound{name, channel, loops, frame()});
    }
    static bool validChannel(int c) { return c >= 1 && c <= kChannels; }

    std::function<std::int64_t()> frameClock_;
    std::function<void(const std::string&)> log_;
    int reserved_ = 0;
    float volume_ = 1.0f;
};

// ------------------------------------------------------------------------------------------------
// Silent: no device. Sounds are only checked to exist; a one-shot keeps its channel busy for the
// length its WAV header gives (rounded up to whole frames), or for no time at all if the file is
// not a WAV we can read; a looping sound keeps it until stopped.

// Length of a RIFF/WAVE file in seconds, or 0 if its header cannot be read.
double wavSeconds(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char riff[12];
    if (!in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
        return 0;
    auto u32 = [](const unsigned char* p) {
        return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
    };
    std::uint32_t byteRate = 0;
    for (int guard = 0; guard < 64; ++guard) {
        unsigned char head[8];
        if (!in.read(reinterpret_cast<char*>(head), 8)) return 0;
        const std::uint32_t size = u32(head + 4);
        if (std::memcmp(head, "fmt ", 4) == 0 && size >= 16) {
            unsigned char fmt[16];
            if (!in.read(reinterpret_cast<char*>(fmt), 16)) return 0;
            byteRate = u32(fmt + 8);
            in.seekg(std::streamoff(size - 16 + (size & 1)), std::ios::cur);
        } else if (std::memcmp(head, "data", 4) == 0) {
            return byteRate ? double(size) / byteRate : 0;
        } else {
            in.seekg(std::streamoff(size + (size & 1)), std::ios::cur);
        }
    }
    return 0;
}

// A sound's length in frames, or nothing when the file is missing. The course tools start
// thousands of silent games in one process: each file is looked at once per process, not once per
// game.
std::optional<std::int64_t> lengthInFrames(const std::filesystem::path& file) {
    static std::mutex mutex;
    static std::map<std::filesystem::path, std::optional<std::int64_t>> known;
    const std::lock_guard<std::mutex> lock(mutex);
    if (const auto it = known.find(file); it != known.end()) return it->second;
    std::optional<std::int64_t> frames;
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) frames = std::int64_t(std::ceil(wavSeconds(file) * 60.0 - 1e-9));
    // A missing file is looked for again next time: it may be built in the meantime.
    if (frames) known.emplace(file, frames);
    return frames;
}

class SilentAudio final : public LoggedAudio {
public:
    SilentAudio(std::function<std::int64_t()> frameClock, std::function<void(const std::string&)> log)
        : LoggedAudio(std::move(frameClock), std::move(log)) {}

    SoundHandle load(const std::string& name, const std::filesystem::path& file) override {
        const std::optional<std::int64_t> frames = lengthInFrames(file);
        if (!frames) {
            log("Sound file missing: " + file.string());
            return 0;
        }
        sounds_.push_back({name, *frames});
        return SoundHandle(sounds_.size());
    }

    int play(SoundHandle sound, int channel, int loops) override {
        if (sound < 1 || sound > int(sounds_.size())) return 0;
        if (channel == 0) {
            for (int c = reserved_ + 1; c <= kChannels && channel == 0; ++c)
                if (!isPlaying(c)) channel = c;
            if (channel == 0) return 0;
        } else if (!validChannel(channel)) {
            return 0;
        }
        const Sound& s = sounds_[sound - 1];
        Slot& slot = slots_[channel - 1];
        slot.active = true;
        slot.forever = loops < 0;
        slot.until = frame() + s.frames * (loops < 0 ? 1 : loops + 1);
        record(s.name, channel, loops);
        return channel;
    }

    void stop(int channel) override {
        if (validChannel(channel)) slots_[channel - 1].active = false;
    }
    // Nothing keeps a position here: a stopped channel starts its next sound from the top.
    void rewind(int channel) override { stop(channel); }

    bool isPlaying(int channel) const override {
        if (!validChannel(channel)) return false;
        const Slot& s = slots_[channel - 1];
        return s.active && (s.forever || frame() < s.until);
    }

    void reserveChannels(int n) override { reserved_ = std::clamp(n, 0, kChannels); }
    void setMasterVolume(float volume) override { volume_ = clampVolume(volume); }
    float masterVolume() const override { return volume_; }

private:
    struct Sound {
        std::string name;
        std::int64_t frames = 0;  // length at 60 frames a second
    };
    struct Slot {
        bool active = false;
        bool forever = false;
        std::int64_t until = 0;
    };
    std::vector<Sound> sounds_;
    Slot slots_[kChannels];
};

// ------------------------------------------------------------------------------------------------
// SDL_mixer on the audio device. Our channel c is the mixer's channel c - 1.

class MixerAudio final : public LoggedAudio {
public:
    MixerAudio(std::function<std::int64_t()> frameClock, std::function<void(const std::string&)> log)
        : LoggedAudio(std::move(frameClock), std::move(log)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw std::runtime_error(SDL_GetError());
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            const std::string why = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            throw std::runtime_error(why);
        }
        Mix_AllocateChannels(kChannels);
        applyVolume();
    }

    ~MixerAudio() override {
        Mix_HaltChannel(-1);
        for (auto& s : sounds_) Mix_FreeChunk(s.chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    SoundHandle load(const std::string& name, const std::filesystem::path& file) override {
        Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
        if (!chunk) {
            log("Sound not loaded: " + file.string() + " (" + Mix_GetError() + ")");
            return 0;
        }
        sounds_.push_back({name, chunk});
        return SoundHandle(sounds_.size());
    }

    int play(SoundHandle sound, int channel, int loops) override {
        if (sound < 1 || sound > int(sounds_.size())) return 0;
        if (channel != 0 && !validChannel(channel)) return 0;
        const int used = Mix_PlayChannel(channel == 0 ? -1 : channel - 1, sounds_[sound - 1].chunk, loops);
        if (used < 0) return 0;
#if !SDL_MIXER_VERSION_ATLEAST(2, 6, 0)
        Mix_Volume(used, mixVolume());
#endif
        record(sounds_[sound - 1].name, used + 1, loops);
        return used + 1;
    }

    void stop(int channel) override {
        if (validChannel(channel)) Mix_HaltChannel(channel - 1);
    }
    // A halted chunk channel keeps no position: its next play starts from the beginning anyway.
    void rewind(int channel) override { stop(channel); }

    bool isPlaying(int channel) const override { return validChannel(channel) && Mix_Playing(channel - 1) != 0; }

    void reserveChannels(int n) override { reserved_ = Mix_ReserveChannels(std::clamp(n, 0, kChannels)); }

    void setMasterVolume(float volume) override {
        volume_ = clampVolume(volume);
        applyVolume();
    }
    float masterVolume() const override { return volume_; }

private:
    struct Sound {
        std::string name;
        Mix_Chunk* chunk = nullptr;
    };

    int mixVolume() const { return int(std::lround(volume_ * MIX_MAX_VOLUME)); }
    void applyVolume() {
#if SDL_MIXER_VERSION_ATLEAST(2, 6, 0)
        Mix_MasterVolume(mixVolume());  // covers sounds started later as well
#else
        Mix_Volume(-1, mixVolume());    // every channel now; play() sets it again on new plays
#endif
    }

    std::vector<Sound> sounds_;
};

}  // namespace

std::unique_ptr<Audio> makeAudio(bool headless, std::function<std::int64_t()> frameClock,
                                 std::function<void(const std::string&)> log) {
    if (!headless) {
        try {
            return std::make_unique<MixerAudio>(frameClock, log);
        } catch (const std::exception& e) {
            if (log) log(std::string("No audio device (") + e.what() + "): sounds are silent");
        }
    }
    return std::make_unique<SilentAudio>(std::move(frameClock), std::move(log));
}

}  // namespace eng
