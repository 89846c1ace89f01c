// Sound: the engine's channels (headless log and SDL_mixer), the game's sound module with its
// reserved music channel and its two switches, and the synthesised WAV files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/record.h"
#include "app/record_file.h"
#include "app/sfx.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "tests/support/test_game.h"

namespace {

namespace fs = std::filesystem;

fs::path soundFile(const std::string& name) { return fs::path(TOVARIN_ASSETS_DIR) / "sounds" / name; }

// An audio backend on a hand-driven frame clock, with its console lines kept.
struct Backend {
    explicit Backend(bool headless)
        : audio(eng::makeAudio(headless, [this] { return frame; }, [this](const std::string& l) { lines.push_back(l); })) {}
    // `frame` and `lines` stand before `audio` because members are built in this order and the
    // backend may log a line while it is being made. The callbacks hold this object's address, so
    // it must stay where it was built.
    std::int64_t frame = 0;
    std::vector<std::string> lines;
    std::unique_ptr<eng::Audio> audio;
};

// The rules every backend keeps: channel 1 reserved for the music, effects on the others.
void checkReservedChannel(eng::Audio& a) {
    const eng::SoundHandle music = a.load("bgMusic", soundFile("bgMusic.wav"));
    const eng::SoundHandle stroke = a.load("stroke", soundFile("stroke.wav"));
    // Handle 0 means that loading failed, and the checks below would then say nothing about
    // channels.
    ASSERT_NE(music, 0);
    ASSERT_NE(stroke, 0);
    a.reserveChannels(1);
    EXPECT_EQ(a.play(music, 1, -1), 1);
    // Channel 0 asks for any free channel, and the return value tells which one was taken.
    const int first = a.play(stroke, 0, 0), second = a.play(stroke, 0, 0);
    EXPECT_GT(first, 1);
    EXPECT_GT(second, 1);
    EXPECT_NE(first, second);  // overlapping effects each get a channel of their own
    EXPECT_TRUE(a.isPlaying(1));
    a.stop(1);
    EXPECT_FALSE(a.isPlaying(1));
    EXPECT_GT(a.play(stroke, 0, 0), 1);  // channel 1 stays the music's even while it is silent
    a.setMasterVolume(0);
    EXPECT_EQ(a.masterVolume(), 0.0f);
    a.setMasterVolume(1);
    EXPECT_EQ(a.masterVolume(), 1.0f);
    // Four starts are logged: the music, two overlapping strokes and the stroke after the stop.
    // Stopping and changing the volume add no entry.
    ASSERT_EQ(a.played().size(), 4u);
    EXPECT_EQ(a.played()[0].name, "bgMusic");
    EXPECT_EQ(a.played()[0].channel, 1);
    EXPECT_EQ(a.played()[0].loops, -1);
    EXPECT_EQ(a.played()[2].channel, second);
}

TEST(AudioSilent, ReservedChannelMusicAndEffects) {
    Backend b(true);
    checkReservedChannel(*b.audio);
}

TEST(AudioSilent, OneShotsFreeTheirChannelAfterTheirLengthAndLoopsNever) {
    Backend b(true);
    eng::Audio& a = *b.audio;
    const eng::SoundHandle music = a.load("bgMusic", soundFile("bgMusic.wav"));
    const eng::SoundHandle stroke = a.load("stroke", soundFile("stroke.wav"));  // 0.25 s: 15 frames
    a.reserveChannels(1);
    a.play(music, 1, -1);
    b.frame = 100;
    EXPECT_EQ(a.play(stroke), 2);
    EXPECT_EQ(a.play(stroke), 3);
    // A sound of 15 frames started at frame 100 fills frames 100 to 114. Channel 2 is therefore
    // still busy here and free at 115.
    b.frame = 114;
    EXPECT_TRUE(a.isPlaying(2));
    EXPECT_EQ(a.play(stroke), 4);
    b.frame = 115;
    EXPECT_FALSE(a.isPlaying(2));
    // Channels 2 and 3 are both free by now, while 4 still plays the stroke started at 114.
    EXPECT_EQ(a.play(stroke), 2);  // the lowest free channel again
    EXPECT_EQ(a.played().back().frame, 115);

    // Endless sounds fill every unreserved channel; then a free-channel play finds none, and
    // still never takes channel 1, even once the music has stopped.
    b.frame = 10'000;
    EXPECT_TRUE(a.isPlaying(1));
    a.stop(1);
    // The earlier strokes ended long before frame 10000, so fifteen endless plays take channels 2
    // to 16 in order.
    for (int c = 2; c <= 16; ++c) EXPECT_EQ(a.play(stroke, 0, -1), c);
    // With nothing free the result is 0, although channel 1 is idle.
    EXPECT_EQ(a.play(stroke, 0, -1), 0);
    EXPECT_FALSE(a.isPlaying(1));
    // Rewinding an endless sound gives its channel back, and being the only free one it goes to
    // the next play.
    a.rewind(5);
    EXPECT_FALSE(a.isPlaying(5));
    EXPECT_EQ(a.play(stroke, 0, 0), 5);
    EXPECT_EQ(a.play(music, 17, -1), 0);  // no such channel
}

TEST(AudioSilent, MissingFilesAreLoggedAndPlayNothing) {
    Backend b(true);
    EXPECT_EQ(b.audio->load("ghost", soundFile("ghost.wav")), 0);
    ASSERT_EQ(b.lines.size(), 1u);
    EXPECT_NE(b.lines[0].find("ghost.wav"), std::string::npos);
    EXPECT_EQ(b.audio->play(0, 0, 0), 0);
    // No load has succeeded on this backend, so 7 is a handle it never gave out. Naming a channel
    // does not make it playable.
    EXPECT_EQ(b.audio->play(7, 1, -1), 0);
    EXPECT_TRUE(b.audio->played().empty());
}

// SDL_mixer itself, on SDL's dummy audio driver (it mixes into nothing, with no sound card).
// Sets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string, because the pointer from `getenv` may no longer
        // be valid after `setenv`.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        // A variable that was not set before is removed again, which is not the same as leaving it
        // empty.
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(AudioMixer, KeepsTheSameChannelRulesOnADevice) {
    // Declared before the backend and so destroyed after it: the driver setting holds for the
    // backend's whole life.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    Backend b(false);
    // A line logged during construction means that the device did not open. The test is then
    // skipped, since the silent fallback would pass the same checks without exercising the mixer.
    if (!b.lines.empty()) GTEST_SKIP() << b.lines[0];
    checkReservedChannel(*b.audio);
    EXPECT_EQ(b.audio->load("ghost", soundFile("ghost.wav")), 0);
    // The missing file accounts for the only line, so the channel checks logged nothing.
    EXPECT_EQ(b.lines.size(), 1u);
}

TEST(AudioMixer, WithoutADeviceSaysSoOnceAndPlaysSilently) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    Backend b(false);
    // The failure is reported during construction. The same count after the channel checks shows
    // that playing without a device adds no further lines.
    ASSERT_EQ(b.lines.size(), 1u);
    checkReservedChannel(*b.audio);
    EXPECT_EQ(b.lines.size(), 1u);
}

// --- the game's sound module on a headless engine --------------------------------------------

class SfxTest : public ::testing::Test {
protected:
    SfxTest() : dir_("sfx"), engine_(options(dir_.path())), file_(dir_.path()), app_{engine_, state_, file_, nullptr, nullptr} {}

    static eng::EngineOptions options(const fs::path& data) {
        eng::EngineOptions o;
        o.headless = true;
        o.assetsDir = TOVARIN_ASSETS_DIR;
        o.dataDir = data;
        return o;
    }

    eng::Audio& audio() { return engine_.audio(); }
    const std::vector<eng::PlayedSound>& played() { return audio().played(); }

    // The order of these members matters: the engine and the record file take the directory's
    // path, and the app refers to the engine, the record and the file. Destruction runs the other
    // way, so the directory outlives what uses it.
    tov::test::TempDir dir_;
    eng::Engine engine_;
    tov::Record state_ = tov::firstStartRecord();
    tov::RecordFile file_;
    tov::App app_;
};

TEST_F(SfxTest, MusicOnInTheRecordStartsTheLoopOnChannelOneOnce) {
    tov::Sfx& sfx = tov::loadSfx(app_);
    ASSERT_EQ(played().size(), 1u);
    EXPECT_EQ(played()[0].name, "bgMusic");
    EXPECT_EQ(played()[0].channel, 1);
    EXPECT_EQ(played()[0].loops, -1);
    EXPECT_EQ(sfx.playBgMusic, 1);
    EXPECT_EQ(audio().masterVolume(), 1.0f);
    for (int i = 0; i < 600; ++i) engine_.step();
    EXPECT_TRUE(audio().isPlaying(1));

    // Comparing addresses shows that it is the same module and not an equal copy. The unchanged
    // play count below shows that the music was not started a second time.
    EXPECT_EQ(&tov::loadSfx(app_), &sfx);  // later uses get the loaded module
    EXPECT_EQ(played().size(), 1u);
}

TEST_F(SfxTest, MusicOffInTheRecordStartsSilentAndTheSwitchesRestartIt) {
    state_.music = false;
    tov::Sfx& sfx = tov::loadSfx(app_);
    EXPECT_TRUE(played().empty());
    EXPECT_FALSE(audio().isPlaying(1));
    EXPECT_EQ(sfx.playBgMusic, 0);

    // The second round shows that the music can be started again after a stop. Each `musicOn` logs
    // one new start, so the count equals the round number.
    for (int round = 1; round <= 2; ++round) {
        sfx.musicOn();
        ASSERT_EQ(played().size(), std::size_t(round));
        EXPECT_EQ(played().back().name, "bgMusic");
        EXPECT_EQ(played().back().channel, 1);
        EXPECT_EQ(played().back().loops, -1);
        EXPECT_EQ(sfx.playBgMusic, 1);
        EXPECT_TRUE(audio().isPlaying(1));
        sfx.musicOff();
        EXPECT_FALSE(audio().isPlaying(1));
    }
}

TEST_F(SfxTest, EffectsFollowTheSoundSettingAndNeverTakeTheMusicChannel) {
    state_.sound = false;
    tov::Sfx& sfx = tov::loadSfx(app_);
    for (const char* key : {"stroke", "strokeBoost", "ballInHole", "ballInWater"}) sfx.playEffect(key);
    ASSERT_EQ(played().size(), 1u);  // only the music
    EXPECT_TRUE(audio().isPlaying(1));

    // The setting is changed after the module was loaded, so the effects below are heard only if
    // it is read at each play.
    state_.sound = true;
    for (const char* key : {"stroke", "strokeBoost", "ballInHole", "ballInWater"}) sfx.playEffect(key);
    // One start of the music and four effects.
    ASSERT_EQ(played().size(), 5u);
    for (std::size_t i = 1; i < 5; ++i) {
        EXPECT_GT(played()[i].channel, 1) << played()[i].name;
        EXPECT_EQ(played()[i].loops, 0);
        // No engine step runs between the plays, so none of the effects has ended and all four
        // must hold different channels.
        for (std::size_t j = 1; j < i; ++j) EXPECT_NE(played()[i].channel, played()[j].channel);
    }
    EXPECT_EQ(played()[4].name, "ballInWater");
    EXPECT_TRUE(audio().isPlaying(1));
}

TEST_F(SfxTest, SuspendMutesAndResumeRestoresTheVolume) {
    tov::Sfx& sfx = tov::loadSfx(app_);
    sfx.suspend();
    EXPECT_EQ(audio().masterVolume(), 0.0f);
    EXPECT_TRUE(audio().isPlaying(1));  // muted, not stopped
    sfx.resume();
    EXPECT_EQ(audio().masterVolume(), 1.0f);
}

// --- the synthesised files ----------------------------------------------------------------------

struct Wav {
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<std::int16_t> samples;  // interleaved
};

// Walks the chunks of a WAV file and keeps the format fields and the samples. A file without the
// RIFF and WAVE marks gives a `Wav` with format 0 and no samples, which fails the caller's checks.
Wav readWav(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Values are stored low byte first: the bytes 0x44 0xAC give 0xAC44, which is 44100.
    auto u16 = [&](std::size_t at) { return unsigned(b[at]) | unsigned(b[at + 1]) << 8; };
    auto u32 = [&](std::size_t at) { return std::uint32_t(u16(at)) | std::uint32_t(u16(at + 2)) << 16; };
    Wav w;
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) return w;
    // Each chunk has a header of 8 bytes, four for its name and four for its size, and the loop
    // ends when no whole header is left. Chunks of other kinds are stepped over.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = u32(at + 4);
        if (std::memcmp(&b[at], "fmt ", 4) == 0) {
            w.format = int(u16(at + 8));
            w.channels = int(u16(at + 10));
            w.rate = int(u32(at + 12));
            w.bits = int(u16(at + 22));
        } else if (std::memcmp(&b[at], "data", 4) == 0 && at + 8 + size <= b.size()) {
            // The cast restores the sign, so 0xFFFF becomes -1, and an odd byte at the end is left
            // out. A data chunk that claims more bytes than the file holds is not read at all,
            // which leaves the samples empty.
            for (std::size_t i = at + 8; i + 1 < at + 8 + size; i += 2) w.samples.push_back(std::int16_t(u16(i)));
        }
        // Chunks start at even offsets, so an odd size is followed by a padding byte: a size of 5
        // moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return w;
}

TEST(Sound, GeneratedFilesArePcmAtFullRateAndTheMusicLoopsWithoutAClick) {
    for (const auto& [key, file] : tov::Sfx::files()) {
        SCOPED_TRACE(file);
        const Wav w = readWav(soundFile(file));
        EXPECT_EQ(w.format, 1);
        EXPECT_EQ(w.rate, 44100);
        EXPECT_EQ(w.bits, 16);
        ASSERT_TRUE(w.channels == 1 || w.channels == 2);
        ASSERT_FALSE(w.samples.empty());
        int peak = 0;
        // Widening to int first matters for -32768, whose absolute value of 32768 does not fit in
        // 16 bits. Such a sample then fails the limit below.
        for (std::int16_t s : w.samples) peak = std::max(peak, std::abs(int(s)));
        EXPECT_LT(peak, 32767);         // never clipped
        EXPECT_GT(peak, 32768 / 8);     // and not near silence

        if (key != "bgMusic") continue;
        // A frame is one sample for each channel, so stereo has half as many frames as samples. At
        // 44100 frames a second, 45 seconds are 1984500 frames.
        const std::size_t frames = w.samples.size() / std::size_t(w.channels);
        EXPECT_GE(double(frames) / w.rate, 45.0);
        for (int c = 0; c < w.channels; ++c) {
            // Samples are interleaved, so each channel is compared with itself: with ten stereo
            // samples, channel 1 starts at index 1 and ends at index 9.
            const int first = w.samples[std::size_t(c)], last = w.samples[w.samples.size() - w.channels + c];
            // When the loop wraps, the last sample is followed directly by the first, and a large
            // jump there is heard as a click. The limit is 655, about 2 percent of full scale.
            EXPECT_LT(std::abs(last - first), 32768 / 50) << "channel " << c;
        }
    }
}

}  // namespace
