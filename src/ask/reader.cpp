// The question reader: a question matched against the documented forms, or
// read freely into readings of the best-scored capabilities, and the choice
// among those readings.
#include "ask/reader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "ask/form_template.h"
#include "ask/free_readers.h"
#include "ask/layout.h"
#include "ask/lexicon.h"
#include "ask/number_words.h"
#include "ask/phrases.h"
#include "ask/question_parts.h"
#include "ask/reader_internal.h"
#include "ask/value_reader.h"
#include "ask/word_forms.h"
#include "model/model_static.h"
#include "runtime/codepoints.h"

namespace tarnek {

namespace {

constexpr std::size_t kMaxFormMatches = 17;
constexpr std::size_t kMaxQueryLists = 60;
constexpr std::size_t kMaxProcedureReadings = 12;
constexpr std::size_t kMaxTraceLines = 8;
constexpr std::size_t kMaxRunAlternatives = 4;

// The reader's thresholds, each a factor on scores (32-bit float products,
// as the scores are).
//
// A capability scored below this share of the best one matches too few of
// the question's words to be read for values: its readings would only crowd
// the choice.
constexpr float kCandidateShare = 0.3f;
// A complete reading within this factor of the leader's score is as good a
// match as the leader: the question is ambiguous between the two.
constexpr float kCloseCompetitor = 1.2f;
// Further behind, but within this factor, a complete reading still competes
// when it asks for the same quantity as the leader: two capabilities that
// compute the same thing are a real choice, not a weaker match.
constexpr float kSameQuantityCompetitor = 2.0f;
// An incomplete reading of another capability that scores this many times
// the complete leader is the likelier reading of the question: the leader is
// not answered in its place, the question is held as "this or that".
constexpr float kLikelierIncomplete = 1.5f;
// Where no reading is complete, one this far behind that explains more of
// the question's values is the likelier.
constexpr float kExplainsMore = 2.0f;

struct FormMatch {
  const FormTemplate* form;
  RequestInputs inputs;
};

std::string joined(std::span<const std::string> texts, std::string_view sep) {
  std::string out;
  for (std::size_t k = 0; k < texts.size(); ++k) out += (k ? std::string(sep) : "") + texts[k];
  return out;
}

bool same_reading(const FormMatch& a, const FormMatch& b) {
  if (a.form->target != b.form->target || a.inputs.size() != b.inputs.size()) return false;
  for (std::size_t k = 0; k < a.inputs.size(); ++k) {
    if (a.inputs[k].first != b.inputs[k].first) return false;
    if (input_value_to_json(a.inputs[k].second) != input_value_to_json(b.inputs[k].second)) return false;
  }
  return true;
}

bool trace_on() {
  const char* v = std::getenv("VQ_ASK_DEBUG");
  return v != nullptr && std::string_view(v) == "1";
}

std::string quoted_list(std::span<const std::string> texts) {
  std::string out = "[";
  for (std::size_t k = 0; k < texts.size(); ++k) {
    if (k > 0) out += ", ";
    out += '"';
    for (char c : texts[k]) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    out += '"';
  }
  return out + "]";
}

// The first few words of a question, for a message that must name it.
std::string question_opening(std::string_view question) {
  constexpr std::size_t kShown = 40;
  std::string out;
  std::size_t shown = 0;
  for (std::size_t i = 0; i < question.size() && shown < kShown;) {
    const std::size_t len = utf8_sequence_length(question, i);
    const unsigned char c = static_cast<unsigned char>(question[i]);
    if (len == 0) {
      ++i;  // a broken byte is not shown
      continue;
    }
    out += c < 0x20 || c == 0x7f ? std::string(" ") : std::string(question.substr(i, len));
    i += len;
    ++shown;
  }
  if (shown == kShown) out += "...";
  return out;
}

// How many of a reading's inputs tell something of the question: one read
// at the value it has when left out ("one technician" of repairers,
// default 1) tells nothing.
std::size_t inputs_told(const ModelPack& pack, const Reading& r) {
  const Procedure* proc = find_procedure(pack.procedures, r.key);
  if (proc == nullptr) return r.inputs.size();
  std::size_t told = 0;
  for (const auto& [symbol, value] : r.inputs) {
    const auto in = std::find_if(proc->inputs.begin(), proc->inputs.end(),
                                 [&](const ProcInput& i) { return i.symbol == symbol; });
    const JsonValue v = input_value_to_json(value);
    bool at_default = false;
    if (in != proc->inputs.end() && v.is_number()) {
      const auto at = in->meaning.find("(default ");
      const auto close = at == std::string::npos ? at : in->meaning.find(')', at);
      at_default = close != std::string::npos && in->meaning.substr(at + 9, close - at - 9) == v.number_text();
    }
    told += !at_default;
  }
  return told;
}

bool is_formula_key(const ModelPack& pack, std::string_view key) {
  return std::any_of(pack.relations.begin(), pack.relations.end(), [&](const Relation& r) { return r.key == key; });
}

// What the values of a question are, as words the capabilities use: a
// formula of the third degree or more in one variable is a polynomial, one
// of the second a quadratic; a relation a constraint, and a first-degree
// objective under constraints a linear program; two ends are an interval. Counted as words a
// question's words name (query_words).
bool add_written_kinds(std::vector<ExpansionList>& query, const QuestionScan& scan) {
  constexpr float kWrittenWeight = 0.6f;
  WordSet kinds;
  for (const Mention& m : scan.mentions) {
    if (m.kind == MentionKind::Interval) kinds.insert("interval");
    if (m.kind == MentionKind::Edges && m.bipartite) kinds.insert("bipartite");
    // Edges of which one weighs less than nothing: negative weights.
    if (m.kind == MentionKind::Edges && writes_a_negative(write_json(m.json))) kinds.insert("negative");
    if (m.kind != MentionKind::Formula) continue;
    const Polynomial& p = m.formula->poly;
    if (m.formula->role == FormulaRole::Constraint) {
      kinds.insert("constraint");
      continue;
    }
    if (p.variables.size() == 1 && p.degree() >= 3) kinds.insert("polynomial");
    if (p.degree() == 2) kinds.insert("quadratic");
  }
  // Things each with what it is worth and what it takes, under a bound of
  // what they take together ("capacity 30 points", "within 30 points"): a
  // knapsack.
  const bool bounded = std::any_of(scan.tokens.begin(), scan.tokens.end(), [](const Token& t) {
    return t.lower == "capacity" || t.lower == "budget" || t.lower == "within";
  });
  for (const Mention& m : scan.mentions) {
    if (!bounded || m.kind != MentionKind::Records || m.columns.size() != 2) continue;
    const auto worth = [](const LabelWords& c) {
      return std::any_of(c.words.begin(), c.words.end(), [](const std::string& w) {
        return w == "value" || w == "worth" || w == "benefit";
      });
    };
    if (worth(m.columns[0]) != worth(m.columns[1])) kinds.insert("knapsack");
  }
  // A value said not to vary has a spread, of 0 ("always takes exactly 10
  // minutes").
  for (std::size_t k = 0; k < scan.tokens.size(); ++k)
    if (scan.classes[k] & lx::Constant) kinds.insert("deviation");
  // An objective of the first degree under constraints: a linear program.
  if (kinds.contains("constraint") && std::any_of(scan.mentions.begin(), scan.mentions.end(), [](const Mention& m) {
        return m.kind == MentionKind::Formula && m.formula->role == FormulaRole::Objective &&
               m.formula->poly.degree() == 1;
      }))
    for (const char* w : {"linear", "program"}) kinds.insert(w);
  for (const std::string& k : kinds) query.push_back({WeightedTerm{k, kWrittenWeight}});
  return !kinds.empty();
}

// The tokens of numbers held as no values ("the four corners").
std::vector<bool> held_tokens(const QuestionScan& scan) {
  std::vector<bool> held(scan.tokens.size(), false);
  for (const Mention& m : scan.mentions)
    if (m.kind == MentionKind::Held)
      for (std::size_t j = m.first; j < m.end && j < held.size(); ++j) held[j] = true;
  return held;
}

// A negation no reader read that could change the answer: next to a value
// of its clause ("no more than 3 an hour"), before a word of the reading's
// own name ("not the blocking probability" of a loss system), or turning a
// sense. One elsewhere changes nothing ("not sure which method", "leftovers
// have no value", "both amounts not negative", "no queue" of a loss system).
std::optional<std::string> unread_negation(const QuestionIndex& index, const QuestionScan& scan,
                                           const std::vector<bool>& held, const Reading& r) {
  // Within a few words ("not necessarily integers"), or to the sentence's
  // end where those words open a doubt of a fact ("not known whether ...").
  // Close by, only a word of this capability's own name turns it: "no
  // queue" of a loss system says what it is.
  const auto own =
      std::find_if(index.entries.begin(), index.entries.end(), [&](const IndexEntry& e) { return e.key == r.key; });
  const auto tells_apart = [&](const std::string& w) {
    return std::any_of(index.entries.begin(), index.entries.end(), [&](const IndexEntry& e) {
      return std::any_of(e.said_by.begin(), e.said_by.end(), [&](const std::vector<std::string>& phrase) {
        return std::find(phrase.begin(), phrase.end(), w) != phrase.end();
      });
    });
  };
  const auto names_a_capability = [&](std::size_t k) {
    std::size_t end = k + 4;
    for (std::size_t j = k + 1; j < scan.tokens.size() && j < end; ++j) {
      const Token& t = scan.tokens[j];
      if (scan.classes[j] & lx::SentenceEnd) break;
      if (end != k + 4 && is_mark(t, ":")) break;  // the data after a colon is no part of the doubt
      if (end != k + 4 && (t.lower == "but" || t.lower == "however")) break;  // nor what a contrast says
      if (t.kind == TokenKind::Word && (t.lower == "whether" || t.lower == "if")) end = scan.tokens.size();
      if (end == k + 4 && (scan.classes[j] & lx::ClauseMark)) break;
      if (t.kind != TokenKind::Word || is_stop_word(t.lower) || t.lower == "one") continue;  // "this one"
      const std::string w = normalize_word(t.lower);
      // Close by, a word of another capability's name and not of this one's
      // ("no pure one", "no pure-strategy one" of a mixed equilibrium) turns
      // that one away.
      if (end == k + 4 && own != index.entries.end())
        for (const std::string& piece : word_pieces(t.lower)) {
          const std::string p = normalize_word(piece);
          if (!own->name_pieces.contains(p) &&
              std::any_of(index.entries.begin(), index.entries.end(),
                          [&](const IndexEntry& e) { return e.key != own->key && e.name_pieces.contains(p); }))
            return false;
        }
      // Not sure whether the answer is one of this capability's results ("a
      // minimum or a saddle") is no doubt of the question; a word that tells
      // it from a sibling is ("not known whether they must be integers").
      if (end != k + 4 && own != index.entries.end() && own->result_words.contains(w) && !tells_apart(w)) continue;
      // After "whether", a word that tells siblings apart ("integers") or
      // names this capability; a word common to many names ("points") says
      // nothing of which is meant.
      if (end == k + 4 ? own != index.entries.end() && own->name_pieces.contains(w)
                       : tells_apart(w) || (own != index.entries.end() && own->name_pieces.contains(w)))
        return true;
    }
    return false;
  };
  // A value a few words off in its clause ("not 300 but 250 a month"); one
  // far from it is no value it turns ("40 cm by 25 cm ... a box without
  // top").
  constexpr std::size_t kNear = 4;
  const auto gives_a_value = [&](std::size_t k) {
    std::size_t from = k, to = k;
    // A table's row on another line is none of its clause.
    const auto row = [&](std::size_t j) {
      const auto line = scan.tokens[j].line;
      if (line == scan.tokens[k].line) return false;
      std::size_t numbers = 0;
      for (const Token& x : scan.tokens) numbers += x.line == line && x.kind == TokenKind::Number;
      return numbers >= 3;
    };
    // "7 lines and no queueing": a value joined by "and" before it is
    // another part's.
    // A note in brackets ("50 s (not exponential)") is a clause of its own.
    const bool note = k > 0 && is_mark(scan.tokens[k - 1], "(");
    while (from > 0 && k - from < kNear && !(scan.classes[from - 1] & (lx::ClauseMark | lx::And)) && !row(from - 1) &&
           !note)
      --from;
    // Nor are the data a colon opens ("not exponential: mean 3 days").
    while (to < scan.tokens.size() && to - k <= kNear && !(scan.classes[to] & lx::ClauseMark) && !row(to) &&
           !(note && is_mark(scan.tokens[to], ")")) && !is_mark(scan.tokens[to], ":"))
      ++to;
    for (std::size_t j = from; j < to; ++j) {
      const Token& t = scan.tokens[j];
      // A number the reading takes as no value ("no student has two exams
      // at once") is none this negation turns.
      if (held[j] || (j < r.value_tokens.size() && !r.value_tokens[j])) continue;
      if (t.kind == TokenKind::Number || t.kind == TokenKind::Group) return true;
      // "this one", "which one": a pronoun, no value.
      if (t.lower == "one" && j > 0 &&
          (scan.tokens[j - 1].lower == "this" || scan.tokens[j - 1].lower == "that" ||
           scan.tokens[j - 1].lower == "which" || scan.tokens[j - 1].lower == "each" || scan.tokens[j - 1].lower == "the"))
        continue;
      // "the time to handle one truck is not ...": one thing the work is
      // told of, no amount.
      if (t.lower == "one" && j > 0 && j < k && j + 1 < scan.tokens.size() &&
          scan.tokens[j + 1].kind == TokenKind::Word) {
        const auto names = label_names(scan.tokens[j - 1].lower);
        const std::string& before = scan.tokens[j - 1].lower;
        if (before == "per" || before == "for" || before == "of" ||
            std::any_of(names.begin(), names.end(),
                        [](const std::string& x) { return x == "service" || x == "processing" || x == "production"; }))
          continue;
      }
      if (const auto w = number_words_at(scan.tokens, j); w && std::isfinite(w->value)) return true;
    }
    return false;
  };
  // A method the writer does not understand or remember ("I don't
  // understand the second derivative test") is no fact of the question;
  // not knowing whether a fact holds is read above.
  const auto of_knowing = [&](std::size_t k) {
    for (std::size_t j = k + 1; j < scan.tokens.size() && j <= k + 2; ++j) {
      const std::string& w = scan.tokens[j].lower;
      if (w == "understand" || w == "remember" || w == "recall") return true;
      if (w != "really" && w != "fully" && w != "quite" && w != "t") return false;
    }
    return false;
  };
  for (std::size_t k = 0; k < scan.tokens.size(); ++k) {
    const Token& t = scan.tokens[k];
    if (t.kind != TokenKind::Word || scan.taken[k] ||
        std::find(r.negations_read.begin(), r.negations_read.end(), k) != r.negations_read.end())
      continue;
    // A bound in words ("not more than 0.05") is read with its value; a
    // thing that comes "at no cost" is free, no cost denied.
    std::size_t length = 0;
    if (const LexEntry* e = lexicon_phrase_at(scan.tokens, k, length); e && (e->classes & (lx::Bound | lx::Free)))
      continue;
    // ... as is one inside a phrase that says a term of a name ("all or
    // nothing": each item at most once).
    bool term_phrase = false;
    for (std::size_t j = k > 6 ? k - 6 : 0; j <= k && !term_phrase; ++j) {
      const LexEntry* e = lexicon_phrase_at(scan.tokens, j, length);
      term_phrase = e != nullptr && (e->classes & lx::TermWord) && length > 1 && j + length > k;
    }
    if (term_phrase) continue;
    for (std::string& w : word_pieces(t.lower))
      if (is_negation_word(w) && !of_knowing(k) &&
          (has_class(w, lx::Orientation) || gives_a_value(k) || names_a_capability(k)))
        return std::move(w);
  }
  return std::nullopt;
}

// A complete reading that counts one of something ("one clerk": c = 1)
// yields to a complete reading of the same other values by a capability
// made for one (an M/M/1 queue beside the M/M/c queue with c = 1).
void drop_cases_of_one(std::vector<Reading>& readings) {
  const auto others = [](const Reading& r) {
    RequestInputs out;
    for (const auto& [symbol, value] : r.inputs)
      if (std::find(r.ones.begin(), r.ones.end(), symbol) == r.ones.end()) out.emplace_back(symbol, value);
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
  };
  std::vector<bool> drop(readings.size(), false);
  for (std::size_t i = 0; i < readings.size(); ++i) {
    if (readings[i].ones.empty() || !readings[i].complete()) continue;
    const RequestInputs mine = others(readings[i]);
    for (std::size_t j = 0; j < readings.size() && !drop[i]; ++j) {
      Reading& one = readings[j];
      if (j == i || !one.ones.empty() || others(one) != mine) continue;
      // The count of one it left unplaced ("1 cashier") is what it is made
      // for: read.
      if (one.needs.empty() && one.doubts.empty() && one.unread == readings[i].ones.size() &&
          one.unread_texts.size() == one.unread &&
          std::all_of(one.unread_texts.begin(), one.unread_texts.end(),
                      [](const std::string& t) { return t == "1" || to_lower_full(t) == "one"; })) {
        one.unread = 0;
        one.unread_texts.clear();
      }
      drop[i] = one.complete();
    }
  }
  std::size_t k = 0;
  std::erase_if(readings, [&](const Reading&) { return drop[k++]; });
}

// The word a doubt about an asked word names ("the question asks about
// 'score', ..."), or none for another doubt.
std::optional<std::string> asked_word_of(std::string_view doubt) {
  for (const std::string_view lead : {"the question asks about a result of '", "the question asks about '", "the asked '"})
    if (doubt.starts_with(lead)) {
      const std::size_t end = doubt.find('\'', lead.size());
      if (end != std::string_view::npos) return std::string(doubt.substr(lead.size(), end - lead.size()));
    }
  return std::nullopt;
}

class Reader {
 public:
  Reader(const ModelPack& pack, const QuestionIndex& index) : pack_(pack), index_(index) {}

  Decision read(std::string_view question) {
    if (code_point_count(question) > kMaxQuestionChars)
      return Refusal{Outcome::InvalidInput,
                     "The question is longer than " + std::to_string(kMaxQuestionChars) + " characters."};
    tokens_ = read_layout(tokenize_text(question));
    if (tokens_.size() >= kMaxTokens) return Refusal{Outcome::InvalidInput, "The question is too long to read."};
    if (tokens_.empty())
      return Refusal{Outcome::UnrecognizedFormat, "Type a question, e.g. one of the documented examples."};
    const auto [start, end] = trim_question(tokens_);
    trimmed_ = std::span<const Token>(tokens_).subspan(start, end - start);
    std::vector<FormMatch> matches;
    for (const FormTemplate& t : index_.form_templates) {
      if (auto read = match_form(t, trimmed_)) matches.push_back({&t, std::move(*read)});
      if (matches.size() == kMaxFormMatches) break;
    }
    if (!matches.empty()) return through_forms(matches);
    return read_freely();
  }

 private:
  Decision through_forms(const std::vector<FormMatch>& matches) {
    std::vector<std::string> labels;
    for (const FormMatch& m : matches)
      labels.push_back(m.form->key.empty() ? "!" + std::string(m.form->outcome ? outcome_word(*m.form->outcome) : "")
                                           : m.form->key);
    std::sort(labels.begin(), labels.end());
    labels.erase(std::unique(labels.begin(), labels.end()), labels.end());
    const bool agree = labels.size() == 1 && std::all_of(matches.begin(), matches.end(), [&](const FormMatch& m) {
                         return same_reading(matches[0], m);
                       });
    if (!agree) {
      std::vector<std::string> keys;
      for (const std::string& l : labels)
        if (!l.starts_with("!")) keys.push_back(l);
      return Refusal{Outcome::Ambiguous,
                     "This question matches documented questions of different capabilities, or reads its values "
                     "differently: choose one.",
                     std::move(keys), "form"};
    }
    const FormTemplate& form = *matches[0].form;
    if (labels[0].starts_with("!")) {
      return Refusal{form.outcome.value_or(Outcome::UnrecognizedFormat),
                     "This documented question is not answered by the package: see the capability's guide for what "
                     "it computes.",
                     std::nullopt, "form"};
    }
    Reading r;
    r.key = form.key;
    r.inputs = clone_named_inputs(matches[0].inputs);
    r.target = form.target;
    if (const Procedure* p = find_procedure(pack_.procedures, r.key)) r.target = asked_output(*p, tokens_);
    return Chosen{std::move(r), "form", {}, std::nullopt};
  }

  // A word the question asks about that this capability does not name
  // changes the answer only where another capability the question may mean
  // (one read for it) names it: elsewhere it is no doubt.
  void drop_doubts_no_rival_bears_out(std::vector<Reading>& readings) const {
    for (Reading& r : readings)
      std::erase_if(r.doubts, [&](const std::string& d) {
        const auto w = asked_word_of(d);
        // A word whose opposite names the capability ("open" of a closed
        // can) is a doubt of this capability itself.
        if (!w || w->size() < 2 || has_class(*w, lx::Opposite) ||
            !std::all_of(w->begin(), w->end(), [](char c) { return std::islower(static_cast<unsigned char>(c)); }))
          return false;
        // A rival that placed none of the values is borne out only by a
        // word of its results ("variance"), not of its name ("shop").
        return std::none_of(readings.begin(), readings.end(), [&](const Reading& other) {
          if (other.key == r.key) return false;
          if (other.inputs.empty() && !names_a_result_of(other.key, *w)) return false;
          for (std::size_t e = 0; e < index_.entries.size(); ++e)
            if (index_.entries[e].key == other.key) return mentions_word(index_.entries, e, *w);
          return false;
        });
      });
  }

  // The procedures whose list inputs name each column of a table of the
  // question, each column a different input, by a word of its header no
  // other input of the procedure has ("weight | value").
  std::vector<std::uint64_t> named_by_tables(const QuestionScan& scan) const {
    std::vector<std::uint64_t> out;
    for (const Mention& m : scan.mentions) {
      if (m.kind != MentionKind::Records || !m.table || m.columns.size() < 2) continue;
      for (std::uint64_t e = 0; e < index_.entries.size(); ++e) {
        const IndexEntry& entry = index_.entries[e];
        const Procedure* p = find_procedure(pack_.procedures, entry.key);
        if (p == nullptr || entry.input_words.size() != p->inputs.size()) continue;
        std::vector<bool> used(p->inputs.size(), false);
        bool all = true;
        for (const LabelWords& column : m.columns) {
          std::optional<std::size_t> named;
          for (std::size_t i = 0; i < p->inputs.size() && !named; ++i) {
            if (used[i] || p->inputs[i].type != "vector") continue;
            for (const std::string& w : column.words) {
              if (!entry.input_words[i].contains(w)) continue;
              bool own = true;
              for (std::size_t j = 0; j < p->inputs.size(); ++j) own = own && (j == i || !entry.input_words[j].contains(w));
              if (own) {
                named = i;
                break;
              }
            }
          }
          if (!named) {
            all = false;
            break;
          }
          used[*named] = true;
        }
        if (all && std::find(out.begin(), out.end(), e) == out.end()) out.push_back(e);
      }
    }
    return out;
  }

  // Things each with two amounts, one of them named as one list of a
  // capability made of two lists and one amount ("6 m and earns 90" beside
  // "40 m of lane space"), and the other as neither list (its size may be
  // measured as the amount is): that capability's data, however few of its
  // words the question says.
  std::vector<std::uint64_t> named_by_records(const QuestionScan& scan) const {
    std::vector<std::uint64_t> out;
    for (const Mention& m : scan.mentions) {
      if (m.kind != MentionKind::Records || m.columns.size() != 2) continue;
      for (std::uint64_t e = 0; e < index_.entries.size(); ++e) {
        const IndexEntry& entry = index_.entries[e];
        const Procedure* p = find_procedure(pack_.procedures, entry.key);
        if (p == nullptr || entry.input_words.size() != p->inputs.size()) continue;
        std::vector<std::size_t> lists, amounts;
        for (std::size_t i = 0; i < p->inputs.size(); ++i) {
          if (!p->inputs[i].required) continue;
          if (p->inputs[i].type == "vector") lists.push_back(i);
          else if (p->inputs[i].type == "number" || p->inputs[i].type == "integer") amounts.push_back(i);
          else amounts.push_back(p->inputs.size());  // another kind: not this shape
        }
        if (lists.size() != 2 || amounts.size() != 1 || amounts[0] == p->inputs.size()) continue;
        // By a word, or a word it names ("earns": a value).
        const auto named_by = [&](const LabelWords& column, std::size_t i) {
          return std::any_of(column.words.begin(), column.words.end(), [&](const std::string& w) {
            const auto names = label_names(w);
            return entry.input_words[i].contains(w) ||
                   std::any_of(names.begin(), names.end(), [&](const std::string& x) { return entry.input_words[i].contains(x); });
          });
        };
        // Each column names one list or none, not both lists one.
        std::vector<int> names;
        for (const LabelWords& column : m.columns) {
          const bool first = named_by(column, lists[0]), second = named_by(column, lists[1]);
          names.push_back(first && second ? -1 : first ? 0 : second ? 1 : 2);
        }
        const bool fits = names[0] >= 0 && names[1] >= 0 && (names[0] != names[1] || names[0] == 2) &&
                          (names[0] < 2 || names[1] < 2);
        if (fits && std::find(out.begin(), out.end(), e) == out.end()) out.push_back(e);
      }
    }
    return out;
  }

  // A list of amounts in one unit and one more amount in that unit that
  // holds any of them ("strips of 120, 90 and 150 cm ... rolls of 300 cm"):
  // the data of a capability made of one list and one amount.
  std::vector<std::uint64_t> named_by_lists(const QuestionScan& scan) const {
    std::vector<std::uint64_t> out;
    const auto& t = scan.tokens;
    for (const Mention& list : scan.mentions) {
      // A list, or a table of one column ("Order | Weight (kg)").
      std::vector<double> values;
      bool numbers = list.json.is_array();
      if (list.kind == MentionKind::List && numbers) {
        for (const JsonValue& v : list.json.as_array()) {
          numbers = numbers && v.is_number();
          if (v.is_number()) values.push_back(number_value(v));
        }
      } else if (list.kind == MentionKind::Records && list.table && list.columns.size() == 1 && numbers) {
        for (const JsonValue& row : list.json.as_array()) {
          numbers = numbers && row.is_array() && row.as_array().size() == 1 && row.as_array().front().is_number();
          if (numbers) values.push_back(number_value(row.as_array().front()));
        }
      } else {
        continue;
      }
      if (!numbers || values.size() < 3) continue;
      // The unit after its last number ("... and 50 cm long"), or in brackets
      // before it ("weights (kg): 14, 23, ...", a column "Weight (kg)").
      std::size_t last = list.end;
      while (last > list.first && t[last - 1].kind != TokenKind::Number) --last;
      if (last == list.first || last >= t.size()) continue;
      std::size_t first = list.first;
      while (first < last && t[first].kind != TokenKind::Number) ++first;
      const auto unit_after = [&](std::size_t count) {
        std::string glued;
        for (std::size_t k = last; k < last + count && k < t.size(); ++k) glued += t[k].text;
        return to_lower_full(glued);
      };
      const bool after = list.kind == MentionKind::List && t[last].kind == TokenKind::Word;
      const double largest = *std::max_element(values.begin(), values.end());
      const bool holds = std::any_of(scan.mentions.begin(), scan.mentions.end(), [&](const Mention& m) {
        return m.kind == MentionKind::Number && m.unit && m.value >= largest &&
               ((after && to_lower_full(m.unit->text) == unit_after(m.unit->count)) ||
                headed_by_unit(t, first, m.unit->text));
      });
      if (!holds) continue;
      for (std::uint64_t e = 0; e < index_.entries.size(); ++e) {
        const Procedure* p = find_procedure(pack_.procedures, index_.entries[e].key);
        if (p == nullptr) continue;
        std::vector<std::string> required;
        for (const ProcInput& in : p->inputs)
          if (in.required) required.push_back(in.type);
        std::sort(required.begin(), required.end());
        if (required == std::vector<std::string>{"number", "vector"} && std::find(out.begin(), out.end(), e) == out.end())
          out.push_back(e);
      }
    }
    return out;
  }

  // A list of numbers whose words name the one list a capability requires,
  // its other required inputs plain numbers ("the demand ... is 20, 0, 40"
  // of a lot-sizing plan): that capability's data, however few of the
  // question's words are its own.
  std::vector<std::uint64_t> named_by_list_words(const QuestionScan& scan) const {
    std::vector<std::uint64_t> out;
    for (const Mention& list : scan.mentions) {
      if (list.kind != MentionKind::List || !list.json.is_array() || list.json.as_array().size() < 3 ||
          nesting_depth(list.json) != 1)
        continue;
      // Its label, its clause, or the words of its sentence before it
      // ("Demand over the next 4 months: 30, 80, ...").
      std::vector<std::string> words = list.before.words;
      words.insert(words.end(), list.clause.words.begin(), list.clause.words.end());
      std::size_t from = list.first;
      while (from > 0 && !(scan.classes[from - 1] & lx::SentenceEnd)) --from;
      for (const std::string& w : label_words(scan.tokens, {from, list.first})) words.push_back(w);
      for (std::uint64_t e = 0; e < index_.entries.size(); ++e) {
        const IndexEntry& entry = index_.entries[e];
        const Procedure* p = find_procedure(pack_.procedures, entry.key);
        if (p == nullptr || entry.input_words.size() != p->inputs.size()) continue;
        std::optional<std::size_t> the_list;
        bool plain = true;
        for (std::size_t i = 0; i < p->inputs.size(); ++i) {
          if (!p->inputs[i].required) continue;
          if (p->inputs[i].type == "vector" && !the_list) the_list = i;
          else if (p->inputs[i].type != "number" && p->inputs[i].type != "integer") plain = false;
        }
        if (!the_list || !plain) continue;
        // By a word of that list's own, which no other input of it has.
        const bool named = std::any_of(words.begin(), words.end(), [&](const std::string& w) {
          if (!entry.input_words[*the_list].contains(w)) return false;
          for (std::size_t j = 0; j < p->inputs.size(); ++j)
            if (j != *the_list && entry.input_words[j].contains(w)) return false;
          return true;
        });
        if (named && std::find(out.begin(), out.end(), e) == out.end()) out.push_back(e);
      }
    }
    return out;
  }

  // A table whose columns are headed by the stages the question puts in
  // order ("typeset first, then printed" over Typesetting | Printing): the data of
  // a capability whose lists are numbered by place (machine 1, machine 2).
  std::vector<std::uint64_t> named_by_stages(const QuestionScan& scan) const {
    std::vector<std::uint64_t> out;
    std::vector<std::string> stages;
    bool looked = false;
    for (const Mention& m : scan.mentions) {
      if (m.kind != MentionKind::Records || !m.table || m.columns.size() < 2) continue;
      if (!looked) stages = stage_order(scan.tokens, scan.classes), looked = true;
      if (stages.size() < 2) return out;
      std::size_t staged = 0;
      for (const LabelWords& column : m.columns)
        staged += std::any_of(column.words.begin(), column.words.end(), [&](const std::string& w) {
          return std::find(stages.begin(), stages.end(), stem_of(w)) != stages.end();
        });
      if (staged < 2 || staged != m.columns.size()) continue;
      for (std::uint64_t e = 0; e < index_.entries.size(); ++e) {
        const auto& declared = index_.entries[e].declared;
        const auto placed = std::count_if(declared.begin(), declared.end(), [](const InputRoles& d) { return d.place > 0; });
        if (static_cast<std::size_t>(placed) == staged && std::find(out.begin(), out.end(), e) == out.end()) out.push_back(e);
      }
    }
    return out;
  }

  // A quadratic written as its form ("0.5 x'Qx + c'x", "½ xᵀQx"): the data
  // of a capability whose matrix is a Hessian, however few of its words the
  // question says.
  std::vector<std::uint64_t> named_by_quadratic_form(const QuestionScan& scan) const {
    const auto transposed = [](const std::string& w) {
      return w.starts_with("x'") || w.starts_with("x\u1d40") || w.starts_with("x^t");
    };
    const std::span<const Token> t = scan.tokens;
    bool form = false;
    for (std::size_t k = 0; k < t.size() && !form; ++k) {
      if (t[k].kind != TokenKind::Word || !transposed(t[k].lower)) continue;
      // Glued ("xᵀQx") or set apart by blanks ("xᵀ Q x").
      form = (t[k].lower.size() > 3 && t[k].lower.ends_with("qx")) ||
             (k + 2 < t.size() && t[k + 1].lower == "q" && t[k + 2].lower == "x");
    }
    return form ? entries_playing(Role::Hessian) : std::vector<std::uint64_t>{};
  }

  // Pairs of names ("Gate-Pond, Gate-Mill, ..."): the data of a capability
  // whose one required input is such pairs, however few of its words the
  // question says. Weighed pairs ("Atrium -> Gallery 4, ...") fit many a
  // network's; they bring one whose own phrases the question says ("from
  // every hall to every other").
  // Activities each with what it waits for ("B takes 3 after A"): the data
  // of a capability of a project's activities, however few of its words
  // the question says.
  std::vector<std::uint64_t> named_by_precedences(const QuestionScan& scan) const {
    const bool ordered = std::any_of(scan.mentions.begin(), scan.mentions.end(), [](const Mention& m) {
      return m.kind == MentionKind::Precedence && m.json.is_array() && m.json.as_array().size() >= 2;
    });
    return ordered ? entries_taking({"precedences"}) : std::vector<std::uint64_t>{};
  }

  // The capabilities that take inputs of every one of these symbols.
  std::vector<std::uint64_t> entries_taking(std::initializer_list<std::string_view> symbols) const {
    std::vector<std::uint64_t> out;
    for (std::uint64_t e = 0; e < index_.entries.size(); ++e) {
      const Procedure* p = find_procedure(pack_.procedures, index_.entries[e].key);
      if (p != nullptr && std::all_of(symbols.begin(), symbols.end(), [&](std::string_view symbol) {
            return std::any_of(p->inputs.begin(), p->inputs.end(),
                               [&](const ProcInput& in) { return in.symbol == symbol; });
          }))
        out.push_back(e);
    }
    return out;
  }

  // Sizes of things and one amount larger than each but not all of them
  // together, with a count asked ("How many crates of 90 cm?"): the
  // data of a capability that packs sizes into bins, whatever the bins
  // are called.
  std::vector<std::uint64_t> named_by_bins(const QuestionScan& scan) const {
    const auto [from, to] = asked_span(scan.tokens);
    bool count = false;
    for (std::size_t k = from; k + 1 < to && k + 1 < scan.tokens.size(); ++k)
      count = count || (scan.tokens[k].lower == "how" && scan.tokens[k + 1].lower == "many") ||
              (scan.tokens[k].lower == "number" && scan.tokens[k + 1].lower == "of");
    if (!count) return {};
    const bool fits = std::any_of(scan.mentions.begin(), scan.mentions.end(), [&](const Mention& list) {
      if (list.kind != MentionKind::List || !list.json.is_array() || list.json.as_array().size() < 3) return false;
      const auto amounts = largest_and_sum(list.json.as_array());
      return amounts && bounds_of_some(scan.mentions, list.first, list.end, *amounts) > 0;
    });
    return fits ? entries_taking({"sizes", "capacity"}) : std::vector<std::uint64_t>{};
  }

  // Things each with two amounts and one number elsewhere larger than every
  // amount of one column but smaller than their sum: the data of a
  // capability that picks things under a bound, whatever they are called.
  std::vector<std::uint64_t> named_by_items(const QuestionScan& scan) const {
    bool fits = false;
    for (const Mention& m : scan.mentions) {
      if (m.kind != MentionKind::Records || !m.json.is_array() || m.json.as_array().size() < 3) continue;
      const JsonArray& rows = m.json.as_array();
      const auto pair = [](const JsonValue& r) { return r.is_array() && r.as_array().size() == 2; };
      if (!std::all_of(rows.begin(), rows.end(), pair)) continue;
      for (std::size_t c = 0; c < 2; ++c) {
        JsonArray column;
        for (const JsonValue& row : rows) column.push_back(row.as_array()[c]);
        const auto amounts = largest_and_sum(column);
        if (!amounts) break;
        fits = fits || bounds_of_some(scan.mentions, m.first, m.end, *amounts) > 0;
      }
    }
    return fits ? entries_taking({"values", "weights", "capacity"}) : std::vector<std::uint64_t>{};
  }

  std::vector<std::uint64_t> named_by_pairs(const QuestionScan& scan) const {
    bool pairs = false, weighed = false;
    for (const Mention& m : scan.mentions) {
      if (m.kind != MentionKind::Edges || !m.json.is_array() || m.json.as_array().size() < 3) continue;
      const JsonArray& edges = m.json.as_array();
      const auto all_of_size = [&](std::size_t n) {
        return std::all_of(edges.begin(), edges.end(), [&](const JsonValue& e) { return e.is_array() && e.as_array().size() == n; });
      };
      pairs = pairs || all_of_size(2);
      weighed = weighed || all_of_size(3);
    }
    if (!pairs && !weighed) return {};
    std::vector<std::uint64_t> out;
    for (std::uint64_t e = 0; e < index_.entries.size(); ++e) {
      const Procedure* p = find_procedure(pack_.procedures, index_.entries[e].key);
      if (p == nullptr) continue;
      std::vector<const ProcInput*> required;
      for (const ProcInput& in : p->inputs)
        if (in.required && in.type != "boolean") required.push_back(&in);
      if (required.size() != 1 || required[0]->type != "edges" || required[0]->meaning.find("capacit") != std::string::npos)
        continue;
      if (required[0]->meaning.find("weight") == std::string::npos ? pairs
                                                                    : weighed && says_a_phrase(index_.entries[e].spoken_of_by))
        out.push_back(e);
    }
    return out;
  }

  bool says_a_phrase(const std::vector<std::vector<std::string>>& phrases) const {
    return std::any_of(phrases.begin(), phrases.end(), [&](const std::vector<std::string>& phrase) {
      for (std::size_t k = 0; k < tokens_.size(); ++k)
        if (writes_phrase_at(tokens_, k, phrase)) return true;
      return false;
    });
  }

  // A square table beside words that match its things one to one ("each
  // cook works one station and every station gets one cook"): the data of
  // a capability whose matrix matches its rows to its columns.
  std::vector<std::uint64_t> named_by_one_to_one(const QuestionScan& scan) const {
    const bool square = std::any_of(scan.mentions.begin(), scan.mentions.end(), [](const Mention& m) {
      if ((m.kind != MentionKind::Records && m.kind != MentionKind::List) || !m.json.is_array()) return false;
      const JsonArray& rows = m.json.as_array();
      return rows.size() >= 2 && std::all_of(rows.begin(), rows.end(), [&](const JsonValue& r) {
               return r.is_array() && r.as_array().size() == rows.size();
             });
    });
    if (!square) return {};
    return says_one_to_one(scan.tokens) ? entries_playing(Role::OneToOne) : std::vector<std::uint64_t>{};
  }

  // The capabilities one of whose inputs plays the role.
  std::vector<std::uint64_t> entries_playing(Role role) const {
    std::vector<std::uint64_t> out;
    for (std::uint64_t e = 0; e < index_.entries.size(); ++e) {
      const auto& declared = index_.entries[e].declared;
      if (std::any_of(declared.begin(), declared.end(), [&](const InputRoles& d) { return d.plays(role); }))
        out.push_back(e);
    }
    return out;
  }

  // Whether the question writes a word of the capability's name that few
  // capabilities share, whole or in another form ("transport", "servers").
  bool writes_rare_name_word(const std::string& key) const {
    constexpr std::size_t kRare = 5, kStem = 5;
    const std::size_t e = static_cast<std::size_t>(&entry_of(index_, key) - index_.entries.data());
    std::vector<std::string> rare;
    for (const std::string& u : index_.name_words[e].words) {
      const auto p = index_.postings.find(u);
      if (u.size() >= 3 && p != index_.postings.end() && p->second.size() <= kRare) rare.push_back(u);
    }
    for (const Token& t : tokens_) {
      if (t.kind != TokenKind::Word) continue;
      const std::string w = normalize_word(replace_all(t.lower, "'", ""));
      for (const std::string& u : rare)
        if (w == u || (std::min(w.size(), u.size()) >= kStem && (u.starts_with(w) || w.starts_with(u)))) return true;
    }
    return false;
  }

  bool names_a_result_of(const std::string& key, const std::string& w) const {
    return entry_of(index_, key).result_words.contains(normalize_word(w));
  }

  Decision read_freely() {
    std::vector<ExpansionList> query = query_words(trimmed_);
    std::vector<CapabilityScore> scored = score_capabilities(index_, query);
    if (scored.empty())
      return Refusal{Outcome::UnrecognizedFormat,
                     "No capability of this model matches these words. Search the capabilities or use one of the "
                     "documented examples."};
    const QuestionScan scan = scan_question(index_, tokens_);
    if (add_written_kinds(query, scan)) scored = score_capabilities(index_, query);
    std::vector<Reading> readings;
    std::vector<std::string> notes;
    if (!pack_.relations.empty()) std::tie(readings, notes) = read_wording(index_, pack_, tokens_, scored);

    const float threshold = kCandidateShare * scored[0].score;
    std::vector<CapabilityScore> candidates;
    for (std::size_t k = 0; k < std::min(scored.size(), kMaxProcedureReadings); ++k) {
      if (scored[k].score < threshold) break;
      candidates.push_back(scored[k]);
    }
    // A table whose every column an input of a capability names is that
    // capability's data, however few of the question's words are its own.
    std::vector<std::uint64_t> shaped = named_by_tables(scan);
    for (const auto& more :
         {named_by_records(scan), named_by_lists(scan), named_by_stages(scan), named_by_quadratic_form(scan),
          named_by_one_to_one(scan), named_by_pairs(scan), named_by_precedences(scan), named_by_bins(scan),
          named_by_items(scan), named_by_list_words(scan)})
      for (const std::uint64_t e : more)
        if (std::find(shaped.begin(), shaped.end(), e) == shaped.end()) shaped.push_back(e);
    for (const std::uint64_t e : shaped)
      if (std::none_of(candidates.begin(), candidates.end(), [&](const CapabilityScore& c) { return c.index == e; })) {
        const auto s = std::find_if(scored.begin(), scored.end(), [&](const CapabilityScore& c) { return c.index == e; });
        candidates.push_back({e, s == scored.end() ? 0.0f : s->score});
      }
    for (const CapabilityScore& c : candidates) {
      const Procedure* p = find_procedure(pack_.procedures, index_.entries[c.index].key);
      if (p == nullptr) continue;
      Reading r = read_values(index_, pack_, *p, scan);
      r.score = c.score + r.bonus;
      for (const std::string& note : notes)
        if (note.starts_with("the wording")) r.doubts.push_back(note);
      readings.push_back(std::move(r));
    }
    for (Reading& r : readings) r.own_word = writes_rare_name_word(r.key);
    sort_candidates(readings);
    // A reading for a shape the question does not ask about is no answer;
    // where the best one is such, no capability reads the question.
    if (!readings.empty() && readings.front().excluded) {
      const std::string written = *readings.front().excluded, thing = readings.front().excluded_thing,
                        name = capability_name_kind(pack_, readings.front().key).first;
      std::erase_if(readings, [](const Reading& r) { return r.excluded.has_value(); });
      if (std::none_of(readings.begin(), readings.end(), [](const Reading& r) { return r.complete(); })) {
        const std::string about =
            thing == "shape"
                ? "a question about a " + written + " shape (" + name + " is made for another)"
                : "a question whose " + thing + " are " + written + " (" + name + " is made for another kind)";
        return Refusal{
            Outcome::OutOfScope,
            "No capability of this model reads " + about + ". Search the capabilities, or use a documented example.",
            top_candidate_keys(index_, scored)};
      }
    }
    std::erase_if(readings, [](const Reading& r) { return r.excluded.has_value(); });

    // A negation a phrase of values took ("Kim and Lee cannot sit
    // together") or a reading read ("no wall") is read.
    const std::vector<bool> held = held_tokens(scan);
    for (Reading& r : readings)
      if (const auto w = unread_negation(index_, scan, held, r))
        r.doubts.push_back("the word '" + *w + "' changes the meaning in a way this reader does not read");
    drop_doubts_no_rival_bears_out(readings);
    drop_cases_of_one(readings);
    if (!readings.empty() && !pack_.relations.empty()) {
      const bool formula_leads = std::any_of(readings.begin(), readings.end(), [&](const Reading& r) {
        return r.complete() && is_formula_key(pack_, r.key);
      });
      if (formula_leads) keep_formula_readings(readings, pack_);
    }
    if (trace_on())
      for (std::size_t k = 0; k < std::min(readings.size(), kMaxTraceLines); ++k)
        std::fputs(trace_line(readings[k]).c_str(), stderr);
    return decide_readings(pack_, index_, readings, notes, scored);
  }

  const ModelPack& pack_;
  const QuestionIndex& index_;
  std::vector<Token> tokens_;
  std::span<const Token> trimmed_;
};

}  // namespace

Decision decide_readings(const ModelPack& pack, const QuestionIndex& index, std::span<const Reading> readings,
                         std::span<const std::string> notes, std::span<const CapabilityScore> scored) {
  if (readings.empty()) {
    const std::string detail = notes.empty() ? "" : " (" + joined(notes, "; ") + ")";
    return Refusal{Outcome::OutOfScope,
                   "No capability of this model reads this question" + detail +
                       ". Search the capabilities, or use a documented example.",
                   top_candidate_keys(index, scored)};
  }
  const auto first_complete =
      std::find_if(readings.begin(), readings.end(), [](const Reading& r) { return r.complete(); });
  if (first_complete == readings.end()) {
    // A capability that placed none of its inputs, and whose name or own
    // keyword the question does not write, does not lead one up to a factor
    // behind that placed more than one value by its words, or a list, and
    // left fewer values unplaced: one number alone may fit anything. Nor, at
    // any distance, one that placed every input it requires, where it placed
    // none by words of its own and the question writes no rare word of its
    // name: "how many" and "minimum number" alone make no staffing question.
    std::size_t first = 0;
    const auto placed_by_words = [&](const Reading& r) {
      const std::size_t told = inputs_told(pack, r), guessed = r.guessed.size();
      return (told > guessed + 1) || (told > guessed && std::any_of(r.inputs.begin(), r.inputs.end(), [](const auto& in) {
                                        return input_value_to_json(in.second).is_array();
                                      }));
    };
    const Reading& top = readings[0];
    const bool unnamed = !top.named && !top.own_keyword;
    const bool unfounded = unnamed && !top.own_word && inputs_told(pack, top) <= top.guessed.size();
    if (unfounded || (unnamed && inputs_told(pack, top) == 0))
      for (std::size_t k = 1; k < readings.size(); ++k) {
        const Reading& r = readings[k];
        const bool near = r.score * kExplainsMore > top.score;
        if (!near && !(unfounded && r.needs.empty())) continue;
        if (placed_by_words(r) && r.unread < readings[0].unread) {
          first = k;
          break;
        }
      }
    // Nor does one that placed none of the values lead one about as likely
    // that placed every input it requires, and either every value or doubts
    // no word it is asked: the values bear the other out. Not where the
    // first one held them back for a reason of its own (units it does not
    // convert).
    const auto about_words = [](const std::string& d) { return asked_word_of(d).has_value(); };
    if (first == 0 && readings[0].inputs.empty() && readings[0].unread > 0 &&
        std::all_of(readings[0].doubts.begin(), readings[0].doubts.end(), about_words)) {
      const auto placed = std::find_if(readings.begin(), readings.end(), [&](const Reading& r) {
        const bool borne_out = r.unread == 0 || std::none_of(r.doubts.begin(), r.doubts.end(), about_words);
        return !r.inputs.empty() && r.needs.empty() && borne_out && r.score * kLikelierIncomplete > readings[0].score;
      });
      if (placed != readings.end()) first = static_cast<std::size_t>(placed - readings.begin());
    }
    std::vector<std::string> keys;
    for (std::size_t k = 0; k < readings.size() && keys.size() < kMaxRunAlternatives; ++k)
      if (k != first && readings[k].key != readings[first].key) keys.push_back(readings[k].key);
    return Chosen{readings[first], "reader", std::move(keys), std::nullopt};
  }
  // Capabilities that answer alike for the values read are no rivals: the
  // one the reader's data prefers answers ("from A to D": the single
  // shortest path, not all pairs), the other is offered beside it.
  // Siblings of the same inputs are told apart by their words before this
  // (a reading whose sibling's words are said is held).
  // ... but for one made for a shape its name gives ("2 x 2"), beside the
  // general one: the values fit it, or it would not be complete.
  const auto shaped = [&](const std::string& key) { return shape_by_name(entry_of(index, key)).has_value(); };
  const auto answers_for = [&](const std::string& a, const std::string& b) {
    const auto& keys = entry_of(index, a).answers_alike;
    const Procedure *pa = find_procedure(pack.procedures, a), *pb = find_procedure(pack.procedures, b);
    return std::find(keys.begin(), keys.end(), b) != keys.end() && pa != nullptr && pb != nullptr &&
           (input_signature(pa->inputs, true) != input_signature(pb->inputs, true) || shaped(a) || shaped(b));
  };
  auto leader = first_complete;
  for (auto c = leader + 1; c != readings.end(); ++c)
    if (c->complete() && is_competitor(pack, *c, *first_complete) && answers_for(c->key, first_complete->key)) {
      leader = c;
      break;
    }
  // A leader whose name the question writes has no rival whose name it
  // does not.
  std::vector<std::string> competitors;
  for (auto c = readings.begin(); c != readings.end(); ++c)
    if (c != leader && c >= first_complete && c->complete() && is_competitor(pack, *c, *leader) &&
        !answers_for(leader->key, c->key) && !(leader->named && !c->named))
      competitors.push_back(c->key);
  if (!competitors.empty()) {
    std::vector<std::string> keys = {leader->key};
    keys.insert(keys.end(), competitors.begin(), competitors.end());
    return Chosen{*leader, "reader", std::move(competitors),
                  "This question can be read by several capabilities (" + joined(keys, ", ") + "): choose one."};
  }
  // A likelier capability that placed none of the values, where the leader
  // placed them all, is named by words the values do not bear out.
  const Reading& top = readings[0];
  // Nor does one that cannot answer, having left more of the values unread
  // than it placed inputs, where the leader placed every one: the values
  // have the shape of the leader's ("item | weight | value" under a word of
  // packing).
  const std::size_t told = inputs_told(pack, top);
  // Nor one that lacks a required input and leaves values unread or is not
  // asked in its words, where the leader placed every value by a word of its
  // own: the values the leader read are the very ones the likelier one could
  // not place.
  const bool top_not_borne_out =
      !top.needs.empty() && leader->guessed.empty() &&
      (top.unread > 0 || std::any_of(top.doubts.begin(), top.doubts.end(),
                                     [](const std::string& d) { return asked_word_of(d).has_value(); }));
  // Nor one whose own phrase the question allows or denies ("fractions are
  // fine" of an integer program): the words say the leader.
  // ... or one the leader answers alike, held only for a word that would
  // tell it from the leader, unsaid ("Maximise the margin" of a program
  // whose table reads like a shadow-price one), or for a kind of its result
  // the question does not ask ("local" of a critical point asked as "the
  // minimum"): the leader answers.
  const auto& alike = entry_of(index, leader->key).answers_alike;
  const bool top_untold =
      top.phrase_denied ||
      (std::find(alike.begin(), alike.end(), top.key) != alike.end() && top.needs.empty() && top.unread == 0 &&
       !top.doubts.empty() && std::all_of(top.doubts.begin(), top.doubts.end(), [](const std::string& d) {
         return d.starts_with("the question does not say '") || d.starts_with("the result is the '");
       }));
  // Nor one that left a value unread where the leader read every value,
  // those of the likelier one among them ("14, 23, 8 ..." as job times
  // beside a cage's 50 kg read by bin packing).
  const bool top_within_leader =
      top.unread > 0 && leader->unread == 0 && !top.inputs.empty() &&
      std::all_of(top.inputs.begin(), top.inputs.end(), [&](const auto& in) {
        const JsonValue v = input_value_to_json(in.second);
        return std::any_of(leader->inputs.begin(), leader->inputs.end(),
                           [&](const auto& other) { return input_value_to_json(other.second) == v; });
      });
  // Nor one that the question speaks of in none of its words, where the
  // leader read the very values it read, and every one ("Hours each
  // technician would need" as a game's payoffs beside the assignment's costs).
  const bool top_unspoken =
      leader->unread == 0 && !top.inputs.empty() &&
      std::any_of(top.doubts.begin(), top.doubts.end(),
                  [](const std::string& d) { return d.starts_with("the question says none of '"); }) &&
      std::all_of(top.inputs.begin(), top.inputs.end(), [&](const auto& in) {
        const JsonValue v = input_value_to_json(in.second);
        return std::any_of(leader->inputs.begin(), leader->inputs.end(),
                           [&](const auto& other) { return input_value_to_json(other.second) == v; });
      });
  const bool top_read_nothing = (told == 0 && top.unread > 0) || (!top.needs.empty() && top.unread > told + 1) ||
                                top_not_borne_out || top_untold || top_within_leader || top_unspoken;
  // Nor does a capability lead for an input of its own that the likelier
  // one lacks and that took a number no word names ("plus $15" read as a
  // backorder cost).
  const Procedure* top_proc = find_procedure(pack.procedures, top.key);
  const bool top_read_all_it_needs = top.needs.empty() && top.unread > 0;
  const bool soaked = top_proc != nullptr && top_read_all_it_needs &&
                      std::any_of(leader->guessed.begin(), leader->guessed.end(), [&](const std::string& g) {
    return std::none_of(top_proc->inputs.begin(), top_proc->inputs.end(),
                        [&](const ProcInput& in) { return in.symbol == g; });
  });
  if (top.key == leader->key || ((leader->score * kLikelierIncomplete > top.score || top_read_nothing) && !soaked)) {
    // The capabilities that answer alike are offered as other readings.
    std::vector<std::string> alike;
    for (const std::string& key : entry_of(index, leader->key).answers_alike)
      if (std::any_of(readings.begin(), readings.end(), [&](const Reading& r) { return r.key == key; }))
        alike.push_back(key);
    return Chosen{*leader, "reader", std::move(alike), std::nullopt};
  }
  return Chosen{top,
                "reader",
                {leader->key},
                "This could be " + capability_name_kind(pack, top.key).first + " or " +
                    capability_name_kind(pack, leader->key).first + ": choose one."};
}

JsonValue answer_decision(const Model& model, const Decision& decision) {
  if (const auto* refusal = std::get_if<Refusal>(&decision)) {
    JsonValue result = failure_result(refusal->outcome, refusal->message);
    if (refusal->alternatives)
      result.set("alternatives", JsonValue::array(alternatives_for(model.pack, *refusal->alternatives)));
    if (refusal->label) result.set("reading", JsonValue::string(*refusal->label));
    return result;
  }
  const Chosen& chosen = std::get<Chosen>(decision);
  JsonArray alternatives = alternatives_for(model.pack, chosen.alternatives);
  if (!chosen.ambiguity) return run_reading(model, chosen.reading, chosen.label, std::move(alternatives));
  // Whatever the engine answered would be dropped: an ambiguous reading is
  // never run.
  JsonValue result = held_reading(model.pack, chosen.reading, chosen.label, std::move(alternatives));
  make_ambiguous(result, *chosen.ambiguity);
  return result;
}

AskReading reading_of_decision(const ModelPack& pack, const Decision& decision) {
  AskReading out;
  const auto offered = [&](std::span<const std::string> keys) {
    for (const std::string& key : keys) out.alternatives.push_back({key, capability_name_kind(pack, key).first});
  };
  if (const auto* refusal = std::get_if<Refusal>(&decision)) {
    out.outcome = refusal->outcome;
    out.message = refusal->message;
    if (refusal->alternatives) offered(*refusal->alternatives);
    return out;
  }
  const Chosen& chosen = std::get<Chosen>(decision);
  const Reading& r = chosen.reading;
  const auto [name, kind] = capability_name_kind(pack, r.key);
  out.capability = r.key;
  out.name = name;
  for (const auto& [symbol, value] : r.inputs) out.inputs.set(symbol, input_value_to_json(value));
  if (kind == "formula") out.target = r.target;
  offered(chosen.alternatives);
  if (!r.complete()) {
    out.outcome = Outcome::NeedsInput;
    out.message = held_back_message(pack, r).value_or("");
    out.needs = r.needs;
  }
  if (chosen.ambiguity) {
    out.outcome = Outcome::Ambiguous;
    out.message = *chosen.ambiguity;
  }
  out.complete = !out.outcome.has_value();
  return out;
}

bool is_negation_word(std::string_view word) { return has_class(word, lx::Negation | lx::Orientation); }

std::vector<ExpansionList> query_words(std::span<const Token> tokens) {
  // The words a question's word names in the lexicon count for the
  // capabilities that use them, less than the word itself ("sticks" for
  // bins, "equally likely" for uniform).
  constexpr float kNamedWeight = 0.6f;
  std::vector<ExpansionList> lists;
  WordSet seen;
  for (std::size_t k = 0; k < tokens.size(); ++k) {
    const Token& t = tokens[k];
    if (lists.size() == kMaxQueryLists) break;
    if (t.kind != TokenKind::Word) continue;
    std::string w = normalize_word(replace_all(t.lower, "'", ""));
    if (is_stop_word(w) || word_set_insert(seen, w)) continue;
    ExpansionList list = {WeightedTerm{w, 1.0f}};
    std::vector<std::string> names = label_names(t.lower);
    std::size_t len = 0;
    if (const LexEntry* phrase = lexicon_phrase_at(tokens, k, len); phrase && !phrase->names.empty())
      for (const std::string& x : content_words(phrase->names)) names.push_back(x);
    for (std::string& name : names)
      if (name != w) list.push_back(WeightedTerm{std::move(name), kNamedWeight});
    lists.push_back(std::move(list));
  }
  return lists;
}

std::optional<std::vector<std::string>> asked_quantity_words(const ModelPack& pack, const Reading& reading) {
  const Procedure* p = find_procedure(pack.procedures, reading.key);
  if (p == nullptr || !reading.target) return std::nullopt;
  const auto o = std::find_if(p->outputs.begin(), p->outputs.end(),
                              [&](const ProcOutput& out) { return out.symbol == *reading.target; });
  if (o == p->outputs.end()) return std::nullopt;
  const auto tokens = tokenize_text(o->meaning);
  std::vector<std::string> words;
  for (const std::string& h : noun_phrase(tokens, 0, tokens.size()).head) words.push_back(normalize_word(h));
  if (words.empty()) return std::nullopt;
  return words;
}

bool is_competitor(const ModelPack& pack, const Reading& c, const Reading& leader) {
  if (c.score * kCloseCompetitor >= leader.score) return true;
  if (!(leader.score <= kSameQuantityCompetitor * c.score)) return false;
  if (c.target && leader.target && *c.target == *leader.target) return true;
  const auto a = asked_quantity_words(pack, c);
  if (!a) return false;
  const auto b = asked_quantity_words(pack, leader);
  return b && *a == *b;
}

void keep_formula_readings(std::vector<Reading>& readings, const ModelPack& pack) {
  std::erase_if(readings, [&](const Reading& r) { return !is_formula_key(pack, r.key); });
}

std::string trace_line(const Reading& r) {
  char score[64];
  std::snprintf(score, sizeof score, "%7.3f", static_cast<double>(r.score));
  std::string key = r.key;
  if (code_point_count(key) < 40) key += std::string(40 - code_point_count(key), ' ');
  std::string target = "None";
  if (r.target) {
    const std::string list = quoted_list(std::vector<std::string>{*r.target});  // ["x"]
    target = "Some(" + list.substr(1, list.size() - 2) + ")";
  }
  return key + " score " + score + " complete " + (r.complete() ? "true" : "false") + " needs " + quoted_list(r.needs) +
         " unread " + std::to_string(r.unread) + " doubt " + quoted_list(r.doubts) + " target " + target + "\n";
}

namespace {

// Nothing a question holds may take the program down: what escapes the
// reader, or the engine that answers it, becomes a refusal that names the
// question.
template <typename Finish>
auto guarded(const Model& model, std::string_view question, Finish finish) {
  try {
    const auto index = question_index(model);
    return finish(Reader(model.pack, *index).read(question));
  } catch (...) {
    return finish(Refusal{Outcome::InternalError, "This question could not be read (it begins \"" +
                                                      question_opening(question) +
                                                      "\"). Try other words, or fill the capability's form."});
  }
}

}  // namespace

JsonValue answer_question(const Model& model, std::string_view question) {
  return guarded(model, question, [&](const Decision& d) { return answer_decision(model, d); });
}

JsonValue answer_question(std::string_view question) { return answer_question(model(), question); }

AskReading reading_of_question(const Model& model, std::string_view question) {
  return guarded(model, question, [&](const Decision& d) { return reading_of_decision(model.pack, d); });
}

AskReading reading_of_question(std::string_view question) { return reading_of_question(model(), question); }

}  // namespace tarnek
