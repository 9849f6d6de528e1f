// Activity-on-node networks of the project-planning capabilities: the
// predecessor sets read pair by pair, and the topological order that takes
// the lowest-numbered ready activity at each step.
#include <algorithm>
#include <cstdint>
#include <string>

#include "capability/float_core.h"
#include "capability/text.h"
#include "procedures/scheduling/internal.h"

namespace tarnek::scheduling_detail {
namespace {

bool is_ascii_alnum(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool is_plain(std::string_view text) { return std::all_of(text.begin(), text.end(), is_ascii_alnum); }

// The activity a name of a pair stands for among n, if any.
std::optional<int> named_activity(std::string_view text, int n) {
  // The names of activities are at most two letters or digits long.
  if (text.size() > 2 || !is_plain(text)) return activity_of(activity_name(text), n);
  char upper[2];
  for (std::size_t i = 0; i < text.size(); ++i)
    upper[i] = text[i] >= 'a' && text[i] <= 'z' ? static_cast<char>(text[i] - 'a' + 'A') : text[i];
  return activity_of(std::string_view(upper, text.size()), n);
}

}  // namespace

std::string activity_name(std::string_view text) {
  // Letters and digits alone have nothing to strip and upper-case as ASCII.
  if (!is_plain(text)) return to_upper_full(strip_white_space(text));
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::optional<int> activity_of(std::string_view name, int n) {
  if (name.size() == 1 && name[0] >= 'A' && name[0] - 'A' < n) return name[0] - 'A';
  // The number's text: no sign, blank or leading zero.
  if (name.empty() || name.size() > 2 || name[0] == '0') return std::nullopt;
  int k = 0;
  for (char c : name) {
    if (c < '0' || c > '9') return std::nullopt;
    k = 10 * k + (c - '0');
  }
  if (k > n) return std::nullopt;
  return k - 1;
}

std::string activity_letter(int k) { return std::string(1, static_cast<char>('A' + k)); }

std::vector<std::vector<int>> Network::successors() const {
  std::vector<std::vector<int>> succ(preds.size());
  for (std::size_t j = 0; j < preds.size(); ++j)
    for (int k : preds[j]) succ[static_cast<std::size_t>(k)].push_back(static_cast<int>(j));
  return succ;
}

Result<Network> read_network(std::span<const double> durations, std::optional<std::span<const InputEdge>> precedences) {
  const int n = static_cast<int>(std::min<std::size_t>(durations.size(), 27));
  count_ops(2);
  if (n < 1 || n > 26) return refuse("give between 1 and 26 activities");
  // Every sign is compared before any answer is looked at.
  bool negative = false;
  for (double d : durations) negative = is_less(d, 0.0) || negative;
  if (negative) return refuse("durations must be >= 0");

  Network network;
  network.preds.resize(static_cast<std::size_t>(n));
  // The predecessors of each activity as a set of bits, for the order.
  std::vector<std::uint32_t> before(static_cast<std::size_t>(n), 0);
  for (const InputEdge& pair : precedences.value_or(std::span<const InputEdge>())) {
    count_ops(6);
    if (pair.weight) return refuse("a precedence is a pair 'A-B' (A before B) without a number");
    const std::optional<int> a = named_activity(pair.from, n), b = named_activity(pair.to, n);
    if (!a || !b)
      return refuse("precedence " + cut_for_message(activity_name(pair.from)) + "-" +
                    cut_for_message(activity_name(pair.to)) +
                    " names an activity that does not exist (activities are A.." + activity_letter(n - 1) + " or 1.." +
                    std::to_string(n) + ")");
    const std::uint32_t bit = std::uint32_t{1} << *a;
    std::uint32_t& set = before[static_cast<std::size_t>(*b)];
    if ((set & bit) != 0) continue;
    set |= bit;
    network.preds[static_cast<std::size_t>(*b)].push_back(*a);
  }

  // Each pass takes the lowest-numbered activity whose predecessors are all
  // placed; an activity among its own predecessors is never ready.
  std::uint32_t done = 0;
  network.order.reserve(static_cast<std::size_t>(n));
  while (static_cast<int>(network.order.size()) < n) {
    count_ops(static_cast<std::uint64_t>(n));
    int ready = -1;
    for (int k = 0; k < n && ready < 0; ++k)
      if ((done >> k & 1) == 0 && (before[static_cast<std::size_t>(k)] & ~done) == 0) ready = k;
    if (ready < 0) return refuse("the precedences contain a cycle");
    network.order.push_back(ready);
    done |= std::uint32_t{1} << ready;
  }
  return network;
}

}  // namespace tarnek::scheduling_detail
