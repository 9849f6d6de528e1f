#pragma once
// The figures golden corpus: for every capability, the figures of its worked
// example and of its first generated requests, drawn as the window draws
// them (the request answered first, which leaves the answer in the thread's
// cache) but with a clock that never moves, so that only the run limit and
// the work budget bound a request and the figures never depend on the
// machine's speed. Each request's figures (kind, title, caption and SVG
// text) are compared byte for byte with the record in tests/golden/figures/.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "golden/corpus.h"

namespace tarnek::golden {

// Generated requests per capability whose figures are recorded.
inline constexpr std::size_t kFigureGenerated = 16;

// The worked example and the first kFigureGenerated generated requests.
std::vector<CorpusRequest> figure_corpus_for(std::string_view key);

// The figures of a request as one compact JSON text: an array of
// {"kind", "title", "caption", "svg"} ("[]" when none are drawn).
std::string figures_text(std::string_view request_text);

// The kinds of the figures joined by "+", "-" for none: the outcome column
// of the record.
std::string figure_kinds(std::string_view figures_json);

// Where two figures texts differ, for a person: the kinds of both, then
// for each figure that differs the first field that does, with some text
// around its first difference.
std::string figures_difference(std::string_view old_json, std::string_view new_json);

// The figures of the worked examples and of the first generated requests,
// with every test run: a small part of the corpus.
inline constexpr std::size_t kFigureSampleGenerated = 4;
bool in_figure_sample(std::string_view id);

}  // namespace tarnek::golden
