#pragma once
// Internal to the question reader: the window reaches it through reader.h and search.h only.
// Time units written with the values of a question ("3 per minute", "200/h",
// "a lead time of 2 weeks", "annual demand"), the unit a question asks its
// answer in, and the conversions between units whose ratio is fixed.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <gmpxx.h>

#include "ask/words.h"

namespace tarnek {

// The time unit a word names, in the singular ("minutes", "min", "h", "hr"
// and "hours" give "hour"... "yr" gives "year"); nothing for other words.
std::optional<std::string> time_word(std::string_view lower);

// The unit of a time adjective ("annual" and "yearly" give "year", "daily"
// "day").
std::optional<std::string> time_adjective(std::string_view lower);

// A value's time unit: a rate per the unit ("3 per minute", "annual
// demand"), or a duration in it ("2 weeks").
struct TimeTag {
  std::string unit;
  bool rate;
  friend bool operator==(const TimeTag&, const TimeTag&) = default;
};

// The time unit written with a value that stands at tokens [first, last]:
// a unit right after it, "per", "a" or "/" and a unit in the words after it,
// or a time adjective among the words before it in its clause.
std::optional<TimeTag> time_tag(std::span<const Token> tokens, std::size_t first, std::size_t last);

// The unit the asked sentence wants its answer in ("W in hours", "the total
// annual cost", "orders per month"), leaving out the tokens marked in
// `values` (time words written with a value). `conflict` is set when the
// sentence names two units.
struct AskedTimeUnit {
  std::optional<std::string> unit;
  bool conflict = false;
};
AskedTimeUnit asked_time_unit(std::span<const Token> tokens, const std::vector<bool>& values);

// What a quantity is in time: a rate (so much per unit of time) or a span of
// time (a duration), or neither.
enum class TimeNature : std::uint8_t { None, Rate, Duration };

// An input's nature from its meaning, the words in brackets left out: a
// "rate" or a value "per period" is a rate; a "time", "duration", "date",
// "deadline" or a "period" of its own ("review period") is a duration.
// `qualifier` is the word before "rate" or "time" ("service"); `mean` says
// the meaning is a mean ("mean service time"); `takes_time` that a span of
// time is a value of it (a duration, or a value "in the time unit" of
// something, or one whose symbol names times).
struct TimeMeaning {
  TimeNature nature = TimeNature::None;
  std::string qualifier;
  bool mean = false;
  bool takes_time = false;
};
TimeMeaning meaning_time(std::string_view meaning, std::string_view symbol);

// The nature the noun right before a value names it by ("a service time of
// 2", "arrival rate is 3"), and that noun's qualifier ("service"); None when
// the nearest word before the value is no such noun.
struct ValueNaming {
  TimeNature nature = TimeNature::None;
  std::string qualifier;
  std::vector<std::string> names;  // what a verb of time names ("takes": processing, service)
};
ValueNaming value_naming(std::span<const Token> tokens, std::size_t first);

// "glazes one pot in 12 minutes", "repairs a loom in 3 h": the span one
// thing takes, said by the work's verb. The verb's position, where the
// value at `first` (its unit at `after`) is written so.
std::optional<std::size_t> does_one_in(std::span<const Token> tokens, std::size_t first, std::size_t after);

// The clause of the value at tokens [first, last] says it is a mean ("mean
// service time 3 min", "takes 6 minutes on average").
bool stated_as_mean(std::span<const Token> tokens, std::size_t first, std::size_t last);

// The factor that turns a value tagged `tag` into one in `unit`: for a rate
// the ratio of the unit's length to the tag's, for a duration its inverse.
// Nothing when the two units have no fixed ratio (hours and days: how long
// a working day is, is not said).
std::optional<mpq_class> time_factor(const TimeTag& tag, std::string_view unit);

// How many of one unit make another by their fixed ratio (60 minutes an
// hour; 1 for the same unit); nothing where the ratio is not fixed.
std::optional<mpq_class> units_in(std::string_view part, std::string_view whole);

// A kind of a span of time written before its unit ("working", "business"
// days): the same unit, counted as the writer counts it.
bool is_kind_of_time(std::string_view lower);

}  // namespace tarnek
