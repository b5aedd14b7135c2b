#pragma once

#include <string>

namespace UserWindow {

enum class ManualPage { Rules, Controls, Scoring, Daily, Tips };

struct ManualPageText {
    std::string title;
    std::string body;
};

// The texts of the five pages of the manual.
const ManualPageText& PageText(ManualPage page);

} // namespace UserWindow
