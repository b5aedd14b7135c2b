#pragma once

#include "art/Bitmap.h"

#include <cairo.h>

namespace Art::Detail {

// A cairo context drawing straight into a Bitmap's pixel buffer (transparent at start).
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    int width() const { return bitmap_.width; }
    int height() const { return bitmap_.height; }

    // Direct pixel access for per-pixel passes; call after cairo drawing is flushed by Flush().
    std::uint32_t* pixels() { return bitmap_.pixels.data(); }
    void Flush();
    void MarkDirty();

    // Finishes drawing and hands the pixels over; the canvas is unusable afterwards.
    Bitmap Take();

private:
    Bitmap bitmap_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

} // namespace Art::Detail
