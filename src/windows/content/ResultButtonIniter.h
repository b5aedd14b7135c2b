#pragma once

#include "platform/Image.h"
#include "platform/Text.h"
#include "windows/WindowServices.h"
#include "windows/content/ResultButtonData.h"

namespace UserWindow {

// The button of every content window: a skin by colour index and a label. It never closes its window;
// the callbacks do that.
class ResultButtonIniter : public Platform::Image {
public:
    ResultButtonIniter(std::string name, Platform::Vec2 size, const WindowServices* services,
                       bool showAds = false);

    void Init(ResultButtonData value) { data = std::move(value); }
    void Show();
    // The tap: a rewarded video first when flagged and one is ready, then the callback, then the
    // completed-run count goes back to zero.
    void OnClick(bool showAds);

    const ResultButtonData& Data() const { return data; }
    Platform::Text& Label() { return *text; }
    bool ShowAds() const { return showAds; }

    bool OnPointerDown(const Platform::PointerEvent& e) override;
    bool OnPointerUp(const Platform::PointerEvent& e) override;
    bool OnPointerClick(const Platform::PointerEvent& e) override;

private:
    Platform::Text* text;
    Platform::Vec2 buttonSize;
    const WindowServices* services;
    bool showAds;
    ResultButtonData data;
};

} // namespace UserWindow
