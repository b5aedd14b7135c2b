/*
 * Runs the platform layer end to end without a display, in two ways. The HeadlessApp tests build a
 * TestApp in this process, add nodes to its root or send it input, and read back node state or
 * pixels; where pixels are compared, a Step comes first so that the change is drawn. The Program
 * tests start the real binary as a child process and judge its exit status, its output and the
 * files it leaves. Temporary paths carry the process id, and the tests remove what was written
 * there when they are through.
 */
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/System.h"
#include "platform/Text.h"
#include "support/TestApp.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace Platform;
using TestSupport::TestApp;

namespace {

std::shared_ptr<Texture> Solid(std::uint32_t argb, int w = 8, int h = 8) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w * h), argb);
    return std::make_shared<Texture>(w, h, pixels.data());
}

// A card that follows the pointer while dragged, as the table's cards do.
struct Draggable : Image {
    int clicks = 0;
    // From the press point to the card's position, in canvas units; set when a drag begins and
    // kept until the next one.
    Vec2 grab;
    explicit Draggable(std::string name) : Image(std::move(name), Solid(0xffcc2020)) {}
    bool OnPointerDown(const PointerEvent&) override { return true; }
    bool OnPointerClick(const PointerEvent&) override { return ++clicks > 0; }
    bool OnBeginDrag(const PointerEvent& e) override {
        // Measured from the press point, not the current one: a drag begins only after the pointer
        // has passed the threshold, and the card would otherwise trail by that distance.
        grab = WorldPosition() - e.pressPosition;
        SetAsLastSibling();
        return true;
    }
    bool OnDrag(const PointerEvent& e) override {
        SetWorldPosition(e.position + grab);
        return true;
    }
};

Draggable& AddCard(TestApp& app, const std::string& name, Vec2 at) {
    auto& card = app.Root().Add<Draggable>(name);
    // Anchored to the canvas's lower left corner, so the anchored position is also the canvas
    // position the tests send the pointer to.
    card.SetAnchor({0, 0});
    card.SetSize({150, 210});
    card.SetAnchoredPosition(at);
    return card;
}

// The process id keeps test processes that run side by side apart; within one process, names in
// use at the same time must differ.
std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("qm-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

} // namespace

TEST(HeadlessApp, ARealDragThroughTheEventQueueMovesTheCardAndAClickIsCounted) {
    TestApp app(1280, 720); // canvas 1920 x 1080 at scale 2/3
    auto& card = AddCard(app, "Card id: 12", {400, 400});
    AddCard(app, "Card id: 13", {1400, 400});
    app.Step();

    app.DragNode("Card id: 12", {900, 600});
    EXPECT_NEAR(card.WorldPosition().x, 900, 2);
    EXPECT_NEAR(card.WorldPosition().y, 600, 2);
    EXPECT_EQ(card.clicks, 0);
    EXPECT_EQ(card.SiblingIndex(), 1); // raised above the other card

    app.ClickNode("Card id: 12");
    EXPECT_EQ(card.clicks, 1);
}

TEST(HeadlessApp, TouchDrivesThePointerAndTwoFingersMoveTwoCards) {
    TestApp app(1280, 720);
    auto& left = AddCard(app, "Left", {400, 400});
    auto& right = AddCard(app, "Right", {1400, 400});
    app.Step();
    app.TouchDown(7, {400, 400});
    app.TouchDown(9, {1400, 400});
    // The fingers' moves alternate, so a pointer state shared by both would mix up the cards. Ten
    // steps of 30 units carry each card 300 units: left from x 400 to 700, right from y 400 to
    // 700.
    for (int i = 1; i <= 10; ++i) {
        app.TouchMove(7, {400.0f + 30.0f * i, 400});
        app.TouchMove(9, {1400, 400.0f + 30.0f * i});
    }
    app.TouchUp(9, {1400, 700});
    app.TouchUp(7, {700, 400});
    EXPECT_NEAR(left.WorldPosition().x, 700, 2);
    EXPECT_NEAR(left.WorldPosition().y, 400, 2);
    EXPECT_NEAR(right.WorldPosition().y, 700, 2);
    EXPECT_EQ(left.clicks + right.clicks, 0);

    app.TouchDown(3, {700, 400});
    app.TouchUp(3, {700, 400});
    EXPECT_EQ(left.clicks, 1);
    EXPECT_FALSE(app.Scene().IsPointerDown(3));
}

TEST(HeadlessApp, TheClipboardKeepsText) {
    TestApp app(320, 320);
    ASSERT_TRUE(SetClipboardText("Quillmoor 0503Y"));
    EXPECT_EQ(GetClipboardText(), "Quillmoor 0503Y");
}

TEST(HeadlessApp, TheKeptFrameAlwaysEqualsAFullRedraw) {
    TestApp app(800, 600);
    auto& background = app.Root().Add<Image>("Felt", Solid(0xff1f6b3a));
    background.SetAnchors({0, 0}, {1, 1});
    background.SetSizeDelta({0, 0});
    auto& a = AddCard(app, "A", {600, 500});
    auto& b = AddCard(app, "B", {680, 520});
    auto& label = app.Root().Add<Text>("Label", "Quillmoor", 60);
    label.SetColor({255, 255, 255, 255});
    label.SetSize({800, 100});
    app.Step();

    // Reads the frame as the last updates left it, then has everything drawn again and compares
    // the two. Call it after the Step that drew the change: a change still waiting would show up
    // only in the second frame and count as a difference. The full redraw also gives the next
    // change a complete frame to start from.
    auto same = [&](const char* what) {
        int w = 0, h = 0;
        std::vector<std::uint32_t> kept = app.Pixels(w, h);
        app.App().Renderer().Invalidate();
        app.Step();
        std::vector<std::uint32_t> full = app.Pixels(w, h);
        std::size_t differ = 0, first = 0;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            // The short circuit lets differ count mismatches only, and its old value 0 marks the
            // first one. The index is y * w + x, which the message splits again.
            if (kept[i] != full[i] && differ++ == 0) {
                first = i;
            }
        }
        EXPECT_EQ(differ, 0u) << what << ", first at x " << first % w << " y " << first / w << std::hex
                              << " kept " << kept[first] << " full " << full[first];
    };
    a.SetAnchoredPosition({900, 300});
    app.Step();
    same("after a move");
    a.SetAsFirstSibling(); // order change only: A now under the felt
    background.SetAsFirstSibling();
    app.Step();
    same("after an order change");
    b.SetRotation(25);
    b.SetAlpha(0.5f);
    app.Step();
    same("after a turn and a fade");
    label.SetText("Spider");
    b.Hide();
    app.Step();
    same("after a text change and a hide");
    b.Show();
    b.Destroy();
    app.Step();
    same("after a removal");
    a.SetAsLastSibling();
    a.SetScale({0.6f, 1.3f}); // a stretched copy is made while one region is being drawn
    app.Step();
    same("after a squeeze");
}

TEST(HeadlessApp, AScreenshotShowsTheImagesWhereTheyAre) {
    TestApp app(960, 540);
    auto& felt = app.Root().Add<Image>("Felt", Solid(0xff1f6b3a));
    felt.SetAnchors({0, 0}, {1, 1});
    felt.SetSizeDelta({0, 0});
    AddCard(app, "Card", {500, 500});
    auto& faded = AddCard(app, "Faded", {1200, 500});
    faded.SetAlpha(0.5f);
    auto& tinted = AddCard(app, "Tinted", {1500, 500});
    // The tint multiplies each channel: red times 0 and the others times 255 / 255 turn cc2020
    // into 002020.
    tinted.SetColor({0, 255, 255, 255});
    app.Step();
    EXPECT_EQ(app.ColorAt({500, 500}), 0xcc2020u);
    EXPECT_EQ(app.ColorAt({100, 100}), 0x1f6b3au);
    // Half the card over half the felt, and the red taken out by the tint.
    std::uint32_t mix = app.ColorAt({1200, 500});
    EXPECT_NEAR(static_cast<int>(mix >> 16), (0xcc + 0x1f) / 2, 3);
    EXPECT_NEAR(static_cast<int>((mix >> 8) & 0xff), (0x20 + 0x6b) / 2, 3);
    EXPECT_EQ(app.ColorAt({1500, 500}), 0x002020u);

    // A sprite shows only its part of the texture: the right, blue half of a red and blue strip.
    std::vector<std::uint32_t> strip(16 * 4);
    for (std::size_t i = 0; i < strip.size(); ++i) {
        strip[i] = i % 16 < 8 ? 0xffff0000u : 0xff0000ffu;
    }
    auto& sprite = app.Root().Add<Image>("Sprite", std::make_shared<Texture>(16, 4, strip.data()));
    sprite.SetSprite(SpriteRect{8, 0, 8, 4});
    sprite.SetAnchor({0, 0});
    sprite.SetAnchoredPosition({300, 900});
    sprite.SetSize({300, 100});
    app.Step();
    // The sprite spans x 150 to 450, so these points lie near its left edge, in its middle and
    // near its right edge. Were the whole strip drawn, x 170 would be red.
    EXPECT_EQ(app.ColorAt({170, 900}), 0x0000ffu);
    EXPECT_EQ(app.ColorAt({300, 900}), 0x0000ffu);
    EXPECT_EQ(app.ColorAt({430, 900}), 0x0000ffu);

    std::string path = TempPath("shot.png");
    ASSERT_TRUE(app.Screenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    std::filesystem::remove(path);
}

TEST(HeadlessApp, TextIsRenderedAtTheSizeItHasOnScreen) {
    auto measure = [](int width, int height) {
        TestApp app(width, height);
        auto& label = app.Root().Add<Text>("Label", "Quillmoor 0503Y", 40);
        label.SetSize({900, 80});
        app.Step();
        return label.RenderedSize();
    };
    Vec2 large = measure(1920, 1080), small = measure(960, 540);
    // Same size in canvas units: the glyphs were drawn for each window's pixels, not scaled afterwards.
    EXPECT_GT(large.x, 250);
    EXPECT_NEAR(small.x, large.x, large.x * 0.05f);
    EXPECT_NEAR(small.y, large.y, large.y * 0.1f);
}

TEST(HeadlessApp, ResizingTurnsTheCanvasAndRaisesTheOrientationEvent) {
    TestApp app(1280, 720);
    std::vector<bool> turns;
    app.Scene().onOrientationChanged.Add([&](bool portrait) { turns.push_back(portrait); });
    app.Resize(720, 1280);
    EXPECT_TRUE(app.Scene().IsPortrait());
    // 720 / 1080 and 1280 / 1920 are both 2/3, so the canvas is exactly the portrait reference at
    // any match value.
    EXPECT_FLOAT_EQ(app.Scene().CanvasSize().x, 1080);
    EXPECT_FLOAT_EQ(app.Scene().CanvasSize().y, 1920);
    app.Resize(1280, 720);
    EXPECT_THAT(turns, ::testing::ElementsAre(true, false));
}

TEST(HeadlessApp, TheInputFieldTakesTypedTextAndBackspaceAndReportsEveryEdit) {
    TestApp app(1280, 720);
    auto& field = app.Root().Add<InputField>("Name");
    field.SetSize({500, 60});
    field.SetCharacterLimit(5);
    std::vector<std::string> edits;
    std::string ended;
    field.onValueChanged = [&](const std::string& v) { edits.push_back(v); };
    field.onEndEdit = [&](const std::string& v) { ended = v; };
    app.Step();

    app.Key("a"); // not focused yet: nothing typed
    EXPECT_TRUE(edits.empty());
    app.ClickNode("Name");
    EXPECT_TRUE(field.IsFocused());
    app.Key("a");
    app.Key("shift+b");
    app.Type("é");
    app.Key("Backspace");
    app.Type("xyzw"); // over the limit of five: refused whole
    app.Type("c");
    // The refused text leaves no entry: aB plus four characters would make six. Backspace takes
    // the é off as one character, although UTF-8 needs more than one byte for it.
    EXPECT_THAT(edits, ::testing::ElementsAre("a", "aB", "aBé", "aB", "aBc"));
    EXPECT_TRUE(field.Caret().IsActive());
    app.Key("Return");
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ended, "aBc");

    app.ClickNode("Name");
    field.Hide();
    EXPECT_FALSE(field.IsFocused());
    app.Type("z");
    EXPECT_EQ(field.Value(), "aBc");
}

TEST(HeadlessApp, EscapeAndThePhoneBackButtonAreReportedApart) {
    TestApp app(640, 480);
    int backs = 0;
    int deviceBacks = 0;
    app.Scene().onBack.Add([&] { ++backs; });
    app.Scene().onDeviceBack.Add([&] { ++deviceBacks; });
    app.Key("Escape");
    app.Key("AC Back");
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(deviceBacks, 1);
}

// --- the real program

namespace {
struct RunResult {
    int code;
    std::string output;
};

// Runs the binary through the shell and returns its exit status with all it wrote. The arguments
// go in unquoted, so one string can carry several options, which the shell splits at spaces. The
// call blocks until the program ends, and each run uses the same log name, so runs in one process
// must follow one another.
RunResult RunProgram(const std::string& arguments) {
    std::string log = TempPath("run.log");
    std::string command = std::string(QUILLMOOR_BINARY) + " --headless " + arguments + " > " + log + " 2>&1";
    int status = std::system(command.c_str());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    std::filesystem::remove(log);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}
} // namespace

TEST(Program, AScriptPlaysAndSavesItsScreenshots) {
    std::string data = TempPath("data");
    std::string shot = TempPath("scripted.png");
    std::string script = TempPath("tour.txt");
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the program starts.
    std::ofstream(script) << "# drag the middle card away, then look\n"
                             "wait 0.1\n"
                             "drag 640 330 300 600 0.3\n"
                             "key ctrl+z\n"
                             "screenshot "
                          << shot << "\n";
    RunResult run = RunProgram("--size 1280x720 --seed 3 --data-dir " + data + " --script " + script);
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(shot)) << run.output;
    std::filesystem::remove_all(data);
    std::filesystem::remove(shot);
    std::filesystem::remove(script);
}

TEST(Program, AMalformedScriptLineStopsTheRunWithItsLineNumber) {
    std::string data = TempPath("data-bad");
    std::string script = TempPath("bad.txt");
    std::ofstream(script) << "wait 0.1\nclick 10 10\nflip 3\n";
    RunResult run = RunProgram("--data-dir " + data + " --script " + script);
    EXPECT_EQ(run.code, 2);
    EXPECT_THAT(run.output, ::testing::HasSubstr("line 3: unknown step 'flip'"));
    std::filesystem::remove_all(data);
    std::filesystem::remove(script);
}

TEST(Program, BadOptionsGetAClearErrorAndTheUsage) {
    // February 2024 has 29 days, so the date would pass a check of day 1 to 31 and fails only
    // against the calendar.
    for (const char* bad : {"--frames x", "--size 12", "--today 2024-02-30", "--nope", "--server ftp://x"}) {
        RunResult run = RunProgram(bad);
        EXPECT_EQ(run.code, 2) << bad;
        EXPECT_THAT(run.output, ::testing::HasSubstr("usage: quillmoor")) << bad;
    }
}

TEST(Program, FramesAndScreenshotRunAndExit) {
    std::string data = TempPath("data-frames");
    std::string shot = TempPath("frames.png");
    RunResult run = RunProgram("--frames 5 --size 800x600 --data-dir " + data + " --screenshot " + shot);
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(data) / "quillmoor.log"));
    std::filesystem::remove_all(data);
    std::filesystem::remove(shot);
}

TEST(Program, TheReadmeNamesEveryOptionTheHelpLists) {
    std::string log = TempPath("help.txt");
    ASSERT_EQ(std::system((std::string(QUILLMOOR_BINARY) + " --help > " + log).c_str()), 0);
    std::stringstream help;
    help << std::ifstream(log).rdbuf();
    std::stringstream readme;
    readme << std::ifstream(QUILLMOOR_README).rdbuf();
    std::istringstream lines(help.str());
    int options = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string option;
        // rfind with position 0 looks only at the start of the word, so this takes lines whose
        // first word begins with two dashes. On a blank line the read fails and the line is
        // skipped.
        if (words >> option && option.rfind("--", 0) == 0) {
            ++options;
            // Only the opening backtick is matched, so an option followed by its value inside the
            // same code span counts too.
            EXPECT_THAT(readme.str(), ::testing::HasSubstr("`" + option)) << option;
        }
    }
    // Without this floor, a help text with no matching lines would pass with nothing compared.
    EXPECT_GE(options, 10);
    std::filesystem::remove(log);
}

TEST(Program, WithoutADisplayItStopsAtOnceAndNamesHeadless) {
    std::string data = TempPath("data-nodisplay");
    std::string log = TempPath("nodisplay.log");
    // RunProgram always adds --headless, so the command is built here. env takes the variables
    // from the child only; SDL_VIDEODRIVER goes too, since it could select a driver that needs no
    // display.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                                std::string(QUILLMOOR_BINARY) + " --data-dir " + data + " > " + log + " 2>&1";
    const int status = std::system(command.c_str());
    std::stringstream text;
    text << std::ifstream(log).rdbuf();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << text.str();
    EXPECT_THAT(text.str(), ::testing::HasSubstr("No display found"));
    EXPECT_THAT(text.str(), ::testing::HasSubstr("--headless"));
    std::filesystem::remove_all(data);
    std::filesystem::remove(log);
}

TEST(Program, SigtermEndsTheRunAfterStoringEverything) {
    const std::filesystem::path data = TempPath("data-sigterm");
    // A settings file left by an earlier run would end the wait below at once.
    std::filesystem::remove_all(data);
    // fork and execl make the child's pid the program's own, so the signal reaches it and not a
    // shell in between.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::string dir = data.string();
        execl(QUILLMOOR_BINARY, QUILLMOOR_BINARY, "--headless", "--data-dir", dir.c_str(), nullptr);
        // Reached only when execl fails. _exit skips the exit handlers and the stream buffers the
        // child inherited from the test process.
        _exit(127);
    }
    // Up to the menu: the first save point writes the settings file.
    for (int i = 0; i < 200 && !std::filesystem::exists(data / "settings.json"); ++i) {
        usleep(50 * 1000);
    }
    usleep(300 * 1000);
    kill(child, SIGTERM);
    int status = 0;
    // A hang guard, not a figure: a stuck shutdown would otherwise hold the whole test run.
    pid_t done = 0;
    // With WNOHANG, waitpid gives 0 while the child runs and its pid once it has ended; 200 rounds
    // of 50 ms make 10 s.
    for (int i = 0; i < 200 && done == 0; ++i) {
        done = waitpid(child, &status, WNOHANG);
        usleep(50 * 1000);
    }
    // done stays 0 here, so the check below still fails; the blocking waitpid then reaps the
    // killed child.
    if (done == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    EXPECT_NE(done, 0) << "still running 10 s after SIGTERM";
    // Without a handler, SIGTERM would kill the process and WIFEXITED would be false.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::stringstream log;
    log << std::ifstream(data / "quillmoor.log").rdbuf();
    EXPECT_THAT(log.str(), ::testing::HasSubstr("stopped by a signal, everything stored"));
    std::filesystem::remove_all(data);
}

namespace {

// A card-like picture: opaque inside, a soft one-pixel rim, see-through rounded corners; premultiplied.
std::shared_ptr<Texture> RoundedCard(std::uint32_t rgb, int w, int h, int radius) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // How far the pixel lies beyond the centres of the corner circles, 0 between them.
            // With w 120 and radius 12 that is 12 both at x 0 and at x 119.
            const int dx = std::max({radius - x, x - (w - 1 - radius), 0});
            const int dy = std::max({radius - y, y - (h - 1 - radius), 0});
            const double outside = std::sqrt(double(dx * dx + dy * dy)) - radius;
            const bool rim = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            // For the same card, pixel (0, 0) lies sqrt(288) - 12 = 4.97 outside and gets alpha 0,
            // the middle of the left side lies at 0 and gets 136, and the centre gets 255.
            const std::uint32_t a = outside > 0.5 ? 0 : (outside > -0.5 || rim) ? 136 : 255;
            // Rounded down, so a channel cannot exceed its alpha: f4 at alpha 136 becomes 244 *
            // 136 / 255 = 130.
            auto channel = [&](int shift) { return (((rgb >> shift) & 0xff) * a / 255) << shift; };
            pixels[static_cast<std::size_t>(y * w + x)] = (a << 24) | channel(16) | channel(8) | channel(0);
        }
    }
    return std::make_shared<Texture>(w, h, pixels.data());
}

} // namespace

TEST(HeadlessApp, LeavingOutWhatOpaquePicturesCoverDrawsExactlyWhatThePlainRendererDraws) {
    TestApp app(900, 700);
    auto& felt = app.Root().Add<Image>("Felt", Solid(0xff1f6b3a));
    felt.SetAnchors({0, 0}, {1, 1});
    felt.SetSizeDelta({0, 0});
    // Columns of overlapping cards, as on the table, in three sizes of the same pictures.
    const std::uint32_t colours[] = {0xf4f4f0, 0xd04040, 0x3050c0, 0x40a060};
    std::vector<Image*> cards;
    // Cards are stored column by column, so cards[i] is column i / 7, row i % 7. Rows are 34 units
    // apart and the cards at least 144 high, so each later row covers much of the one before.
    for (int column = 0; column < 6; ++column) {
        for (int row = 0; row < 7; ++row) {
            auto& card = app.Root().Add<Image>("Card " + std::to_string(column) + "/" + std::to_string(row),
                                               RoundedCard(colours[(column + row) % 4], 120, 168, 12));
            card.SetAnchor({0, 0});
            card.SetSize({column < 4 ? 120.0f : 97.0f + 10 * column, column < 4 ? 168.0f : 140.0f + column});
            card.SetAnchoredPosition({80.0f + 140 * column, 620.0f - 34 * row});
            cards.push_back(&card);
        }
    }
    cards[3]->SetAlpha(0.6f);  // a faded card shows what is under it
    cards[10]->SetRotation(7); // a turned one covers nothing exactly
    cards[20]->SetScale({1.4f, 0.8f});
    auto& label = app.Root().Add<Text>("Label", "Quillmoor", 50);
    label.SetColor({255, 255, 255, 200});
    label.SetSize({900, 90});
    app.Step();

    // Draws the whole scene twice, once the usual way and once with RenderPlain, and compares the
    // pixels. The stats are taken right after the Step they describe. A failing ASSERT leaves only
    // this lambda, not the test.
    auto compare = [&](const char* what) {
        app.App().Renderer().Invalidate();
        app.Step();
        const auto stats = app.App().Renderer().LastStats();
        // The yardstick for the last check: the usual way must draw under 60 % of these pixels,
        // written as 10 against 6 to stay in whole numbers.
        const long long plainPixels = app.App().Renderer().RenderPlain(app.Scene());
        int w = 0, h = 0;
        std::vector<std::uint32_t> saving, plain;
        ASSERT_TRUE(app.App().Renderer().ReadPixels(saving, w, h));
        ASSERT_TRUE(app.App().Renderer().ReadPixels(plain, w, h, true));
        std::size_t differ = 0, first = 0;
        for (std::size_t i = 0; i < plain.size(); ++i) {
            if (saving[i] != plain[i] && differ++ == 0) {
                first = i;
            }
        }
        EXPECT_EQ(differ, 0u) << what << ", first at x " << first % w << " y " << first / w << std::hex
                              << " saving " << saving[first] << " plain " << plain[first];
        // The covered parts of the cards and of the felt were left out.
        EXPECT_LT(stats.pixels * 10, plainPixels * 6) << what;
    };
    compare("a table of columns");
    cards[41]->SetAnchoredPosition({333, 217}); // a card flying over the others
    // Card 0/0 was the lowest of its column and mostly covered; drawn last, it now does the
    // covering.
    cards[0]->SetAsLastSibling();
    compare("after a flight and an order change");
}
