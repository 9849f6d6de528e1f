#include "desktop/entry.h"

#include <gtest/gtest.h>

#include "desktop/names.h"

namespace tarnek {
namespace {

TEST(ApplicationNames, TitleComesFromTheCatalogue) {
  EXPECT_EQ(window_title(), "TARNEK Optimization");
  EXPECT_EQ(window_title_from({}), "TARNEK");
  IndexModel other;
  other.id = "chemistry";
  other.display = "Chemistry";
  // A catalogue that lists only another model gives the bare name; that model's display name is
  // not used.
  EXPECT_EQ(window_title_from({other}), "TARNEK");
  EXPECT_EQ(program_name(), "tarnek-optimization");
}

TEST(CommandLine, PrintLines) {
  EXPECT_EQ(version_line(), "TARNEK Optimization 1.2.0 (model optimization)");
  EXPECT_EQ(usage_line(),
            "usage: tarnek-optimization [--open <model>/<capability>] [--theme dark|light] "
            "[--ask \"question\"] | --selftest | --version");
}

}  // namespace
}  // namespace tarnek

namespace tarnek {
namespace {

TEST(CommandLine, ModesAreTestedInOrderOnWholeArguments) {
  struct Case {
    std::vector<std::string> args;
    Mode mode;
  };
  // The order of the tests decides, not the order of the arguments: version, then usage, then
  // selftest, and otherwise the window. Option values are searched too, so "--ask x --selftest"
  // runs the selftest.
  const Case cases[] = {
      {{}, Mode::Window},
      {{"--version"}, Mode::Version},
      {{"-V"}, Mode::Version},
      {{"--help", "--version"}, Mode::Version},
      {{"--selftest", "-V"}, Mode::Version},
      {{"-h"}, Mode::Usage},
      {{"--selftest", "-h"}, Mode::Usage},
      {{"--open", "--help"}, Mode::Usage},
      {{"--selftest"}, Mode::Selftest},
      {{"--ask", "x", "--selftest"}, Mode::Selftest},
      {{"-v"}, Mode::Window},
      {{"--Version"}, Mode::Window},
      {{"--version=1"}, Mode::Window},
      {{"-help"}, Mode::Window},
      {{"--selftest "}, Mode::Window},
  };
  for (const Case& c : cases) EXPECT_EQ(command_mode(c.args), c.mode) << ::testing::PrintToString(c.args);
}

TEST(CommandLine, ValueOptionsTakeTheArgumentAfterTheirFirstOccurrence) {
  struct Case {
    std::vector<std::string> args;
    StartOptions options;
  };
  // An option takes the next argument even if that looks like an option: "--open --theme dark"
  // opens "--theme" and still finds the theme "dark". A last option without a value stays unset,
  // whereas an empty argument is a value of its own.
  const Case cases[] = {
      {{}, {}},
      {{"--open"}, {}},
      {{"--open", "optimization/eoq"}, {"optimization/eoq", std::nullopt, std::nullopt}},
      {{"--open", "--theme", "dark"}, {"--theme", "dark", std::nullopt}},
      {{"--theme", "light", "--theme", "dark"}, {std::nullopt, "light", std::nullopt}},
      {{"--ask", "how much", "--open", "x", "stray"}, {"x", std::nullopt, "how much"}},
      {{"--open=optimization/eoq", "--ask"}, {}},
      {{"--ASK", "q", "--theme", ""}, {std::nullopt, "", std::nullopt}},
  };
  for (const Case& c : cases) EXPECT_EQ(read_start_options(c.args), c.options) << ::testing::PrintToString(c.args);
}

// The window is reached with the start options; print modes never reach it.
StartOptions window_saw;
int window_calls = 0;
int fake_window(StartOptions options) {
  ++window_calls;
  window_saw = std::move(options);
  // Differs from the 0 of the print modes, so the test can tell that the window's result is passed
  // on as the exit status.
  return 7;
}

TEST(CommandLine, OnlyTheWindowModeOpensTheWindow) {
  // The counter is global to the file, so it is reset in case the test is repeated in one process.
  window_calls = 0;
  testing::internal::CaptureStdout();
  EXPECT_EQ(run_command_line({"--version"}, fake_window), 0);
  EXPECT_EQ(run_command_line({"--selftest", "-h"}, fake_window), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), version_line() + "\n" + usage_line() + "\n");
  EXPECT_EQ(window_calls, 0);
  // The trailing "--open" has no value, so the theme is the only option that should arrive.
  EXPECT_EQ(run_command_line({"--theme", "dark", "--open"}, fake_window), 7);
  EXPECT_EQ(window_calls, 1);
  EXPECT_EQ(window_saw, (StartOptions{std::nullopt, "dark", std::nullopt}));
}

}  // namespace
}  // namespace tarnek
