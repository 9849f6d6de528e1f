// The system's colour scheme as the desktop portal states it, asked over a
// private message bus where a stand-in portal answers as told.
#include "desktop/system_theme.h"

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>

// POSIX leaves this declaration to the program. It goes to posix_spawn, so the bus daemon runs
// with the test's own environment.
extern char** environ;

namespace tarnek {
namespace {

TEST(SystemTheme, ThePortalsValues) {
  EXPECT_EQ(portal_scheme_dark(1), true);
  EXPECT_EQ(portal_scheme_dark(2), false);
  EXPECT_EQ(portal_scheme_dark(0), std::nullopt);
  EXPECT_EQ(portal_scheme_dark(3), std::nullopt);
}

TEST(SystemTheme, NoBusAtTheAddressIsNoPreference) {
  EXPECT_EQ(portal_color_scheme("unix:path=/nonexistent/tarnek-bus", 200), std::nullopt);
  EXPECT_EQ(portal_color_scheme("not an address", 200), std::nullopt);
}

// A message bus of its own, without service activation, ended by its id.
class PrivateBus {
 public:
  // Each early return leaves address_ empty, which is how the test learns that there is no bus and
  // skips. dir_ is set as soon as the directory exists, so the destructor removes it whichever
  // later step fails.
  PrivateBus() {
    const std::string daemon = find_daemon();
    if (daemon.empty()) return;
    char pattern[] = "/tmp/tarnek-bus-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return;
    dir_ = pattern;
    const std::string config = dir_ + "/bus.conf";
    // The unnamed stream is destroyed at the end of this statement, which writes the file out
    // before the daemon reads it. With unix:dir= the daemon picks the socket's name itself, so the
    // address has to be read back from it.
    std::ofstream(config) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                             "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                             "<busconfig><type>session</type><listen>unix:dir="
                          << dir_
                          << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                             "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                             "<allow own=\"*\"/></policy></busconfig>\n";
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string config_arg = "--config-file=" + config;
    // --nofork keeps the daemon in the spawned process, so pid_ stays the one to signal and wait
    // for. --print-address without a number writes to standard output, here the pipe.
    char* argv[] = {const_cast<char*>(daemon.c_str()), const_cast<char*>(config_arg.c_str()),
                    const_cast<char*>("--nofork"), const_cast<char*>("--print-address"), nullptr};
    const int spawned = posix_spawn(&pid_, daemon.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // If this copy of the write end stayed open, the read loop below would never see the end of
    // the pipe when the daemon quit before printing a line.
    close(out[1]);
    if (spawned != 0) {
      pid_ = 0;
      close(out[0]);
      return;
    }
    // The daemon prints its address once it listens.
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n') address_ += c;
    close(out[0]);
  }
  // Waiting for the process reaps it and makes sure that it is gone before its directory is
  // removed. The test on pid_ matters: kill with 0 would signal the whole process group of the
  // test.
  ~PrivateBus() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  const std::string& address() const { return address_; }

 private:
  static std::string find_daemon() {
    for (const char* candidate : {"/usr/bin/dbus-daemon", "/bin/dbus-daemon", "/usr/local/bin/dbus-daemon"})
      if (access(candidate, X_OK) == 0) return candidate;
    return {};
  }
  pid_t pid_ = 0;
  std::string dir_;
  std::string address_;
};

// A stand-in for the portal: owns its name on the bus and answers the
// colour-scheme question with a given value, or never.
class StandInPortal {
 public:
  // Takes over one reference to `answer`. The context becomes this thread's default before
  // connecting, because GDBus delivers calls to an object in the context that was the default when
  // the object was registered. on_call therefore runs only while this thread iterates context_,
  // and the fields it changes need no lock.
  StandInPortal(const std::string& address, GVariant* answer) : answer_(answer) {
    context_ = g_main_context_new();
    g_main_context_push_thread_default(context_);
    bus_ = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    if (bus_ == nullptr) return;
    info_ = g_dbus_node_info_new_for_xml(
        "<node><interface name='org.freedesktop.portal.Settings'><method name='Read'>"
        "<arg type='s' name='namespace' direction='in'/><arg type='s' name='key' direction='in'/>"
        "<arg type='v' name='value' direction='out'/></method></interface></node>",
        nullptr);
    static const GDBusInterfaceVTable vtable{&StandInPortal::on_call, nullptr, nullptr, {}};
    g_dbus_connection_register_object(bus_, "/org/freedesktop/portal/desktop", info_->interfaces[0], &vtable, this,
                                      nullptr, nullptr);
    // The name is asked for after the object is registered, so whoever finds the name also finds
    // the object.
    GVariant* owned = g_dbus_connection_call_sync(
        bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", "org.freedesktop.portal.Desktop", 0u), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE,
        -1, nullptr, nullptr);
    ready_ = owned != nullptr;
    if (owned != nullptr) g_variant_unref(owned);
  }
  ~StandInPortal() {
    if (held_ != nullptr) g_dbus_method_invocation_return_value(held_, g_variant_new("(v)", g_variant_new_uint32(0)));
    if (bus_ != nullptr) {
      g_dbus_connection_close_sync(bus_, nullptr, nullptr);
      g_object_unref(bus_);
    }
    if (info_ != nullptr) g_dbus_node_info_unref(info_);
    if (answer_ != nullptr) g_variant_unref(answer_);
    while (g_main_context_iteration(context_, FALSE)) {
    }
    g_main_context_pop_thread_default(context_);
    g_main_context_unref(context_);
  }
  bool ready() const { return ready_; }
  int questions() const { return questions_; }

  // Asks on another thread as the program does, serving the portal's side
  // meanwhile.
  std::optional<bool> ask(const std::function<std::optional<bool>()>& question) {
    std::atomic<bool> done{false};
    std::optional<bool> result;
    // The question blocks until its answer comes, and only this thread's loop can give that
    // answer, so it has to be asked from another thread.
    std::thread asker([&] {
      result = question();
      done = true;
      // The loop may be blocked with no further message due, so it is woken to look at `done`.
      // GLib keeps a wakeup that comes just before the blocking call, so none is lost in between.
      g_main_context_wakeup(context_);
    });
    while (!done) g_main_context_iteration(context_, TRUE);
    asker.join();
    return result;
  }

 private:
  static void on_call(GDBusConnection*, const char*, const char*, const char*, const char* method,
                      GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
    auto* portal = static_cast<StandInPortal*>(self);
    ++portal->questions_;
    const char* space = nullptr;
    const char* key = nullptr;
    g_variant_get(parameters, "(&s&s)", &space, &key);
    EXPECT_STREQ(method, "Read");
    EXPECT_STREQ(space, "org.freedesktop.appearance");
    EXPECT_STREQ(key, "color-scheme");
    if (portal->answer_ == nullptr) {
      portal->held_ = invocation;  // answered only when the portal goes
      return;
    }
    // "(v)" adds one wrapping: an answer of uint32 1 goes out as a variant holding 1, and an
    // answer that is itself a variant goes out wrapped twice.
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(v)", portal->answer_));
  }

  GVariant* answer_;
  GMainContext* context_ = nullptr;
  GDBusConnection* bus_ = nullptr;
  GDBusNodeInfo* info_ = nullptr;
  GDBusMethodInvocation* held_ = nullptr;
  bool ready_ = false;
  int questions_ = 0;
};

TEST(SystemTheme, ThePortalsAnswerOnTheSessionBus) {
  PrivateBus bus;
  if (bus.address().empty()) GTEST_SKIP() << "no message bus daemon";
  struct Case {
    const char* what;
    GVariant* answer;  // null: the portal never answers
    std::optional<bool> dark;
  };
  // A portal that answers is waited for as long as it takes on a loaded
  // machine; only the one that never answers needs the time to run out.
  constexpr int kAnswered = 600000;
  constexpr int kRunsOut = 300;
  const Case cases[] = {
      {"dark", g_variant_new_uint32(1), true},
      {"light", g_variant_new_uint32(2), false},
      {"no preference", g_variant_new_uint32(0), std::nullopt},
      {"an unknown value", g_variant_new_uint32(9), std::nullopt},
      {"dark, wrapped twice as older portals do", g_variant_new_variant(g_variant_new_uint32(1)), true},
      {"light, wrapped twice", g_variant_new_variant(g_variant_new_uint32(2)), false},
      {"a text", g_variant_new_string("prefer-dark"), std::nullopt},
      {"no answer within the time", nullptr, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StandInPortal portal(bus.address(), c.answer != nullptr ? g_variant_ref_sink(c.answer) : nullptr);
    ASSERT_TRUE(portal.ready());
    const int timeout = c.answer != nullptr ? kAnswered : kRunsOut;
    EXPECT_EQ(portal.ask([&] { return portal_color_scheme(bus.address().c_str(), timeout); }), c.dark);
    EXPECT_EQ(portal.questions(), 1);
  }
  // With no portal on the bus: no preference.
  GMainContext* idle = g_main_context_new();
  g_main_context_push_thread_default(idle);
  EXPECT_EQ(portal_color_scheme(bus.address().c_str(), kAnswered), std::nullopt) << "the bus says at once: no owner";
  g_main_context_pop_thread_default(idle);
  g_main_context_unref(idle);
}

// The program's own lookup finds the bus only where the environment names
// one; with none named it asks nothing and launches nothing.
TEST(SystemTheme, TheSessionBusIsTheOneTheEnvironmentNames) {
  // The values are copied at once because setenv and unsetenv may invalidate the pointers getenv
  // returned.
  const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const std::optional<std::string> restore = saved != nullptr ? std::optional<std::string>(saved) : std::nullopt;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::optional<std::string> restore_runtime =
      runtime != nullptr ? std::optional<std::string>(runtime) : std::nullopt;
  char pattern[] = "/tmp/tarnek-runtime-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;

  // The named address wins over the runtime directory and is returned as it stands, though the
  // test made no socket there.
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/named/bus", 1);
  setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
  EXPECT_EQ(session_bus_address(), "unix:path=/named/bus");
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  EXPECT_EQ(session_bus_address(), std::nullopt) << "no socket in the runtime directory";
  std::ofstream(dir + "/bus") << "a plain file\n";
  EXPECT_EQ(session_bus_address(), std::nullopt) << "a file that is no socket";
  std::filesystem::remove(dir + "/bus");
  // The socket is bound but never set to listen, so a connection would be refused: the lookup must
  // go by the kind of file, not by connecting.
  const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listening, 0);
  sockaddr_un where{};
  where.sun_family = AF_UNIX;
  std::snprintf(where.sun_path, sizeof where.sun_path, "%s/bus", dir.c_str());
  ASSERT_EQ(bind(listening, reinterpret_cast<const sockaddr*>(&where), sizeof where), 0);
  EXPECT_EQ(session_bus_address(), "unix:path=" + dir + "/bus");
  close(listening);
  unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(session_bus_address(), std::nullopt);
  EXPECT_EQ(system_prefers_dark(), std::nullopt) << "no bus named: nothing asked, nothing launched";

  std::filesystem::remove_all(dir);
  // Both variables are unset here, so one that was unset at the start needs nothing.
  if (restore) setenv("DBUS_SESSION_BUS_ADDRESS", restore->c_str(), 1);
  if (restore_runtime) setenv("XDG_RUNTIME_DIR", restore_runtime->c_str(), 1);
}

}  // namespace
}  // namespace tarnek
