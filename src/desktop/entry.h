#pragma once
// The program's entry: command line, print modes, then the window.
#include <optional>
#include <string>
#include <vector>

namespace tarnek {

// Print modes write to the console of the parent process. On Windows the
// program first attaches to it; elsewhere there is nothing to attach.
void attach_parent_console();

// The version line and usage line, without the newline.
std::string version_line();
std::string usage_line();

// The values of --open, --theme and --ask: the argument after each option's
// first occurrence, absent when the option is missing or last.
struct StartOptions {
  std::optional<std::string> open_value;
  std::optional<std::string> theme_value;
  std::optional<std::string> ask_value;
  friend bool operator==(const StartOptions&, const StartOptions&) = default;
};
StartOptions read_start_options(const std::vector<std::string>& args);

// What the command line asks for, in the order the options are tested.
enum class Mode { Version, Usage, Selftest, Window };
Mode command_mode(const std::vector<std::string>& args);

// Opens the window with the start options; the exit status.
using WindowRunner = int (*)(StartOptions options);

// Runs the program on the arguments after the program path; returns the exit
// status.
int run_command_line(const std::vector<std::string>& args, WindowRunner window);

int desktop_main(int argc, char** argv);

}  // namespace tarnek
