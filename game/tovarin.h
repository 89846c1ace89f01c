#pragma once
// The game as a whole: the engine, the record and its file, the scenes, and start-up.
#include <memory>
#include <optional>

#include "app/app.h"
#include "game/options.h"

namespace tov {

// Where the game's assets are: "assets" beside the program (the build folder), else the installed
// "share/tovarin" of the prefix the program was installed into.
std::filesystem::path defaultAssetsDir();

// Engine settings for these options: the default assets unless given.
eng::EngineOptions engineOptions(const Options& o, std::optional<std::filesystem::path> assetsDir = std::nullopt);

class Tovarin {
public:
    // Builds the engine, registers the scenes and runs start-up (record, first scene).
    // `courses` replaces the course sources found with the assets (tests bring their own).
    Tovarin(eng::EngineOptions options, std::optional<int> startHole = std::nullopt,
            std::shared_ptr<const CourseLibrary> courses = nullptr);
    ~Tovarin();

    eng::Engine& engine() { return *engine_; }
    Record& state() { return state_; }
    App& app() { return *app_; }
    int run() { return engine_->run(); }

private:
    std::unique_ptr<eng::Engine> engine_;
    std::unique_ptr<RecordFile> recordFile_;
    Record state_;
    std::unique_ptr<App> app_;
};

}  // namespace tov
