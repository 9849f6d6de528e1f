/*
 * Turns the session bus address into one blocking question to the desktop portal and folds the
 * answer into an optional bool. system_prefers_dark() chains the steps: find an address, connect
 * and read the setting, map the number. A step that fails ends the chain with an empty result, so
 * a caller cannot tell a missing bus from a desktop without a preference.
 */
#include "desktop/system_theme.h"

#include <gio/gio.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace tarnek {

namespace {

// Long enough for a running portal, short enough that a missing or stuck
// one does not hold up the window.
constexpr int kPortalTimeoutMs = 300;

}  // namespace

// GLib's own lookup may launch a bus when there is none; the program starts
// nothing.
std::optional<std::string> session_bus_address() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address != nullptr && *address != '\0')
    return std::string(address);
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime == '\0') return std::nullopt;
  const std::string socket = std::string(runtime) + "/bus";
  struct stat info {};
  // Only an existing socket counts. One left behind with no listener still passes here, and the
  // failure then shows when connecting.
  if (stat(socket.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode)) return std::nullopt;
  return "unix:path=" + socket;
}

std::optional<bool> portal_scheme_dark(std::uint32_t value) {
  if (value == 1) return true;
  if (value == 2) return false;
  return std::nullopt;
}

std::optional<bool> portal_color_scheme(const char* address, int timeout_ms) {
  GError* error = nullptr;
  // A bus expects a Hello before other messages; the MESSAGE_BUS_CONNECTION flag makes GLib send
  // it. The connection is private to this function, which therefore closes it itself.
  GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
      address,
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, &error);
  if (bus == nullptr) {
    g_clear_error(&error);
    return std::nullopt;
  }
  // The call takes over the floating parameter tuple. A reply of another type than "(v)" comes
  // back as an error, so the unpacking below can rely on its shape.
  GVariant* reply = g_dbus_connection_call_sync(
      bus, "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings",
      "Read", g_variant_new("(ss)", "org.freedesktop.appearance", "color-scheme"), G_VARIANT_TYPE("(v)"),
      G_DBUS_CALL_FLAGS_NONE, timeout_ms, nullptr, &error);
  g_dbus_connection_close_sync(bus, nullptr, nullptr);
  g_object_unref(bus);
  if (reply == nullptr) {
    g_clear_error(&error);
    return std::nullopt;
  }
  // The value comes wrapped in one variant or, from older portals, two.
  GVariant* value = nullptr;
  g_variant_get(reply, "(v)", &value);
  g_variant_unref(reply);
  // Each turn takes a reference to the inner value before dropping the outer one. A doubly wrapped
  // uint32 1 arrives here as a variant, is unwrapped once and gives true.
  while (value != nullptr && g_variant_is_of_type(value, G_VARIANT_TYPE_VARIANT)) {
    GVariant* inner = g_variant_get_variant(value);
    g_variant_unref(value);
    value = inner;
  }
  std::optional<bool> dark;
  // g_variant_get_uint32() requires exactly this type; with another one the result stays empty.
  if (value != nullptr && g_variant_is_of_type(value, G_VARIANT_TYPE_UINT32))
    dark = portal_scheme_dark(g_variant_get_uint32(value));
  if (value != nullptr) g_variant_unref(value);
  return dark;
}

std::optional<bool> system_prefers_dark() {
  const std::optional<std::string> address = session_bus_address();
  if (!address) return std::nullopt;
  return portal_color_scheme(address->c_str(), kPortalTimeoutMs);
}

}  // namespace tarnek
