// The engine reaches the platform only through its backend: a fake one here plays the platform,
// with no window and no display, and sees every event, frame and picture go through it.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/backend.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/window_settings.h"

namespace eng {
namespace {

// What the fake platform saw; the test keeps it, the engine owns the backend.
struct PlatformLog {
    // Plain counters and lists, so a test can read them even after the engine has destroyed the
    // backend that wrote them.
    int opened = 0, polls = 0, presents = 0, resizes = 0, audioOpened = 0;
    bool closed = false;
    std::vector<std::string> imagesAsked, urls, pictures;
};

// Answers the engine's drawing calls with fixed values. Only image requests, presents and saved
// pictures reach the log; clips, triangles and text leave no trace, so a test cannot check them
// here.
class FakeRenderer : public FrameRenderer {
public:
    explicit FakeRenderer(PlatformLog& log) : log_(log) {}
    const Affine& contentToPixels() const override { return m_; }
    float pixelsPerUnit() const override { return 1; }
    TextureRef image(const std::string& file) override {
        log_.imagesAsked.push_back(file);
        // Each name gets the same reply, so this renderer needs no picture file on disk.
        return {0, 16, 16, 1};
    }
    TextureRef text(const std::string&, int, const std::string&) override { return {}; }
    void triangles(const TextureRef*, const std::vector<Vertex>&, const std::vector<int>&) override {}
    void pushClip(Vec2, Vec2) override {}
    void popClip() override {}
    void begin(Color, bool) override {}
    bool beginStillLayer(Color) override { return false; }  // no layer: every frame drawn whole
    void endStillLayer() override {}
    bool hasStillLayer() const override { return false; }
    void drawStillLayer() override {}
    void present() override { ++log_.presents; }
    bool savePng(const std::filesystem::path& file) override {
        // Only the file name is logged, so a test can compare it without the machine's temporary
        // folder. Success is reported although nothing is written.
        log_.pictures.push_back(file.filename().string());
        return true;
    }
    void releaseImagesNotDrawn() override {}
    std::vector<std::string> imagesHeld() const override { return {}; }
    int imageResolutionHeld(const std::string&) const override { return 0; }

private:
    PlatformLog& log_;
    Affine m_;
};

// A platform whose events are a list: on poll n, the events listed for n.
class FakeBackend : public Backend {
public:
    using Events = std::map<int, std::function<void(BackendHost&)>>;
    FakeBackend(PlatformLog& log, Events events, bool allowsFullscreen = true)
        : log_(log), events_(std::move(events)), allowsFullscreen_(allowsFullscreen), renderer_(log) {}
    // Writes to the log while the engine is being destroyed, so the log must be declared before
    // the engine in each test.
    ~FakeBackend() override { log_.closed = true; }

    void open(BackendHost& host) override {
        // Borrowed, not owned. pollEvents() and run() both dereference this pointer, so open() has
        // to come before either of them.
        host_ = &host;
        ++log_.opened;
    }
    void pollEvents() override {
        // The counter goes up before the lookup, so the first poll is number 1. A poll with no
        // entry, such as 1 or 7 in the first test, only counts.
        auto e = events_.find(++log_.polls);
        if (e != events_.end()) e->second(*host_);
    }
    void run() override {
        // Polling is not done here: the engine has to call pollEvents() itself while the loop
        // runs.
        while (!host_->finished()) {
            host_->step();
            // A step can end the run, and then that frame is neither drawn nor presented. With a
            // quit on poll 8 this gives 8 steps but 7 presents.
            if (host_->finished()) break;
            host_->draw();
            renderer_.present();
        }
    }
    FrameRenderer* renderer() override { return &renderer_; }
    void screenResized() override { ++log_.resizes; }
    bool fullscreen() const override { return fullscreen_; }
    bool setFullscreen(bool on, std::string& whyNot) override {
        if (!allowsFullscreen_) {
            // A refusal leaves fullscreen_ as it was and hands back a reason, which the last test
            // looks for in the engine's printed message.
            whyNot = "the display says no";
            return false;
        }
        fullscreen_ = on;
        return true;
    }
    void openURL(const std::string& url) override { log_.urls.push_back(url); }
    std::unique_ptr<Audio> openAudio(std::function<std::int64_t()> clock,
                                     std::function<void(const std::string&)> log) override {
        ++log_.audioOpened;
        return makeAudio(true, std::move(clock), std::move(log));
    }

private:
    PlatformLog& log_;
    Events events_;
    bool allowsFullscreen_;
    FakeRenderer renderer_;
    BackendHost* host_ = nullptr;
    bool fullscreen_ = false;
};

// Window options on purpose: with a backend given, the engine opens no window of its own.
EngineOptions windowOptions(const std::string& folder) {
    EngineOptions o;
    o.headless = false;
    o.dataDir = std::filesystem::temp_directory_path() / folder;
    // Settings are remembered in this folder, so one left by an earlier run could change the
    // outcome. Each test passes a folder name of its own for the same reason.
    std::filesystem::remove_all(*o.dataDir);
    return o;
}

TEST(Backend, TheRunItsEventsItsPicturesAndItsEndAllGoThroughTheBackend) {
    PlatformLog log;
    int pressed = 0, keys = 0;
    std::vector<SystemEventType> system;
    {
        // The touch begins and ends on different polls at the button's own position, which must
        // count as one press. The quit comes last, since no later entry would be reached.
        FakeBackend::Events events{
            {2, [](BackendHost& h) { h.touch(TouchPhase::Began, {100, 100}); }},
            {3, [](BackendHost& h) { h.touch(TouchPhase::Ended, {100, 100}); }},
            {4, [](BackendHost& h) { h.key("space", KeyPhase::Down, false); }},
            {5, [](BackendHost& h) { h.system(SystemEventType::Suspended); }},
            {6, [](BackendHost& h) { h.system(SystemEventType::Resumed); }},
            {8, [](BackendHost& h) { h.quit(); }},
        };
        // The engine owns the backend from here on, and the next check shows that it is opened
        // during construction, before run().
        Engine e(windowOptions("tovarin-backend-run"), std::make_unique<FakeBackend>(log, std::move(events)));
        EXPECT_EQ(log.opened, 1);
        auto b = std::make_shared<Button>("go", "go.png", "go-down.png", 40, 40, [&](Button&) { ++pressed; });
        b->x = b->y = 100;
        e.stage().insert(b);
        e.input().addKeyListener([&](const KeyEvent&) {
            ++keys;
            return true;
        });
        e.input().addSystemListener([&](const SystemEvent& s) { system.push_back(s.type); });

        EXPECT_EQ(e.run(), 0);
        EXPECT_EQ(log.polls, 8);  // once a frame
        EXPECT_EQ(e.frame(), 8);
        EXPECT_EQ(pressed, 1);
        EXPECT_EQ(keys, 1);
        // The table sends only the first two; Exit has to come from the run ending.
        EXPECT_EQ(system, (std::vector<SystemEventType>{SystemEventType::Suspended, SystemEventType::Resumed,
                                                         SystemEventType::Exit}));
        EXPECT_EQ(log.presents, 7);  // every frame but the last, drawn with the backend's renderer
        EXPECT_NE(std::find(log.imagesAsked.begin(), log.imagesAsked.end(), "go.png"), log.imagesAsked.end());
        EXPECT_TRUE(e.screenshot(std::filesystem::temp_directory_path() / "tovarin-backend-run" / "end.png"));
        EXPECT_EQ(log.pictures, (std::vector<std::string>{"end.png"}));
        // Returning from run() does not close the platform. That happens when the block ends and
        // the engine is destroyed.
        EXPECT_FALSE(log.closed);
    }
    EXPECT_TRUE(log.closed);  // the platform is closed with the engine
}

TEST(Backend, LinksFullscreenResizingAndSoundAreTheBackends) {
    PlatformLog log;
    // The options stay in a variable because the test reads the saved settings back from the same
    // data folder.
    EngineOptions o = windowOptions("tovarin-backend-services");
    Engine e(o, std::make_unique<FakeBackend>(log, FakeBackend::Events{}));
    e.openURL("https://example.org/tovarin");
    EXPECT_EQ(log.urls, (std::vector<std::string>{"https://example.org/tovarin"}));

    e.setFullscreen(true);
    EXPECT_TRUE(e.fullscreen());
    EXPECT_TRUE(WindowSettings::load(*o.dataDir).fullscreen);  // remembered for the next run

    e.resizeScreen(480, 320);
    e.resizeScreen(480, 320);  // the same size again is no change
    EXPECT_EQ(log.resizes, 1);

    e.audio();
    e.audio();
    // Two requests share one opening of the platform's sound.
    EXPECT_EQ(log.audioOpened, 1);
}

TEST(Backend, AFullscreenThePlatformRefusesIsNeitherTakenNorRemembered) {
    PlatformLog log;
    EngineOptions o = windowOptions("tovarin-backend-refused");
    Engine e(o, std::make_unique<FakeBackend>(log, FakeBackend::Events{}, false));
    testing::internal::CaptureStdout();
    e.setFullscreen(true);
    // The output is collected before the checks, because gtest prints failures to the same stream
    // and they would otherwise be swallowed.
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(e.fullscreen());
    // Read back from disk, so this covers the next run and not just the engine's current state.
    EXPECT_FALSE(WindowSettings::load(*o.dataDir).fullscreen);
    EXPECT_NE(out.find("Fullscreen cannot be changed: the display says no"), std::string::npos);
}

}  // namespace
}  // namespace eng
