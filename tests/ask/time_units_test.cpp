// Time units written with values: the tag of a value (a rate per a unit, or
// a duration in it), the unit the asked sentence wants, and the factors
// between units, which exist only where the ratio is fixed.
#include <gtest/gtest.h>

#include <string>

#include "ask/time_units.h"

namespace tarnek {
namespace {

// The tag of the first number of the text, or of the list from its first
// to its last number when the text holds a bracketed list.
std::string tag_of(std::string_view text) {
  const auto tokens = tokenize_text(text);
  std::size_t first = tokens.size(), last = 0;
  for (std::size_t k = 0; k < tokens.size(); ++k)
    if (tokens[k].kind == TokenKind::Number || tokens[k].kind == TokenKind::Group) {
      first = std::min(first, k);
      last = k;
      if (tokens[k].kind == TokenKind::Number) break;
    }
  const auto tag = time_tag(tokens, first, last);
  if (!tag) return "-";
  return (tag->rate ? "per " : "") + tag->unit;
}

TEST(TimeTag, RatesDurationsAndAdjectives) {
  const struct {
    const char* text;
    const char* tag;
  } cases[] = {
      {"arrivals 3 per minute", "per minute"},
      {"lam = 8/h", "per hour"},
      {"a holding cost of $3 per unit per year", "per year"},
      {"2.4 per unit per yr", "per year"},
      {"sells 400 units a week on average", "per week"},
      {"0.2 failures/hour per machine", "per hour"},
      {"a lead time of 2 weeks", "week"},
      {"E[S] = 3 min", "minute"},
      {"annual demand of 36000 units", "per year"},
      {"Monthly demands [40, 60, 30, 70]", "per month"},
      {"Daily demand 40 units (with 8 units per day)", "per day"},
      {"a demand of 500 units, costs per year", "-"},
      {"ordering cost 50", "-"},
      {"demand 200 units and holding cost 3 per year", "-"},
      {"D=8000 S=75 H=1.2", "-"},  // "S" is the symbol of the next assignment
  };
  for (const auto& c : cases) EXPECT_EQ(tag_of(c.text), c.tag) << c.text;
}

TEST(AskedTimeUnit, TheUnitTheAnswerIsWanted) {
  const struct {
    const char* text;
    const char* unit;  // "-" none, "!" two different ones
  } cases[] = {
      {"Arrivals 3 per minute. What is the mean time in the system in hours?", "hour"},
      {"D = 500 per month. What are the EOQ and the total annual cost?", "year"},
      {"Find the cheapest ordering plan month by month.", "month"},
      {"D = 200/month, H = 3 per unit a year. Total annual cost?", "year"},
      {"What is the annual cost and the number of orders per month?", "!"},
      {"Find a min cut between S and T.", "-"},
      {"What is L?", "-"},
      {"What is W, and would opening a second till pay?", "-"},  // an ordinal, no unit
      {"How many arrive in a second?", "second"},
      // A sentence of its own that only says how to give the answer.
      {"Trucks come 3 an hour. What is the mean wait? Kindly give it in minutes, our board shows minutes.", "minute"},
      {"What is Lq? Please work in callers per hour.", "hour"},
      {"What is Lq? We log everything in callers per hour and in minutes.", "-"},  // two: none is taken
      {"What is Lq? The 2 clerks work in shifts of 8 hours.", "-"},  // a sentence with a value
      {"What is Lq? Nobody waits in line for hours.", "-"},
  };
  for (const auto& c : cases) {
    const auto tokens = tokenize_text(c.text);
    const AskedTimeUnit asked = asked_time_unit(tokens, std::vector<bool>(tokens.size(), false));
    const std::string got = asked.conflict ? "!" : asked.unit.value_or("-");
    EXPECT_EQ(got, c.unit) << c.text;
  }
}

TEST(AskedTimeUnit, LeavesOutTheUnitsOfValues) {
  const auto tokens = tokenize_text("How many agents keep the mean wait at or below 3 minutes?");
  std::vector<bool> values(tokens.size(), false);
  EXPECT_EQ(asked_time_unit(tokens, values).unit.value_or("-"), "-");  // a unit after a number is no asked unit
}

TEST(MeaningTime, RatesDurationsAndNeither) {
  const struct {
    const char* meaning;
    const char* symbol;
    TimeNature nature;
    const char* qualifier;
    bool mean, takes_time;
  } cases[] = {
      {"service rate (customers per unit time)", "mu", TimeNature::Rate, "service", false, false},
      {"backorder (shortage) cost per unit per period", "B", TimeNature::Rate, "", false, false},
      {"demand per period (units, e.g. per year)", "D", TimeNature::Rate, "", false, false},
      {"mean service time (time unit of 1/lambda)", "ES", TimeNature::Duration, "service", true, true},
      {"standard deviation of the service time", "sd", TimeNature::Duration, "service", false, true},
      {"review period (periods)", "R", TimeNature::Duration, "review", false, true},
      {"demand in each period", "demand", TimeNature::None, "", false, false},
      {"target value (a probability, or a mean wait in the time unit of the rates)", "target", TimeNature::None, "",
       false, true},
      {"rows (optimistic, most likely, pessimistic), one per activity A, B, C, ...", "times", TimeNature::None, "",
       false, true},
      {"offered traffic in erlangs (arrival rate x mean holding time)", "A", TimeNature::None, "", false, false},
      {"cost per unit", "c", TimeNature::None, "", false, false},
  };
  for (const auto& c : cases) {
    const TimeMeaning m = meaning_time(c.meaning, c.symbol);
    EXPECT_EQ(m.nature, c.nature) << c.meaning;
    EXPECT_EQ(m.qualifier, c.qualifier) << c.meaning;
    EXPECT_EQ(m.mean, c.mean) << c.meaning;
    EXPECT_EQ(m.takes_time, c.takes_time) << c.meaning;
  }
}

// The noun that names the first number of the text, and whether its clause
// says the number is a mean.
TEST(ValueNaming, TheNounBeforeAValueAndAMean) {
  const struct {
    const char* text;
    TimeNature nature;
    const char* qualifier;
    bool mean;
  } cases[] = {
      {"a service time of 2 minutes", TimeNature::Duration, "service", false},
      {"and mean service time 3 min", TimeNature::Duration, "service", true},
      {"the mean service time = 3", TimeNature::Duration, "service", true},
      {"the arrival rate is about 4 per hour", TimeNature::Rate, "arrival", false},
      {"service takes 6 minutes on average", TimeNature::Duration, "service", true},
      {"each transaction takes 2.5 minutes", TimeNature::Duration, "transaction", false},
      {"take 5 % of them", TimeNature::None, "", false},
      {"a demand of 40 units", TimeNature::None, "", false},
      {"with time, 5 jobs", TimeNature::None, "", false},
  };
  for (const auto& c : cases) {
    const auto tokens = tokenize_text(c.text);
    std::size_t first = 0;
    while (tokens[first].kind != TokenKind::Number) ++first;
    const ValueNaming naming = value_naming(tokens, first);
    EXPECT_EQ(naming.nature, c.nature) << c.text;
    EXPECT_EQ(naming.qualifier, c.qualifier) << c.text;
    EXPECT_EQ(stated_as_mean(tokens, first, first), c.mean) << c.text;
  }
}

TEST(TimeFactor, FixedRatiosOnly) {
  const struct {
    const char* from;
    bool rate;
    const char* to;
    const char* factor;  // "-" when there is none
  } cases[] = {
      {"minute", true, "hour", "60"},   {"hour", true, "minute", "1/60"}, {"minute", false, "hour", "1/60"},
      {"second", true, "hour", "3600"}, {"month", true, "year", "12"},    {"year", true, "month", "1/12"},
      {"quarter", false, "month", "3"}, {"year", true, "year", "1"},      {"week", false, "day", "-"},
      {"day", true, "year", "-"},       {"hour", true, "day", "-"},       {"day", true, "week", "-"},
  };
  for (const auto& c : cases) {
    const auto f = time_factor(TimeTag{c.from, c.rate}, c.to);
    EXPECT_EQ(f ? f->get_str() : "-", c.factor) << c.from << " -> " << c.to;
  }
}

}  // namespace
}  // namespace tarnek
