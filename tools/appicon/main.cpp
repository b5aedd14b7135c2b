// appicon DIR: writes the program's icon in the hicolor theme's standard sizes below DIR
// (DIR/NxN/apps/NAME.png), ready to install into share/icons/hicolor.
#include "art/CardArt.h"

#include <cairo.h>
#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    // Exit code 2 means a wrong call, 1 a folder or file that could not be written.
    if (argc != 3) {
        std::cerr << "usage: appicon DIR NAME\n";
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const std::string name = argv[2];
    // Each size is rendered afresh, not scaled from a larger one. The first failure ends the run
    // and leaves the sizes already written.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const Art::Bitmap icon = Art::RenderAppIcon(size);
        const auto folder = root / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::error_code ec;
        // With the error code this reports failure instead of throwing, and a folder that already
        // exists is no error.
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            std::cerr << "appicon: can't create " << folder << ": " << ec.message() << "\n";
            return 1;
        }
        // The surface borrows the icon's pixels without copying, so the icon must outlive it. Rows
        // are packed at 4 bytes a pixel: 64 bytes for size 16.
        cairo_surface_t* surface = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(icon.pixels.data())), CAIRO_FORMAT_ARGB32,
            icon.width, icon.height, icon.width * 4);
        const auto file = folder / (name + ".png");
        const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
        cairo_surface_destroy(surface);
        if (status != CAIRO_STATUS_SUCCESS) {
            std::cerr << "appicon: can't write " << file << ": " << cairo_status_to_string(status) << "\n";
            return 1;
        }
    }
    return 0;
}
