/*
 * Opens SDL_ttf fonts on demand and keeps them open, one for each family, weight and pixel size
 * asked for. Get looks for an opened font first, then for the file path remembered for that family
 * and weight, and runs the fontconfig search in FindFontFile only when both are missing. The
 * constructor starts SDL_ttf, and the destructor closes the fonts before shutting it down, so the
 * cache must outlive every use of a font it handed out.
 */
#include "platform/FontCache.h"

#include "platform/ContractError.h"
#include "platform/Logger.h"

#include <SDL_ttf.h>
#include <filesystem>
#include <fontconfig/fontconfig.h>

namespace Platform {

FontCache::FontCache() {
    if (TTF_Init() != 0) {
        throw IoError(std::string("Can't start the font system: ") + TTF_GetError());
    }
}

FontCache::~FontCache() {
    for (auto& [key, font] : fonts) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
    TTF_Quit();
}

std::string FontCache::FindFontFile(const std::string& family, bool bold) {
    std::string found;
    // A configuration of our own, destroyed after the lookup: the shared default one is never freed.
    if (FcConfig* config = FcInitLoadConfigAndFonts()) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
        if (pattern != nullptr) {
            FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
            // The two substitutions apply the configured aliases and fill in the defaults;
            // FcFontMatch expects both to have run. It picks the nearest font, so the file found
            // may belong to another family.
            FcConfigSubstitute(config, pattern, FcMatchPattern);
            FcDefaultSubstitute(pattern);
            FcResult result = FcResultNoMatch;
            if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
                FcChar8* file = nullptr;
                if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
                    // The string belongs to match, so it is copied before the pattern is
                    // destroyed.
                    found = reinterpret_cast<const char*>(file);
                }
                FcPatternDestroy(match);
            }
            FcPatternDestroy(pattern);
        }
        FcConfigDestroy(config);
    }
    if (found.empty() || !std::filesystem::exists(found)) {
        const char* fallback = bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                    : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        found = std::filesystem::exists(fallback) ? fallback : "";
    }
    return found;
}

TTF_Font* FontCache::Get(const std::string& family, bool bold, int pixelSize) {
    pixelSize = std::max(1, pixelSize);
    auto key = std::make_tuple(family, bold, pixelSize);
    if (auto it = fonts.find(key); it != fonts.end()) {
        // This may be null: a failed open is stored too, and is not tried again while its entry
        // lasts.
        return it->second;
    }
    // Sizes that come and go (a scaling animation) must not pile up open fonts; nobody keeps a font
    // between frames, so closing them all is safe.
    if (fonts.size() >= 48) {
        for (auto& [k, open] : fonts) {
            if (open != nullptr) {
                TTF_CloseFont(open);
            }
        }
        // The paths in files stay, so reopening a font needs no new fontconfig search.
        fonts.clear();
    }
    auto fileKey = std::make_pair(family, bold);
    auto fileIt = files.find(fileKey);
    if (fileIt == files.end()) {
        // An empty path is stored as well, so a missing family is searched for and logged once per
        // weight.
        fileIt = files.emplace(fileKey, FindFontFile(family, bold)).first;
        if (fileIt->second.empty()) {
            LogError("no font file found for '" + family + "'");
        }
    }
    TTF_Font* font = nullptr;
    if (!fileIt->second.empty()) {
        font = TTF_OpenFont(fileIt->second.c_str(), pixelSize);
        if (font == nullptr) {
            LogError("can't open font " + fileIt->second + ": " + TTF_GetError());
        } else {
            TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        }
    }
    fonts[key] = font;
    return font;
}

} // namespace Platform
