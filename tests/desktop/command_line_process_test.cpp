// The program run as a process with exact argument lists, hostile ones
// included: what each writes on standard output and standard error, and its
// exit status. Without a display every window mode ends with the
// window-failure message, which is how the window path is observed here.
// Runs when TARNEK_PROGRAM names the program (ctest sets it).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/entry.h"

// POSIX leaves this declaration to the program. run() reads the list and gives the child a
// filtered copy, so the test process's own environment stays as it is.
extern char** environ;

namespace tarnek {
namespace {

// A program that could not be started also leaves status at -1. The cases below expect 0 or 1, so
// neither a failed start nor death by a signal can pass.
struct Outcome {
  std::string out;
  std::string err;
  int status = -1;  // -1 when the process did not exit normally
};

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string temp_path(const char* stem) {
  // mkstemp replaces the X's inside this string and creates the file, which is why the child can
  // open it later without O_CREAT.
  std::string path = testing::TempDir() + stem + "XXXXXX";
  const int fd = mkstemp(path.data());
  if (fd >= 0) close(fd);
  return path;
}

// Runs the program without a display. `extra_env` is added to the
// environment; `stdout_to` replaces the captured standard output.
Outcome run(const std::vector<std::string>& args, const std::vector<std::string>& extra_env = {},
            const std::optional<std::string>& stdout_to = std::nullopt) {
  // Needs SetUp to have skipped the test when the variable is missing, because a std::string
  // cannot be built from a null pointer.
  const std::string program = std::getenv("TARNEK_PROGRAM");
  std::vector<std::string> env_texts;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    // rfind with position 0 is a prefix test, so WAYLAND_DISPLAY needs its own check. The verbose
    // switch is dropped too, so that a value in the caller's shell cannot change what the selftest
    // writes.
    if (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
        entry.rfind("TARNEK_SELFTEST_VERBOSE=", 0) == 0)
      continue;
    env_texts.push_back(entry);
  }
  // Added after the filter, so a test can still set a variable that the loop removes.
  env_texts.insert(env_texts.end(), extra_env.begin(), extra_env.end());
  std::vector<char*> env;
  // These pointers aim into the strings of env_texts, so the vector must be complete before this
  // loop: a later insertion could move the strings.
  for (std::string& e : env_texts) env.push_back(e.data());
  env.push_back(nullptr);
  std::vector<std::string> argv_texts = {program};
  argv_texts.insert(argv_texts.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argv_texts) argv.push_back(a.data());
  argv.push_back(nullptr);

  const std::string out_path = temp_path("tarnek_out");
  const std::string err_path = temp_path("tarnek_err");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // When stdout_to is given, out_path keeps the empty file from mkstemp and Outcome::out comes
  // back empty. Without O_CREAT the target has to exist already.
  posix_spawn_file_actions_addopen(&actions, 1, stdout_to.value_or(out_path).c_str(), O_WRONLY | O_TRUNC, 0);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_TRUNC, 0);
  Outcome outcome;
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), env.data()) == 0) {
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  outcome.out = read_file(out_path);
  outcome.err = read_file(err_path);
  std::remove(out_path.c_str());
  std::remove(err_path.c_str());
  return outcome;
}

// The brackets make empty arguments and trailing spaces visible in a failure message. A long
// argument is cut: 100000 x's become the first 40 followed by "...(100000)".
std::string shown(const std::vector<std::string>& args) {
  std::string text;
  for (const std::string& a : args)
    text += "[" + (a.size() > 40 ? a.substr(0, 40) + "...(" + std::to_string(a.size()) + ")" : a) + "] ";
  return text;
}

class CommandLineProcess : public testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("TARNEK_PROGRAM") == nullptr) GTEST_SKIP() << "TARNEK_PROGRAM is not set";
  }
};

// Long, but below the 128 KiB that Linux allows for a single argument, so the process can still be
// started.
const std::string kLong(100000, 'x');
const std::string kInvalidUtf8 = "\xff\xfe\xc3(\xed\xa0\x80";

TEST_F(CommandLineProcess, PrintModesWriteTheirLineOnStandardOutputOnly) {
  const std::string version = version_line() + "\n";
  const std::string usage = usage_line() + "\n";
  struct Case {
    std::vector<std::string> args;
    // Refers to one of the two strings above, which must outlive the table.
    const std::string& out;
  };
  // The mixed lists fix the precedence: a version option beats help, and help beats the selftest,
  // wherever each stands. An option's value is not exempt, so "--open -h" prints the usage.
  const Case cases[] = {
      {{"--version"}, version},
      {{"-V"}, version},
      {{"--help", "--version"}, version},
      {{"--selftest", "-V"}, version},
      {{"--ask", "--version"}, version},
      {{"", "-V", ""}, version},
      {{kInvalidUtf8, "--version", kLong}, version},
      {{"--version", "--version"}, version},
      {{"--help"}, usage},
      {{"-h"}, usage},
      {{"--selftest", "-h"}, usage},
      {{"--open", "-h"}, usage},
      {{kLong, "--help", kInvalidUtf8}, usage},
  };
  for (const Case& c : cases) {
    const Outcome got = run(c.args);
    EXPECT_EQ(got.out, c.out) << shown(c.args);
    EXPECT_EQ(got.err, "") << shown(c.args);
    EXPECT_EQ(got.status, 0) << shown(c.args);
  }
}

TEST_F(CommandLineProcess, EveryOtherArgumentListReachesTheWindow) {
  // regex_match has to cover the whole of standard error, so one line with a non-empty reason
  // passes and any extra line fails.
  const std::regex failure("TARNEK could not open its window: [^\n]+\n");
  // Near misses such as another letter case, "=1" or a trailing space do not count as the option.
  // Missing or malformed option values do not stop the program before the window either.
  const std::vector<std::string> cases[] = {
      {},
      {"-v"},
      {"--Version"},
      {"--version=1"},
      {"--help "},
      {"-H"},
      {"--selftest=1"},
      {"--frobnicate"},
      {"-"},
      {"--"},
      {""},
      {"", ""},
      {kInvalidUtf8},
      {kLong},
      {"--open"},
      {"--theme"},
      {"--ask"},
      {"--open", "--theme", "dark"},
      {"--theme", "light", "--theme", "dark"},
      {"--ask", kLong, "--open", "optimization/eoq"},
      {"--ask", kInvalidUtf8},
      {"--open", kInvalidUtf8 + "/" + kInvalidUtf8},
      {"--theme", kInvalidUtf8},
  };
  for (const std::vector<std::string>& args : cases) {
    const Outcome got = run(args);
    EXPECT_EQ(got.out, "") << shown(args);
    EXPECT_TRUE(std::regex_match(got.err, failure)) << shown(args) << got.err;
    EXPECT_EQ(got.status, 1) << shown(args);
  }
}

TEST_F(CommandLineProcess, TheSelftestReportsOnStandardOutputAndFailsWhenItCannotWriteIt) {
  // A run whose report is lost cannot pass.
  const Outcome lost = run({"--selftest"}, {"TARNEK_SELFTEST_VERBOSE="}, "/dev/full");
  // /dev/full opens normally but refuses each write for lack of space, so the failure shows up
  // while the report is written or flushed.
  EXPECT_EQ(lost.status, 1);
  EXPECT_EQ(lost.err, "start optimization\n") << "an empty value still counts as verbose";

  const Outcome shown_run = run({"--selftest"});
  EXPECT_EQ(shown_run.err, "");
  // The leading newline requires the summary to start a line with some report text before it.
  const std::size_t last = shown_run.out.rfind("\nSUMMARY ");
  ASSERT_NE(last, std::string::npos) << shown_run.out;
  // The verdict itself is left open. What is tested is that the last line and the exit status
  // agree, so this holds for a failing selftest as well.
  const bool pass = shown_run.out.ends_with(" => PASS\n");
  EXPECT_TRUE(pass || shown_run.out.ends_with(" => FAIL\n")) << shown_run.out;
  EXPECT_EQ(shown_run.status, pass ? 0 : 1);
}

}  // namespace
}  // namespace tarnek
