#pragma once
// Messages a user could paste, laid out from the values a question states:
// labelled lines, tables and grids, a frame of greeting and sign-off,
// quoted lines and numbers written with decimal commas. Each keeps the
// question's sentence that asks, and names the capability where that
// sentence does not, so that a message says what its question said.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "json/json.h"

namespace tarnek::test_support {

enum class Layout {
  Colon,       // "Annual demand: 1200"
  Equals,      // "Annual demand = 1200"
  Leaders,     // "Annual demand ....... 1200"
  ItemTable,   // "| Parameter | Figure |" with its rule
  ListsPipes,  // lists of one length as the columns of one table
  ListsTabs,
  ListsAligned,
  ListsCsv,
  GridPipes,  // a matrix under a header of column names, its rows named
  GridTabs,
  GridAligned,
  GridCsv,
  Framed,        // the labelled lines between a greeting and a sign-off
  Quoted,        // every line of the labelled lines after "> "
  DecimalComma,  // "1.200,5", "1'200,5", "1 200,5" with currencies, lists set apart by ";"
};

struct Stated {
  std::string question;               // as first asked
  std::string capability;             // the key of the capability that answered it
  std::string name;                   // that capability's name
  std::vector<std::string> keywords;  // words that name it
  JsonValue inputs;                   // the answer's inputs, by symbol
  std::size_t seed = 0;               // picks the frame, the grouping and the currency
};

// The messages of one layout; none where the values have nothing it lays
// out (no lists of one length, no matrix).
std::vector<std::string> laid_out(const Stated& stated, Layout layout);

// The question's sentence that asks and writes no value ("What is the
// EOQ?", "Find Lq."); empty where it has none.
std::string asking_sentence(std::string_view question);

// The words the question writes before a value as its label ("an annual
// demand of 1200" gives "annual demand"), where the value is written once
// and the label's head is one of `heads`; empty otherwise.
std::string own_label(std::string_view question, const JsonValue& value, std::string_view heads);

}  // namespace tarnek::test_support
