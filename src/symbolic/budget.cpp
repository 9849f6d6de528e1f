/*
 * Keeps one work record per thread, shared by nested scopes: spend_work charges it, and failure
 * turns what it holds into an error. Opening the outermost scope resets the record, so inner
 * scopes and the loops they run draw on the same budget. Closing a scope clears nothing but its
 * own depth; a stop stays recorded until the next outermost scope opens.
 */
#include "symbolic/budget.h"

#include "symbolic/canonical.h"

namespace tarnek::symbolic {

namespace {

struct WorkState {
  int depth = 0;  // open scopes
  std::uint64_t used = 0;
  std::uint64_t nodes_at_start = 0;
  bool exhausted = false;
  bool too_many_nodes = false;
  WorkKind kind = WorkKind::Expansion;
  bool number_too_large = false;
};

WorkState& state() {
  thread_local WorkState s;
  return s;
}

std::string work_message(WorkKind kind, bool nodes) {
  const std::string limit =
      nodes ? std::to_string(kNodeBudget) + " expression nodes" : std::to_string(kWorkBudget) + " steps";
  switch (kind) {
    case WorkKind::Expansion:
      return "the expansion needs more than " + limit;
    case WorkKind::Polynomial:
      return "the polynomial arithmetic needs more than " + limit;
    case WorkKind::Derivative:
      return "the derivative needs more than " + limit;
  }
  return "the computation needs more than " + limit;
}

}  // namespace

WorkScope::WorkScope() : outermost_(state().depth == 0) {
  WorkState& s = state();
  // Only the outermost scope resets the record, so an inner one cannot grant a fresh budget or
  // wipe out a stop its caller must still report.
  if (outermost_) s = WorkState{.nodes_at_start = nodes_made()};
  ++s.depth;
}

WorkScope::~WorkScope() { --state().depth; }

std::optional<PyError> WorkScope::failure() const {
  const WorkState& s = state();
  if (s.exhausted) return PyError{ErrorKind::Unsupported, work_message(s.kind, s.too_many_nodes)};
  if (s.number_too_large)
    return PyError{ErrorKind::Unsupported, "an exact number beyond " + std::to_string(kMaxPowerBits) + " bits"};
  return std::nullopt;
}

PyResult WorkScope::result(PyResult r) const {
  if (std::optional<PyError> e = failure()) return std::unexpected(std::move(*e));
  return r;
}

bool spend_work(std::uint64_t units, WorkKind kind) {
  WorkState& s = state();
  if (s.depth == 0) return true;
  if (s.exhausted) return false;
  s.used += units;
  const bool too_many_nodes = nodes_made() - s.nodes_at_start > kNodeBudget;
  // Landing exactly on a budget passes: 4'000'000 units return true, one more returns false, and
  // so does each later call until the reset.
  if (s.used <= kWorkBudget && !too_many_nodes) return true;
  s.exhausted = true;
  s.too_many_nodes = too_many_nodes;
  s.kind = kind;
  return false;
}

bool work_stopped() { return state().depth > 0 && (state().exhausted || state().number_too_large); }

void note_number_too_large() {
  if (state().depth > 0) state().number_too_large = true;
}

}  // namespace tarnek::symbolic
