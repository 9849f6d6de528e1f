#pragma once
// Rewrites of a question's text for the metamorphic test. Each reads the
// text alone (no reader, no expected values) and returns its variants, none
// where it does not apply; each rewrite is a rule of English usage, so a
// variant is a question a user could type. The first six keep the meaning,
// the last four change it.
#include <string>
#include <string_view>
#include <vector>

namespace tarnek::test_support {

// The ways of writing a value in words, its plain words first: scale words
// ("eleven hundred", "36 thousand", "2.5k", "half a million", "1.2
// million"), dozens and fractions ("four and a half"); a percentage in
// plain words only.
std::vector<std::string> number_writings(double value, bool percent);

// A number standing alone in running text written in words or with a scale
// word ("eleven hundred", "2.5k", "four and a half", "ninety per cent"), one
// number at a time.
std::vector<std::string> numbers_in_words(std::string_view question);

// Two lists, each with the words that name it, in the other order.
std::vector<std::string> named_lists_swapped(std::string_view question);

// A year, a road name or a room number that belongs to no input, as a clause
// of its own at the start or the end.
std::vector<std::string> unrelated_number_added(std::string_view question);

// Weighted edges "A-B 4" written "A to B 4", or "from A to B, 4".
std::vector<std::string> edges_in_words(std::string_view question);

// "12000" written "12,000"; one currency sign for another; "$50" as "50
// dollars".
std::vector<std::string> separators_and_currency(std::string_view question);

// "an ordering cost of $50" as "$50 as the ordering cost", "the lead time is
// 4 days" as "4 days is the lead time".
std::vector<std::string> label_after_value(std::string_view question);

// Two-way said one-way and the other way round; where the text names no kind
// and its reading is of an undirected graph, "one-way" put before its roads
// or edges.
std::vector<std::string> graph_kind_swapped(std::string_view question, bool undirected_reading);

// A cost followed by a second amount of its kind ("plus $15 for a courier").
std::vector<std::string> second_amount_added(std::string_view question);

// Identical or parallel machines of which one is twice as fast.
std::vector<std::string> machines_of_different_speeds(std::string_view question);

// A count before a noun that equals a list's length, made one more.
std::vector<std::string> count_off_by_one(std::string_view question);

}  // namespace tarnek::test_support
