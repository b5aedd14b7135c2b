#pragma once

namespace UserWindow {

// A window with its own answer to the back key (Escape): a screen goes back the way its Back button
// does, a dialog takes its dismissing choice. A window without one simply closes.
class BackKeyHandler {
public:
    virtual ~BackKeyHandler() = default;
    virtual void OnBackKey() = 0;
};

} // namespace UserWindow
