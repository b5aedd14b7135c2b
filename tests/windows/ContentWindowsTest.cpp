/*
 * Drives the dialog, result, scroll, collection and input windows through the real popup manager
 * and checks what a player would see, click or type. The fixture's Logged buttons append their
 * name to `log` and its resetCompletedRuns service appends "reset runs", so a single vector shows
 * which callbacks ran and in what order. Opening takes simulated time, so tests that click or
 * measure first step half a second, while tests that read only texts and active flags may look at
 * once. Buttons are looked up by node name, which is also their caption.
 */
#include "WindowFixture.h"
#include "platform/ContractError.h"
#include "windows/WindowKeyFocus.h"
#include "windows/content/CollectionWindowScreen.h"
#include "windows/content/InputWindowScreen.h"
#include "windows/content/ResultWindowScreen.h"
#include "windows/content/ScrollWindowScreen.h"
#include "windows/ui/Palette.h"

using namespace UserWindow;

using ContentWindowsTest = WindowFixture;

TEST_F(ContentWindowsTest, ADialogShowsItsTextsAndItsButtonsRunTheirCallbackThenResetTheRunCount) {
    // Ok comes first in this list although it must stand on the right, so the position check below
    // cannot pass by keeping the list's order.
    manager->ShowDialog("CHANGE SETTING", "It will end your current game.\nAre you sure?",
                        {Logged("Ok", 1), Logged("Cancel", 2)});
    app.StepSeconds(0.5);
    EXPECT_EQ(app.Get<Platform::Text>("HeadText").GetText(), "CHANGE SETTING");
    EXPECT_EQ(app.Get<Platform::Text>("InfoText").GetText(), "It will end your current game.\nAre you sure?");
    auto& ok = app.Get<ResultButtonIniter>("Ok");
    auto& cancel = app.Get<ResultButtonIniter>("Cancel");
    EXPECT_EQ(ok.Label().GetText(), "Ok");
    EXPECT_LT(cancel.WorldPosition().x, ok.WorldPosition().x)
        << "the dismissing button stands left of the confirming one, whatever the list's order";
    app.ClickNode("Cancel");
    // The whole vector is compared, so the order counts: the button's own callback runs first, and
    // the completed-run count is reset after it.
    EXPECT_EQ(log, (std::vector<std::string>{"Cancel", "reset runs"}));
    EXPECT_EQ(OpenCount(), 1) << "a button never closes its window by itself";
}

TEST_F(ContentWindowsTest, TheBackKeyTakesADialogsDismissingButtonOrItsOnlyOneAndNeverMakesAChoice) {
    struct Case {
        std::vector<std::string> buttons;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{"Ok", "Cancel"}, {"Cancel", "reset runs"}},
        {{"Auto", "Close"}, {"Close", "reset runs"}},
        {{"Ok"}, {"Ok", "reset runs"}},
        {{"New Game", "Restart"}, {}},
    };
    for (const Case& c : cases) {
        std::vector<ResultButtonData> data;
        for (const auto& name : c.buttons) {
            // Each button gets the same colour number, 1, so the colour cannot tell the Back key
            // which one dismisses. "Cancel" and "Close" are taken although another button stands
            // before them, and a lone "Ok" is taken because there is no other. "New Game" with
            // "Restart" offers a real choice, so nothing runs.
            data.push_back(Logged(name, 1));
        }
        manager->ShowDialog("H", "I", data);
        app.StepSeconds(0.5);
        // Drops what the previous case logged, so each comparison starts from an empty log.
        log.clear();
        // True even for the two-choice dialog that runs nothing: an open window uses up the key,
        // so it does not reach the table beneath.
        EXPECT_TRUE(manager->Back());
        EXPECT_EQ(log, c.expected) << c.buttons.front();
        EXPECT_EQ(OpenCount(), 1) << "the button's callback decides what closes";
        // Back left the dialog open, and a second window of the same kind would be refused, so
        // this one has to go before the next case can show its own.
        manager->Animator().DestroyLastWindow();
    }
    EXPECT_FALSE(manager->Back()) << "no window: the table answers";
}

TEST_F(ContentWindowsTest, APressedButtonIsTintedGreyUntilReleased) {
    manager->ShowDialog("H", "I", {Logged("Ok", 1)});
    app.StepSeconds(0.5);
    auto& ok = app.Get<ResultButtonIniter>("Ok");
    // Press and release are sent separately, because a full click would leave no moment in which
    // to see the held colour.
    app.Press(app.CenterOf("Ok"));
    EXPECT_EQ(ok.GetColor(), Palette::Pressed);
    app.Release(app.CenterOf("Ok"));
    EXPECT_EQ(ok.GetColor(), Palette::White);
}

TEST_F(ContentWindowsTest, AButtonFlaggedForAdsShowsAReadyVideoAndRunsItsCallbackEitherWay) {
    bool ready = false;
    int shown = 0;
    // Both lambdas capture by reference, so changing `ready` between two clicks changes the answer
    // the button gets.
    manager->services.checkShowVideo = [&] { return ready; };
    manager->services.showRewardVideo = [&] { ++shown; };
    ResultButtonIniter button("Retry", {300, 100}, &manager->services, true);
    button.Init(Logged("Retry", 1));
    // Three clicks cover the combinations: asked for a video with none ready, asked with one
    // ready, and not asked though one is ready. Only the second shows a video, so `shown` ends at
    // 1, while "Retry" is logged all three times.
    button.OnClick(true);
    ready = true;
    button.OnClick(true);
    button.OnClick(false);
    EXPECT_EQ(shown, 1);
    // Counts only the button's own entries, so anything else written to the log does not matter
    // here.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Retry"), 3);
}

TEST_F(ContentWindowsTest, AResultWindowShowsItsLinesMarksAndPictures) {
    settings.isGameWon = true;
    std::vector<ResultTextLineData> lines = {
        {"Total Score", Palette::White, true, "1200", Palette::Green},
        {"Best Score", Palette::White, false, "900", Palette::White},
    };
    // The empty first argument means no title line, which is why TitleLine must be inactive below.
    // The daily challenge test passes a title and expects the opposite.
    manager->ShowResult(std::nullopt, lines, true,
                        {Logged("Share", 0), Logged("Replay", 2), Logged("New", 1)});
    app.StepSeconds(0.5);
    auto& window = app.Get<ResultWindowScreen>("ResultWindow");
    EXPECT_TRUE(window.WinLogoObj().IsActive());
    EXPECT_FALSE(window.LoseLogoObj().IsActive());
    EXPECT_TRUE(window.LeafObj().IsActive());
    EXPECT_FALSE(window.CalendarObj().IsActive());
    EXPECT_FALSE(window.TitleLine().IsActive());
    auto rows = window.Lines();
    // An assertion that ends the test, because the lines below index into `rows`.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->Text1().GetText(), "Total Score");
    EXPECT_EQ(rows[0]->Text2().GetText(), "1200");
    EXPECT_EQ(rows[0]->Text2().GetColor(), Palette::Green);
    // The boolean in a line's data switches its cup on: true for the total score, false for the
    // best score.
    EXPECT_TRUE(rows[0]->CupObj().IsActive());
    EXPECT_FALSE(rows[1]->CupObj().IsActive());
    // World y grows upwards, so the larger y of the first row means that it stands above the
    // second.
    EXPECT_GT(rows[0]->WorldPosition().y, rows[1]->WorldPosition().y);
    EXPECT_EQ(window.Buttons().size(), 3u);
}

TEST_F(ContentWindowsTest, AnEmptyLostResultShowsOnlyTheLosePictureAndTheButtons) {
    // No rows, no title and a settings record left at its defaults: the window must cope with
    // having nothing to list, and hide the list's line as well as its rows.
    manager->ShowResult(std::nullopt, {}, false, {Logged("Close", 2), Logged("Retry", 1)});
    auto& window = app.Get<ResultWindowScreen>("ResultWindow");
    EXPECT_TRUE(window.LoseLogoObj().IsActive());
    EXPECT_FALSE(window.WinLogoObj().IsActive());
    EXPECT_FALSE(window.LeafObj().IsActive());
    EXPECT_FALSE(window.ListLineObj().IsActive());
    EXPECT_TRUE(window.Lines().empty());
}

TEST_F(ContentWindowsTest, ADailyChallengeResultNamesTheDayAndThePointsEarned) {
    // The ShowResult call below carries neither the date, the suit count nor the earned points.
    // The window takes them from the settings record, so the record has to be filled before the
    // window opens.
    settings.isCalendarGame = true;
    settings.isGameWon = true;
    settings.calendarGameMonth = 2;
    settings.calendarGameDay = 3;
    settings.cardPlayInGame = CardPlayInGameType::Two;
    settings.calendarTryEarnPoints = 12;
    settings.calendarBookedPoints = 12;
    manager->ShowResult(ResultTextLineData{"Total Score", Palette::White, true, "1,200", Palette::Green}, {},
                        true, {Logged("Return to Calendar", 1)});
    auto& window = app.Get<ResultWindowScreen>("ResultWindow");
    EXPECT_TRUE(window.CalendarObj().IsActive());
    EXPECT_EQ(window.DataText().GetText(), "3 FEBRUARY");
    EXPECT_EQ(window.DrawText().GetText(), "2 Suits") << "the day's deal is named by its suit count";
    EXPECT_TRUE(window.WinCalendarContainerObj().IsActive());
    EXPECT_FALSE(window.LoseCalendarContainerObj().IsActive());
    EXPECT_EQ(window.WinCalendarText().GetText(), "You earned 12 points");
    EXPECT_TRUE(window.TitleLine().IsActive());
}

TEST_F(ContentWindowsTest, TheScrollWindowFollowsTheOrientationUntilItIsClosed) {
    // The last month and the last day, which would show an index shifted by one in either
    // direction.
    settings.calendarGameMonth = 12;
    settings.calendarGameDay = 31;
    settings.isGameWon = false;
    std::vector<ResultTextLineData> rows;
    for (int i = 1; i <= 10; ++i) {
        rows.push_back(
            {std::to_string(i) + ".  P" + std::to_string(i), Palette::White, false, "1,000", Palette::Green});
    }
    manager->ShowScroll(std::nullopt, rows, false,
                        {Logged("Close", 2), Logged("Solution", 0), Logged("Retry", 1)});
    app.StepSeconds(0.5);
    auto& window = app.Get<ScrollWindowScreen>("ScrollWindow");
    // The fixture's app is 960 by 540, so the window opens in its landscape form.
    EXPECT_EQ(window.MainWindowRT().Size().x, ScrollWindowScreen::LANDSCAPE_WIDTH);
    EXPECT_TRUE(window.LandscapeRegion().IsActive());
    EXPECT_EQ(window.LandText1().GetText(), "You will do");
    EXPECT_EQ(window.LandText2().GetText(), "better next time!");
    EXPECT_EQ(window.PortraitDataText().GetText(), "31 DECEMBER");
    EXPECT_EQ(window.Lines().size(), 10u);

    // Swapping the sides turns the scene to portrait while the window is open. The same window
    // must change its width, place and visible panels without being shown again.
    app.Resize(540, 960);
    EXPECT_EQ(window.MainWindowRT().Size().x, ScrollWindowScreen::PORTRAIT_WIDTH);
    EXPECT_EQ(window.MainWindowRT().AnchoredPosition(), (Platform::Vec2{0, 150}));
    EXPECT_TRUE(window.PortraitCentralPanel().IsActive());
    EXPECT_FALSE(window.LandscapeRegion().IsActive());
    EXPECT_TRUE(window.PortraitLoseInfo().IsActive());
    // Every row stays inside the panel above the buttons.
    for (auto* row : window.Lines()) {
        EXPECT_GT(row->WorldPosition().y, window.ButtonsRT().WorldPosition().y + 60);
    }

    manager->Close();
    // Lets the closing slide finish, since the window's node is removed only at its end.
    app.StepSeconds(0.5);
    EXPECT_FALSE(app.Has("ScrollWindow"));
    app.Resize(960, 540);
    // The closed window must have taken its handler off the scene's orientation event. A handler
    // left behind would run for a destroyed window at the next turn of the screen.
    EXPECT_EQ(app.Scene().onOrientationChanged.Count(), 0u);
}

TEST_F(ContentWindowsTest, ACollectionHoldsOneToSixMonthsAndLeavesTheRestEmpty) {
    // The two counts just outside the accepted range of one to six.
    for (std::size_t count : {std::size_t{0}, std::size_t{7}}) {
        std::vector<CollectionData> months(count, CollectionData{nullptr, "MAY"});
        EXPECT_THROW(manager->ShowCollection("COLLECTION", months, {Logged("Close", 2)}), Platform::ContractError)
            << count;
        // A refused collection must leave nothing behind, neither an open window nor a node. The
        // frame gives pending removals the chance to happen before the tree is searched.
        app.Step();
        EXPECT_EQ(OpenCount(), 0);
        EXPECT_FALSE(app.Has("CollectionWindow"));
    }
    std::vector<CollectionData> five;
    for (const char* month : {"FEB", "MAR", "APR", "MAY", "JUN"}) {
        five.push_back({nullptr, month});
    }
    manager->ShowCollection("Collection", five, {Logged("Close", 2)});
    auto& window = app.Get<CollectionWindowScreen>("CollectionWindow");
    EXPECT_EQ(window.HeadText().GetText(), "COLLECTION") << "a window's title is in capitals";
    // Positions count from zero: five months fill 0 to 4, so "JUN" is at 4, and 5 is the one place
    // that must have neither text nor medal.
    EXPECT_EQ(window.MonthText(4).GetText(), "JUN");
    EXPECT_TRUE(window.MonthText(4).IsActive());
    EXPECT_FALSE(window.MonthText(5).IsActive());
    EXPECT_FALSE(window.MedalImage(5).IsActive());
}

TEST_F(ContentWindowsTest, LongCaptionsAreShrunkToTheirButtonsAndShortOnesKeepTheirSize) {
    // Checks one button by name. ASSERT_GT leaves only this lambda when it fails, so the calls
    // after it still run, and SCOPED_TRACE puts the button's name in the message.
    auto fitsItsButton = [&](const char* name) {
        SCOPED_TRACE(name);
        auto& button = app.Get<ResultButtonIniter>(name);
        const Platform::Text& label = button.Label();
        EXPECT_EQ(label.GetText(), name);
        ASSERT_GT(label.RenderedSize().x, 0) << "the caption was drawn";
        // A caption may take at most nine tenths of its button's width, which keeps a margin at
        // the sides.
        EXPECT_LE(label.RenderedSize().x, button.Size().x * 0.9f);
    };
    std::vector<CollectionData> six(6, CollectionData{nullptr, "JAN"});
    manager->ShowCollection("Collection", six, {Logged("Return to Callendar", 1)});
    app.StepSeconds(0.5);
    fitsItsButton("Return to Callendar");
    // Alone in its row, a long caption gets a wider button and about its full size.
    auto& lone = app.Get<ResultButtonIniter>("Return to Callendar");
    // A caption's full size is 0.4 of the button's height, capped at 42: a height of 100 gives 40,
    // a height of 120 would give 48 and is held at 42. The lone caption may fall at most a tenth
    // below that.
    EXPECT_GE(lone.Label().FontSize(), 0.9f * std::min(42.0f, lone.Size().y * 0.4f));
    manager->Close();
    app.StepSeconds(0.5);

    // Three buttons share the row here, so the long caption has less width and must shrink, while
    // "Ok" beside it keeps exactly the full size.
    manager->ShowDialog("H", "I",
                        {Logged("Ok", 1), Logged("Continue without saving", 2), Logged("Cancel", 2)});
    app.StepSeconds(0.5);
    for (const char* name : {"Ok", "Continue without saving", "Cancel"}) {
        fitsItsButton(name);
    }
    const float fullSize = std::min(42.0f, app.Get<ResultButtonIniter>("Ok").Size().y * 0.4f);
    EXPECT_EQ(app.Get<ResultButtonIniter>("Ok").Label().FontSize(), fullSize);
    auto& longOne = app.Get<ResultButtonIniter>("Continue without saving");
    EXPECT_LT(longOne.Label().FontSize(), fullSize);
    // A shorter caption on the same button gets its full size back.
    longOne.Label().SetText("No");
    // The size is fitted again with the next frame, not inside SetText, so a frame has to pass
    // before it is read.
    app.Step();
    EXPECT_EQ(longOne.Label().FontSize(), fullSize);
}

TEST_F(ContentWindowsTest, TheInputWindowTakesTypingAndBackspaceAndHandsTheTextOverOnSave) {
    std::vector<std::string> entered;
    manager->ShowInput("NICKNAME", "ID12", "Letters and digits, up to 12.",
                       {Logged("Save", 1), Logged("Cancel", 2)},
                       [&](const std::string& text) { entered.push_back(text); });
    app.StepSeconds(0.5);
    auto& field = app.Get<Platform::InputField>("InputField");
    EXPECT_EQ(field.Value(), "ID12");
    // The click gives the field the keyboard. Typing then goes on after the existing text: "ID12"
    // becomes "ID12ab", Backspace takes the "b", and "c" makes "ID12ac".
    app.ClickNode("InputField");
    app.Type("ab");
    app.Key("Backspace");
    app.Type("c");
    EXPECT_EQ(field.Value(), "ID12ac");
    // Straight to the button, as a new player would: the edit still counts.
    app.ClickNode("Save");
    EXPECT_EQ(entered, (std::vector<std::string>{"ID12ac"}));
    // Only the front is checked, because the run-count reset also writes to the log after the
    // button's callback.
    EXPECT_EQ(log.front(), "Save");

    app.ClickNode("Delete");
    EXPECT_EQ(field.Value(), "");
    app.ClickNode("InputField");
    app.Type("Zed");
    app.Key("Return");
    EXPECT_EQ(entered.back(), "Zed");
    app.ClickNode("Save");
    // The two reports are "ID12ac" and "Zed". A save reports text only when it differs from what
    // was last handed over.
    EXPECT_EQ(entered.size(), 2u) << "Return already reported the text; Save does not repeat it";
    // Emptying the field changes the text again after "Zed", so this save does report, and what it
    // reports is the empty string.
    app.ClickNode("Delete");
    app.ClickNode("Save");
    EXPECT_EQ(entered.back(), "") << "an emptied field is reported too";
}

TEST_F(ContentWindowsTest, TabWalksTheTopWindowsButtonsInReadingOrderAndEnterPressesTheFocusedOne) {
    // Listed as Ok, Later, Cancel but standing as Cancel, Later, Ok, so the steps below show that
    // Tab follows the row on screen and not the list.
    manager->ShowDialog("H", "I", {Logged("Ok", 1), Logged("Later", 0), Logged("Cancel", 2)});
    app.StepSeconds(0.5);
    auto& focus = manager->KeyFocus();
    EXPECT_EQ(focus.Focused(), nullptr);
    app.Key("tab");
    // Ends the test when nothing has the focus, because the next check dereferences it.
    ASSERT_NE(focus.Focused(), nullptr);
    // The row stands dismissing first, confirming last.
    EXPECT_EQ(focus.Focused()->Name(), "Cancel");
    EXPECT_TRUE(app.Get("WindowFocusFrame").IsActiveInHierarchy());
    app.Key("tab");
    app.Key("tab");
    EXPECT_EQ(focus.Focused()->Name(), "Ok");
    app.Key("tab");
    EXPECT_EQ(focus.Focused()->Name(), "Cancel") << "round again";
    app.Key("shift+tab");
    EXPECT_EQ(focus.Focused()->Name(), "Ok");
    // From Ok one step back is Later, the middle button, so Return must log "Later".
    app.Key("shift+tab");
    app.Key("return");
    EXPECT_EQ(log, (std::vector<std::string>{"Later", "reset runs"})) << "as a click does";
    // Pressing a button gives up the focus in both places, in the window layer and in the scene.
    // If the scene kept it, later keys would still go to the button.
    EXPECT_EQ(focus.Focused(), nullptr);
    EXPECT_EQ(app.Scene().Focus(), nullptr) << "the keys are free again";
}

TEST_F(ContentWindowsTest, TheFocusLeavesWithItsWindowAndANewWindowStartsWithoutOne) {
    // This callback closes the window and writes nothing, so the only entry expected in the log is
    // the one from the run-count reset.
    manager->ShowDialog("H", "I", {{"Ok", 1, [this] { manager->Close(); }}});
    app.StepSeconds(0.5);
    app.Key("tab");
    app.Key("space");
    app.StepSeconds(0.5);
    EXPECT_EQ(OpenCount(), 0);
    EXPECT_EQ(log, std::vector<std::string>{"reset runs"}) << "Space pressed Ok";
    log.clear();
    manager->ShowDialog("H2", "I2", {Logged("Yes", 1), Logged("No", 2)});
    app.StepSeconds(0.5);
    EXPECT_EQ(manager->KeyFocus().Focused(), nullptr);
    EXPECT_FALSE(app.Get("WindowFocusFrame").IsActiveInHierarchy());
    app.Key("return");
    EXPECT_TRUE(log.empty()) << "Enter presses nothing before a button has the focus";
    // Closes the window while one of its buttons has the focus. Both focus pointers must be
    // cleared, or they would point to a destroyed node.
    app.Key("tab");
    manager->Close();
    app.StepSeconds(0.5);
    EXPECT_EQ(manager->KeyFocus().Focused(), nullptr);
    EXPECT_EQ(app.Scene().Focus(), nullptr);
}
