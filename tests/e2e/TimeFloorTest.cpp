// How fast the game takes steps from the quickest hand: taps (tap-to-move) and drags sent one after the
// other with no pause, through the real input path. The score server refuses a proof played faster than
// its floor per step; the fastest input must not beat that floor, or honest players would be refused.
#include "ServerLimits.h"
#include "app/SoakScene.h"
#include "e2e/ProgramRun.h"
#include "engine/Solitaire.h"

#include <iostream>

namespace {

struct Pace {
    std::size_t steps = 0;
    double seconds = 0;
};

// Plays hinted moves for `seconds` of game clock as fast as the input allows: a tap (press and release,
// a frame each) or a drag (press, one move, release) per step, never waiting for a flight to end. Input
// the table does not take (a card still flying) is simply tried again at once.
Pace Fastest(ProgramRun& run, bool drag, double seconds) {
    auto& stage = run.Scene().Stage();
    Quillmoor::SoakScene view(run.app.App(), run.Scene());
    while (stage.GetManagerLogic().timer < seconds) {
        const auto hints = run.Engine().GetHints();
        const auto move = std::find_if(hints.begin(), hints.end(), [](const auto& h) {
            return h.action == SolitaireEngine::Model::State::Move;
        });
        if (move == hints.end()) {
            // No move left: a stock row, tapped as fast.
            const auto stock = view.StockPoint();
            if (!stock) {
                break;
            }
            run.app.Click(*stock);
            continue;
        }
        const auto grab = view.GrabPoint(run.Card(move->idFrom));
        if (!grab) {
            run.app.Step();
            continue;
        }
        if (drag) {
            const auto& target = run.Card(move->idTo);
            const Platform::Vec2 to = *grab + (target.WorldPosition() - run.Card(move->idFrom).WorldPosition()) +
                                      Platform::Vec2{0, -Quillmoor::SoakScene::WorldRect(target).height * 0.18f};
            run.app.Press(*grab);
            run.app.MoveTo(to);
            run.app.Release(to);
        } else {
            run.app.Click(*grab);
        }
    }
    return {stage.GetPlayRecord().Steps().size(), stage.GetManagerLogic().timer};
}

TEST_F(ProgramTest, TheFastestTapsAndDragsDoNotBeatTheServersFloorPerStep) {
    for (const bool drag : {false, true}) {
        ProgramRun run(storage);
        run.StartGame();
        const Pace pace = Fastest(run, drag, 20.0);
        ASSERT_GE(pace.steps, 10u) << (drag ? "drags" : "taps");
        const double perStep = pace.seconds / static_cast<double>(pace.steps);
        std::cout << (drag ? "drags" : "taps") << ": " << pace.steps << " steps in " << pace.seconds
                  << " s of game clock, " << perStep << " s a step\n";
        EXPECT_GE(perStep, ScoreServer::Limits::MIN_SECONDS_PER_STEP) << (drag ? "drags" : "taps");
    }
}

} // namespace
