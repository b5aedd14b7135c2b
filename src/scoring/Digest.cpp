/*
 * Computes a SHA-256 digest with OpenSSL in one call and spells it as lower-case hex.
 */
#include "scoring/Digest.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace GameScore {

namespace {
// Fetched once: looking the algorithm up cost about as much as the digest itself.
const EVP_MD* Sha256() {
    static const EVP_MD* const md = [] {
        const EVP_MD* fetched = EVP_MD_fetch(nullptr, "SHA256", nullptr);
        // A failed fetch falls back to the library's built-in handle; the result is kept until
        // exit and never freed.
        return fetched != nullptr ? fetched : EVP_sha256();
    }();
    return md;
}
} // namespace

std::string Sha256Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, Sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 failed");
    }
    static constexpr char HEX[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0x3a adds '3' and then 'a'.
        hex += HEX[digest[i] >> 4];
        hex += HEX[digest[i] & 15];
    }
    return hex;
}

} // namespace GameScore
