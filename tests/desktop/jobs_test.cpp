#include "desktop/jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include "desktop/worker.h"
#include "embedded.h"
#include "model/model_static.h"
#include "runtime/function.h"
#include "runtime/nesting.h"
#include "runtime/on_stack.h"
#include "runtime/text.h"

namespace tarnek {
namespace {

// The text of a list nested a million levels deep: the walk stops at the
// nesting budget. `released` is set when the list's last holder goes.
std::string text_of_a_deep_list(bool* released = nullptr) {
  struct Flag {
    bool* released;
    ~Flag() {
      if (released != nullptr) *released = true;
    }
  };
  const auto flag = std::make_shared<Flag>(Flag{released});
  PyValue v = new_function_value([flag](std::span<const PyValue>) -> PyResult { return PyValue(); });
  // The nesting is built in a loop, so making the list needs no deep recursion; the descent
  // happens in value_repr.
  for (int i = 0; i < 1000000; ++i) v = list_of({v});
  return value_repr(v);
}

// The built-in pack with a procedure hook that fails abruptly.
const Model& pack_with_hook(ProcedureHook hook) {
  // Nothing deletes this model: it lives to the end of the process, so the static references that
  // hold it stay valid even for a detached worker.
  auto* m = new Model;
  init_model(*m, embedded_file("pack.json").value());
  m->hook = std::move(hook);
  return *m;
}
const Model& throwing_model() {
  // Built on the first call and shared by later ones; C++ makes this initialisation thread-safe,
  // so a worker may be the first caller.
  static const Model& m =
      pack_with_hook([](std::string_view, const InputMap&) -> ProcAnswer { throw std::runtime_error("boom"); });
  return m;
}
const Model& deep_model() {
  static const Model& m = pack_with_hook([](std::string_view, const InputMap&) -> ProcAnswer {
    // The text itself is dropped. The call is there to run out of nesting budget inside the hook,
    // so the return below it is not expected to be reached.
    text_of_a_deep_list();
    return ProcInternalError{};
  });
  return m;
}
// The entry holds the function and not a model, so the pack is loaded when something first calls
// it.
const ModelEntry kThrowingEntry{"optimization", throwing_model, ""};
const ModelEntry kDeepEntry{"optimization", deep_model, ""};

// Counts calls of two_figures. It is a plain int, so read it only after a job run on the test's
// own thread or after waiting for the worker. SetUp puts it back to zero.
int builds = 0;
std::vector<figures::Figure> two_figures(const Model&, std::string_view, const RequestInputs&,
                                         const std::optional<std::string>&, std::optional<std::uint64_t>,
                                         std::optional<double>, std::optional<figures::CachedFigureAnswer>) {
  ++builds;
  return {{"a", "A", "<svg/>", ""}, {"b", "B", "<svg/>", ""}};
}
// The image's size records the arguments: the width is the scale and the height is 2 for dark, 1
// for light. Scale 2 in the dark gives 2 by 2 pixels, or 16 bytes. Tests read the theme back from
// the height.
std::shared_ptr<const RgbaImage> one_pixel(std::string_view, bool dark, float scale) {
  auto image = std::make_shared<RgbaImage>();
  image->width = static_cast<std::uint32_t>(scale);
  image->height = dark ? 2 : 1;
  image->pixels.assign(std::size_t{image->width} * image->height * 4, 0);
  return image;
}
std::shared_ptr<const RgbaImage> throwing_rasterize(std::string_view, bool, float) {
  throw std::runtime_error("cannot draw");
}

// Changes just the row with symbol H and leaves the others at the values the page came with. The
// default "3" gives a solvable question, while "-3" is used as invalid input.
CapPageData eoq_page(std::string holding = "3") {
  CapPageData page = capability_page_data("eoq").value();
  for (InputRow& row : page.inputs)
    if (row.symbol == "H") row.working_value = std::move(holding);
  return page;
}

struct JobFixture : ::testing::Test {
  // A new channel for each test keeps a message left unread by one test from being taken for
  // another's.
  void SetUp() override {
    builds = 0;
    auto [s, r] = make_job_channel();
    sender = std::move(s);
    receiver = std::move(r);
  }
  ComputeJob job(const ModelEntry& entry, CapPageData page, FigureBackend figures = {two_figures, one_pixel}) {
    ComputeJob j;
    // The sender is copied, so the fixture's own stays usable and one test can run several jobs.
    j.sender = sender;
    j.page_data = std::move(page);
    // Only the address is kept, so the entry must outlive the job, including one on another
    // thread.
    j.entry = &entry;
    // The callback captures the fixture, so a job must have ended before the test does.
    j.repaint = [this] { ++repaints; };
    j.job_number = 7;
    j.dark = true;
    j.figures = figures;
    return j;
  }
  // Takes one message and then checks that the channel is empty. A missing or different message is
  // recorded as a failure and gives a default ComputedMessage, so the caller's checks go on
  // without reading an absent value.
  ComputedMessage computed() {
    auto message = receiver.try_receive();
    EXPECT_TRUE(message);
    EXPECT_FALSE(receiver.try_receive()) << "exactly one message per job";
    if (!message || !std::holds_alternative<ComputedMessage>(*message)) return {};
    return std::get<ComputedMessage>(std::move(*message));
  }
  // The stopped result carries nothing from the computation: no rows, heading, timing, request
  // text or images. The job number stays, so the message can still be matched to its job.
  void expect_stopped(const ComputedMessage& m) {
    EXPECT_EQ(m.result.outcome, Outcome::InternalError);
    EXPECT_EQ(m.result.message, "This computation stopped unexpectedly. Try other inputs.");
    EXPECT_FALSE(m.result.solved);
    EXPECT_TRUE(m.result.rows.empty());
    EXPECT_EQ(m.result.heading, "");
    EXPECT_FALSE(m.result.explanation);
    EXPECT_EQ(m.result.elapsed_ms, 0.0);
    EXPECT_EQ(m.request_text, "");
    EXPECT_TRUE(m.images.empty());
    EXPECT_EQ(m.job_number, 7u);
  }

  JobSender sender;
  JobReceiver receiver;
  // Atomic because the repaint callback can run on a worker thread.
  std::atomic<int> repaints{0};
};

TEST_F(JobFixture, ASolvedJobSendsItsResultWithFiguresForItsTheme) {
  run_compute_job(job(model_registry()[0], eoq_page()));
  const ComputedMessage m = computed();
  EXPECT_TRUE(m.result.solved);
  EXPECT_EQ(m.request_text, R"({"key":"eoq","inputs":{"D":"1200","S":"50","H":"3"},"target":null})");
  ASSERT_EQ(m.images.size(), 2u);
  EXPECT_EQ(m.images[0].image->width, 2u);   // the window's scale
  EXPECT_EQ(m.images[0].image->height, 2u);  // the dark theme of the job
  EXPECT_EQ(m.job_number, 7u);
  EXPECT_TRUE(m.dark);
  EXPECT_EQ(repaints, 1);
}

TEST_F(JobFixture, AnUnsolvedJobSendsNoFiguresAndBuildsNone) {
  run_compute_job(job(model_registry()[0], eoq_page("-3")));
  const ComputedMessage m = computed();
  EXPECT_EQ(m.result.outcome, Outcome::InvalidInput);
  EXPECT_TRUE(m.images.empty());
  EXPECT_EQ(builds, 0);
  // The window is asked to repaint for a refused input too, just as for a solved one.
  EXPECT_EQ(repaints, 1);
}

TEST_F(JobFixture, AbruptFailuresBecomeTheStoppedResult) {
  struct Case {
    const char* name;
    const ModelEntry* entry;
    FigureBackend figures;
  };
  // The first case fails inside the model's hook. In the second the answer is already solved and
  // its figures built when drawing throws, and the whole result is still replaced by the stopped
  // one.
  const Case cases[] = {
      {"the procedure throws", &kThrowingEntry, {two_figures, one_pixel}},
      {"rendering a solved answer's figure throws", &model_registry()[0], {two_figures, throwing_rasterize}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run_compute_job(job(*c.entry, eoq_page(), c.figures));
    // Reading the message here also empties the channel, which the next case needs for its own
    // check of one message per job.
    expect_stopped(computed());
  }
}

TEST_F(JobFixture, AJobNestedPastTheBudgetSendsTheStoppedResultAndTheProgramGoesOn) {
  ASSERT_TRUE(start_compute_thread(job(kDeepEntry, eoq_page())));
  // The worker is detached and cannot be joined, so this wait is what makes the message and the
  // repaint count ready to read.
  wait_for_detached_workers();
  expect_stopped(computed());
  EXPECT_EQ(repaints, 1);
  // Another job on another thread still computes.
  ASSERT_TRUE(start_compute_thread(job(model_registry()[0], eoq_page())));
  wait_for_detached_workers();
  EXPECT_TRUE(computed().result.solved);
}

// Inputs nested far deeper than any matrix get the engine's own answer on a
// worker and on a stack the size of the main thread's, where questions are
// answered: never the stopped result.
TEST_F(JobFixture, DeeplyNestedInputsGetTheEnginesOwnAnswerOnEveryStack) {
  const auto repeat = [](char c, std::size_t n) { return std::string(n, c); };
  struct Case {
    const char* name;
    const char* key;
    const char* symbol;
    std::string value;
    Outcome outcome;
  };
  for (std::size_t n : {100000, 1000000}) {
    // The outcome depends on the form and not just on the depth: balanced square brackets around a
    // payoff are solved, unclosed ones are invalid. The chain of minus signs is invalid although
    // both lengths are even.
    const Case cases[] = {
        {"brackets around a payoff", "zero_sum_game", "A", repeat('[', n) + "1" + repeat(']', n), Outcome::Solved},
        {"unclosed brackets", "zero_sum_game", "A", repeat('[', n), Outcome::InvalidInput},
        {"braces around a payoff", "zero_sum_game", "A", repeat('{', n) + "1" + repeat('}', n), Outcome::InvalidInput},
        {"parentheses around an edge", "graph_coloring", "edges", repeat('(', n) + "a-b" + repeat(')', n), Outcome::Solved},
        {"parentheses around a unit", "eoq", "D", "1200 " + repeat('(', n) + "m" + repeat(')', n), Outcome::InvalidInput},
        {"a chain of minus signs", "eoq", "D", repeat('-', n) + "1200", Outcome::InvalidInput},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(n));
      CapPageData page = capability_page_data(c.key).value();
      for (InputRow& row : page.inputs)
        if (row.symbol == c.symbol) row.working_value = c.value;
      // The page is passed by value, so the same inputs are used again for the run on the
      // main-sized stack.
      ASSERT_TRUE(start_compute_thread(job(model_registry()[0], page)));
      wait_for_detached_workers();
      EXPECT_EQ(computed().result.outcome, c.outcome);
      test_support::run_on_stack(test_support::kMainStack,
                                 [&] { run_compute_job(job(model_registry()[0], page)); });
      EXPECT_EQ(computed().result.outcome, c.outcome);
    }
  }
}

TEST_F(JobFixture, AJobWhoseWindowClosedEndsQuietly) {
  // Replacing the receiver drops the old one, as closing the window would. A send then returns
  // false, and the job must still finish and ask for its repaint.
  receiver = JobReceiver();
  ComputeJob j = job(model_registry()[0], eoq_page());
  EXPECT_FALSE(j.sender.send(RerenderedMessage{}));
  run_compute_job(std::move(j));
  EXPECT_EQ(repaints, 1);
}

TEST_F(JobFixture, ARerenderDrawsTheSameFiguresForTheNewTheme) {
  // The second figure has no SVG text and no image, yet it keeps its place: two entries go in and
  // two come out.
  std::vector<FigureImage> shown(2);
  shown[0].slug = "a";
  shown[0].svg = "<svg/>";
  // Drawn light, so its height is 1. The rerender asks for dark and must return a new image of
  // height 2.
  shown[0].image = one_pixel("", false, 2.0f);
  shown[1].slug = "b";
  RerenderJob r{sender, shown, [this] { ++repaints; }, 4, true, {two_figures, one_pixel}};
  rerender_figures_job(std::move(r));
  auto message = receiver.try_receive();
  ASSERT_TRUE(message);
  const auto& rerendered = std::get<RerenderedMessage>(*message);
  EXPECT_EQ(rerendered.job_number, 4u);
  EXPECT_TRUE(rerendered.dark);
  ASSERT_EQ(rerendered.images.size(), 2u);
  EXPECT_EQ(rerendered.images[0].slug, "a");
  EXPECT_EQ(rerendered.images[0].image->height, 2u);
  EXPECT_EQ(shown[0].image->height, 1u);  // the page's own image is untouched
  EXPECT_EQ(repaints, 1);
}

TEST(JobChannel, MessagesArriveInOrderFromManySenders) {
  auto [sender, receiver] = make_job_channel();
  // A copied sender feeds the same channel, so the order is that of the sends, whichever sender
  // made them.
  const JobSender other = sender;
  EXPECT_FALSE(receiver.try_receive());
  EXPECT_TRUE(sender.send(RerenderedMessage{{}, 1, false}));
  EXPECT_TRUE(other.send(ComputedMessage{{}, "", {}, 2, false}));
  EXPECT_TRUE(sender.send(RerenderedMessage{{}, 3, true}));
  std::vector<std::uint64_t> numbers;
  while (auto m = receiver.try_receive())
    numbers.push_back(std::visit([](const auto& message) { return message.job_number; }, *m));
  EXPECT_EQ(numbers, (std::vector<std::uint64_t>{1, 2, 3}));
}

TEST(WorkerThreads, GuardedRunsReportExceptionsAfterUnwinding) {
  // An empty result means that the call ended normally.
  EXPECT_FALSE(run_guarded([] {}));
  EXPECT_EQ(run_guarded([] { throw std::logic_error("broken"); })->what, "broken");
  // A thrown int has no message to take over, so a fixed text is used.
  EXPECT_EQ(run_guarded([] { throw 42; })->what, "an unknown exception");
  std::optional<AbruptFailure> stopped;
  std::optional<AbruptFailure> again;
  bool released = false;
  // Starts at -1, a value that is not the expected 0, so the check below fails if the worker did
  // not get as far as setting it.
  int depth_between = -1;
  JoinedWorker worker;
  ASSERT_TRUE(worker.start([&] {
    stopped = run_guarded([&] { text_of_a_deep_list(&released); });
    // What the stopped computation held was released on the way out, and
    // the same thread runs on with its whole budget.
    depth_between = NestingLevel::depth();
    again = run_guarded([] { text_of_a_deep_list(); });
  }));
  // The worker writes the captured locals, so they may be read only after the join.
  worker.join();
  ASSERT_TRUE(stopped);
  EXPECT_EQ(stopped->what, "maximum recursion depth exceeded");
  EXPECT_TRUE(released);
  EXPECT_EQ(depth_between, 0);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->what, "maximum recursion depth exceeded");
}

TEST(WorkerThreads, WorkersHaveTheirLargeStack) {
  std::size_t size = 0;
  JoinedWorker worker;
  ASSERT_TRUE(worker.start([&] {
    pthread_attr_t attr;
    // Has to run on the worker itself, since pthread_self names the calling thread; it reports the
    // attributes of the running thread and not the defaults.
    pthread_getattr_np(pthread_self(), &attr);
    pthread_attr_getstacksize(&attr, &size);
    pthread_attr_destroy(&attr);
  }));
  worker.join();
  EXPECT_GE(size, kWorkerStackBytes);
}

}  // namespace
}  // namespace tarnek
