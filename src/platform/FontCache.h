#pragma once

#include <map>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace Platform {

// Opened fonts by family, weight and pixel size. Families are found through fontconfig, with the
// standard DejaVu path as the fallback.
class FontCache {
public:
    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Null (logged once per family) when no file can be found or opened. The font is valid until the
    // next call: use it at once.
    TTF_Font* Get(const std::string& family, bool bold, int pixelSize);
    static std::string FindFontFile(const std::string& family, bool bold);

private:
    std::map<std::tuple<std::string, bool, int>, TTF_Font*> fonts;
    std::map<std::pair<std::string, bool>, std::string> files;
};

} // namespace Platform
