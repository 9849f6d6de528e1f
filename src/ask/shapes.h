#pragma once
// Internal to the question reader: the window reaches it through reader.h and search.h only.
// The builders of the phrase table's shapes: each
// turns a match of any row of its shape into the mentions it stands for,
// with the checks every writing of that shape must pass. A builder gives
// the mentions; none (an empty list) where the writing is not of its shape
// after all, so that the cursor tries the next row; or nothing where it is
// but breaks a check, so that its numbers are held with the row's doubt.
#include <optional>
#include <span>
#include <vector>

#include "ask/mention.h"
#include "ask/phrase_table.h"

namespace tarnek {

// Pairs: items opened by a capture `a` (the first of a pair; an item
// without one is said of the last item's first), with `b` (its second, or
// each of its seconds) and `v` the values written for it (a number, a
// fraction, a count or a multiple in words, a bracketed list), divided by
// those of `w` ("3 to 1"). With no values the pairs are choices; with one
// each, judgments of every pair of the things compared; with two each, a
// grid of the two parties' values.
std::optional<std::vector<Mention>> build_pairs(const PhraseMatch& m, std::span<const Token> tokens);

// Grid of two strategies said case by case: the two strategies `s` ("High
// or Low"), then items each a payoff `v` and the words `w` of its case,
// which name the first party's strategy and then the second's (`both`
// one for both); every cell once. The other party's payoffs `o`, in
// the same cases, where written.
std::optional<std::vector<Mention>> build_case_grid(const PhraseMatch& m, std::span<const Token> tokens);

// The signature of a number: "%" for a percentage, its unit, the word
// after it, or else the word before it (past a currency sign); empty where
// none of these is written. Records know their attributes by it.
std::string number_signature(const PhraseInput& in, Capture number);

// Records: the numbers `v` of one sentence from the cursor's on. Two to
// four attributes, each known by its signature, repeated in the same order
// by two records or more from the first number; the longest such run. One
// row per record; each attribute's words those around its first number.
std::optional<std::vector<Mention>> build_records(const PhraseMatch& m, const PhraseInput& in);

// Precedence: activities each named by a letter `name`, described by the
// words of `d`, with its clause after its time verb: numbers `t` (its
// time, or three estimates lowest first), order words `dir` and the words
// `r` that name the activities it waits for (by letter or by a word of one
// description alone). The letters run from A on; every activity has a time
// of the same kind. A list of the times and the precedences; all in a row
// where the question says so and names none.
std::optional<std::vector<Mention>> build_activities(const PhraseMatch& m, const PhraseInput& in);

// Tiers: items each a price `v` and the least size it holds for, `l` (or
// `u`, the size it holds up to: from nothing). The first holds from
// nothing and each from more than the last; the tiers end before one that
// does not, and two at least make tiers. One record per tier: its price and
// its least size.
std::optional<std::vector<Mention>> build_tiers(const PhraseMatch& m, std::span<const Token> tokens);

// Program: a product mix told as a story, the whole question one match.
// Products opened by `open` ("each desk", "a crate of pears": its unit
// `pu`, the words `pn` its name is among), each earning money `g` (its
// amount `v`) in its clause or in a list in the products' order, each
// using measures of resources (`wm` "3 litres of oil", `bm` "90 oven
// hours", `um` "4 kg": amount `q`, unit `u`, resource `r` or `every`);
// the measures no product uses say how much there is, one per resource,
// bounded as the bound `bd` before them says; sentence ends `e`; other
// numbers `n`. The objective, then a constraint per resource, where every
// number from the first product to the last amount is one of them; none
// otherwise.
std::vector<Mention> build_program(const PhraseMatch& m, const PhraseInput& in);

}  // namespace tarnek
