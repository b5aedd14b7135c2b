/*
 * Declares a window that holds the nodes of two layouts side by side and shows one set at a time.
 * The expected order is construction, Init with the result data, then Build once the window is in
 * a scene; after that the scene's orientation event drives OnOrientChange. The accessors hand out
 * references to nodes made in the constructor, so they can be used even before Build.
 */
#pragma once

#include "windows/content/ContentWindow.h"
#include "windows/content/ResultTextLineData.h"
#include "windows/content/ResultTextLineIniter.h"

#include <optional>
#include <vector>

namespace Platform {
class Scene;
}

namespace UserWindow {

// The wider result window of the daily challenge (the top-players table). It follows the orientation:
// narrow with the day on top in portrait, wide with the day beside the list in landscape.
class ScrollWindowScreen : public ContentWindow {
public:
    static constexpr float PORTRAIT_WIDTH = 1000;
    static constexpr float LANDSCAPE_WIDTH = 1500;
    static constexpr float HEIGHT = 1000;

    explicit ScrollWindowScreen(const WindowServices* services);
    ~ScrollWindowScreen() override;

    // An empty title means there is no title line. isAwarded only controls the leaf picture;
    // whether the game was won is read from the settings instead.
    void Init(std::optional<ResultTextLineData> title, std::vector<ResultTextLineData> list, bool isAwarded,
              std::vector<ResultButtonData> buttons);
    // Fills the window and starts following the orientation.
    void Build();
    // Can also be called directly; it reads isWin and isTitle, so Init has to run first.
    void OnOrientChange(bool isPortrait);

    Platform::Image& MainWindowRT() { return PanelImage(); }
    Platform::Image& WinLogoObj() { return *winLogoObj; }
    Platform::Image& LoseLogoObj() { return *loseLogoObj; }
    Platform::Image& LeafObj() { return *leafObj; }
    Platform::Node& PortraitCentralPanel() { return *portraitCentralPanel; }
    Platform::Node& LandscapeRegion() { return *landscapeRegion; }
    Platform::Text& PortraitDataText() { return *portraitDataText; }
    Platform::Text& LandscapeDataText() { return *landscapeDataText; }
    Platform::Text& PortraitDrawText() { return *portraitDrawText; }
    Platform::Text& LandscapeDrawText() { return *landscapeDrawText; }
    Platform::Text& LandText1() { return *landText1; }
    Platform::Text& LandText2() { return *landText2; }
    Platform::Image& LandCup() { return *landCup; }
    Platform::Node& WinCalendarContainerObj() { return *winCalendarContainerObj; }
    Platform::Text& WinCalendarText() { return *winCalendarText; }
    Platform::Node& LoseCalendarContainerObj() { return *loseCalendarContainerObj; }
    Platform::Node& PortraitLoseInfo() { return *portraitLoseInfo; }
    ResultTextLineIniter& PortraitTitleLine() { return *portraitTitleLineIniter; }
    // Looks the rows up in the list node on every call, so the result is empty until Build has
    // added them.
    std::vector<ResultTextLineIniter*> Lines() const;

private:
    void LayOutList(bool isPortrait);

    // These pointers have no initial values; the constructor assigns every one of them, and this
    // class never deletes them.
    Platform::Image* winLogoObj;
    Platform::Image* loseLogoObj;
    Platform::Image* leafObj;
    Platform::Node* portraitCentralPanel;
    Platform::Text* portraitDataText;
    Platform::Text* portraitDrawText;
    Platform::Node* landscapeRegion;
    Platform::Text* landscapeDataText;
    Platform::Text* landscapeDrawText;
    Platform::Text* landText1;
    Platform::Text* landText2;
    Platform::Image* landCup;
    Platform::Node* winCalendarContainerObj;
    Platform::Text* winCalendarText;
    Platform::Node* loseCalendarContainerObj;
    Platform::Node* portraitLoseInfo;
    ResultTextLineIniter* portraitTitleLineIniter;
    Platform::Node* parentListLineRT;

    std::optional<ResultTextLineData> titleData;
    std::vector<ResultTextLineData> listData;
    bool isAwarded = false;
    std::vector<ResultButtonData> buttonData;
    bool isTitle = false;
    // A copy taken in Init, so a later change in the settings does not flip a window that is
    // already filled.
    bool isWin = false;

    // Null until Build subscribes. The subscription number has a meaning only while this pointer
    // is set, which is what the destructor checks.
    Platform::Scene* subscribedScene = nullptr;
    int subscription = 0;
};

} // namespace UserWindow
