#pragma once
// Internal to the question reader: the window reaches it through reader.h and search.h only.
// A pasted message read by its layout before its words. Its lines say what
// they are: a greeting, a subject, a sign-off and the signature after it
// give no values; quote marks, bullets and leaders are no part of a line; a
// labelled line ("Changeover cost: €900", "lead time ..... 3 weeks",
// "demand    480") is its label and its value; a table (cells set apart by
// pipes, tabs, wide gaps, commas or semicolons) is read by its header and
// the first cell of its rows; a correction later in the message ("sorry,
// holding is 4, not 3") replaces the value it names. What is left is prose,
// its lines kept apart where they are not one sentence wrapped.
#include <cstddef>
#include <span>
#include <vector>

#include "ask/words.h"

namespace tarnek {

// The message's tokens as its words read them: the frame's lines left out,
// each labelled line written "label: value.", each table of labels and
// values as its labelled lines, other tables as rows named by their first
// cell ("Beta 2.9, 6, 9;") under a line of their column names; a one-line
// question is unchanged.
std::vector<Token> read_layout(std::vector<Token> tokens);

// A table of a message: its header's cells and each row's cells, as token
// ranges [first, end) of the tokens it was found in.
struct TableCell {
  std::size_t first = 0, end = 0;
};
struct TableRead {
  std::size_t first = 0, end = 0;  // the table's tokens
  std::vector<TableCell> header;   // empty where the table has none
  std::vector<std::vector<TableCell>> rows;
};
std::vector<TableRead> find_tables(std::span<const Token> tokens);

// A cell's words in normal form, each part of a word written with "_" a
// word of its own ("available_t").
std::vector<std::string> cell_words(std::span<const Token> tokens, const TableCell& cell);

}  // namespace tarnek
