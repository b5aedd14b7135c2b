/*
 * Turns address text into one canonical spelling through Boost.Asio's parser, so that different
 * spellings of an address compare equal as keys.
 */
#include "ClientAddress.h"

#include <boost/asio/ip/address.hpp>

namespace ScoreServer {

namespace ip = boost::asio::ip;

std::string AddressKey(std::string_view address) {
    boost::system::error_code error;
    const ip::address parsed = ip::make_address(std::string(address), error);
    if (error) {
        return std::string(address);
    }
    if (parsed.is_v4()) {
        return parsed.to_string();
    }
    const ip::address_v6 v6 = parsed.to_v6();
    // Must come before the masking below, which would clear the IPv4 part and give all mapped
    // addresses one key.
    if (v6.is_v4_mapped()) {
        return ip::make_address_v4(ip::v4_mapped, v6).to_string();
    }
    ip::address_v6::bytes_type bytes = v6.to_bytes();
    // Bytes 8 to 15 are the host half; hosts that differ only there get the same key.
    for (std::size_t i = 8; i < bytes.size(); ++i) {
        bytes[i] = 0;
    }
    return ip::address_v6(bytes).to_string() + "/64";
}

std::string LastForwardedFor(std::string_view header) {
    const std::size_t comma = header.rfind(',');
    // With no comma the whole header is the entry; "a, b" leaves " b", trimmed below to "b".
    std::string_view last = comma == std::string_view::npos ? header : header.substr(comma + 1);
    while (!last.empty() && (last.front() == ' ' || last.front() == '\t')) {
        last.remove_prefix(1);
    }
    while (!last.empty() && (last.back() == ' ' || last.back() == '\t')) {
        last.remove_suffix(1);
    }
    boost::system::error_code error;
    const ip::address parsed = ip::make_address(std::string(last), error);
    return error ? std::string() : parsed.to_string();
}

} // namespace ScoreServer
