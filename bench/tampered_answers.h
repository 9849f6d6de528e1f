#pragma once
// Right answers of the linear and integer programs made false, and whether
// their checks catch them: the origin stated with the value 0, the value
// off by a millionth of itself, the value negated, and for a linear
// program its duals made 0. Each is made only where it is surely false:
// the right value is not 0 (and for the duals, not all 0). A check can
// see a change only as far as the answer's doubles carry it, so the
// changes of optima below the smallest normal double (about 2.2e-308),
// whose doubles keep no relative precision, are counted apart.
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "capability/result.h"

namespace tarnek::tampered {

struct Tally {
  std::size_t tampered = 0, caught = 0;
  // Of optima below the smallest normal double.
  std::size_t tiny_tampered = 0, tiny_caught = 0;
};

template <class Out>
struct Changes {
  double Out::*value;
  std::vector<double> Out::*x;
  std::vector<double> Out::*p = nullptr;  // none for an integer program
};

// The false answers made from `right`, each with what was changed.
template <class Out>
std::vector<std::pair<const char*, Out>> tamperings(const Out& right, const Changes<Out>& at) {
  std::vector<std::pair<const char*, Out>> out;
  const double v = right.*at.value;
  if (v == 0.0 || !std::isfinite(v)) return out;
  Out origin = right;
  origin.*at.x = std::vector<double>((right.*at.x).size(), 0.0);
  origin.*at.value = 0.0;
  out.emplace_back("the origin with the value 0", origin);
  if (const double off = v * (1.0 + 1e-6); std::isfinite(off) && off != v) {
    Out changed = right;
    changed.*at.value = off;
    out.emplace_back("the value off by a millionth", changed);
  }
  Out negated = right;
  negated.*at.value = -v;
  out.emplace_back("the value negated", negated);
  if (at.p != nullptr) {
    const std::vector<double>& p = right.*at.p;
    bool any = false;
    for (const double pi : p) any = any || pi != 0.0;
    if (any) {
      Out zero = right;
      zero.*at.p = std::vector<double>(p.size(), 0.0);
      out.emplace_back("the duals made 0", zero);
    }
  }
  return out;
}

// Checks each false answer made from `right`, counting what is caught, and
// prints the first uncaught ones with `request` to standard error.
template <class Out>
void count(const Out& right, const Changes<Out>& at, const std::function<Result<double>(const Out&)>& check,
           const std::string& request, Tally& tally, std::size_t& shown) {
  const bool tiny = std::abs(right.*at.value) < std::numeric_limits<double>::min();
  for (const auto& [what, changed] : tamperings(right, at)) {
    const Result<double> r = check(changed);
    const bool caught = !r || !(*r <= 1e-9);
    ++tally.tampered;
    tally.caught += caught ? 1 : 0;
    if (tiny) {
      ++tally.tiny_tampered;
      tally.tiny_caught += caught ? 1 : 0;
    }
    if (!caught && shown++ < 20)
      std::fprintf(stderr, "tampered, not caught (%s, residual %g): %s\n", what, r ? *r : -1.0, request.c_str());
  }
}

inline void print(const char* what, const Tally& t) {
  std::printf("%s: tampered %zu, caught %zu (of optima below the smallest normal double: %zu, caught %zu)\n", what,
              t.tampered, t.caught, t.tiny_tampered, t.tiny_caught);
}

}  // namespace tarnek::tampered
