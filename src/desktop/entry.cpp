#include "desktop/entry.h"

#include <algorithm>
#include <cstdio>

#include "desktop/names.h"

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

bool has_arg(const std::vector<std::string>& args, std::string_view a, std::string_view b = {}) {
  return std::any_of(args.begin(), args.end(), [&](const std::string& s) { return s == a || (!b.empty() && s == b); });
}

void print_line(const std::string& line) {
  attach_parent_console();
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace

int run_command_line(const std::vector<std::string>& args) {
  if (has_arg(args, "--version", "-V")) {
    print_line(version_line());
    return 0;
  }
  // The window and the self-test are not part of this build yet: every other
  // command line shows how the program is called.
  print_line(usage_line());
  return 0;
}

int desktop_main(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return run_command_line(args);
}

}  // namespace tarnek
