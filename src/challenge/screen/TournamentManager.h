#pragma once

#include "challenge/screen/ITopPlayersSource.h"
#include "platform/Node.h"
#include "windows/content/CalendarTexts.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct GameSettings;
namespace Platform {
class Text;
}
namespace UserWindow::Ui {
class TapButton;
}

namespace Calendar {

// The top-players panel of today's challenge: its date, single or double points, the table and the
// buttons back to the calendar and into the game.
class TournamentManager : public Platform::Node {
public:
    static constexpr const char* LOADING = "Loading the top players...";
    static constexpr const char* NO_NETWORK = UserWindow::Texts::NO_NETWORK;
    static constexpr const char* NO_SCORES_YET = UserWindow::Texts::NO_SCORES_YET;

    TournamentManager(Platform::Vec2 size, GameSettings& settings, ITopPlayersSource& source,
                      std::function<Date()> today);
    ~TournamentManager() override;

    void Init(std::function<void()> onBack, std::function<void()> onPlay, bool hasMedal);
    void InitButtons(bool hasMedal);
    void InitHeadLine();
    void InitRecord();
    void SpawnRecordTableCallback(const TopPlayersReply& parsedData);
    void PrintMessage(const std::string& text, Platform::Color color);
    void OnClearText();
    void OnBack();
    void OnPlay();

    Platform::Node& Rows() { return *parentListLineRT; }
    // The rows shown, in order: left and right text.
    std::vector<std::pair<std::string, std::string>> RowTexts() const;
    const std::string& HeadLine() const;

private:
    void AddRow(const std::string& left, const std::string& right, Platform::Color color);

    GameSettings& settings;
    ITopPlayersSource& source;
    std::function<Date()> today;
    Platform::Text* data = nullptr;
    Platform::Text* draw = nullptr;
    Platform::Node* pointsInfoSingleObj = nullptr;
    Platform::Node* pointsInfoDoubleObj = nullptr;
    Platform::Node* parentListLineRT = nullptr;
    UserWindow::Ui::TapButton* BackRBI = nullptr;
    UserWindow::Ui::TapButton* PlayRBI = nullptr;
    Platform::Text* playCaption = nullptr;
    std::function<void()> OnBackCallback;
    std::function<void()> OnPlayCallback;
    Platform::Vec2 size;
    int rowCount = 0;
    float rowHeight = 0;
    // Answers that come after the panel went are dropped.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

} // namespace Calendar
