// Real proofs of a won deal, mutated step by step (insert, delete, swap, duplicate, an undo put in, a move
// made automatic or not), then uploaded through the score service's whole request path. Whatever the
// server accepts carries exactly the score the shared scoring gives for its steps and time, never more
// than the game's rules allow, and one point more is refused.
#include "DayDeal.h"
#include "FuzzCheck.h"
#include "ProofReplay.h"
#include "ScoreService.h"
#include "ServerLimits.h"
#include "SqliteStore.h"
#include "control/game/WinningDeals.h"
#include "engine/DeckBuilder.h"
#include "engine/Solitaire.h"
#include "engine/solver/Solver.h"
#include "engine/text/CalendarParser.h"
#include "engine/text/DealText.h"
#include "scoring/PlayRecord.h"

#include <nlohmann/json.hpp>

using namespace ScoreServer;
using SolitaireEngine::Model::ContractCommand;
using SolitaireEngine::Model::State;

namespace {
// The service's clock returns this day, and Upload writes the same date into its request, so the
// two must change together.
const Day TODAY{2026, 12, 25};

struct Seeds {
    std::string deal;
    std::vector<SolitaireEngine::Model::Card> dealt;
    // The solver's winning line, and the same with its steps after the offer as the automatic completion.
    std::vector<ContractCommand> line;
    std::vector<ContractCommand> completed;
};

// Solves the deal on the first call and keeps the result, so later inputs pay only for their
// mutations and their uploads.
const Seeds& Real() {
    static const Seeds seeds = [] {
        Seeds s;
        s.deal = WinningDeals::LoadList(std::string(QUILLMOOR_ASSETS_DIR) + "/" + WinningDeals::FileName(1), 1).front();
        s.dealt = SolitaireEngine::BuildDeck(1);
        SolitaireEngine::DealText::Apply(s.dealt, s.deal);
        SolitaireEngine::Solitaire table(s.dealt);
        SolitaireEngine::Solver solver(table.GetData(), true, false);
        Require(solver.SolveAndBuild(), "the committed deal is won");
        s.line = solver.GetSolution();
        bool offered = false;
        for (const auto& step : s.line) {
            // Once true this stays true. It is asked before the step is played, so if the offer
            // first holds ahead of step 40, moves from step 40 on become automatic, while steps of
            // other kinds keep their action.
            offered = offered || GameScore::MayAutoComplete(table);
            ContractCommand played = step;
            if (offered && step.action == State::Move) {
                played.action = State::AutoMove;
            }
            s.completed.push_back(played);
            table.Play(step);
        }
        return s;
    }();
    return seeds;
}

// Store and service are never deleted and serve every input of the process, so rows stored by one
// input are still there for the next.
ScoreService& Service() {
    static SqliteStore* store = new SqliteStore(":memory:");
    static ScoreService* service = [] {
        WinningDeals deals;
        for (int suits : {1, 2, 4}) {
            deals.Set(suits, {Real().deal});
        }
        return new ScoreService(*store, DayDeal(std::move(deals)), [] { return TODAY; }, {1 << 30, 1 << 30, 1 << 30});
    }();
    return *service;
}

// The compact form goes through a PlayRecord, which takes four kinds of step and leaves out the
// rest. The caller therefore scores the finished text, not the step list.
std::string Proof(const std::vector<ContractCommand>& steps, bool compact) {
    if (!compact) {
        return SolitaireEngine::ConvertSolutionToString(steps);
    }
    PlayRecord record;
    for (const auto& step : steps) {
        switch (step.action) {
        case State::Move: record.Move(step.idFrom, step.idTo); break;
        case State::AutoMove: record.AutoMove(step.idFrom, step.idTo); break;
        case State::ShiftDeckOnece: record.StockRow(); break;
        case State::Undo: record.Undo(); break;
        default: break;
        }
    }
    return record.CompactDealLine(Real().dealt, 1);
}

Reply Upload(int score, int seconds, const std::string& proof) {
    return Service().Handle("/score/score.php?action=set&app_id=0f8fad5b-d9cb-469f&name=Fuzz&score=" +
                                std::to_string(score) + "&day=2026-12-25&suits=1&time=" + std::to_string(seconds) +
                                "&proof=" + proof,
                            "127.0.0.1", RateLimiter::Clock::now());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    // The three bytes read below must exist.
    if (size < 3) {
        return 0;
    }
    // The first bytes choose the seed, the form and the claimed time; each three after them a mutation.
    std::vector<ContractCommand> steps = (data[0] & 1) != 0 ? Real().completed : Real().line;
    const bool compact = (data[0] & 2) != 0;
    // Gives 1 to 86400 seconds. Two bytes alone end at 65535; the factor 7 reaches past that:
    // bytes 0x30 0x00 are 12288, times 7 is 86016, so 86017 seconds.
    const int seconds = 1 + static_cast<int>((static_cast<unsigned>(data[1]) << 8 | data[2]) * 7u % 86400u);
    // A tail of one or two bytes is ignored: with 8 bytes, only bytes 3 to 5 form a mutation. A
    // mutation adds at most one step, so a list below the limit cannot pass it.
    for (std::size_t k = 3; k + 2 < size && steps.size() < Limits::MAX_PROOF_STEPS; k += 3) {
        const std::size_t n = steps.size();
        // Deletions can empty the list, and a remainder by zero is undefined. Index 0 still suits
        // the undo case, the only one that works on an empty list. One byte reaches no further
        // than step 255.
        const std::size_t i = n == 0 ? 0 : data[k + 1] % n;
        const std::size_t j = n == 0 ? 0 : data[k + 2] % n;
        switch (data[k] % 6) {
        // The inserted step lies in the same vector; insert by const reference allows that, even
        // when the vector reallocates.
        case 0: if (n > 0) { steps.insert(steps.begin() + static_cast<long>(i), steps[j]); } break;
        case 1: if (n > 0) { steps.erase(steps.begin() + static_cast<long>(i)); } break;
        case 2: if (n > 0) { std::swap(steps[i], steps[j]); } break;
        case 3: if (n > 0) { steps.insert(steps.begin() + static_cast<long>(i) + 1, steps[i]); } break;
        case 4: steps.insert(steps.begin() + static_cast<long>(i), ContractCommand(State::Undo)); break;
        case 5:
            if (n > 0 && (steps[i].action == State::Move || steps[i].action == State::AutoMove)) {
                steps[i].action = steps[i].action == State::Move ? State::AutoMove : State::Move;
            }
            break;
        }
    }
    const std::string proof = Proof(steps, compact);
    // Replays the very text that is uploaded, so the expected score rests on what the server
    // receives.
    const ReplayResult replay = ReplayProof(Real().deal, 1, proof);
    const bool won = replay.outcome && replay.outcome->isWon;
    // A proof that does not win is still uploaded, claiming 1 point, so that the check for a win
    // below can catch the server accepting it.
    const int score = won ? GameScore::WonScore(replay.outcome->payments, seconds, GameScore::Mode::Standard) : 1;
    const Reply reply = Upload(score, seconds, proof);
    Require(reply.status == 200 || reply.status == 400, "an upload is stored or refused");
    if (reply.status != 200) {
        return 0;
    }
    // Must come before the checks that read the outcome, which may be empty when the proof does
    // not win.
    Require(won, "only a proof that wins the deal is accepted");
    Require(replay.outcome->payments <= GameScore::MAX_PAYMENTS, "no steps pay more than every card's arrivals");
    Require(score <= GameScore::MAX_PAYMENTS + GameScore::TimeBonus(seconds), "no score above the game's rules");
    Require(seconds >= replay.outcome->playerSteps * Limits::MIN_SECONDS_PER_STEP, "the time floor holds");
    const auto body = nlohmann::json::parse(reply.body, nullptr, false);
    // Parsing with exceptions off marks bad JSON as discarded; that is tested first because
    // value() throws on anything but an object.
    Require(!body.is_discarded() && body.value("score", -1) == score, "the stored score is the shared scoring's");
    // Repeats the accepted upload with only the score changed, so the refusal can come from
    // nothing else in the request.
    Require(Upload(score + 1, seconds, proof).status == 400, "one point more is refused");
    return 0;
}
