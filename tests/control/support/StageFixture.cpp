/*
 * Drives a StageManager as the game would: creates it on top of the fakes, advances it frame by
 * frame and feeds it the drops and taps of a deal's solution. The flow fake leads requests for a
 * new deal or a restart back to the same manager. Build has to run first, since the other methods
 * reach through it.
 */
#include "control/support/StageFixture.h"

using SolitaireEngine::Model::State;

void LoopbackFlow::FromManagerToNewGame() {
    calls.push_back("new");
    manager->OnNewGame();
}

void LoopbackFlow::FromManagerToRestartGame() {
    calls.push_back("restart");
    manager->OnRestartGame();
}

void StageFixture::Build() {
    // emplace destroys a manager that is already there, so Build can be called again while the
    // settings, stats and stored game stay.
    manager.emplace(StageServices{settings, stats, view, table, hud, windows, flow, sound, services, random,
                                  &solver, &winningDeals, &gameStore});
    flow.manager = &*manager;
}

void StageFixture::Deal() {
    manager->OnNewGame();
    manager->Update(FRAME);
    nextStep = 0;
}

void StageFixture::Frames(float seconds, float dt) {
    // Stopping half a frame early absorbs float drift: one second at 0.05 gives 20 updates, the
    // last at about 0.95, even if the sum misses 1 slightly.
    for (float t = 0; t < seconds - dt / 2; t += dt) {
        manager->Update(dt);
    }
}

void StageFixture::PlayStep(const ContractCommand& step) {
    if (step.action == State::Move) {
        manager->OnDropCard(step.idFrom, Engine().GetParentID(step.idFrom), {step.idTo});
    } else {
        manager->OnClickDeck();
    }
    manager->Update(FRAME);
}

size_t StageFixture::PlaySolution(const std::function<bool()>& stop) {
    const auto& solution = manager->GetDealSolution();
    if (!solution) {
        ADD_FAILURE() << "the deal has no solution";
        return 0;
    }
    size_t played = 0;
    for (; nextStep < solution->size(); ++nextStep, ++played) {
        // Asked before each step, so the step at nextStep is still unplayed on a break and a later
        // call goes on with it.
        if (stop && stop()) {
            break;
        }
        PlayStep((*solution)[nextStep]);
    }
    return played;
}

std::optional<StageFixture::ContractCommand> StageFixture::AnyMove() {
    for (const auto& hint : Engine().GetHints()) {
        if (hint.action == State::Move) {
            return hint;
        }
    }
    return std::nullopt;
}
