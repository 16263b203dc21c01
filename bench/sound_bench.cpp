#include "platform/effectsounds.h"
#include "view/cboardview.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Player 1 at the left end of a row of hurdles can only jump: over the first, then over the second.
const char* const HURDLES = "Hurdles\n6\n2\n2\n1\nstart\n15.5..\nxxxx.2\ntarget\n.....1\n2.....\n";
constexpr int TICKS_PER_MOVE = 5;  // the chain's two landings are drawn by the third and the fifth
constexpr auto START_WAIT = std::chrono::seconds(2);

std::atomic<int> hopsStarted{0};

bool WaitForHop(int count)
{
    const Clock::time_point until = Clock::now() + START_WAIT;
    while (hopsStarted.load() < count)
        if (Clock::now() > until)
            return false;
    return true;
}

// From the tick that draws a landing of a human's jump chain to its cue's
// effect starting on the sounds' thread, through the board view, the game's
// sounds and Qt Multimedia. The main thread waits without an event loop, so
// that only the benchmark ticks the board. Run it with a sound server: without
// one the effects start all the same, into no device. What the server adds
// before the sound reaches a speaker is its own latency.
void LandingToCue(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("hurdles.map"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(HURDLES) < 0) {
        state.SkipWithError("no map");
        return;
    }
    file.close();
    QWidget parent;
    CBoardView view;
    view.Create(0, 0, &parent);
    view.settings.playerKinds = {0, 0, 0, 0};
    view.LoadMap(path.toStdString());
    view.sounds = GameSounds([] {
        return std::make_unique<EffectSounds>([](SoundCue cue) {
            if (cue == SoundCue::HOP)
                hopsStarted.fetch_add(1);
        });
    });
    view.sounds.SetOn(true);
    // The first cue, at once without the path, waits for the files to load; it is not timed.
    view.sounds.Played(view, {{0, 0}, {2, 0}, {}, 1, true});
    if (!WaitForHop(1)) {
        state.SkipWithError("no effect started");
        return;
    }
    view.settings.showPath = 1;
    int started = hopsStarted.load();
    double slowest = 0;
    for (auto _ : state) {
        view.NewGame();
        view.OnLButtonDown(view.SquareRect({0, 0}).center());
        view.OnLButtonDown(view.SquareRect({4, 0}).center());
        for (int tick = 1; tick <= TICKS_PER_MOVE; ++tick) {
            const std::int32_t waiting = view.QueueLength();
            const Clock::time_point drawn = Clock::now();
            view.OnTimer();
            if (view.QueueLength() >= waiting)
                continue;
            if (!WaitForHop(++started)) {
                state.SkipWithError("a cue did not start: is there a sound server?");
                return;
            }
            const double took = std::chrono::duration<double>(Clock::now() - drawn).count();
            slowest = std::max(slowest, took);
            state.SetIterationTime(took);
            // The next landing is two ticks on; the effect is left to play as it would.
            std::this_thread::sleep_for(std::chrono::milliseconds(CBoardView::TICK_MS * CGame::PATH_DELAY_STEP));
        }
    }
    state.counters["slowest_ms"] = slowest * 1000;
}

}  // namespace

BENCHMARK(LandingToCue)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
