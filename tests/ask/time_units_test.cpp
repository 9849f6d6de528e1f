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
      {"D = 200/month, H = 3 per unit per year. Total annual cost?", "year"},
      {"What is the annual cost and the number of orders per month?", "!"},
      {"Find a min cut between S and T.", "-"},
      {"What is L?", "-"},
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
