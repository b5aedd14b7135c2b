/*
 * Lets cairo draw directly into the pixel vector of a Bitmap, so no copy is needed at the end. The
 * constructor ties a surface and a context to that vector, callers draw through the context, and
 * Take releases both before moving the bitmap out.
 */
#include "art/detail/Canvas.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace Art::Detail {

Canvas::Canvas(int width, int height) {
    // Rows must be exactly width pixels apart, because the vector holds no padding between them.
    if (cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width) != width * 4) {
        throw std::runtime_error("cairo cannot use a packed ARGB32 stride for width " +
                                 std::to_string(width));
    }
    bitmap_.width = width;
    bitmap_.height = height;
    bitmap_.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u);
    surface_ = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(bitmap_.pixels.data()),
                                                   CAIRO_FORMAT_ARGB32, width, height, width * 4);
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        const std::string why = cairo_status_to_string(cairo_surface_status(surface_));
        // The destructor doesn't run when a constructor throws, so each failure path releases its
        // own cairo objects.
        cairo_surface_destroy(surface_);
        throw std::runtime_error("cairo surface " + std::to_string(width) + "x" + std::to_string(height) +
                                 " failed: " + why);
    }
    cr_ = cairo_create(surface_);
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
        const std::string why = cairo_status_to_string(cairo_status(cr_));
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
        throw std::runtime_error("cairo context failed: " + why);
    }
}

Canvas::~Canvas() {
    if (cr_ != nullptr) {
        cairo_destroy(cr_);
    }
    if (surface_ != nullptr) {
        cairo_surface_destroy(surface_);
    }
}

void Canvas::Flush() {
    cairo_surface_flush(surface_);
}

// Needed after writing pixels directly, before cairo draws again, since cairo may otherwise rely
// on stale cached contents.
void Canvas::MarkDirty() {
    cairo_surface_mark_dirty(surface_);
}

Bitmap Canvas::Take() {
    cairo_surface_flush(surface_);
    // The status is read before the context goes, but thrown only after everything is released.
    // The nulled pointers keep the destructor from releasing them twice.
    const cairo_status_t status = cairo_status(cr_);
    cairo_destroy(cr_);
    cr_ = nullptr;
    cairo_surface_finish(surface_);
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(std::string("cairo drawing failed: ") + cairo_status_to_string(status));
    }
    return std::move(bitmap_);
}

} // namespace Art::Detail
