#include "app/HandPlayer.h"

#include "app/GameProgram.h"
#include "app/PointerHand.h"
#include "app/SoakScene.h"
#include "engine/Solitaire.h"
#include "engine/solver/Solver.h"
#include "platform/App.h"
#include "platform/Logger.h"
#include "platform/Random.h"
#include "view/card/CardItem.h"

#include <string>

namespace Quillmoor {

using Platform::Vec2;

namespace {
constexpr double FRAME = 1.0 / 60.0;
// A line is sought this often per game at most: a table that keeps leaving it is not followed.
constexpr int MAX_SOLVES = 4;
constexpr int MAX_MISSES = 3;
} // namespace

HandPlayer::HandPlayer(Platform::App& app, GameProgram& program, PointerHand& hand, SoakScene& view,
                       Platform::Random& random)
    : app(app), program(program), hand(hand), view(view), random(random) {}

void HandPlayer::Reset() {
    line.clear();
    step = 0;
    solves = misses = 0;
}

bool HandPlayer::WaitSettled(double maxSeconds) {
    int calm = 0;
    for (double waited = 0; waited < maxSeconds && !app.QuitRequested(); waited += FRAME) {
        if (view.Settled()) {
            if (++calm >= 2) {
                return true;
            }
        } else {
            calm = 0;
        }
        hand.Frames(1);
    }
    return view.Settled();
}

bool HandPlayer::DragOnto(CardItem& card, const CardItem& target) {
    const auto grab = view.GrabPoint(card);
    if (!grab) {
        return false;
    }
    const float drop = target.isRoot ? 0.0f : SoakScene::WorldRect(target).height * 0.18f;
    const Vec2 to = *grab + (target.WorldPosition() - card.WorldPosition()) + Vec2{0, -drop};
    hand.Drag(*grab, to, random.UniformFloat(0.15f, 0.45f), 4);
    return true;
}

bool HandPlayer::DealRow() {
    const auto point = view.StockPoint();
    if (!point) {
        return false;
    }
    hand.Click(*point);
    return true;
}

bool HandPlayer::PlayStep() {
    using SolitaireEngine::Model::State;
    const auto* engine = program.Scene().Stage().GetSolitaire();
    if (engine == nullptr) {
        return false;
    }
    const auto fits = [engine](const SolitaireEngine::Model::ContractCommand& s) {
        return s.action == State::ShiftDeckOnece
                   ? engine->CanDealRow()
                   : engine->IsMovableRun(s.idFrom) && engine->CanAttach(s.idFrom, s.idTo);
    };
    if (step >= line.size() || !fits(line[step])) {
        // The first time, or the table left the line (a step that did not take, an offer taken up).
        if (++solves > MAX_SOLVES) {
            return false;
        }
        // The game's own bounds, so the search weighs no more here than in the game.
        SolitaireEngine::Solver solver(engine->GetData(), false, false,
                                       SolitaireEngine::Solver::GameSettings());
        if (!solver.SolveAndBuild() || solver.GetSolution().empty()) {
            Platform::LogInfo("hand: no line from this table");
            return false;
        }
        line = solver.GetSolution();
        step = 0;
    }
    const auto& next = line[step];
    const auto before = engine->GetData().Copy();
    Platform::LogInfo("hand: step " + std::to_string(step + 1) + " of " + std::to_string(line.size()) + ": " +
                      (next.action == State::ShiftDeckOnece
                           ? std::string("deal a row")
                           : std::to_string(next.idFrom) + " onto " + std::to_string(next.idTo)) +
                      ", " + std::to_string(before.FoundationCount()) + " runs home");
    bool done = false;
    if (next.action == State::ShiftDeckOnece) {
        done = DealRow();
    } else {
        auto& table = program.Scene().Table().View();
        done = DragOnto(table.getCardById(next.idFrom), table.getCardById(next.idTo));
    }
    WaitSettled(6.0);
    if (program.Scene().Stage().GetSolitaire() != engine) {
        // Another deal came meanwhile: this line is over.
        return false;
    }
    if (done && !(engine->GetData() == before)) {
        ++step;
        misses = 0;
        return true;
    }
    // A drag started while the cards still flew may miss; the same step is tried again next time, and
    // a step that keeps missing gives the line up.
    ++missedTotal;
    return done && ++misses < MAX_MISSES;
}

} // namespace Quillmoor
