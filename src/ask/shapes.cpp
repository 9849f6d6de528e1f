// The shapes' builders: a match's captures, in written order, grouped into
// the items of its shape, checked as that shape must be, and given as
// mentions.
#include "ask/shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>

#include "ask/formula_reader.h"
#include "ask/lexicon.h"
#include "ask/number_words.h"
#include "ask/question_parts.h"
#include "ask/words.h"
#include "ask/written_values.h"
#include "engine/units.h"
#include "runtime/codepoints.h"

namespace tarnek {

namespace {

namespace pc = pairs_captures;
namespace gc = grid_captures;
namespace rc = records_captures;
namespace dc = precedence_captures;
namespace tc = tiers_captures;
namespace prc = program_captures;

// Things compared are numbered up to this many: 45 judgments, the most a
// capability takes.
constexpr std::size_t kMaxCompared = 10;

// The values a capture holds: a bracketed list's numbers, a fraction's
// quotient ("1/3"), a number in digits or in words, a multiple in words
// ("twice"); nothing where it holds none of these.
std::optional<std::vector<double>> values_of(std::span<const Token> t, Capture c) {
  const Token& first = t[c.first];
  const std::size_t size = c.end - c.first;
  if (size == 1 && first.kind == TokenKind::Group) {
    const auto list = parse_value_text(first.text);
    if (!list || !list->is_array()) return std::nullopt;
    std::vector<double> out;
    for (const JsonValue& x : list->as_array()) {
      if (!x.is_number()) return std::nullopt;
      out.push_back(number_value(x));
    }
    return out;
  }
  if (size == 3 && is_mark(t[c.first + 1], "/")) {
    if (t[c.first + 2].value == 0.0) return std::nullopt;
    return std::vector<double>{first.value / t[c.first + 2].value};
  }
  if (size == 1 && first.kind == TokenKind::Number && std::isfinite(first.value)) return std::vector<double>{first.value};
  if (first.kind != TokenKind::Word) return std::nullopt;
  if (const auto words = number_words_at(t, c.first); words && words->end == c.end && std::isfinite(words->value))
    return std::vector<double>{words->value};
  const LexEntry* e = size == 1 ? lexicon_word(first.lower) : nullptr;
  if (e != nullptr && (e->classes & lx::Times) && e->number > 0)
    return std::vector<double>{static_cast<double>(e->number)};
  return std::nullopt;
}

// One pair of an item: the two names as written, the values written for it
// and where the first of them stands.
struct PairItem {
  std::string a, b;             // as written
  std::string a_lower, b_lower;
  std::vector<double> values;
  std::size_t value_at = std::numeric_limits<std::size_t>::max();
  bool opens = true;  // the first pair of its item
};

// The pairs of a match: each `item` capture closes the captures since the
// one before; an item that names no first is said of the last first.
std::optional<std::vector<PairItem>> pair_items(const PhraseMatch& m, std::span<const Token> t) {
  std::vector<PairItem> out;
  const Token* subject = nullptr;
  std::vector<std::pair<std::string_view, Capture>> open;
  for (const auto& [name, c] : m.each) {
    if (name != pc::kItem) {
      open.emplace_back(name, c);
      continue;
    }
    PairItem item;
    std::vector<const Token*> seconds;
    for (const auto& [part, at] : open) {
      if (part == pc::kFirst) subject = &t[at.first];
      if (part == pc::kSecond) seconds.push_back(&t[at.first]);
      if (part != pc::kValue && part != pc::kAgainst) continue;
      const auto values = values_of(t, at);
      if (!values) return std::nullopt;
      if (part == pc::kAgainst) {
        if (values->size() != 1 || item.values.empty()) return std::nullopt;
        item.values.back() /= values->front();
        continue;
      }
      if (item.values.empty()) item.value_at = at.first;
      item.values.insert(item.values.end(), values->begin(), values->end());
    }
    open.clear();
    if (subject == nullptr || seconds.empty() || (seconds.size() > 1 && !item.values.empty())) return std::nullopt;
    item.a = subject->text;
    item.a_lower = subject->lower;
    for (const Token* b : seconds) {
      item.b = b->text;
      item.b_lower = b->lower;
      out.push_back(item);
      item.opens = false;
    }
  }
  if (out.empty() || !open.empty()) return std::nullopt;
  return out;
}

// Whether the sentences of a match name someone or something it did not
// read: a capitalised word other than a sentence's first, before or after
// the match up to the sentence's end ("Quinn can take R1, R2 or R4").
bool names_left_out(std::span<const Token> t, const PhraseMatch& m) {
  const auto ends = [&](std::size_t k) { return is_mark(t[k], ".") || is_mark(t[k], "?") || is_mark(t[k], "!"); };
  const auto named = [&](std::size_t k) {
    const bool first = k == 0 || ends(k - 1);
    return !first && t[k].kind == TokenKind::Word && t[k].text[0] >= 'A' && t[k].text[0] <= 'Z';
  };
  for (std::size_t k = m.first; k > 0 && !ends(k - 1); --k)
    if (named(k - 1)) return true;
  for (std::size_t k = m.end; k < t.size() && !ends(k); ++k)
    if (named(k)) return true;
  return false;
}

// Choices: who may take what, three or more each named once, none of them
// among the choices.
std::optional<std::vector<Mention>> choices(const std::vector<PairItem>& items, const PhraseMatch& m) {
  std::vector<std::string> who, what;
  JsonArray edges;
  for (const PairItem& p : items) {
    if (p.opens) who.push_back(p.a);
    what.push_back(p.b);
    edges.push_back(JsonValue::array({JsonValue::string(p.a), JsonValue::string(p.b)}));
  }
  std::sort(who.begin(), who.end());
  if (who.size() < 3 || std::adjacent_find(who.begin(), who.end()) != who.end()) return std::vector<Mention>{};
  for (const std::string& c : what)
    if (std::binary_search(who.begin(), who.end(), c)) return std::vector<Mention>{};
  Mention out;
  out.kind = MentionKind::Edges;
  out.first = out.at = m.first;
  out.end = m.end;
  out.json = JsonValue::array(std::move(edges));
  out.bipartite = true;
  return std::vector<Mention>{std::move(out)};
}

// Whether the things compared are all named outside the judgments in
// another order than the judgments first name them ("durability, cost and
// warranty, in that order"): which order the matrix takes is not clear.
bool named_apart_in_other_order(const std::vector<std::string>& names, const PhraseMatch& m,
                                std::span<const Token> t) {
  std::vector<std::size_t> at(names.size(), t.size());
  for (std::size_t k = 0; k < t.size(); ++k) {
    if (k >= m.first && k < m.end) continue;
    const auto it = std::find(names.begin(), names.end(), t[k].lower);
    if (it != names.end()) at[it - names.begin()] = std::min(at[it - names.begin()], k);
  }
  if (std::find(at.begin(), at.end(), t.size()) != at.end()) return false;
  return !std::is_sorted(at.begin(), at.end());
}

// Judgments: the things compared numbered in the order first named, three
// to ten, every pair judged exactly once; given as the upper triangle of
// their matrix.
std::optional<std::vector<Mention>> judgments(const std::vector<PairItem>& items, const PhraseMatch& m,
                                              std::span<const Token> t) {
  std::vector<std::string> names;
  const auto number = [&](const std::string& name) {
    const auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end()) return static_cast<std::size_t>(it - names.begin());
    names.push_back(name);
    return names.size() - 1;
  };
  struct Judged {
    std::size_t a, b;
    double ratio;
  };
  std::vector<Judged> judged;
  std::size_t first = std::numeric_limits<std::size_t>::max();
  for (const PairItem& p : items) {
    const double ratio = p.values.front();
    // A thing judged against itself, or no ratio, judges nothing.
    if (p.a_lower == p.b_lower || !(ratio > 0.0) || !std::isfinite(ratio)) continue;
    const std::size_t a = number(p.a_lower);
    judged.push_back({a, number(p.b_lower), ratio});
    first = std::min(first, p.value_at);
  }
  const std::size_t n = names.size();
  if (n < 3 || n > kMaxCompared || judged.size() != n * (n - 1) / 2) return std::nullopt;
  if (named_apart_in_other_order(names, m, t)) return std::nullopt;
  std::vector<double> triangle(judged.size(), std::numeric_limits<double>::quiet_NaN());
  for (const Judged& j : judged) {
    const std::size_t i = std::min(j.a, j.b), k = std::max(j.a, j.b);
    double& slot = triangle[i * (2 * n - i - 1) / 2 + (k - i - 1)];
    if (!std::isnan(slot)) return std::nullopt;
    slot = j.a < j.b ? j.ratio : 1.0 / j.ratio;
  }
  Mention out;
  out.kind = MentionKind::List;
  out.first = first;
  out.end = m.end;
  out.at = first;
  while (out.at < m.end && t[out.at].kind != TokenKind::Number) ++out.at;
  if (out.at == m.end) out.at = first;
  JsonArray list;
  for (const double x : triangle) list.push_back(JsonValue::number(x));
  out.json = JsonValue::array(std::move(list));
  out.part = Part::Judgments;
  out.row_names = std::move(names);
  return std::vector<Mention>{std::move(out)};
}

// One party's grid of values, as the part it is.
Mention grid_mention(const std::vector<std::vector<double>>& matrix, Part part) {
  JsonArray json;
  for (const auto& row : matrix) {
    JsonArray r;
    for (const double x : row) r.push_back(JsonValue::number(x));
    json.push_back(JsonValue::array(std::move(r)));
  }
  Mention out;
  out.kind = MentionKind::List;
  out.json = JsonValue::array(std::move(json));
  out.part = part;
  return out;
}

// A grid: the firsts name its rows and the seconds its columns, in the
// order first named, two or more each, every cell given once; the first
// values are the first party's, the second the other's.
std::optional<std::vector<Mention>> grid(const std::vector<PairItem>& items, const PhraseMatch& m) {
  std::vector<std::string> rows, columns;
  for (const PairItem& p : items) {
    if (std::find(rows.begin(), rows.end(), p.a_lower) == rows.end()) rows.push_back(p.a_lower);
    if (std::find(columns.begin(), columns.end(), p.b_lower) == columns.end()) columns.push_back(p.b_lower);
  }
  if (rows.size() < 2 || columns.size() < 2 || rows.size() * columns.size() != items.size()) return std::nullopt;
  const std::vector<double> empty(columns.size(), std::numeric_limits<double>::quiet_NaN());
  std::vector<std::vector<double>> first(rows.size(), empty), second = first;
  for (const PairItem& p : items) {
    const auto r = static_cast<std::size_t>(std::find(rows.begin(), rows.end(), p.a_lower) - rows.begin());
    const auto c = static_cast<std::size_t>(std::find(columns.begin(), columns.end(), p.b_lower) - columns.begin());
    if (!std::isnan(first[r][c])) return std::nullopt;
    first[r][c] = p.values[0];
    second[r][c] = p.values[1];
  }
  std::vector<Mention> out;
  for (const auto& [matrix, part] : {std::pair{&first, Part::PairsFirst}, std::pair{&second, Part::PairsSecond}}) {
    Mention& mention = out.emplace_back(grid_mention(*matrix, part));
    mention.first = mention.at = m.first;
    mention.end = m.end;
  }
  return out;
}

// The value of a capture that holds one number.
std::optional<double> one_value(std::span<const Token> t, Capture c) {
  const auto values = values_of(t, c);
  if (!values || values->size() != 1) return std::nullopt;
  return values->front();
}

constexpr std::size_t kMaxAttributes = 4;

// A word that can sign an attribute: a noun for data ("value 10"), or any
// word but a stop word, a join or a link.
bool signs(const Token& t, lx::Classes c) {
  if (t.kind != TokenKind::Word || (c & (lx::ClauseJoin | lx::Link | lx::Count))) return false;
  return (c & lx::DataNoun) || !(c & lx::Stop);
}

// How many records of `width` attributes repeat from the first signature.
std::size_t records_of(const std::vector<std::string>& signatures, std::size_t width) {
  if (width > signatures.size()) return 0;
  for (std::size_t a = 0; a < width; ++a) {
    if (signatures[a].empty()) return 0;
    for (std::size_t b = 0; b < a; ++b)
      if (signatures[a] == signatures[b]) return 0;
  }
  std::size_t count = 1;
  while ((count + 1) * width <= signatures.size() &&
         std::equal(signatures.begin(), signatures.begin() + static_cast<std::ptrdiff_t>(width),
                    signatures.begin() + static_cast<std::ptrdiff_t>(count * width)))
    ++count;
  return count;
}

// The words of an attribute: those around its number in the first record,
// between the numbers beside it, and what its signature says.
LabelWords attribute_words(const PhraseInput& in, const std::vector<Capture>& record, std::size_t a,
                           const std::string& signature) {
  const Capture at = record[a];
  std::size_t from = a > 0 ? record[a - 1].end : (at.first >= 3 ? at.first - 3 : 0);
  std::size_t to = a + 1 < record.size() ? record[a + 1].first : std::min(in.tokens.size(), at.end + 3);
  // A comma between two attributes parts their words ("4 h, weight 2");
  // a record's label before its colon, or the next record, is none of them.
  const auto parts = [&](std::size_t k) {
    const std::string& x = in.tokens[k].text;
    return x == ";" || (record.size() > 1 && x == ",") || (k < at.first && x == ":");
  };
  for (std::size_t k = from; k < at.first; ++k)
    if (parts(k)) from = k + 1;
  for (std::size_t k = at.end; k < to; ++k)
    if (parts(k)) {
      to = k;
      break;
    }
  // Between two attributes a joining word parts their words too ("6 m
  // with profit 90": m the first's, profit the second's).
  const auto joins_word = [](const Token& t) {
    return t.lower == "with" || t.lower == "and" || t.lower == "for" || t.lower == "at";
  };
  const auto joins = [&](std::size_t k) { return joins_word(in.tokens[k]); };
  if (a > 0)
    for (std::size_t k = at.first; k-- > from;)
      if (joins(k)) {
        from = k + 1;
        break;
      }
  if (a + 1 < record.size())
    for (std::size_t k = at.end; k < to; ++k)
      if (joins(k)) {
        to = k;
        break;
      }
  // ... as does a unit right after the first ("4 kg profit 12": kg the
  // first's).
  const auto unit = [&](std::size_t k) {
    return in.tokens[k].kind == TokenKind::Word && parse_unit(in.tokens[k].text).has_value();
  };
  if (a > 0 && record[a - 1].end + 1 < at.first && unit(record[a - 1].end) &&
      std::none_of(in.tokens.begin() + static_cast<std::ptrdiff_t>(record[a - 1].end),
                   in.tokens.begin() + static_cast<std::ptrdiff_t>(at.first), [&](const Token& t) { return joins_word(t); }))
    from = std::max(from, record[a - 1].end + 1);
  if (a + 1 < record.size() && at.end + 1 < record[a + 1].first && unit(at.end)) to = std::min(to, at.end + 1);
  LabelWords label{{}, {from, to}};
  for (std::size_t k = from; k < to; ++k)
    if ((k < at.first || k >= at.end) && is_label_word(in.tokens[k], in.classes[k]))
      for (const std::string& piece : word_pieces(in.tokens[k].lower)) label.words.push_back(normalize_word(piece));
  // What money and a share name, found in the lexicon once.
  static const std::vector<const LexEntry*> money = lexicon_entries(lx::MoneyName);
  static const std::vector<const LexEntry*> share = lexicon_entries(lx::ShareName);
  const auto names = [&](const std::vector<const LexEntry*>& entries) {
    for (const LexEntry* e : entries) label.words.emplace_back(e->text);
  };
  if (at.first > 0 && (in.classes[at.first - 1] & lx::Currency)) names(money);
  if (signature == "%")
    names(share);
  else if (std::find(label.words.begin(), label.words.end(), signature) == label.words.end())
    label.words.push_back(signature);  // "value 10"
  return label;
}

// The classes of the words a capture took: a phrase's, or its token's.
lx::Classes classes_of(const PhraseInput& in, Capture c) {
  std::size_t len = 0;
  if (const LexEntry* e = lexicon_phrase_at(in.tokens, c.first, len); e && len == c.end - c.first) return e->classes;
  return in.classes[c.first];
}

// A lone "one" is as often a pronoun as a count ("one of them"): no value
// of a story.
bool lone_one(const PhraseInput& in, Capture c) {
  const auto words = in.tokens[c.first].kind == TokenKind::Word ? number_words_at(in.tokens, c.first) : std::nullopt;
  return words && words->value == 1.0 && !words->composed;
}

struct Activity {
  std::string name;
  std::set<std::string> words;  // its description, in normal forms
  std::vector<std::pair<std::string_view, Capture>> clause;
  std::vector<double> times;
  std::size_t first = 0, end = 0;  // its item's tokens
};

// The activities of a match: their heads, descriptions and clauses.
class Activities {
 public:
  Activities(const PhraseMatch& m, const PhraseInput& in) : in_(in) {
    Activity open;
    for (const auto& [name, c] : m.each) {
      const Token& t = in.tokens[c.first];
      if (name == dc::kLetter) open.name = t.text;
      if (name == dc::kDescription)
        for (std::size_t k = c.first; k < c.end; ++k)
          if (in.tokens[k].kind == TokenKind::Word && !(in.classes[k] & lx::Stop))
            open.words.insert(normalize_word(in.tokens[k].lower));
      if (name == dc::kTime || name == dc::kOrderWord || name == dc::kClauseWord) open.clause.emplace_back(name, c);
      if (name == dc::kItem) {
        open.first = c.first;
        open.end = c.end;
        list_.push_back(std::move(open));
        open = Activity{};
      }
    }
  }

  std::optional<std::vector<Mention>> read(const PhraseMatch& m) {
    if (list_.size() < 2) return std::vector<Mention>{};
    for (std::size_t h = 0; h < list_.size(); ++h)
      if (!clause(h)) {
        // Three estimates not from the least to the most ("5, 3 and 2") are
        // an activity's, in an order this reader does not take: held, so no
        // other reading takes them for the times of three activities.
        if (list_[h].times.size() == 3) {
          Mention held;
          held.kind = MentionKind::Held;
          held.first = held.at = m.first;
          held.end = m.end;
          for (std::size_t k = m.first; k < m.end; ++k) held.held += in_.tokens[k].kind == TokenKind::Number;
          held.doubt = "three estimates of an activity not written from the least to the most";
          return std::vector<Mention>{std::move(held)};
        }
        return std::vector<Mention>{};
      }
    if (!between_items()) {
      // An order written between the activities' sentences, not read, would
      // leave a precedence out: held, so no other reading takes the times.
      Mention held;
      held.kind = MentionKind::Held;
      held.first = held.at = m.first;
      held.end = m.end;
      for (std::size_t k = m.first; k < m.end; ++k) held.held += in_.tokens[k].kind == TokenKind::Number;
      held.doubt = m.row->doubt;
      return std::vector<Mention>{std::move(held)};
    }
    return mentions(m);
  }

 private:
  bool is_letter(const Token& t) const {
    return t.kind == TokenKind::Word && (t.text.size() == 1 || (t.text.size() == 2 && t.text[1] >= '0' && t.text[1] <= '9')) &&
           t.text[0] >= 'A' && t.text[0] <= 'Z';
  }

  // The activity a word names: by its letter, or as the one activity whose
  // description holds it; none; or, for an unknown letter or a word of
  // several descriptions, an error.
  std::optional<std::optional<std::size_t>> named_by(Capture c, std::size_t self) const {
    const Token& t = in_.tokens[c.first];
    if (is_letter(t)) {
      for (std::size_t h = 0; h < list_.size(); ++h)
        if (list_[h].name == t.text) return std::optional<std::size_t>(h);
      return std::nullopt;
    }
    if (in_.classes[c.first] & lx::Stop) return std::optional<std::size_t>();
    const std::string w = normalize_word(t.lower);
    std::optional<std::size_t> found;
    for (std::size_t h = 0; h < list_.size(); ++h) {
      if (h == self || !list_[h].words.contains(w)) continue;
      if (found) return std::nullopt;
      found = h;
    }
    return found;
  }

  // An activity's time and the activities it waits for; another activity
  // named in words this reader does not take for an order leaves the
  // activities unread.
  bool clause(std::size_t h) {
    Activity& a = list_[h];
    int direction = 0;  // 1: the words after name what comes before it
    bool named = false;
    for (const auto& [name, c] : a.clause) {
      if (name == dc::kOrderWord) {
        if (direction != 0 && !named) return false;
        direction = (classes_of(in_, c) & lx::Follows) ? 1 : -1;
        named = false;
        continue;
      }
      if (name == dc::kTime && !lone_one(in_, c)) {
        const auto value = values_of(in_.tokens, c);
        if (direction != 0 || !value || value->size() != 1) return false;
        a.times.push_back(value->front());
        if (first_time_ > c.first) first_time_ = c.first;
        continue;
      }
      if (direction == 0) {
        if (is_letter(in_.tokens[c.first]) && in_.tokens[c.first].text != a.name) return false;
        continue;
      }
      const auto by = named_by(c, h);
      if (!by) return false;
      if (!*by || **by == h) continue;
      named = true;
      const std::string& other = list_[**by].name;
      const std::pair<std::string, std::string> edge{direction > 0 ? other : a.name, direction > 0 ? a.name : other};
      if (std::find(order_.begin(), order_.end(), edge) == order_.end()) order_.push_back(edge);
    }
    if (direction != 0 && !named) return false;
    // Three estimates from least to most, or in an order the question names
    // by their words ("most likely, optimistic, pessimistic"), which the
    // values are put in later.
    const auto names_order = [&] {
      return std::any_of(in_.tokens.begin(), in_.tokens.end(),
                         [](const Token& t) { return t.lower == "optimistic" || t.lower == "pessimistic"; });
    };
    const bool estimates = a.times.size() == 3 && (std::is_sorted(a.times.begin(), a.times.end()) || names_order());
    return a.times.size() == 1 || estimates;
  }

  // The words between two activities' items that name another activity
  // after an order word: read where they open with "both" or "each" after
  // the activities of their sentence ("B takes 10 days and C 7 days; both
  // start once A is done"), else they are an order this reader does not
  // take.
  bool between_items() {
    const auto ends_sentence = [&](std::size_t k) {
      return is_mark(in_.tokens[k], ".") || is_mark(in_.tokens[k], "?") || is_mark(in_.tokens[k], "!");
    };
    for (std::size_t i = 0; i < list_.size(); ++i) {
      const std::size_t from = list_[i].end, to = i + 1 < list_.size() ? list_[i + 1].first : list_[i].end;
      std::size_t order = to;
      std::vector<std::size_t> named;
      for (std::size_t k = from; k < to; ++k) {
        if (order == to && (in_.classes[k] & (lx::Follows | lx::Precedes))) order = k;
        if (order < k && is_letter(in_.tokens[k]))
          for (std::size_t h = 0; h < list_.size(); ++h)
            if (list_[h].name == in_.tokens[k].text) named.push_back(h);
      }
      if (named.empty()) continue;
      // "both" or "each" opening the words, after a semicolon or a comma.
      std::size_t open = from;
      while (open < order && (is_mark(in_.tokens[open], ";") || is_mark(in_.tokens[open], ","))) ++open;
      const bool gathered = open > from && open < order &&
                            (in_.tokens[open].lower == "both" || in_.tokens[open].lower == "each");
      // The activities of the sentence, up to these words.
      std::vector<std::size_t> these;
      for (std::size_t h = i + 1; h-- > 0;) {
        these.push_back(h);
        bool ended = false;
        for (std::size_t k = h > 0 ? list_[h - 1].end : 0; k < list_[h].first && h > 0; ++k) ended = ended || ends_sentence(k);
        if (ended) break;
      }
      if (!gathered || these.size() < 2 || (in_.tokens[open].lower == "both" && these.size() != 2)) return false;
      const bool before = (in_.classes[order] & lx::Precedes) != 0;
      std::reverse(these.begin(), these.end());
      for (const std::size_t h : these)
        for (const std::size_t o : named) {
          if (o == h) return false;
          const std::pair<std::string, std::string> edge{before ? list_[h].name : list_[o].name,
                                                         before ? list_[o].name : list_[h].name};
          if (std::find(order_.begin(), order_.end(), edge) == order_.end()) order_.push_back(edge);
        }
    }
    return true;
  }

  bool in_a_row() const {
    for (std::size_t k = 0; k < in_.tokens.size(); ++k) {
      std::size_t len = 0;
      if (const LexEntry* e = lexicon_phrase_at(in_.tokens, k, len); e && (e->classes & lx::InARow)) return true;
    }
    return false;
  }

  // The activities by their letters, A first: their times, and their order.
  std::optional<std::vector<Mention>> mentions(const PhraseMatch& m) {
    std::sort(list_.begin(), list_.end(), [](const Activity& a, const Activity& b) { return a.name < b.name; });
    JsonArray times;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < list_.size(); ++i) {
      const Activity& a = list_[i];
      if (a.name != std::string(1, static_cast<char>('A' + i)) || a.times.size() != list_.front().times.size())
        return std::vector<Mention>{};
      names.push_back(a.name);
      JsonArray row;
      for (const double x : a.times) row.push_back(JsonValue::number(x));
      times.push_back(a.times.size() == 1 ? row.front() : JsonValue::array(std::move(row)));
    }
    if (in_a_row()) {
      if (!order_.empty()) return std::vector<Mention>{};
      for (std::size_t i = 0; i + 1 < names.size(); ++i) order_.emplace_back(names[i], names[i + 1]);
    }
    std::vector<Mention> out(1);
    out[0].kind = MentionKind::List;
    out[0].at = first_time_;
    out[0].json = JsonValue::array(std::move(times));
    out[0].row_names = std::move(names);
    out[0].part = list_.front().times.size() == 3 ? Part::Estimates : Part::Durations;
    if (!order_.empty()) {
      Mention& order = out.emplace_back();
      order.kind = MentionKind::Precedence;
      order.at = m.first;
      JsonArray edges;
      for (const auto& [from, to] : order_)
        edges.push_back(JsonValue::array({JsonValue::string(from), JsonValue::string(to)}));
      order.json = JsonValue::array(std::move(edges));
    }
    for (Mention& mention : out) {
      mention.first = m.first;
      mention.end = m.end;
    }
    return out;
  }

  const PhraseInput& in_;
  std::vector<Activity> list_;
  std::vector<std::pair<std::string, std::string>> order_;
  std::size_t first_time_ = std::numeric_limits<std::size_t>::max();
};

}  // namespace

std::optional<std::vector<Mention>> build_activities(const PhraseMatch& m, const PhraseInput& in) {
  return Activities(m, in).read(m);
}

std::string number_signature(const PhraseInput& in, Capture number) {
  const std::size_t n = in.tokens.size(), last = number.end - 1, after = number.end;
  std::size_t len = 0;
  if (after < n) {
    const LexEntry* e = lexicon_phrase_at(in.tokens, after, len);
    if ((e != nullptr && (e->classes & lx::Percent)) || (in.classes[after] & lx::Percent)) return "%";
  }
  if (const auto unit = read_unit_after(in.tokens, last); unit && unit->text != "%") return to_lower_full(unit->text);
  // Money written as a word after the number is money written with a sign
  // ("900 dollars", "$700"): the word before names both.
  const bool money_word = after < n && in.tokens[after].kind == TokenKind::Word && (in.classes[after] & lx::Currency);
  if (!money_word && after < n && signs(in.tokens[after], in.classes[after]))
    return normalize_word(in.tokens[after].lower);
  std::size_t p = number.first;
  while (p > 0 && (in.classes[p - 1] & lx::Currency) && in.tokens[p - 1].kind == TokenKind::Symbol) --p;
  if (p > 0 && signs(in.tokens[p - 1], in.classes[p - 1])) return normalize_word(in.tokens[p - 1].lower);
  return {};
}

namespace {

// Records over several sentences or lines are a sentence each: its numbers
// are the record's values and the numbers that name it ("Model 2:"), and
// its words before them name a thing, no share of a whole ("Weights:
// price 0.5, ...").
bool records_by_sentences(const PhraseMatch& m, const PhraseInput& in, const std::vector<Capture>& numbers,
                          std::size_t width, std::size_t count) {
  const auto ends = [&](std::size_t k) {
    return (in.classes[k] & lx::SentenceEnd) || (k + 1 < in.tokens.size() && in.tokens[k + 1].line != in.tokens[k].line);
  };
  bool crosses = false;
  for (std::size_t k = numbers.front().first; k < numbers[count * width - 1].first && !crosses; ++k)
    crosses = (in.classes[k] & lx::SentenceEnd) != 0;
  // Records within a sentence are the other row's to read, by its own
  // numbers.
  const bool across = m.row != nullptr && m.row->name == kRecordsBySentences;
  if (!crosses) return !across;
  // "Apartment 2:", "Job 101:": a number after a noun that labels its line names it.
  const auto named_by = [&](std::size_t k) {
    return k > 0 && k + 1 < in.tokens.size() && in.tokens[k - 1].kind == TokenKind::Word &&
           !is_stop_word(in.tokens[k - 1].lower) && is_mark(in.tokens[k + 1], ":");
  };
  // ... and the run is the whole of it: the sentences just before and after
  // it hold no number written as one of its attributes.
  const auto sentence_of = [&](std::size_t k) {
    std::size_t from = k, to = k + 1;
    while (from > 0 && !ends(from - 1)) --from;
    while (to < in.tokens.size() && !ends(to - 1)) ++to;
    return std::pair{from, to};
  };
  std::vector<std::string> signatures;
  for (std::size_t a = 0; a < width; ++a) signatures.push_back(number_signature(in, numbers[a]));
  // ... or a label that names one ("Importance:" for the weights).
  const auto share = [&](std::size_t k) {
    if (in.tokens[k].kind != TokenKind::Word) return false;
    const std::string w = normalize_word(in.tokens[k].lower);
    if (has_class(w, lx::Share)) return true;
    if (k + 1 >= in.tokens.size() || !is_mark(in.tokens[k + 1], ":")) return false;
    const auto names = label_names(w);
    return std::any_of(names.begin(), names.end(), [](const std::string& x) { return has_class(x, lx::Share); });
  };
  const auto holds_attribute = [&](std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k) {
      if (share(k)) return false;  // the weights of the attributes, no record
      if (in.tokens[k].kind == TokenKind::Number && !named_by(k) &&
          std::find(signatures.begin(), signatures.end(), number_signature(in, {k, k + 1})) != signatures.end())
        return true;
    }
    return false;
  };
  const std::size_t first_from = sentence_of(numbers.front().first).first;
  const std::size_t last_to = sentence_of(numbers[count * width - 1].first).second;
  if ((first_from > 0 && holds_attribute(sentence_of(first_from - 1).first, first_from)) ||
      (last_to < in.tokens.size() && holds_attribute(last_to, sentence_of(last_to).second)))
    return false;
  for (std::size_t r = 0; r < count; ++r) {
    auto [from, to] = sentence_of(numbers[r * width].first);
    to = sentence_of(numbers[r * width + width - 1].first).second;
    for (std::size_t k = from; k < to; ++k) {
      const bool value = k >= numbers[r * width].first && k < numbers[r * width + width - 1].end;
      if (in.tokens[k].kind == TokenKind::Number && !value && !named_by(k)) return false;
      if (k < numbers[r * width].first && share(k)) return false;
    }
  }
  return true;
}

}  // namespace

std::optional<std::vector<Mention>> build_records(const PhraseMatch& m, const PhraseInput& in) {
  // A lone "one" is as often a pronoun as a count ("each shows one"): no
  // value of a record.
  std::vector<Capture> numbers = m.all(rc::kNumber);
  std::erase_if(numbers, [&](Capture c) {
    const auto words = in.tokens[c.first].kind == TokenKind::Word ? number_words_at(in.tokens, c.first) : std::nullopt;
    return words && words->value == 1.0 && !words->composed;
  });
  // Things named by their numbers ("bakery 1 makes 60, bakery 2 makes
  // 50"): the same noun before each, counting up by one (from 1, or from
  // where a thing said before the match left off: "kitchen 2 ..., kitchen
  // 3 ..."), names a record.
  {
    const auto noun_before = [&](Capture c) {
      return c.first > 0 && in.tokens[c.first - 1].kind == TokenKind::Word && in.tokens[c.first].kind == TokenKind::Number
                 ? normalize_word(in.tokens[c.first - 1].lower)
                 : std::string();
    };
    std::vector<Capture> named;
    for (const Capture c : numbers)
      if (const std::string w = noun_before(c); !w.empty() && !is_stop_word(w) && !(in.classes[c.first - 1] & lx::Currency))
        if (named.empty() || noun_before(named.front()) == w) named.push_back(c);
    bool counts = named.size() >= 2;
    const double from = counts ? in.tokens[named.front().first].value : 0.0;
    counts = counts && from >= 1.0 && from == std::trunc(from);
    // ... on from one said before the match, the same noun before it.
    if (counts && from > 1.0) {
      const std::string noun = noun_before(named.front());
      bool said = false;
      for (std::size_t k = 1; k < m.first && !said; ++k)
        said = in.tokens[k].kind == TokenKind::Number && in.tokens[k].value == from - 1.0 &&
               in.tokens[k - 1].kind == TokenKind::Word && normalize_word(in.tokens[k - 1].lower) == noun;
      counts = said;
    }
    for (std::size_t i = 0; counts && i < named.size(); ++i)
      counts = in.tokens[named[i].first].value == from + static_cast<double>(i);
    // ... or each a line's label, before its colon ("Load 2: 3 h").
    const auto label = [&](Capture c) {
      return !noun_before(c).empty() && c.end < in.tokens.size() && in.tokens[c.end].text == ":";
    };
    std::vector<Capture> labels;
    for (const Capture c : numbers)
      if (label(c) && (labels.empty() || noun_before(labels.front()) == noun_before(c))) labels.push_back(c);
    std::erase_if(numbers, [&](Capture c) {
      return (counts && std::any_of(named.begin(), named.end(), [&](Capture x) { return x.first == c.first; })) ||
             (labels.size() >= 2 && std::any_of(labels.begin(), labels.end(), [&](Capture x) { return x.first == c.first; }));
    });
  }
  std::vector<std::string> signatures;
  for (const Capture c : numbers) signatures.push_back(number_signature(in, c));
  std::size_t width = 0, count = 0;
  for (std::size_t w = 2; w <= kMaxAttributes; ++w)
    if (const std::size_t c = records_of(signatures, w); c >= 2 && c * w > count * width) {
      width = w;
      count = c;
    }
  if (count == 0 || numbers.front().first != m.first) return std::vector<Mention>{};
  // A record's values stand in one clause: a semicolon or a sentence's end
  // inside one says the values are grouped otherwise ("idle 0.6, busy 0.4;
  // idle 1; ..."), not in records of this width.
  for (std::size_t r = 0; r < count; ++r)
    for (std::size_t k = numbers[r * width].end; k < numbers[r * width + width - 1].first; ++k)
      if (is_mark(in.tokens[k], ";") || (in.classes[k] & lx::SentenceEnd)) return std::vector<Mention>{};
  if (!records_by_sentences(m, in, numbers, width, count)) return std::vector<Mention>{};
  Mention out;
  out.kind = MentionKind::Records;
  JsonArray matrix;
  for (std::size_t r = 0; r < count; ++r) {
    JsonArray row;
    for (std::size_t a = 0; a < width; ++a) {
      const auto value = values_of(in.tokens, numbers[r * width + a]);
      const double x = value && value->size() == 1 ? value->front() : std::numeric_limits<double>::quiet_NaN();
      row.push_back(JsonValue::number(signatures[a] == "%" ? x / 100.0 : x));
    }
    matrix.push_back(JsonValue::array(std::move(row)));
  }
  out.json = JsonValue::array(std::move(matrix));
  const std::vector<Capture> first(numbers.begin(), numbers.begin() + static_cast<std::ptrdiff_t>(width));
  for (std::size_t a = 0; a < width; ++a) out.columns.push_back(attribute_words(in, first, a, signatures[a]));
  out.first = out.at = numbers.front().first;
  out.end = numbers[count * width - 1].end;
  return std::vector<Mention>{std::move(out)};
}

std::optional<std::vector<Mention>> build_case_grid(const PhraseMatch& m, std::span<const Token> tokens) {
  const std::vector<Capture> strategies = m.all(gc::kStrategy);
  if (strategies.size() != 2 || tokens[strategies[0].first].lower == tokens[strategies[1].first].lower)
    return std::vector<Mention>{};
  constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  std::vector<std::vector<double>> first(2, std::vector<double>(2, kNone)), second;
  std::vector<std::pair<std::size_t, std::size_t>> cells;
  std::vector<std::size_t> said;
  bool both = false;
  std::size_t at = m.end;
  Capture payoff_at;
  for (const auto& [name, c] : m.each) {
    const Token& t = tokens[c.first];
    both = both || name == gc::kAllCases;
    if (name == gc::kCaseWord) {
      for (std::size_t s = 0; s < 2; ++s)
        if (t.lower == tokens[strategies[s].first].lower) said.push_back(s);
    }
    if (name == gc::kPayoff) {
      at = std::min(at, c.first);
      payoff_at = c;
    }
    if (name != gc::kItem) continue;
    if (both && said.size() == 1) said.push_back(said.front());
    const auto payoff = one_value(tokens, payoff_at);
    if (said.size() != 2 || !payoff || !std::isnan(first[said[0]][said[1]])) return std::nullopt;
    first[said[0]][said[1]] = *payoff;
    cells.emplace_back(said[0], said[1]);
    said.clear();
    both = false;
  }
  const std::vector<Capture> others = m.all(gc::kOtherPayoff);
  if (others.size() == cells.size()) {
    second.assign(2, std::vector<double>(2, 0.0));
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const auto payoff = one_value(tokens, others[i]);
      if (!payoff) return std::nullopt;
      second[cells[i].first][cells[i].second] = *payoff;
    }
  }
  std::vector<Mention> out;
  for (const auto& [matrix, part] : {std::pair{&first, Part::PairsFirst}, std::pair{&second, Part::PairsSecond}}) {
    if (matrix->empty()) continue;
    Mention& mention = out.emplace_back(grid_mention(*matrix, part));
    mention.first = mention.at = at;
    mention.end = m.end;
  }
  return out;
}

std::optional<std::vector<Mention>> build_tiers(const PhraseMatch& m, std::span<const Token> tokens) {
  constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  JsonArray records;
  double price = kNone, least = kNone, last = kNone;
  std::size_t first = 0, end = 0;
  for (const auto& [name, c] : m.each) {
    if (name == tc::kPrice) price = one_value(tokens, c).value_or(kNone);
    if (name == tc::kPrice && records.empty()) first = c.first;
    if (name == tc::kUpTo) least = 0.0;
    if (name == tc::kLeast) least = one_value(tokens, c).value_or(kNone);
    if (name != tc::kItem) continue;
    // The first tier starts at nothing or at one unit ("1 - 249").
    if (std::isnan(price) || std::isnan(least) || (std::isnan(last) ? least != 0.0 && least != 1.0 : least <= last)) break;
    records.push_back(JsonValue::array({JsonValue::number(price), JsonValue::number(least)}));
    last = least;
    end = c.end;
    price = least = kNone;
  }
  if (records.size() < 2) return std::vector<Mention>{};
  Mention out;
  out.kind = MentionKind::Records;
  out.first = out.at = first;
  out.end = end;
  out.json = JsonValue::array(std::move(records));
  out.column_parts = {Part::TiersPrice, Part::TiersLeast};
  return std::vector<Mention>{std::move(out)};
}

std::optional<std::vector<Mention>> build_pairs(const PhraseMatch& m, std::span<const Token> tokens) {
  const auto items = pair_items(m, tokens);
  if (!items) return std::nullopt;
  const std::size_t width = items->front().values.size();
  for (const PairItem& p : *items)
    if (p.values.size() != width) return std::nullopt;
  if (width == 0) {
    auto read = choices(*items, m);
    // Pairs after a name and a colon ("Quinn: Sun PM, Fri PM") are that
    // name's choices, each perhaps of two words: none chooses.
    const bool after_name = m.first >= 2 && is_mark(tokens[m.first - 1], ":") &&
                            tokens[m.first - 2].kind == TokenKind::Word && tokens[m.first - 2].text != tokens[m.first - 2].lower;
    if (read && !read->empty() && (after_name || names_left_out(tokens, m))) {
      // Read in part, the pairs would be a wrong graph: held, with why.
      Mention held;
      held.kind = MentionKind::Held;
      held.first = held.at = m.first;
      held.end = m.end;
      held.doubt = m.row->doubt;
      return std::vector<Mention>{std::move(held)};
    }
    return read;
  }
  if (width == 1) return judgments(*items, m, tokens);
  if (width == 2) return grid(*items, m);
  return std::nullopt;
}

// --- Program: products, what each earns and uses, and what there is ---------

namespace {

constexpr std::size_t kMaxProductWords = 3;

// An amount of something: of a resource, of "each" resource ("*"), or in a
// unit alone (its resource empty).
struct Measure {
  std::size_t at = 0, end = 0;
  mpq_class amount;
  std::string unit, resource;
  bool used = false;
};

// A name as written, or a clause of a product: from where it is named to
// the next clause or the end of its sentence.
struct Writing {
  std::size_t first = 0, end = 0;
  std::string name;
};
struct Clause {
  std::string name;
  std::size_t product = 0, first = 0, end = 0;
};

struct ResourceRow {
  std::vector<mpq_class> use;  // per product
  std::string relation;
  mpq_class amount;
  std::size_t first = 0, end = 0;
};

// The match's captures (program_captures): measures written with "of" ("4
// hours of carpentry"), before their unit ("60 carpentry hours") or in a
// unit alone ("2 kg"); money; bounds; things opened ("each table", "a tray
// of muffins"); sentence ends; other numbers.
class Program : TokenReader {
 public:
  Program(const PhraseMatch& m, const PhraseInput& in) : TokenReader(in), m_(m) {}

  std::vector<Mention> read() {
    measures(true);
    if (measures_.empty()) return {};
    candidates();
    if (names_.size() < 2) return {};
    measures(false);
    clauses();
    usage();
    if (products_.size() < 2 || !gains() || !capacities()) return {};
    bounds_alone();
    return complete();
  }

 private:
  // The first capture of a name inside another.
  Capture inside(std::string_view name, Capture outer) const {
    for (const auto& [n, c] : m_.each)
      if (n == name && c.first >= outer.first && c.end <= outer.end) return c;
    return {};
  }
  std::string normal(Capture c) const { return normalize_word(tok(c.first).lower); }
  bool noun(std::size_t k) const { return word(k) && !in_.taken[k] && in_.classes[k] == 0; }
  // A word that may go on a name: one the lexicon does not know, or a
  // capital letter ("feed A").
  bool more_name(std::size_t k) const {
    const bool letter = tok(k).text.size() == 1 && tok(k).text[0] >= 'A' && tok(k).text[0] <= 'Z';
    return noun(k) && (letter || lexicon_word(tok(k).lower) == nullptr);
  }
  bool sentence_end(std::size_t k) const { return ends_.contains(k); }
  std::optional<mpq_class> amount(std::size_t k) const {
    if (const auto q = exact_number(tok(k).text)) return q;
    const double v = tok(k).value;
    if (v == std::trunc(v) && std::abs(v) < 1e15) return mpq_class(v);
    return std::nullopt;
  }
  void add_measure(Capture whole, Capture q, std::string unit, std::string resource) {
    if (const auto a = amount(q.first)) measures_.push_back({q.first, whole.end, *a, std::move(unit), std::move(resource)});
  }

  // Amounts written with "of" first: their units are those of the story,
  // by which the amounts written without "of" are then known.
  void measures(bool written_of) {
    std::set<std::string> units = units_;
    units.insert(product_unit_.begin(), product_unit_.end());
    for (const auto& [name, c] : m_.each) {
      const Capture q = inside(prc::kQuantity, c), u = inside(prc::kUnit, c), r = inside(prc::kResource, c);
      if (written_of && name == prc::kSentenceEnd) ends_.insert(c.first);
      if (written_of && name == prc::kMeasureOf && (!inside(prc::kEachResource, c).empty() || noun(r.first))) {
        units_.insert(normal(u));
        add_measure(c, q, normal(u), r.empty() ? "*" : normal(r));
      }
      if (written_of) continue;
      if (name == prc::kMeasureBeforeUnit && noun(r.first) && units.contains(normal(u)))
        add_measure(c, q, normal(u), normal(r));
      else if (name == prc::kMeasureBeforeUnit && units.contains(normal(r)))
        add_measure({q.first, r.end}, q, normal(r), "");
      else if (name == prc::kMeasureInUnit && units.contains(normal(u)))
        add_measure(c, q, normal(u), "");
    }
    std::sort(measures_.begin(), measures_.end(), [](const Measure& a, const Measure& b) { return a.at < b.at; });
  }

  // The product named in [k, limit): one to three words the lexicon does
  // not know, not followed by another.
  std::optional<std::pair<std::string, std::size_t>> name_in(std::size_t k, std::size_t limit) const {
    std::string name;
    std::size_t e = k;
    while (e < limit && e < k + kMaxProductWords && (e == k ? noun(e) : more_name(e))) {
      name += (name.empty() ? "" : " ") + normalize_word(tok(e).lower);
      ++e;
    }
    if (name.empty() || (e < limit && more_name(e))) return std::nullopt;
    return std::pair{name, e};
  }

  // "a", "each", "per" or a count of one before a thing.
  bool opens(std::size_t k) const {
    if (is(k, lx::RateMark)) return true;
    const LexEntry* e = word(k) ? lexicon_word(tok(k).lower) : nullptr;
    return e != nullptr && (e->classes & lx::Count) && e->number == 1;
  }

  // Things opened may be products: a clause of one opens where it is so
  // named, or where its name opens a sentence ("Wheat needs ...").
  void candidates() {
    for (const Capture c : m_.all(prc::kOpening)) {
      if (!opens(c.first)) continue;
      const Capture unit = inside(prc::kProductUnit, c), words = inside(prc::kProductWords, c);
      std::optional<std::pair<std::string, std::size_t>> name;
      if (!unit.empty() && (!noun(unit.first) || name_in(words.first, words.end))) {
        product_unit_.insert(normal(unit));
        name = name_in(words.first, words.end);
      } else {
        name = unit.empty() ? name_in(words.first, words.end) : name_in(unit.first, unit.end);
      }
      if (!name || units_of_resources(name->first)) continue;
      names_.insert(name->first);
      starts_.emplace_back(c.first, name->first);
    }
    if (names_.size() < 2) return;
    for (const Writing& w : writings(names_)) {
      const bool at_start = w.first == m_.first || sentence_end(w.first - 1);
      const bool goes_on = word(w.end) || (w.end < n() && tok(w.end).kind == TokenKind::Number);
      if (at_start && goes_on) starts_.emplace_back(w.first, w.name);
    }
    std::sort(starts_.begin(), starts_.end());
    starts_.erase(std::unique(starts_.begin(), starts_.end()), starts_.end());
  }

  // The longest name written at k, in any of its forms.
  std::optional<std::pair<std::string, std::size_t>> written_name(std::size_t k, const std::set<std::string>& names) const {
    std::optional<std::pair<std::string, std::size_t>> found;
    std::string name;
    for (std::size_t e = k; e < m_.end && e < k + kMaxProductWords && word(e) && !is(e, lx::Stop); ++e) {
      name += (name.empty() ? "" : " ") + normalize_word(tok(e).lower);
      if (names.contains(name)) found = std::pair{name, e + 1};
    }
    return found;
  }

  std::vector<Writing> writings(const std::set<std::string>& names) const {
    std::vector<Writing> out;
    for (std::size_t k = m_.first; k < m_.end; ++k)
      if (const auto name = written_name(k, names)) {
        out.push_back({k, name->second, name->first});
        k = name->second - 1;
      }
    return out;
  }

  // A count in words before a unit a measure is written in ("one minute
  // of printing") is an amount the walk in digits left as a word: the
  // program would read it as none.
  bool amount_in_words(std::size_t first, std::size_t end) const {
    for (std::size_t k = first; k + 1 < end; ++k)
      if (word(k) && is(k, lx::Count) && word(k + 1) && units_of_resources(normalize_word(tok(k + 1).lower)))
        return true;
    return false;
  }

  bool units_of_resources(const std::string& name) const {
    return std::any_of(measures_.begin(), measures_.end(),
                       [&](const Measure& m) { return m.unit == name || m.resource == name; });
  }

  void clauses() {
    for (std::size_t s = 0; s < starts_.size(); ++s) {
      Clause c;
      c.name = starts_[s].second;
      c.first = starts_[s].first;
      c.end = c.first + 1;
      const std::size_t limit = s + 1 < starts_.size() ? starts_[s + 1].first : m_.end;
      while (c.end < limit && !sentence_end(c.end)) ++c.end;
      clauses_.push_back(std::move(c));
    }
  }

  const Clause* clause_of(std::size_t k) const {
    for (const Clause& c : clauses_)
      if (k >= c.first && k < c.end) return &c;
    return nullptr;
  }

  // A bound written just before an amount ("at least 40"), as a relation.
  std::optional<std::string> bound_at(std::size_t k) const {
    for (const Capture b : m_.all(prc::kBound)) {
      if (b.end != k) continue;
      std::size_t len = 0;
      const LexEntry* e = lexicon_phrase_at(in_.tokens, b.first, len);
      return e != nullptr && (e->classes & (lx::FromOn | lx::OnUp)) ? ">=" : "<=";
    }
    return std::nullopt;
  }

  // What each thing uses; a resource named again in a clause ends what the
  // thing uses. The things that use any are the products, numbered in the
  // order first written.
  void usage() {
    std::map<std::string, std::map<std::string, mpq_class>> use;
    for (Clause& c : clauses_) {
      for (Measure& m : measures_) {
        if (m.at < c.first || m.at >= c.end || bound_at(m.at)) continue;
        const std::vector<std::string> resources = resources_of(m);
        if (resources.empty()) continue;
        auto& uses = use[c.name];
        if (std::any_of(resources.begin(), resources.end(), [&](const std::string& r) { return uses.contains(r); })) {
          c.end = m.at;
          break;
        }
        for (const std::string& r : resources) uses[r] = m.amount;
        m.used = true;
      }
    }
    std::set<std::string> used;
    for (const auto& [name, resources] : use) used.insert(name);
    writings_ = writings(used);
    for (const Writing& w : writings_)
      if (std::find(products_.begin(), products_.end(), w.name) == products_.end()) {
        products_.push_back(w.name);
        use_.push_back(use[w.name]);
      }
    std::erase_if(clauses_, [&](const Clause& c) { return !use.contains(c.name); });
    for (Clause& c : clauses_)
      c.product = static_cast<std::size_t>(std::find(products_.begin(), products_.end(), c.name) - products_.begin());
  }

  std::vector<std::string> resources_of(const Measure& m) const {
    std::set<std::string> named;
    for (const Measure& o : measures_)
      if (o.unit == m.unit && !o.resource.empty() && o.resource != "*") named.insert(o.resource);
    if (m.resource == "*") return {named.begin(), named.end()};
    if (!m.resource.empty()) return {m.resource};
    if (named.size() == 1) return {*named.begin()};
    return {};
  }

  // Each product's gain: the money in its clause, or a list of as many
  // amounts as products, in their order.
  bool gains() {
    gain_.assign(products_.size(), std::nullopt);
    std::vector<std::size_t> loose;
    for (const Capture g : m_.all(prc::kMoney)) {
      const std::size_t k = inside(prc::kEarned, g).first;
      const auto q = amount(k);
      if (!q) return false;
      // "$40 per door": the thing after "per" is whose the money is.
      if (const auto p = product_opened_at(g.end)) {
        if (gain_[*p]) return false;
        gain_[*p] = *q;
      } else if (const Clause* c = clause_of(k)) {
        if (gain_[c->product]) return false;
        gain_[c->product] = *q;
      } else {
        loose.push_back(k);
      }
      money_.push_back(k);
    }
    const bool none = std::none_of(gain_.begin(), gain_.end(), [](const auto& g) { return g.has_value(); });
    if (none && loose.size() == products_.size() && listed())
      for (std::size_t p = 0; p < loose.size(); ++p) gain_[p] = amount(loose[p]);
    else if (!loose.empty())
      return false;
    return std::all_of(gain_.begin(), gain_.end(), [](const auto& g) { return g.has_value(); });
  }

  // The product a "per" at k opens.
  std::optional<std::size_t> product_opened_at(std::size_t k) const {
    if (k >= n() || !is(k, lx::RateMark) || !word(k) || normalize_word(tok(k).lower) != "per") return std::nullopt;
    const auto name = written_name(k + 1, std::set<std::string>(products_.begin(), products_.end()));
    if (!name) return std::nullopt;
    return static_cast<std::size_t>(std::find(products_.begin(), products_.end(), name->first) - products_.begin());
  }

  // Whether the products are written as one list in their order: the order
  // a list of their amounts follows.
  bool listed() const {
    for (std::size_t w = 0; w + products_.size() <= writings_.size(); ++w) {
      bool run = true;
      for (std::size_t p = 0; p < products_.size() && run; ++p) {
        const Writing& here = writings_[w + p];
        run = here.name == products_[p];
        if (run && p > 0)
          for (std::size_t k = writings_[w + p - 1].end; k < here.first && run; ++k)
            run = tok(k).text == "," || is(k, lx::ClauseJoin);
      }
      if (run) return true;
    }
    return false;
  }

  // How much there is of each resource: the amounts no product uses, one
  // per resource; one in the products' own unit bounds their total.
  bool capacities() {
    std::set<std::string> resources;
    for (const auto& u : use_)
      for (const auto& [r, q] : u) resources.insert(r);
    // A resource measured in two units is not converted.
    std::map<std::string, std::string> unit_of;
    for (const Measure& m : measures_) {
      if (m.resource.empty() || m.resource == "*") continue;
      const auto [it, fresh] = unit_of.emplace(m.resource, m.unit);
      if (!fresh && it->second != m.unit) return false;
    }
    std::set<std::string> bounded;
    for (const Measure& m : measures_) {
      if (m.used) continue;
      const auto relation = relation_of(m);
      if (!relation) return false;
      ResourceRow row{{}, *relation, m.amount, m.at, m.end};
      if (m.resource.empty() && product_unit_.size() == 1 && product_unit_.contains(m.unit)) {
        row.use.assign(products_.size(), 1);
      } else {
        const std::vector<std::string> of = resources_of(m);
        if (of.size() != 1 || !resources.contains(of[0]) || !bounded.insert(of[0]).second) return false;
        for (const auto& u : use_) row.use.push_back(u.contains(of[0]) ? u.at(of[0]) : mpq_class(0));
      }
      rows_.push_back(std::move(row));
    }
    return !rows_.empty() && bounded == resources;
  }

  // A bound on one product alone, its name right after the amount ("at
  // least 4 plates"): a row of its own.
  void bounds_alone() {
    const std::set<std::string> names(products_.begin(), products_.end());
    for (std::size_t k = m_.first; k + 1 < m_.end; ++k) {
      if (tok(k).kind != TokenKind::Number) continue;
      const auto relation = bound_at(k);
      const auto name = written_name(k + 1, names);
      const auto q = amount(k);
      if (!relation || !name || !q) continue;
      ResourceRow row{std::vector<mpq_class>(products_.size()), *relation, *q, k, name->second};
      row.use[static_cast<std::size_t>(std::find(products_.begin(), products_.end(), name->first) - products_.begin())] = 1;
      rows_.push_back(std::move(row));
      alone_.push_back(k);
    }
  }

  // By the bound written before the amount, or before the amount it is
  // listed with; with none, what there is bounds its use from above where
  // the most is sought, and where the least is sought nothing is said.
  std::optional<std::string> relation_of(const Measure& m) const {
    if (const auto bound = bound_at(m.at)) return bound;
    const Measure* before = nullptr;
    for (const Measure& o : measures_)
      if (o.end <= m.at && !o.used) before = &o;
    if (before != nullptr && std::all_of(in_.tokens.begin() + static_cast<std::ptrdiff_t>(before->end),
                                         in_.tokens.begin() + static_cast<std::ptrdiff_t>(m.at),
                                         [](const Token& t) { return t.text == "," || has_class(t.lower, lx::And); }))
      return relation_of(*before);
    if (sense() > 0) return "<=";
    return std::nullopt;
  }

  // Which way to go, said once: words of most or least outside a bound.
  int sense() const {
    const std::vector<Capture> bounds = m_.all(prc::kBound);
    int found = 0;
    for (std::size_t k = m_.first; k < m_.end; ++k) {
      const bool in_bound =
          std::any_of(bounds.begin(), bounds.end(), [&](Capture b) { return k >= b.first && k < b.end; });
      if (!is(k, lx::Most | lx::Least) || in_bound) continue;
      const int s = is(k, lx::Most) ? 1 : -1;
      if (found != 0 && found != s) return 0;
      found = s;
    }
    return found;
  }

  // What the amounts earned are called ("profit", "cost"): the word after
  // each and the nearest before it.
  std::vector<std::string> gain_words() const {
    std::vector<std::string> out;
    for (const std::size_t k : money_) {
      if (word(k + 1) && !is(k + 1, lx::Stop | lx::Currency)) out.push_back(normalize_word(tok(k + 1).lower));
      for (std::size_t j = k; j-- > 0 && j + 3 > k;)
        if (word(j) && !is(j, lx::Stop)) {
          out.push_back(normalize_word(tok(j).lower));
          break;
        }
    }
    return out;
  }

  Mention formula(std::size_t first, std::size_t end, const std::vector<mpq_class>& coefficients) const {
    Mention out;
    out.kind = MentionKind::Formula;
    out.first = out.at = first;
    out.end = end;
    FormulaMention f;
    f.poly.variables = products_;
    for (std::size_t p = 0; p < coefficients.size(); ++p)
      if (coefficients[p] != 0) f.poly.terms[Monomial{{products_[p], 1}}] = coefficients[p];
    out.formula = std::move(f);
    return out;
  }

  // The objective and a constraint per row, where every number from the
  // first product to the last amount read is one of them.
  std::vector<Mention> complete() const {
    const int way = sense();
    if (way == 0) return {};
    std::vector<std::size_t> numbers = money_;
    for (const Measure& m : measures_) numbers.push_back(m.at);
    numbers.insert(numbers.end(), alone_.begin(), alone_.end());
    std::sort(numbers.begin(), numbers.end());
    std::size_t first = numbers.front(), end = numbers.back() + 1;
    for (const Clause& c : clauses_) {
      first = std::min(first, c.first);
      end = std::max(end, c.end);
    }
    for (const std::string_view name : {prc::kQuantity, prc::kEarned, prc::kOtherNumber})
      for (const Capture c : m_.all(name))
        if (c.first >= first && c.first < end && !std::binary_search(numbers.begin(), numbers.end(), c.first)) return {};
    if (amount_in_words(first, end)) return {};
    std::vector<mpq_class> gain;
    for (const auto& g : gain_) gain.push_back(*g);
    std::vector<Mention> out{formula(first, end, gain)};
    out[0].formula->sense = way;
    out[0].formula->role = FormulaRole::Objective;
    out[0].formula->lhs = "z";
    out[0].before.words = gain_words();
    for (const ResourceRow& row : rows_) {
      Mention& c = out.emplace_back(formula(row.first, row.end, row.use));
      c.formula->relation = row.relation;
      c.formula->rhs = row.amount;
      c.formula->role = FormulaRole::Constraint;
    }
    return out;
  }

  const PhraseMatch& m_;
  std::vector<Measure> measures_;
  std::set<std::size_t> ends_;
  std::vector<std::size_t> alone_;  // amounts of bounds on one product
  std::set<std::string> units_, product_unit_, names_;
  std::vector<Writing> writings_;  // the products' names as written, in order
  std::vector<std::pair<std::size_t, std::string>> starts_;
  std::vector<std::string> products_;
  std::vector<Clause> clauses_;
  std::vector<std::map<std::string, mpq_class>> use_;
  std::vector<std::optional<mpq_class>> gain_;
  std::vector<std::size_t> money_;
  std::vector<ResourceRow> rows_;
};

}  // namespace

std::vector<Mention> build_program(const PhraseMatch& m, const PhraseInput& in) { return Program(m, in).read(); }

std::span<const std::string_view> captures_read(Shape shape) {
  switch (shape) {
    case Shape::Value:
      return value_captures::kAll;
    case Shape::Hold:
      return hold_captures::kAll;
    case Shape::Pairs:
      return pc::kAll;
    case Shape::Grid:
      return gc::kAll;
    case Shape::Records:
      return rc::kAll;
    case Shape::Tiers:
      return tc::kAll;
    case Shape::Program:
      return prc::kAll;
    case Shape::Precedence:
      return dc::kAll;
  }
  return {};
}

}  // namespace tarnek
