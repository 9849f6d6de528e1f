/*
 * Reads the command line, then prints one line, runs the self test or opens the window, and
 * returns the exit status. desktop_main gathers the arguments, command_mode picks the mode, and
 * run_command_line carries it out. The window opener is passed in as a function pointer, so the
 * choice of mode does not depend on a real window.
 */
#include "desktop/entry.h"

#include <algorithm>
#include <cstdio>

#include "desktop/app.h"
#include "desktop/names.h"
#include "desktop/selftest.h"
#include "desktop/window.h"
#include "embedded.h"

namespace tarnek {

void attach_parent_console() {}

std::string version_line() {
  return window_title() + " " + std::string(kAppVersion) + " (model " + std::string(kModelId) + ")";
}

std::string usage_line() {
  return "usage: " + program_name() +
         " [--open <model>/<capability>] [--theme dark|light] [--ask \"question\"] | --selftest | --version";
}

namespace {

// The check for an empty `b` matters: without it, an empty argument would match every option that
// has no second spelling.
bool has_arg(const std::vector<std::string>& args, std::string_view a, std::string_view b = {}) {
  return std::any_of(args.begin(), args.end(), [&](const std::string& s) { return s == a || (!b.empty() && s == b); });
}

void print_line(const std::string& line) {
  attach_parent_console();
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// The next argument is taken whatever it looks like, even if it starts with dashes. An option in
// last place has no value, and that is tested before the read.
std::optional<std::string> value_of(const std::vector<std::string>& args, std::string_view option) {
  const auto found = std::find(args.begin(), args.end(), option);
  if (found == args.end() || found + 1 == args.end()) return std::nullopt;
  return *(found + 1);
}

int open_window(StartOptions options) {
  WindowOptions window;
  window.title = window_title();
  window.app_id = program_name();
  if (auto png = embedded_file("icon.png")) window.icon = decode_png(*png);
  // The callback holds the options by reference and moves them into the app, so it can hand them
  // over only once.
  const auto run = run_native(window, [&](ImGuiContext* context, std::shared_ptr<WindowHandle> handle) {
    return create_app(context, std::move(handle), std::move(options));
  });
  if (run) return 0;
  attach_parent_console();
  std::fprintf(stderr, "TARNEK could not open its window: %s\n", run.error().c_str());
  std::fflush(stderr);
  return 1;
}

}  // namespace

StartOptions read_start_options(const std::vector<std::string>& args) {
  return StartOptions{value_of(args, "--open"), value_of(args, "--theme"), value_of(args, "--ask")};
}

// The order settles mixed arguments: "--selftest --version" prints the version. Each argument is
// looked at, including one meant as the value of another option.
Mode command_mode(const std::vector<std::string>& args) {
  if (has_arg(args, "--version", "-V")) return Mode::Version;
  if (has_arg(args, "--help", "-h")) return Mode::Usage;
  if (has_arg(args, "--selftest")) return Mode::Selftest;
  return Mode::Window;
}

int run_command_line(const std::vector<std::string>& args, WindowRunner window) {
  switch (command_mode(args)) {
    case Mode::Version:
      print_line(version_line());
      return 0;
    case Mode::Usage:
      print_line(usage_line());
      return 0;
    case Mode::Selftest:
      attach_parent_console();
      return run_selftest();
    case Mode::Window:
      break;
  }
  return window(read_start_options(args));
}

int desktop_main(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return run_command_line(args, open_window);
}

}  // namespace tarnek
