// Frames per second of the headless play scene on hole 1 with the ball rolling and bouncing.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "game/tovarin.h"
#include "play/game_scene.h"

namespace {

void BM_PlaySceneHole1(benchmark::State& st) {
    const auto dataDir = std::filesystem::temp_directory_path() / "tovarin-bench";
    std::filesystem::remove_all(dataDir);
    tov::Options o;
    o.headless = true;
    o.dataDir = dataDir;
    o.seed = 1;
    tov::Tovarin game(tov::engineOptions(o, std::filesystem::path(TOVARIN_ASSETS_DIR)), 1);
    auto& engine = game.engine();
    engine.step();
    auto* scene = dynamic_cast<tov::GameScene*>(engine.scenes().current());
    if (!scene) {
        st.SkipWithError("no play scene");
        return;
    }
    auto& s = scene->play().s;
    int k = 0;
    for (auto _ : st) {
        // Keep the ball rolling: whenever it rests, strike it again in a new direction.
        if (!s.shotInProgress) {
            const float dirs[4][2] = {{700, 130}, {-650, -240}, {520, -470}, {-300, 620}};
            s.ball.body->setLinearVelocity(dirs[k % 4][0], dirs[k % 4][1]);
            s.shotInProgress = true;
            s.ballReady = false;
            ++k;
        }
        engine.step();
    }
    st.counters["frames/s"] = benchmark::Counter(static_cast<double>(st.iterations()), benchmark::Counter::kIsRate);
    st.counters["strokes"] = k;
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_PlaySceneHole1)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
