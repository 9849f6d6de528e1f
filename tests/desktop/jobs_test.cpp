#include "desktop/jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include "desktop/worker.h"
#include "embedded.h"
#include "model/model_static.h"

namespace tarnek {
namespace {

// A recursion that only ends when the stack does.
[[gnu::noinline]] int exhaust_stack(int depth) {
  volatile char frame[4096];
  frame[0] = static_cast<char>(depth);
  if (depth < 0) return 0;
  return exhaust_stack(depth + 1) + frame[0];
}

// The built-in pack with a procedure hook that fails abruptly.
const Model& pack_with_hook(ProcedureHook hook) {
  auto* m = new Model;
  init_model(*m, embedded_file("pack.json").value());
  m->hook = std::move(hook);
  return *m;
}
const Model& throwing_model() {
  static const Model& m =
      pack_with_hook([](std::string_view, const InputMap&) -> ProcAnswer { throw std::runtime_error("boom"); });
  return m;
}
const Model& stack_model() {
  static const Model& m = pack_with_hook([](std::string_view, const InputMap&) -> ProcAnswer {
    exhaust_stack(1);
    return ProcInternalError{};
  });
  return m;
}
const ModelEntry kThrowingEntry{"optimization", throwing_model, ""};
const ModelEntry kStackEntry{"optimization", stack_model, ""};

int builds = 0;
std::vector<figures::Figure> two_figures(const Model&, std::string_view, const RequestInputs&,
                                         const std::optional<std::string>&, std::optional<std::uint64_t>,
                                         std::optional<double>, std::optional<figures::CachedFigureAnswer>) {
  ++builds;
  return {{"a", "A", "<svg/>", ""}, {"b", "B", "<svg/>", ""}};
}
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

CapPageData eoq_page(std::string holding = "3") {
  CapPageData page = capability_page_data("eoq").value();
  for (InputRow& row : page.inputs)
    if (row.symbol == "H") row.working_value = std::move(holding);
  return page;
}

struct JobFixture : ::testing::Test {
  void SetUp() override {
    builds = 0;
    auto [s, r] = make_job_channel();
    sender = std::move(s);
    receiver = std::move(r);
  }
  ComputeJob job(const ModelEntry& entry, CapPageData page, FigureBackend figures = {two_figures, one_pixel}) {
    ComputeJob j;
    j.sender = sender;
    j.page_data = std::move(page);
    j.entry = &entry;
    j.repaint = [this] { ++repaints; };
    j.job_number = 7;
    j.dark = true;
    j.figures = figures;
    return j;
  }
  ComputedMessage computed() {
    auto message = receiver.try_receive();
    EXPECT_TRUE(message);
    EXPECT_FALSE(receiver.try_receive()) << "exactly one message per job";
    if (!message || !std::holds_alternative<ComputedMessage>(*message)) return {};
    return std::get<ComputedMessage>(std::move(*message));
  }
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
  EXPECT_EQ(repaints, 1);
}

TEST_F(JobFixture, AbruptFailuresBecomeTheStoppedResult) {
  struct Case {
    const char* name;
    const ModelEntry* entry;
    FigureBackend figures;
  };
  const Case cases[] = {
      {"the procedure throws", &kThrowingEntry, {two_figures, one_pixel}},
      {"rendering a solved answer's figure throws", &model_registry()[0], {two_figures, throwing_rasterize}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run_compute_job(job(*c.entry, eoq_page(), c.figures));
    expect_stopped(computed());
  }
}

TEST_F(JobFixture, AJobWhoseStackRunsOutSendsTheStoppedResultAndTheProgramGoesOn) {
  ASSERT_TRUE(start_compute_thread(job(kStackEntry, eoq_page())));
  wait_for_detached_workers();
  expect_stopped(computed());
  EXPECT_EQ(repaints, 1);
  // Another job on another thread still computes.
  ASSERT_TRUE(start_compute_thread(job(model_registry()[0], eoq_page())));
  wait_for_detached_workers();
  EXPECT_TRUE(computed().result.solved);
}

TEST_F(JobFixture, AJobWhoseWindowClosedEndsQuietly) {
  receiver = JobReceiver();
  ComputeJob j = job(model_registry()[0], eoq_page());
  EXPECT_FALSE(j.sender.send(RerenderedMessage{}));
  run_compute_job(std::move(j));
  EXPECT_EQ(repaints, 1);
}

TEST_F(JobFixture, ARerenderDrawsTheSameFiguresForTheNewTheme) {
  std::vector<FigureImage> shown(2);
  shown[0].slug = "a";
  shown[0].svg = "<svg/>";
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

TEST(WorkerThreads, GuardedRunsReportExceptionsAndStackExhaustion) {
  EXPECT_FALSE(run_guarded([] {}));
  EXPECT_EQ(run_guarded([] { throw std::logic_error("broken"); })->what, "broken");
  EXPECT_EQ(run_guarded([] { throw 42; })->what, "an unknown exception");
  std::optional<AbruptFailure> overflow;
  std::optional<AbruptFailure> again;
  bool clean_between = false;
  JoinedWorker worker;
  ASSERT_TRUE(worker.start([&] {
    overflow = run_guarded([] { exhaust_stack(1); });
    // The edge is left as it was: the same thread runs on, and catches the
    // next overflow too.
    clean_between = !run_guarded([] {}).has_value();
    again = run_guarded([] { exhaust_stack(1); });
  }));
  worker.join();
  ASSERT_TRUE(overflow);
  EXPECT_EQ(overflow->what, "the stack ran out");
  EXPECT_TRUE(clean_between);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->what, "the stack ran out");
}

TEST(WorkerThreads, WorkersHaveTheirLargeStack) {
  std::size_t size = 0;
  JoinedWorker worker;
  ASSERT_TRUE(worker.start([&] {
    pthread_attr_t attr;
    pthread_getattr_np(pthread_self(), &attr);
    pthread_attr_getstacksize(&attr, &size);
    pthread_attr_destroy(&attr);
  }));
  worker.join();
  EXPECT_GE(size, kWorkerStackBytes);
}

}  // namespace
}  // namespace tarnek
