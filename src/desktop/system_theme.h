#pragma once
// The desktop's colour-scheme preference, asked once at start from the
// desktop portal's appearance setting on the session bus.
#include <cstdint>
#include <optional>
#include <string>

namespace tarnek {

// Dark (true) or light (false) as the desktop asks; nothing when it states
// no preference, has no portal, or does not answer within a short time.
std::optional<bool> system_prefers_dark();

// The session bus's address as the environment gives it: its
// DBUS_SESSION_BUS_ADDRESS, else the socket "bus" in XDG_RUNTIME_DIR; nothing
// when neither names one.
std::optional<std::string> session_bus_address();

// The portal's colour scheme: 1 asks for dark, 2 for light; anything else
// is no preference.
std::optional<bool> portal_scheme_dark(std::uint32_t value);

// Asks the portal on the message bus at `address`, waiting at most
// `timeout_ms` for its answer.
std::optional<bool> portal_color_scheme(const char* address, int timeout_ms);

}  // namespace tarnek
