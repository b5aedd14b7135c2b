// The record of a game played through the pointer, replayed as the score server replays it: it wins the
// deal and gives the very score the game shows.
#include "ProofReplay.h"
#include "app/SoakScene.h"
#include "e2e/ProgramRun.h"
#include "engine/text/DealText.h"
#include "settings/records/GameSettings.h"

namespace {

TEST_F(ProgramTest, AGameWonThroughThePointerReplaysToItsOwnScore) {
    ProgramRun run(storage);
    run.StartGame();
    auto& stage = run.Scene().Stage();
    ASSERT_NE(stage.GetSolitaire(), nullptr);
    ASSERT_TRUE(run.program->Settings().isStandardSet);
    const std::string deal = SolitaireEngine::DealText::Write(stage.GetSolitaire()->GetStartingCards());

    // A step taken back and made again belongs to the record too.
    const auto stock = Quillmoor::SoakScene(run.app.App(), run.Scene()).StockPoint();
    ASSERT_TRUE(stock);
    run.app.Click(*stock);
    run.Settle();
    run.app.ClickNode("UndoButton");
    run.Settle();
    run.Win();

    const auto& logic = stage.GetManagerLogic();
    ASSERT_TRUE(logic.isGameWin);
    const std::string proof = stage.GetPlayRecord().DealLine(stage.GetSolitaire()->GetStartingCards(), 1);
    EXPECT_NE(proof.find("3:-1:-1*7:-1:-1"), std::string::npos) << "the row and its undo: " << proof.substr(0, 80);
    const auto replay = ScoreServer::ReplayProof(deal, 1, proof);
    ASSERT_TRUE(replay.outcome) << replay.error;
    EXPECT_FALSE(ScoreServer::ReplayProof(deal, 1, stage.GetPlayRecord().Line()).outcome)
        << "the device's own card ids do not fit the fresh deck's deal";
    EXPECT_TRUE(replay.outcome->isWon);
    const int seconds = static_cast<int>(logic.timer);
    EXPECT_TRUE(ScoreServer::IsScoreOf(logic.score, replay.outcome->payments, seconds))
        << "score " << logic.score << ", payments " << replay.outcome->payments << ", " << seconds << " s";
    EXPECT_FALSE(ScoreServer::IsScoreOf(logic.score + 10, replay.outcome->payments, seconds));
}

} // namespace
