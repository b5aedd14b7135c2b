#pragma once

#include <string>

namespace Platform {

// The system clipboard (needs the App's video system). Returns false when it cannot.
bool SetClipboardText(const std::string& text);
std::string GetClipboardText();

// Opens a web or mail link in the user's browser. Other schemes are refused (false): a link from
// outside must not start programs or open local files.
bool OpenUrl(const std::string& url);
bool IsOpenableUrl(const std::string& url);

} // namespace Platform
