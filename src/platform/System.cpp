/*
 * Wraps SDL's clipboard and link opening in std::string calls that report failure by their return
 * value, with links filtered before they reach the system.
 */
#include "platform/System.h"

#include "platform/Logger.h"

#include <SDL.h>
#include <algorithm>

namespace Platform {

bool SetClipboardText(const std::string& text) {
    return SDL_SetClipboardText(text.c_str()) == 0;
}

std::string GetClipboardText() {
    char* text = SDL_GetClipboardText();
    // SDL hands over a buffer the caller must free, so it is copied first; null becomes an empty
    // string.
    std::string result = text != nullptr ? text : "";
    SDL_free(text);
    return result;
}

bool IsOpenableUrl(const std::string& url) {
    bool scheme = url.starts_with("https://") || url.starts_with("http://") || url.starts_with("mailto:");
    // Taken as unsigned char, since UTF-8 bytes above 0x7f could otherwise be negative and count
    // as control characters.
    bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
    return scheme && clean && url.size() < 4096;
}

bool OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        LogWarning("refused to open link: " + url);
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        LogWarning(std::string("can't open link: ") + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace Platform
