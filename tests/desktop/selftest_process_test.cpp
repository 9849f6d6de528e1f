// The program's --selftest, run as a process: its report is parsed line by
// line and every failure it lists fails this test, except capabilities whose
// procedure is not in this build yet. Runs when TARNEK_PROGRAM names the
// program (ctest sets it) and is skipped elsewhere.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "model/dispatch.h"
#include "model/registry.h"

namespace tarnek {
namespace {

// The status stays -1 when the program could not be started or did not exit by itself, so it
// cannot be taken for an exit code of 0 or 1.
struct ProgramRun {
  std::vector<std::string> lines;
  int status = -1;
};

// The command goes through the shell, and only standard output is captured.
ProgramRun run_program(const std::string& command) {
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  std::string out;
  char buffer[4096];
  // Reads to the end of the output before pclose. Closing earlier could break the pipe while the
  // program is still writing its report.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int status = pclose(pipe);
  // An exit code exists only after a normal exit. A program ended by a signal is reported as -1.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
  return run;
}

// A key without a dispatch row counts as not built.
bool built(std::string_view key) {
  const DispatchRow* row = find_dispatch_row(key);
  return row != nullptr && row->procedure.built();
}

std::size_t unbuilt_count() {
  std::size_t n = 0;
  for (const DispatchRow& row : dispatch_table())
    if (!row.procedure.built()) ++n;
  return n;
}

TEST(SelftestProcess, TheReportListsNoFailureOfABuiltCapability) {
  const char* program = std::getenv("TARNEK_PROGRAM");
  if (program == nullptr) GTEST_SKIP() << "TARNEK_PROGRAM is not set";
  // Run as `taskset` would leave it, on at most two of the processors this
  // thread may use: the report counts those, not the machine's.
  cpu_set_t saved;
  ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
  cpu_set_t narrowed;
  CPU_ZERO(&narrowed);
  int kept = 0;
  // Takes the lowest two allowed processors. On a machine that allows one, kept ends at 1, and the
  // thread count is compared with kept further down.
  for (int cpu = 0; cpu < CPU_SETSIZE && kept < 2; ++cpu)
    if (CPU_ISSET(cpu, &saved)) {
      CPU_SET(cpu, &narrowed);
      ++kept;
    }
  // A child process inherits the affinity mask, so it has to be narrowed before the program
  // starts.
  ASSERT_EQ(sched_setaffinity(0, sizeof narrowed, &narrowed), 0);
  // The quotes keep a path with spaces together when the shell splits the command.
  const ProgramRun run = run_program(std::string("\"") + program + "\" --selftest");
  // Restored before the report is examined, because a failing assertion returns from the test and
  // would leave the narrowed mask to later tests.
  ASSERT_EQ(sched_setaffinity(0, sizeof saved, &saved), 0);
  const auto& lines = run.lines;
  // Six is the shortest report: title, table header, one model row, ASK, MATH and SUMMARY.
  ASSERT_GE(lines.size(), 6u);

  EXPECT_EQ(lines[0], "TARNEK Optimization 1.2.0 self-test: 1 models");
  EXPECT_EQ(lines[1], "model                       caps  solved  figures  explain        ms");
  std::smatch m;
  ASSERT_TRUE(std::regex_match(lines[2], m, std::regex(R"(optimization {15}( *\d+) ( *\d+) ( *\d+) ( *\d+) ( *\d+))")))
      << lines[2];
  const std::size_t capabilities = dispatch_table().size();
  // The captured group includes its padding, which std::stoul skips.
  EXPECT_EQ(std::stoul(m[1]), capabilities);

  const std::regex not_answered(R"(  not answered: optimization/(\w+): (.*))");
  // Walks the report from here on. Each section moves i past its own lines, so the sections must
  // be checked in the order they are printed.
  std::size_t i = 3;
  // rfind with position 0 asks whether the line starts with two spaces, the mark of an entry line.
  // An entry of another kind, such as a crash, does not match the pattern and ends the test.
  for (; i < lines.size() && lines[i].rfind("  ", 0) == 0; ++i) {
    ASSERT_TRUE(std::regex_match(lines[i], m, not_answered)) << "a failure: " << lines[i];
    EXPECT_FALSE(built(m[1].str())) << "a built capability is not answered: " << lines[i];
  }
  // The ASK, MATH and SUMMARY lines must still be ahead.
  ASSERT_LT(i + 2, lines.size());
  EXPECT_TRUE(std::regex_match(
      lines[i],
      std::regex(R"(ASK example_questions=\d+ read_as_own_capability=\d+ \(\d+\.\d%\) own_in_top6=\d+ \(\d+\.\d%\))")))
      << lines[i];
  ++i;
  // Indented lines after ASK belong to the formula check, where no failure is excused.
  for (; i < lines.size() && lines[i].rfind("  ", 0) == 0; ++i) ADD_FAILURE() << "a failure: " << lines[i];
  ASSERT_LT(i + 1, lines.size());
  EXPECT_TRUE(std::regex_match(
      lines[i], std::regex(R"(MATH formulas=(\d+) typeset=(\d+) \(\d+\.\d\d%\) shown_as_text=\d+ conditions=\d+ )"
                           R"(conditions_with_typeset_math=\d+ failed=0)")))
      << lines[i];
  ++i;
  ASSERT_EQ(i + 1, lines.size()) << "the SUMMARY line ends the report";
  // The groups are 1 solved, 2 not answered, 3 threads and 4 the verdict. Crashes and undrawn
  // figures are fixed at 0 in the pattern, so either one makes the match fail.
  const std::regex summary(
      R"(SUMMARY models=1 capabilities=)" + std::to_string(capabilities) +
      R"( solved=(\d+) not_answered=(\d+) crashed=0 figures=\d+ )"
      R"(\(capabilities with figures \d+\) figures_not_drawn=0 explained=\d+ slowest=\d+ms \(optimization/\w+\) )"
      R"(total=\d+\.\ds threads=(\d+) => (PASS|FAIL))");
  ASSERT_TRUE(std::regex_match(lines[i], m, summary)) << lines[i];
  EXPECT_EQ(std::stoi(m[3]), kept);
  EXPECT_EQ(std::stoul(m[2]), unbuilt_count()) << "exactly the capabilities not built yet are not answered";
  // The verdict and the exit code depend on the build: a single unbuilt procedure means FAIL and
  // status 1, and this test expects just that.
  const bool everything_built = unbuilt_count() == 0;
  EXPECT_EQ(m[4].str(), everything_built ? "PASS" : "FAIL");
  EXPECT_EQ(run.status, everything_built ? 0 : 1);
}

}  // namespace
}  // namespace tarnek
