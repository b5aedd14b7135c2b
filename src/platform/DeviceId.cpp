/*
 * Returns the stored identifier if it is well formed, and otherwise builds a random one and tries
 * to save it. File errors are logged and do not stop the caller from getting an identifier.
 */
#include "platform/DeviceId.h"

#include "platform/AtomicFile.h"
#include "platform/Logger.h"

#include <cctype>
#include <cstdio>
#include <random>

namespace Platform {

bool IsUuid(const std::string& text) {
    if (text.size() != 36) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The dashes split the 32 hex digits into groups of 8, 4, 4, 4 and 12.
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) {
            return false;
        }
    }
    return true;
}

std::string LoadOrCreateDeviceId(const std::filesystem::path& file) {
    try {
        if (auto text = ReadWholeFile(file)) {
            std::string id = *text;
            // Drops the newline added when saving, which would otherwise fail the length test.
            while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) {
                id.pop_back();
            }
            if (IsUuid(id)) {
                return id;
            }
            SetAsideCorrupt(file, "not a device identifier");
        }
    } catch (const std::exception& e) {
        LogError(e.what());
    }
    std::random_device device;
    unsigned char bytes[16];
    for (auto& b : bytes) {
        b = static_cast<unsigned char>(device() & 0xff);
    }
    // Only the upper bits are replaced: 0xab becomes 0x4b here, and 0xff becomes 0xbf in the next
    // step.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40); // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80); // RFC 4122 variant
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    std::string id = text;
    // If saving fails, the identifier holds for this run only, and the next run makes another.
    try {
        WriteFileAtomically(file, id + "\n");
    } catch (const std::exception& e) {
        LogError(e.what());
    }
    return id;
}

} // namespace Platform
