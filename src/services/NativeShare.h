#pragma once
// Sharing on desktop: the text goes to the clipboard, a screenshot to "screenshot.png" in the data folder
// with its path on the clipboard; a short notice says what happened.

#include "platform/Node.h"
#include "platform/Routine.h"

#include <filesystem>
#include <functional>
#include <string>

namespace Services {

struct ShareServices {
    std::function<bool(const std::string&)> setClipboard;
    // Saves the last drawn frame as PNG; false when it cannot.
    std::function<bool(const std::string&)> saveScreenshot;
    // The short notice after a screenshot share (a text share's caller says its own).
    std::function<void(const std::string&)> notice;
};

class NativeShare : public Platform::Node {
public:
    static constexpr const char* SCREENSHOT_FILE = "screenshot.png";
    static constexpr double SCREENSHOT_DELAY = 0.25;

    NativeShare(std::filesystem::path dataFolder, ShareServices services);

    // Puts text on the clipboard; false when it could not.
    bool ShareText(const std::string& text);
    void Share(const std::string& shareText, const std::string& imagePath, const std::string& url,
               const std::string& subject);
    // After a short wait (the frame then shows the table, not the button press) the screen is saved and
    // its path, with the text, goes to the clipboard.
    void ShareScreenshotWithText(const std::string& text);
    std::filesystem::path ScreenshotPath() const { return dataFolder / SCREENSHOT_FILE; }

private:
    bool CallShareNative(const std::string& imagePath, const std::string& shareText);
    Platform::Routine DelayedScreenshot(std::string text);

    std::filesystem::path dataFolder;
    ShareServices services;
    Platform::RoutineId pending = 0;
};

} // namespace Services
