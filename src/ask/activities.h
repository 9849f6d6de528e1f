#pragma once
// The activities of a project told in sentences: each named by a letter,
// with or without words that describe it ("A takes 3 days", "removing the
// old units (A) takes 2 days", "A takes 1, 2 and 3 weeks"), the activities
// it waits for named by their letters or by words of their description ("B
// takes 2 days and starts after A", "... once the old units are out",
// "needs the rewiring and the plumbing"), or all in a row ("done one after
// another").
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ask/phrase_table.h"

namespace tarnek {

struct ActivityRun {
  std::vector<std::string> names;                              // "A", "B", ... in that order
  std::vector<std::vector<double>> times;                      // per activity: its duration, or three estimates
  std::vector<std::pair<std::string, std::string>> precedences;  // (before, after)
  std::vector<std::size_t> numbers;                            // the tokens of the times
  std::size_t first = 0, end = 0;
};

// The activities, where every one has its time or its three estimates
// (lowest first), every name or description the precedences use names one
// activity, and the letters run from A on.
std::optional<ActivityRun> find_activities(const PhraseInput& in);

}  // namespace tarnek
