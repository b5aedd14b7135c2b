/*
 * Declares the window that sums up a game, used by calling Init and then Build. The layout follows
 * flags that Init works out, partly from its arguments and partly from the global game settings.
 * The accessors reach the single parts, while Lines() searches the tree on each call.
 */
#pragma once

#include "windows/content/ContentWindow.h"
#include "windows/content/ResultTextLineData.h"
#include "windows/content/ResultTextLineIniter.h"

#include <optional>
#include <vector>

namespace UserWindow {

// The summary after a game: a win or lose picture, the laurel when awarded, the day of a daily
// challenge, an optional title line, the list of lines and the buttons.
class ResultWindowScreen : public ContentWindow {
public:
    explicit ResultWindowScreen(const WindowServices* services);

    void Init(std::optional<ResultTextLineData> title, std::vector<ResultTextLineData> list, bool isAwarded,
              std::vector<ResultButtonData> buttons);
    // Needs Init first: without it the flags are false, and the window would come out as a lost
    // game with no lines.
    void Build();

    Platform::Image& WinLogoObj() { return *winLogoObj; }
    Platform::Image& LoseLogoObj() { return *loseLogoObj; }
    Platform::Image& LeafObj() { return *leafObj; }
    Platform::Node& CalendarObj() { return *calendarObj; }
    Platform::Text& DataText() { return *dataText; }
    Platform::Text& DrawText() { return *drawText; }
    Platform::Node& WinCalendarContainerObj() { return *winCalendarContainerObj; }
    Platform::Text& WinCalendarText() { return *winCalendarText; }
    Platform::Node& LoseCalendarContainerObj() { return *loseCalendarContainerObj; }
    ResultTextLineIniter& TitleLine() { return *titleLineIniter; }
    Platform::Node& ListLineObj() { return *listLineObj; }
    std::vector<ResultTextLineIniter*> Lines() const;

private:
    // Called by Build only when isCalendar is set; otherwise the block stays hidden.
    void BuildCalendar();

    Platform::Image* winLogoObj;
    Platform::Image* loseLogoObj;
    Platform::Image* leafObj;
    Platform::Node* calendarObj;
    Platform::Text* dataText;
    Platform::Text* drawText;
    Platform::Node* winCalendarContainerObj;
    Platform::Text* winCalendarText;
    Platform::Node* loseCalendarContainerObj;
    ResultTextLineIniter* titleLineIniter;
    Platform::Node* listLineObj;
    // The same node as listLineObj; Build adds the lines under it and Lines() searches there.
    Platform::Node* parentListLineRT;

    std::optional<ResultTextLineData> titleData;
    std::vector<ResultTextLineData> listData;
    bool isAwarded = false;
    std::vector<ResultButtonData> buttonData;
    // isTitle and isList mirror titleData and listData. Build dereferences titleData on the
    // strength of isTitle, so they have to change together.
    bool isTitle = false;
    bool isList = false;
    // Read from the game settings in Init, not passed in by the caller.
    bool isWin = false;
    bool isCalendar = false;
};

} // namespace UserWindow
