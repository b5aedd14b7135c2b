/*
 * Lays out a panel of texts, buttons and a list area, then fills it from the game date and card
 * mode in the settings and from a reply that may come later. The constructor only places widgets;
 * Init stores the callbacks, sets the texts and sends the request. The list area is rebuilt for
 * each state: OnClearText empties it, then AddRow stacks rows downwards using rowCount and
 * rowHeight, whether they hold a message or a table.
 */
#include "challenge/screen/TournamentManager.h"

#include "control/scoring/StringsConvert.h"
#include "platform/Text.h"
#include "settings/records/GameSettings.h"
#include "windows/content/CalendarTexts.h"
#include "windows/ui/Palette.h"
#include "windows/ui/Widgets.h"

#include <algorithm>
#include <string>

namespace Calendar {

namespace Ui = UserWindow::Ui;
namespace Palette = UserWindow::Palette;

namespace {
constexpr float ROW_HEIGHT = 56;
constexpr float ROWS_GAP = 12;
// A name longer than this is never seen whole in its column anyway.
constexpr std::size_t NAME_SHOWN_BYTES = 256;

// The name as one line: control characters and line breaks (a server's name may hold anything) show as
// spaces.
std::string OneLine(const std::string& name) {
    // The limit counts bytes, not characters, so the cut can land inside a multi-byte UTF-8
    // character.
    std::string line = name.substr(0, NAME_SHOWN_BYTES);
    // Not a cut through a character.
    while (!line.empty() && line.size() < name.size() &&
           (static_cast<unsigned char>(name[line.size()]) & 0xC0) == 0x80) {
        // The byte tested is the first one cut off; a continuation byte there means its character
        // began earlier. With a three-byte character starting at index 255, the 256-byte cut keeps
        // one byte of it, so one pop leaves 255 bytes and a whole last character.
        line.pop_back();
    }
    // These breaks span several bytes and must be replaced as whole sequences; the byte loop below
    // only recognises single-byte control characters.
    for (const char* lineBreak : {"\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9"}) {
        // The search resumes at the space just written, which cannot match again, so the loop ends
        // even when breaks follow each other directly.
        for (auto at = line.find(lineBreak); at != std::string::npos; at = line.find(lineBreak, at)) {
            line.replace(at, std::char_traits<char>::length(lineBreak), " ");
        }
    }
    for (char& c : line) {
        // Without the unsigned cast, bytes from 0x80 up would be negative where char is signed,
        // and non-ASCII letters would turn into spaces.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = ' ';
        }
    }
    return line;
}

constexpr const char* SINGLE_POINTS = "Win it for 1 ranking point";
constexpr const char* DOUBLE_POINTS = "Today: win it for 2 ranking points";
constexpr const char* REPLAY_POINTS = "Won already: a replay earns no more points";

} // namespace

// Positions are offsets from the panel's centre with y growing upwards, so `top` is the upper edge
// and `-top` the lower one.
TournamentManager::TournamentManager(Platform::Vec2 panelSize, GameSettings& settings,
                                     ITopPlayersSource& source, std::function<Date()> today)
    : Node("TournamentManager"), settings(settings), source(source), today(std::move(today)),
      size(panelSize) {
    Ui::Place(*this, {0, 0}, size);
    Ui::AddPanel(*this, "Panel", {0, 0}, size);
    const float top = size.y / 2;
    Ui::AddText(*this, "TopPlayersTitle", "TOP PLAYERS", 50, Palette::Accent, {0, top - 70}, {size.x, 70},
                true);
    data = &Ui::AddText(*this, "HeadLine", "", 42, Palette::White, {-size.x * 0.18f, top - 150},
                        {size.x * 0.6f, 60}, true);
    draw = &Ui::AddText(*this, "DrawText", "", 36, Palette::SoftInk, {size.x * 0.3f, top - 150},
                        {size.x * 0.3f, 60});
    // Both points lines are placed on the same spot, so one of them has to be inactive;
    // InitHeadLine chooses which.
    pointsInfoSingleObj = &Ui::AddText(*this, "SinglePoints", SINGLE_POINTS, 30,
                                       Palette::SoftInk, {0, top - 210}, {size.x - 60, 50});
    pointsInfoDoubleObj = &Ui::AddText(*this, "DoublePoints", DOUBLE_POINTS, 30, Palette::Yellow,
                                       {0, top - 210}, {size.x - 60, 50});
    // The rows fill the room between the points line and the buttons, with a gap to each.
    const float rowsTop = top - 210 - 25 - ROWS_GAP;
    // 90 is the height of the buttons' centre above the lower edge and 50 is half their height.
    // For a panel 1000 high, the rows run from 253 down to -348, which gives a room of 601.
    const float rowsBottom = -top + 90 + 50 + ROWS_GAP;
    parentListLineRT = &Add<Platform::Node>("TopPlayersRows");
    Ui::Place(*parentListLineRT, {0, (rowsTop + rowsBottom) / 2}, {size.x - 80, rowsTop - rowsBottom});
    // The buttons go through OnBack and OnPlay, which look up the stored callbacks at the tap, so
    // they can be created before Init has set them.
    BackRBI = &Ui::AddButton(*this, "Back", "Back", 2, {-size.x * 0.22f, -top + 90}, {300, 100},
                             [this] { OnBack(); });
    PlayRBI = &Ui::AddButton(*this, "Play", "Play", 1, {size.x * 0.22f, -top + 90}, {300, 100},
                             [this] { OnPlay(); });
    playCaption = PlayRBI->FindByType<Platform::Text>();
    rowHeight = ROW_HEIGHT;
}

TournamentManager::~TournamentManager() = default;

// InitHeadLine has to run before the hasMedal check: it switches both points lines by date alone
// and would bring the double line back on a won day.
void TournamentManager::Init(std::function<void()> onBack, std::function<void()> onPlay, bool hasMedal) {
    OnBackCallback = std::move(onBack);
    OnPlayCallback = std::move(onPlay);
    InitButtons(hasMedal);
    InitHeadLine();
    if (!hasMedal) {
        // A day already won earns nothing more.
        pointsInfoDoubleObj->SetActive(false);
        pointsInfoSingleObj->SetActive(true);
    }
    // The text is set in both cases, so calling Init again for another day also replaces an
    // earlier replay line.
    if (auto* single = dynamic_cast<Platform::Text*>(pointsInfoSingleObj)) {
        single->SetText(hasMedal ? SINGLE_POINTS : REPLAY_POINTS);
    }
    InitRecord();
}

void TournamentManager::InitButtons(bool hasMedal) {
    // The calendar passes true while the day is not won yet.
    const char* caption = hasMedal ? "Play" : "Replay";
    // The node's name changes with the caption, so a lookup by name has to use "Replay" on a won
    // day.
    PlayRBI->SetName(caption);
    if (playCaption != nullptr) {
        playCaption->SetText(caption);
    }
}

void TournamentManager::InitHeadLine() {
    const int month = settings.calendarGameMonth;
    // A month outside 1 to 12 leaves the headline blank instead of reaching CalendarDateText.
    data->SetText(month >= 1 && month <= 12 ? UserWindow::CalendarDateText(month, settings.calendarGameDay) : "");
    draw->SetText(SuitCountText(SuitCountOf(settings.cardPlayInGame)));
    // Without a `today` function no day counts as today, and the single-point line is shown.
    bool isToday = today && today() == Date{settings.calendarGameYear, month, settings.calendarGameDay};
    pointsInfoDoubleObj->SetActive(isToday);
    pointsInfoSingleObj->SetActive(!isToday);
}

const std::string& TournamentManager::HeadLine() const {
    return data->GetText();
}

void TournamentManager::InitRecord() {
    OnClearText();
    // The loading row goes up before the request, so a reply delivered during the call itself
    // still replaces it.
    PrintMessage(LOADING, Palette::White);
    // Any mode other than Four and Two is requested as one suit.
    int suits = settings.cardPlayInGame == CardPlayInGameType::Four  ? 4
                : settings.cardPlayInGame == CardPlayInGameType::Two ? 2
                                                                     : 1;
    // The callback holds only a weak reference. A shared one would keep the token alive after the
    // panel is gone, and the check would let the reply through to a destroyed object.
    std::weak_ptr<int> token = alive;
    source.RequestTopPlayers(
        {settings.calendarGameYear, settings.calendarGameMonth, settings.calendarGameDay}, suits,
        [this, token](TopPlayersReply reply) {
            if (!token.expired()) {
                SpawnRecordTableCallback(reply);
            }
        });
}

// A reply without a value means the request failed, while an empty table means that nobody has a
// score; each gets its own message.
void TournamentManager::SpawnRecordTableCallback(const TopPlayersReply& parsedData) {
    OnClearText();
    if (!parsedData) {
        PrintMessage(NO_NETWORK, Palette::Red);
        return;
    }
    // A table above the limit leaves the list blank, since the loading row has already been
    // cleared.
    if (static_cast<int>(parsedData->size()) > settings.overflowRecordLimit) {
        return;
    }
    if (parsedData->empty()) {
        PrintMessage(NO_SCORES_YET, Palette::SoftInk);
        return;
    }
    // A longer table than the room holds gets thinner rows rather than running over the buttons.
    rowHeight =
        std::min(ROW_HEIGHT, parentListLineRT->SizeDelta().y / std::max<float>(1, parsedData->size()));
    // The number shown is the record's own position, not the loop's count, and rows keep the order
    // of the reply.
    for (const TopPlayerRecord& record : *parsedData) {
        AddRow(std::to_string(record.position) + ".  " + OneLine(record.name),
               Convert::StringsConvert::ConvertToComaFormat(record.score),
               record.isOwn ? Palette::Yellow : Palette::White);
    }
}

// The blank first row pushes the message one row down; RowTexts reports it too, as a pair of empty
// strings.
void TournamentManager::PrintMessage(const std::string& text, Platform::Color color) {
    AddRow("", "", Palette::White);
    AddRow(text, "", color);
}

void TournamentManager::AddRow(const std::string& left, const std::string& right, Platform::Color color) {
    const float width = parentListLineRT->SizeDelta().x;
    const float top = parentListLineRT->SizeDelta().y / 2;
    // Cleared rows leave at the end of the frame, so the count is kept here.
    const auto index = static_cast<float>(rowCount);
    auto& row = parentListLineRT->Add<Platform::Node>("Row " + std::to_string(rowCount));
    ++rowCount;
    // Rows are placed by their centre, hence the half: at height 56 the first sits 28 below the
    // top edge and the second 84.
    Ui::Place(row, {0, top - rowHeight * (index + 0.5f)}, {width, rowHeight});
    // The font shrinks with the row: 34 at full height, 17 at a height of 28.
    const float fontSize = 34 * rowHeight / ROW_HEIGHT;
    // An empty right text gives the left one the whole width. Otherwise the left column spans -50%
    // to 20% of the width and the right one 20% to 50%, so they meet without overlapping.
    auto& leftText = Ui::AddText(row, "Left", left, fontSize, color, {right.empty() ? 0 : -width * 0.15f, 0},
                                 {right.empty() ? width : width * 0.7f, rowHeight});
    if (!right.empty()) {
        leftText.SetAlignment(Platform::HorizontalAlign::Left, Platform::VerticalAlign::Middle);
        leftText.SetOverflow(Platform::Overflow::Ellipsis);
        auto& rightText =
            Ui::AddText(row, "Right", right, fontSize, color, {width * 0.35f, 0}, {width * 0.3f, rowHeight});
        rightText.SetAlignment(Platform::HorizontalAlign::Right, Platform::VerticalAlign::Middle);
        rightText.SetOverflow(Platform::Overflow::Ellipsis);
    }
}

void TournamentManager::OnClearText() {
    parentListLineRT->DestroyChildren();
    rowCount = 0;
    // A long table may have thinned the rows, so the next message or table has to start from the
    // full height again.
    rowHeight = ROW_HEIGHT;
}

std::vector<std::pair<std::string, std::string>> TournamentManager::RowTexts() const {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& row : parentListLineRT->Children()) {
        // Rows cleared in the same frame are still among the children; without this check they
        // would be listed together with their replacements.
        if (row->IsDestroyed()) {
            continue;
        }
        auto* left = dynamic_cast<Platform::Text*>(row->Find("Left"));
        auto* right = dynamic_cast<Platform::Text*>(row->Find("Right"));
        rows.emplace_back(left ? left->GetText() : "", right ? right->GetText() : "");
    }
    return rows;
}

void TournamentManager::OnBack() {
    // Calling an empty std::function throws, so a tap without a callback is ignored.
    if (OnBackCallback) {
        OnBackCallback();
    }
}

void TournamentManager::OnPlay() {
    if (OnPlayCallback) {
        OnPlayCallback();
    }
}

} // namespace Calendar
