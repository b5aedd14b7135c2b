#pragma once

#include <string>
#include <string_view>

namespace ScoreServer {

// The key the per-address limits count: an IPv4 address as it is, an IPv6 address by its /64 (one
// subscriber's whole prefix), an IPv4-mapped IPv6 address as its IPv4 form. Anything that is no address
// is kept as it is.
std::string AddressKey(std::string_view address);

// The client a trusted proxy names: the last entry of its X-Forwarded-For (the one it appended itself;
// the earlier ones came from the client and may say anything). Empty when that entry is no address.
std::string LastForwardedFor(std::string_view header);

} // namespace ScoreServer
