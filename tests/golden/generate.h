#pragma once
// Seeded requests for one capability: solvable instances of moderate size,
// instances at and just past the size limits, numbers from the ends of the
// double range, and requests bent into wrong types, missing and extra
// inputs. The list depends only on the capability's key, its declared
// inputs and the count, never on the library's random numbers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/pack.h"

namespace tarnek::golden {

// A splitmix64 stream.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next();
  // 0 .. n-1 (0 when n is 0).
  std::uint64_t below(std::uint64_t n) { return n == 0 ? 0 : next() % n; }
  long range(long lo, long hi) {
    return lo >= hi ? lo : lo + static_cast<long>(below(static_cast<std::uint64_t>(hi - lo) + 1));
  }
  bool chance(int percent) { return below(100) < static_cast<std::uint64_t>(percent); }

 private:
  std::uint64_t state_;
};

// FNV-1a of a text: the seed of a key's stream.
std::uint64_t text_seed(std::string_view text);

// Request `index` of the capability's generated list, as compact JSON text.
std::string generated_request(const Procedure& proc, std::size_t index);

// Whether the capability has its own shape of a solvable instance (the
// others are built from their declarations alone).
bool has_instance_shape(std::string_view key);

}  // namespace tarnek::golden
