/*
 * Shares by copying text to the clipboard, with the image path on a second line if there is one. A
 * screenshot request runs as a delayed routine, and pending holds its id while it waits, so a
 * newer request can replace it.
 */
#include "services/NativeShare.h"

#include "platform/Logger.h"

namespace Services {

NativeShare::NativeShare(std::filesystem::path dataFolder, ShareServices services)
    : Node("NativeShare"), dataFolder(std::move(dataFolder)), services(std::move(services)) {}

bool NativeShare::ShareText(const std::string& text) {
    return CallShareNative({}, text);
}

void NativeShare::Share(const std::string& shareText, const std::string& imagePath, const std::string&,
                        const std::string&) {
    CallShareNative(imagePath, shareText);
}

bool NativeShare::CallShareNative(const std::string& imagePath, const std::string& shareText) {
    std::string clip = imagePath.empty() ? shareText : shareText + "\n" + imagePath;
    bool copied = services.setClipboard && services.setClipboard(clip);
    if (!copied) {
        Platform::LogWarning("Share: could not copy to the clipboard");
    }
    return copied;
}

void NativeShare::ShareScreenshotWithText(const std::string& text) {
    // A second request while one waits takes its place rather than writing the file twice.
    if (pending != 0) {
        StopRoutine(pending);
    }
    pending = StartRoutine(DelayedScreenshot(text));
}

// The text is taken by value because the routine outlives the call that started it.
Platform::Routine NativeShare::DelayedScreenshot(std::string text) {
    const auto path = ScreenshotPath();
    std::error_code ec;
    // Removes the previous picture, so a failed save does not leave an old one behind. The error
    // code keeps a missing file from throwing.
    std::filesystem::remove(path, ec);
    co_await Platform::Wait{SCREENSHOT_DELAY};
    // Cleared as soon as the wait is over: nothing below suspends again, so there is no waiting
    // routine left to stop.
    pending = 0;
    if (!services.saveScreenshot || !services.saveScreenshot(path.string())) {
        Platform::LogWarning("Share: could not save " + path.string());
        if (services.notice) {
            services.notice("Could not save the screenshot");
        }
        co_return;
    }
    bool copied = CallShareNative(path.string(), text);
    if (services.notice) {
        services.notice(copied ? "Screenshot saved, its path copied" : "Screenshot saved in " + path.string());
    }
}

} // namespace Services
