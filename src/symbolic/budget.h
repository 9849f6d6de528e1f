#pragma once
// Bounds on runaway symbolic work.
//
// The algebra's own functions never fail; a few of them can grow without
// bound on hostile input (exact towers of powers, expansions, polynomial
// products and divisions, repeated derivatives). They count their work here.
// Outside a WorkScope nothing is limited. Inside one (every operation the
// runtime calls opens one), work past the budget makes the loops stop early,
// and the scope turns what happened into a refusal naming the limit; the
// unfinished result is never handed out.
#include <cstdint>
#include <optional>
#include <string>

#include "runtime/value.h"

namespace tarnek::symbolic {

// What a unit of work is counted as, for the refusal's message.
enum class WorkKind : std::uint8_t { Expansion, Polynomial, Derivative };

// Each about a second or two of the slowest work of its kind: units counted
// by the loops (coefficient products, derivative steps), and expression
// nodes built, which is what expansions and derivatives mostly spend.
inline constexpr std::uint64_t kWorkBudget = 4'000'000;
inline constexpr std::uint64_t kNodeBudget = 1'500'000;

class WorkScope {
 public:
  WorkScope();
  ~WorkScope();
  WorkScope(const WorkScope&) = delete;
  WorkScope& operator=(const WorkScope&) = delete;
  // The refusal when the budget ran out or an exact number was too large.
  std::optional<PyError> failure() const;
  // r, or the refusal when there is one.
  PyResult result(PyResult r) const;

 private:
  bool outermost_;
};

// Counts units of work and looks at the nodes built so far; false once either
// budget of the active scope is spent (then the caller stops and returns
// whatever it has).
bool spend_work(std::uint64_t units, WorkKind kind);
// Whether the active scope has stopped: its budget is spent or an exact
// number grew too large.
bool work_stopped();
// An exact number grew beyond kMaxPowerBits (a power of it is then left
// unevaluated, a polynomial product not computed).
void note_number_too_large();

}  // namespace tarnek::symbolic
