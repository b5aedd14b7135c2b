#pragma once

#include <cairo.h>

namespace Art::Detail {

// Selects bold DejaVu Sans on the context. The face is loaded once from the standard font folders through
// FreeType; only if no file is found does it fall back to cairo's fontconfig lookup, whose caches outlive
// the program and trip leak checkers.
void SelectBoldFont(cairo_t* cr);

} // namespace Art::Detail
