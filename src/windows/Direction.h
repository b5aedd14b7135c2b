#pragma once

namespace UserWindow {

// The side a window slides in from.
enum class Direction { None = 0, FromLeft = 1, FromRight = 2, FromDown = 3, FromUp = 4, Central = 5 };

} // namespace UserWindow
