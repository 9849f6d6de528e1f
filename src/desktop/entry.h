#pragma once
// The program's entry: command line, print modes, then the window.
#include <string>
#include <vector>

namespace tarnek {

// Print modes write to the console of the parent process. On Windows the
// program first attaches to it; elsewhere there is nothing to attach.
void attach_parent_console();

// The version line and usage line, without the newline.
std::string version_line();
std::string usage_line();

// Runs the program on the arguments after the program path; returns the exit
// status.
int run_command_line(const std::vector<std::string>& args);

int desktop_main(int argc, char** argv);

}  // namespace tarnek
