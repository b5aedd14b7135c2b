#pragma once

#include "platform/Node.h"
#include "platform/Routine.h"
#include "windows/Direction.h"
#include "windows/PopUpAnimator.h"
#include "windows/WindowServices.h"
#include "windows/WindowSettings.h"
#include "windows/content/CollectionData.h"
#include "windows/content/ResultButtonData.h"
#include "windows/content/ResultTextLineData.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace UserWindow {

class WindowKeyFocus;

// The window layer and the one entry point for every window: each operation spawns its template under
// the holder, fills it where it has content and hands it to the animator. A kind that is already open is
// not opened again.
class PopUpManager : public Platform::Node {
public:
    // The manager of the running scene; raises "Asset can't found" when none was built.
    static PopUpManager& Instance();
    static PopUpManager* InstanceOrNull() { return _instance; }

    // Builds the layer with this folder's own templates; the scene adds the others to `settings`.
    PopUpManager();
    ~PopUpManager() override;

    Platform::Node& SpawnPref(const WindowTemplate& pref, Platform::Node& holderRT);
    void Show(Platform::Node& origin, Direction direction, std::function<void()> callback = {});
    void Close();
    // The back key: the top window goes back its own way (BackKeyHandler) or closes. False when no
    // window is open, so the table below may answer instead.
    bool Back();
    // A callback that closes the top window: for a window's button whose owner may already be gone.
    std::function<void()> CloseTop() {
        return WhileAlive([this] { Close(); });
    }
    // Closes this window only, wherever it lies on the stack.
    void CloseWindow(const Platform::Node& window) { animator->CloseWindow(window); }

    void ShowCenter();
    void ShowStats();
    void ShowSettings();
    void ShowCardBack(std::function<void()> func);
    void ShowPlayBackground(std::function<void()> func);
    void ShowManual();
    void ShowRule();
    void ShowControl();
    void ShowScoring();
    void ShowDaily();
    void ShowTips();
    void ShowMenu();
    void ShowCalendar();
    void ShowWin(std::function<void()> func);
    void ShowResult(std::optional<ResultTextLineData> titleData, std::vector<ResultTextLineData> listData,
                    bool isAwarded, std::vector<ResultButtonData> buttonData);
    void ShowScroll(std::optional<ResultTextLineData> titleData, std::vector<ResultTextLineData> listData,
                    bool isAwarded, std::vector<ResultButtonData> buttonData);
    void ShowDialog(std::string headData, std::string infoData, std::vector<ResultButtonData> buttonData);
    void ShowInput(std::string head, std::string input, std::string hint,
                   std::vector<ResultButtonData> buttons,
                   std::function<void(const std::string&)> inputCallback);
    void ShowCollection(std::string head, std::vector<CollectionData> collectionData,
                        std::vector<ResultButtonData> buttons);
    void ShowEarnMedal(std::shared_ptr<Platform::Texture> medalSprite, std::string infoText,
                       std::vector<ResultButtonData> buttons);

    // A short line over every window for a few seconds ("Copied to the clipboard"): what a button did
    // when the window stays open.
    void ShowNotice(const std::string& text);
    const Platform::Node& Notice() const { return *notice; }

    PopUpAnimator& Animator() { return *animator; }
    WindowKeyFocus& KeyFocus() { return *keyFocus; }
    Platform::Node& Holder() { return *holder; }
    // The top window, or none.
    Platform::Node* TopWindow() const { return animator->TopWindow(); }
    bool IsOpen(const std::string& name) const { return animator->IsPresentWindowInPopUp(name); }

    WindowSettings settings;
    WindowServices services;

private:
    // Spawns and shows pref unless a window of it is open; returns the new window or none.
    Platform::Node* Open(const WindowTemplate& pref, Direction direction,
                         std::function<void()> callback = {});
    template <class Window> Window* OpenContent(const WindowTemplate& pref);

    Platform::Routine HideNoticeLater();

    static constexpr float NOTICE_SECONDS = 3;
    static inline PopUpManager* _instance = nullptr;
    Platform::Node* holder;
    Platform::Node* notice;
    int noticeRoutine = 0;
    PopUpAnimator* animator;
    WindowKeyFocus* keyFocus;
};

} // namespace UserWindow
