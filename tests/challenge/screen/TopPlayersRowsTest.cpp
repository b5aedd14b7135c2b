// What a score server sends is shown as a table: each name and score on one line inside its column, and
// the nickname typed inside its field, however long or strange the text.
#include "challenge/screen/DailyChallengeTest.h"
#include "platform/InputField.h"

#include <chrono>
#include <httplib.h>
#include <thread>

namespace {

// A stand-in score server on a free port that answers every request with one reply.
class ReplyServer {
public:
    // The handler is registered and the port bound before the thread starts, so Base() has its
    // port as soon as the constructor returns. The loop then waits up to 500 * 2 ms, about a
    // second, for the server to be running.
    explicit ReplyServer(std::string reply) : body(std::move(reply)) {
        http.Get("/score/score.php", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(body, "application/json");
        });
        port = http.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { http.listen_after_bind(); });
        for (int i = 0; i < 500 && !http.is_running(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Stopping makes the listening call return so that join can finish; a std::thread destroyed
    // while still joinable would end the program.
    ~ReplyServer() {
        http.stop();
        thread.join();
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port); }

private:
    // Read by the server's thread for each reply and not changed after construction, so it needs
    // no lock.
    std::string body;
    httplib::Server http;
    std::thread thread;
    int port = 0;
};

// True if the text has no control byte and neither of two Unicode line breaks. The loop uses
// unsigned char because, where char is signed, the UTF-8 bytes from 0x80 up would be negative and
// count as below 0x20. The two breaks take several bytes each, so they are searched for as
// strings.
bool OneLine(const std::string& text) {
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7F) {
            return false;
        }
    }
    return text.find("\u2028") == std::string::npos && text.find("\u0085") == std::string::npos;
}

// The drawn text lies inside its node's box.
void ExpectInside(const Platform::Text& text, const std::string& what) {
    EXPECT_GT(text.RenderedSize().x, 0) << what << ": drawn";
    // Half a unit is allowed for rounding in the measured width.
    EXPECT_LE(text.RenderedSize().x, text.LocalRect().width + 0.5f) << what;
    // Two lines would be about twice the font size high or more, so at size 40 the height must
    // stay under 80.
    EXPECT_LT(text.RenderedSize().y, 2 * text.FontSize()) << what << ": one line";
}

} // namespace

TEST_F(DailyChallengeTest, NamesAndScoresFromTheServerStayOnOneLineInsideTheirColumns) {
    const std::string longName(60, 'W');
    // In a raw string the escapes stay as typed, so the line breaks in the second name are made by
    // the JSON parser and not by the C++ compiler.
    ReplyServer server(R"([{"position":1,"name":")" + longName +
                       R"(","app_id":"a","score":1000000},)"
                       R"({"position":2,"name":"Ann\nBo\r\tCy\u2028Dee\u0085Eve","app_id":"b","score":7}])");
    // Made after server and so destroyed before it, which keeps the server up for as long as the
    // program may ask.
    auto run = std::make_unique<ProgramRun>(storage, std::filesystem::path{}, CHRISTMAS, server.Base());
    ASSERT_TRUE(run->program->RunUntilLaunched());
    run->Settle();
    OpenCalendar(*run);
    run->Tap("Day 25");
    run->Settle();
    auto& top = Calendar(*run).ShownLayout().Tournament();
    // The loading message is two rows as well, so wait for the server's rows themselves.
    const auto loaded = [&top] {
        const auto rows = top.RowTexts();
        return rows.size() == 2 && rows[1].first != Calendar::TournamentManager::LOADING;
    };
    // The reply comes over a real socket from another thread, so real time has to pass while the
    // program steps.
    run->StepInRealTime(loaded);
    run->app.Step();
    ASSERT_EQ(top.RowTexts().size(), 2u);
    EXPECT_EQ(top.RowTexts()[0].second, "1,000,000");
    // Each break becomes one space: the \r and \t between Bo and Cy give two, the others one each.
    EXPECT_EQ(top.RowTexts()[1].first, "2.  Ann Bo  Cy Dee Eve");
    for (const auto& row : top.Rows().Children()) {
        // Rows already replaced can still be among the children, and their texts are no part of
        // the table.
        if (row->IsDestroyed()) {
            continue;
        }
        for (const char* column : {"Left", "Right"}) {
            const auto& text = dynamic_cast<const Platform::Text&>(*row->Find(column));
            SCOPED_TRACE(text.GetText());
            EXPECT_TRUE(OneLine(text.ShownText()));
            ExpectInside(text, column);
        }
    }
    const auto& longRow = dynamic_cast<const Platform::Text&>(*top.Rows().Child(0)->Find("Left"));
    EXPECT_TRUE(longRow.ShownText().starts_with("1.  WWW")) << longRow.ShownText();
    // The 60 letters do not fit the column, so the shown text ends in an ellipsis.
    EXPECT_TRUE(longRow.ShownText().ends_with("\u2026")) << "cut where the column ends";
}

TEST_F(DailyChallengeTest, ANicknameWiderThanItsFieldShowsItsEndInsideTheField) {
    auto run = Launch();
    OpenCalendar(*run);
    run->Tap("EditName");
    run->Settle();
    ASSERT_TRUE(run->Scene().Windows().IsOpen("InputWindow"));
    run->Tap("Delete");
    run->app.ClickNode("InputField");
    run->app.Type("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    run->app.Step(2);
    auto& field = run->app.Get<Platform::InputField>("InputField");
    // Needed for the check further down, since any string ends with an empty one.
    ASSERT_FALSE(field.Value().empty());
    ExpectInside(field.Label(), "the typed nickname");
    // The label shows the tail of the value, so the letters just typed stay visible while the
    // start is cut off.
    EXPECT_TRUE(field.Value().ends_with(field.Label().ShownText())) << "the end, where the caret is";
    const Platform::Image& caret = field.Caret();
    EXPECT_LE(caret.AnchoredPosition().x, field.LocalRect().width) << "the caret stays in the field";
}
