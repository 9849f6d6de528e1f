// A sample for the early-return check (never compiled): each line that
// says "refused" must be named by the check, no line that says "kept".
#include <expected>
#include <string>
#include <utility>
#include <vector>

#define TAKE(expr)                                                  \
  ({                                                                \
    auto take_result = (expr);                                      \
    if (!take_result) return std::unexpected(take_result.error());  \
    std::move(*take_result);                                        \
  })

struct Entry {
  std::string name;
  std::string value;
};

std::expected<std::string, int> make(int x);
std::expected<int, int> total(const std::string& a, const std::string& b);

std::expected<int, int> sample(std::vector<Entry>& entries, const std::string& name, int x) {
  entries.push_back({name, TAKE(make(x))});                     // refused: braced list
  const int t = total(name, TAKE(make(x))).value_or(0);         // refused: call arguments
  std::vector<std::string> both{TAKE(make(x)), TAKE(make(t))};  // refused: braced list
  const std::string alone = TAKE(make(x));                      // kept
  entries.push_back(Entry{alone, alone});                       // kept
  std::vector<std::string> texts;
  texts.push_back(TAKE(make(TAKE(total(alone, name)))));       // kept
  const auto first = [&](int y) -> std::expected<int, int> {
    return total(alone, TAKE(make(y)));                          // refused: call arguments
  };
  const auto second = [&](int y) -> std::expected<int, int> { return TAKE(total(alone, name)) + y; };  // kept
  for (const std::string& s : {alone, name})
    if (TAKE(total(s, s)) > 0) return 1;                         // kept
  return first(x).value_or(0) + second(x).value_or(0) + static_cast<int>(both.size());
}
