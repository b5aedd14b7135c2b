#include "SceneFixture.h"
#include "engine/Solitaire.h"
#include "screens/hud/HUDController.h"
#include "windows/content/ResultWindowScreen.h"

#include <set>

using State = SolitaireEngine::Model::State;

using GameFlowTest = SceneFixture;

TEST_F(GameFlowTest, TheGameOpensOnTheMenuAndPlayDealsANewGame) {
    Launch();
    EXPECT_EQ(TopWindow(), "MenuScreen");
    EXPECT_TRUE(settings.isMenu);
    EXPECT_GE(saves, 1) << "opening the menu stores the settings";
    EXPECT_TRUE(app.Get("Badge2x").IsActive()) << "no ranking yet: today still pays double";
    EXPECT_EQ(Engine(), nullptr);
    ClickThrough("Play");
    Settle();
    EXPECT_EQ(TopWindow(), "");
    EXPECT_FALSE(settings.isMenu);
    ASSERT_NE(Engine(), nullptr);
    EXPECT_EQ(scene->Stage().GetCardContainer().size(), 104u);
    EXPECT_FALSE(settings.isGameStarted) << "the deal counts only with the first action";
}

TEST_F(GameFlowTest, TheMenuButtonCountsTheGameSoPlayContinuesTheSameTable) {
    Launch();
    ClickThrough("Play");
    Settle();
    const auto* engine = Engine();
    ClickThrough("MenuButton");
    EXPECT_EQ(TopWindow(), "MenuScreen");
    EXPECT_TRUE(settings.isGameStarted);
    app.Key("Return");
    Settle();
    EXPECT_EQ(TopWindow(), "");
    EXPECT_EQ(Engine(), engine) << "the same table, not a new deal";
}

TEST_F(GameFlowTest, ChangingTheScoringInAGameAsksFirstCancelRestoresAndOkDealsAnew) {
    Launch();
    ClickThrough("Play");
    Settle();
    ClickThrough("SettingsButton");
    ASSERT_EQ(TopWindow(), "SettingsScreen");
    ClickThrough("Scoring1");
    EXPECT_FALSE(settings.isStandardSet);
    ClickThrough("BackButton");
    EXPECT_EQ(TopWindow(), "DialogWindow");
    EXPECT_EQ(static_cast<Platform::Text*>(Windows().TopWindow()->Find("HeadText"))->GetText(),
              "CHANGE SETTING");
    ClickThrough("Cancel");
    EXPECT_TRUE(settings.isStandardSet) << "Cancel restores the scoring";
    EXPECT_EQ(TopWindow(), "SettingsScreen");

    ClickThrough("Scoring1");
    ClickThrough("BackButton");
    const auto* before = Engine();
    ClickThrough("Ok");
    Settle();
    EXPECT_EQ(TopWindow(), "");
    EXPECT_FALSE(settings.isCriticalChanges);
    EXPECT_NE(Engine(), before) << "a new deal";
    EXPECT_EQ(scene->Stage().GetManagerLogic().score, -52) << "dealt in Vegas scoring";
}

TEST_F(GameFlowTest, ASuitCountChangeKeepsTheGameAndTakesEffectAtTheNextDeal) {
    Launch();
    ClickThrough("Play");
    Settle();
    auto suits = [this] {
        std::set<int> seen;
        for (const auto& card : scene->Stage().GetCardContainer()) {
            seen.insert(static_cast<int>(card.suit));
        }
        return seen.size();
    };
    EXPECT_EQ(suits(), 1u);
    ClickThrough("SettingsButton");
    ClickThrough("Suits1"); // the second choice: two suits
    ClickThrough("BackButton");
    Settle();
    EXPECT_EQ(TopWindow(), "") << "no question: the suit count does not end the game";
    EXPECT_EQ(suits(), 1u);
    app.ClickNode("NewButton");
    for (auto* button : scene->Hud().popUpWindow->popUpButtons) {
        if (button->Title().GetText() == "Random Deal") {
            app.Click(button->WorldPosition());
        }
    }
    Settle();
    EXPECT_EQ(suits(), 2u);
}
