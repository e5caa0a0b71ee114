/*
 * Times the bubble board at three depths: the searches behind one shot, the aim line, and whole
 * shots played through the driver in a headless application. The first two call the solvers
 * directly with fixed points picked in turn by a counter, so they need no driver. The third seeds
 * its generators anew in each iteration, so repeated runs start alike. The two shot benchmarks
 * turn the global log flags off before their loops and on again afterwards.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "Classes/Board/AimLinePath.h"
#include "Classes/Board/BoardDriver.h"
#include "Classes/Board/BoardLog.h"
#include "Classes/Board/GroupSearch.h"
#include "Classes/Board/PopMatrix.h"
#include "Classes/Board/Random.h"
#include "Classes/Board/RandomManager.h"
#include "Classes/Board/ShotSolver.h"
#include "engine/backend/headless/HeadlessApplication.h"
#include "engine/platform/Log.h"

using engine::Point;

namespace {

const Point kShooter(317.5f, 1024.0f - 15 * BoardGeometry::POP_ROW_HEIGHT - 88.0f - 25.0f);

// A full 14 x 10 board with the bottom row's middle open, so shots land low.
GridModel fullBoard() {
    GridModel g;
    Random r(7);
    for (int row = 0; row < 14; ++row)
        for (int c = 0; c < 10; ++c) g.set(row, c, 1 + r.nextInt(4));
    // Clears columns 2 to 7 of row 13, so only columns 0, 1, 8 and 9 stay filled there.
    for (int c = 2; c < 8; ++c) g.set(13, c, POP_NONE);
    return g;
}

// One shot's pure work: the stop cell (with bounces), the group of the landed bubble and the falling set.
void BM_ShotSearches(benchmark::State& state) {
    BoardLog::enabled = false;
    GridModel g = fullBoard();
    const Point targets[] = {Point(317.5f, 700), Point(100, 300), Point(500, 400), Point(250, 900)};
    size_t i = 0;
    GroupSearch::Result group;
    std::vector<GroupSearch::Cell> floating;
    for (auto _ : state) {
        Point t = targets[i++ % 4];
        ShotSolver::Path path = ShotSolver::solvePath(g, kShooter, t);
        // The shot edits a copy, since the landing and the burst would otherwise wear down the
        // board that later iterations read. The copy is part of the measured time.
        GridModel landed = g;
        int row = path.last.row, col = path.last.col;
        if (GridModel::inside(row, col)) landed.set(row, col, 2);
        GroupSearch::search(landed, row, col, 2, 0, true, 1, group);
        for (const auto& m : group.members) landed.set(m.row, m.col, POP_NONE);
        GroupSearch::findFloating(landed, floating);
        benchmark::DoNotOptimize(floating);
    }
    BoardLog::enabled = true;
}
BENCHMARK(BM_ShotSearches);

void BM_AimLine(benchmark::State& state) {
    AimLinePath path;
    const Point fingers[] = {Point(317.5f, 600), Point(100, 250), Point(560, 230), Point(10, 170)};
    size_t i = 0;
    for (auto _ : state) {
        AimLinePath::compute(kShooter, fingers[i++ % 4], 800, 50, path);
        benchmark::DoNotOptimize(path);
    }
}
BENCHMARK(BM_AimLine);

// 200 shots on a random board through the driver: flight, landing, bursts, falls and fetches, frame by frame.
void BM_HeadlessShots(benchmark::State& state) {
    engine::setLogToStderr(false);
    BoardLog::enabled = false;
    int totalShots = 0;
    for (auto _ : state) {
        RandomManager::initRandomWithSeeds(11, 12, 13);
        engine::HeadlessApplication app;
        BoardDriver driver;
        Random aim(99);
        int shots = 0, frames = 0;
        driver.start();
        while (shots < 200) {
            PopMatrix* m = driver.matrix();
            // A board grown to 11 rows is restarted without counting a shot, so the loop still
            // ends at exactly 200 fired shots.
            if (m->getRowCount() >= 11) {
                driver.start();
                continue;
            }
            float x = 40.0f + aim.nextFloat() * 534.0f;
            driver.fire(Point(x, 600 + aim.nextFloat() * 300));
            int f = driver.runUntilSettled(5000);
            frames += f > 0 ? f : 0;
            ++shots;
        }
        state.counters["frames_per_shot"] = static_cast<double>(frames) / shots;
        // Summed over all iterations for the inverted rate below: 3 iterations give 600 shots, or
        // 0.0006 after scaling, and 0.3 measured seconds would then read as 0.3 / 0.0006 = 500
        // microseconds per shot.
        totalShots += shots;
    }
    // Wall time per shot, actions and frames included.
    state.counters["us_per_shot"] =
        benchmark::Counter(totalShots * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    BoardLog::enabled = true;
    engine::setLogToStderr(true);
}
BENCHMARK(BM_HeadlessShots)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
