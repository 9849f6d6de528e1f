#include "ask/product_mix.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "ask/formula_reader.h"
#include "ask/lexicon.h"
#include "ask/words.h"

namespace tarnek {

namespace {

constexpr std::size_t kMaxProductWords = 3;

// An amount of something: "4 hours of carpentry", "60 carpentry hours", "2
// kg" (its resource known by its unit), "1 hour of each".
struct Measure {
  std::size_t at = 0, end = 0;
  mpq_class amount;
  std::string unit, resource;  // normal forms; resource empty when unwritten, "*" for "of each"
  bool used = false;
};

// A name written in the question, in any of its forms.
struct Writing {
  std::size_t first = 0, end = 0;
  std::string name;
};

// Where a product's own words start: "a tray of muffins", "each table",
// "Wheat needs ...".
struct Clause {
  std::string name;
  std::size_t product = 0, first = 0, end = 0;
};

class Mix : TokenReader {
 public:
  explicit Mix(const PhraseInput& in) : TokenReader(in) {}

  std::optional<ProductMix> read() {
    written_measures();
    if (measures_.empty()) return std::nullopt;
    candidates();
    if (names_.size() < 2) return std::nullopt;
    unit_measures();
    clauses();
    usage();
    if (products_.size() < 2 || !gains() || !capacities()) return std::nullopt;
    return complete();
  }

 private:
  bool lower(std::size_t k, std::string_view w) const { return word(k) && tok(k).lower == w; }
  bool clause_end(std::size_t k) const { return is(k, lx::SentenceEnd); }
  bool free_number(std::size_t k) const {
    return k < n() && tok(k).kind == TokenKind::Number && !in_.taken[k] && std::isfinite(tok(k).value);
  }
  bool money(std::size_t k) const {
    return (k > 0 && tok(k - 1).kind == TokenKind::Symbol && is(k - 1, lx::Currency)) ||
           (word(k + 1) && is(k + 1, lx::Currency));
  }
  // A word that may name a product or a resource: one of no class in the
  // lexicon ("desk", "sugar"), not a unit, a count or a word of the story.
  bool noun(std::size_t k) const { return word(k) && !in_.taken[k] && in_.classes[k] == 0; }
  // A word that may go on a name: one the lexicon does not know ("iced
  // tea"), as it knows the verbs that follow one ("earns", "needs"), or a
  // capital letter ("feed A").
  bool more_name(std::size_t k) const {
    const bool letter = tok(k).text.size() == 1 && tok(k).text[0] >= 'A' && tok(k).text[0] <= 'Z';
    return noun(k) && (letter || lexicon_word(tok(k).lower) == nullptr);
  }

  std::optional<mpq_class> amount(std::size_t k) const {
    if (const auto q = exact_number(tok(k).text)) return q;
    const double v = tok(k).value;
    if (v == std::trunc(v) && std::abs(v) < 1e15) return mpq_class(v);
    return std::nullopt;
  }

  void add_measure(std::size_t k, std::size_t end, std::string unit, std::string resource) {
    const auto q = amount(k);
    if (!q) return;
    measures_.push_back({k, end, *q, std::move(unit), std::move(resource)});
    measured_.insert(k);
  }

  // "4 hours of carpentry", "1 hour of each".
  void written_measures() {
    for (std::size_t k = 0; k + 3 < n(); ++k) {
      if (!free_number(k) || money(k) || !word(k + 1) || !lower(k + 2, "of")) continue;
      const bool each = lower(k + 3, "each");
      if (!each && !noun(k + 3)) continue;
      const std::string unit = normalize_word(tok(k + 1).lower);
      units_.insert(unit);
      add_measure(k, k + 4, unit, each ? "*" : normalize_word(tok(k + 3).lower));
    }
  }

  // "60 carpentry hours", "2 kg", "100 acres": in the units written with
  // a resource or a product.
  void unit_measures() {
    std::set<std::string> units = units_;
    units.insert(product_unit_.begin(), product_unit_.end());
    for (std::size_t k = 0; k + 1 < n(); ++k) {
      if (!free_number(k) || money(k) || measured_.contains(k) || !word(k + 1)) continue;
      if (noun(k + 1) && word(k + 2) && units.contains(normalize_word(tok(k + 2).lower)))
        add_measure(k, k + 3, normalize_word(tok(k + 2).lower), normalize_word(tok(k + 1).lower));
      else if (units.contains(normalize_word(tok(k + 1).lower)) && !lower(k + 2, "of"))
        add_measure(k, k + 2, normalize_word(tok(k + 1).lower), "");
    }
    std::sort(measures_.begin(), measures_.end(), [](const Measure& a, const Measure& b) { return a.at < b.at; });
  }

  // The product named from k on: one to three words the lexicon does not know.
  std::optional<std::pair<std::string, std::size_t>> name_at(std::size_t k) const {
    std::string name;
    std::size_t e = k;
    while (e < n() && e < k + kMaxProductWords && (e == k ? noun(e) : more_name(e))) {
      name += (name.empty() ? "" : " ") + normalize_word(tok(e).lower);
      ++e;
    }
    if (name.empty() || (e < n() && more_name(e))) return std::nullopt;
    return std::pair{name, e};
  }

  // "a", "each", "per", "one" before a thing.
  bool opens(std::size_t k) const {
    if (is(k, lx::RateMark)) return true;
    const LexEntry* e = word(k) ? lexicon_word(tok(k).lower) : nullptr;
    return e != nullptr && (e->classes & lx::Count) && e->number == 1;
  }

  // Things named after "a tray of", "each" may be products; a clause of
  // one opens where it is so named, or where its name opens a clause
  // ("Wheat needs ...").
  void candidates() {
    for (std::size_t k = 0; k + 1 < n(); ++k) {
      if (!word(k) || !opens(k)) continue;
      std::size_t at = k + 1;
      if (word(at) && lower(at + 1, "of") && !noun(at)) {
        product_unit_.insert(normalize_word(tok(at).lower));
        at += 2;
      } else if (word(at) && lower(at + 1, "of") && noun(at) && name_at(at + 2)) {
        product_unit_.insert(normalize_word(tok(at).lower));
        at += 2;
      }
      const auto name = name_at(at);
      if (!name || units_of_resources(name->first)) continue;
      names_.insert(name->first);
      starts_.push_back({k, name->first});
    }
    if (names_.size() < 2) return;
    for (const Writing& w : writings(names_)) {
      const bool at_start = w.first == 0 || clause_end(w.first - 1);
      if (at_start && (word(w.end) || free_number(w.end))) starts_.push_back({w.first, w.name});
    }
    std::sort(starts_.begin(), starts_.end());
    starts_.erase(std::unique(starts_.begin(), starts_.end()), starts_.end());
  }

  // A name of a thing written at k, in any of its forms ("tables" for
  // "each table"), the longest; where it ends.
  std::optional<std::pair<std::string, std::size_t>> written_name(std::size_t k, const std::set<std::string>& names) const {
    std::optional<std::pair<std::string, std::size_t>> found;
    std::string name;
    for (std::size_t e = k; e < n() && e < k + kMaxProductWords && word(e) && !is(e, lx::Stop); ++e) {
      name += (name.empty() ? "" : " ") + normalize_word(tok(e).lower);
      if (names.contains(name)) found = std::pair{name, e + 1};
    }
    return found;
  }

  // The writings of the names, in order.
  std::vector<Writing> writings(const std::set<std::string>& names) const {
    std::vector<Writing> out;
    for (std::size_t k = 0; k < n(); ++k)
      if (const auto name = written_name(k, names)) {
        out.push_back({k, name->second, name->first});
        k = name->second - 1;
      }
    return out;
  }

  bool units_of_resources(const std::string& name) const {
    return std::any_of(measures_.begin(), measures_.end(),
                       [&](const Measure& m) { return m.unit == name || m.resource == name; });
  }

  // Each clause runs to the next or to the end of its sentence.
  void clauses() {
    for (std::size_t s = 0; s < starts_.size(); ++s) {
      Clause c;
      c.name = starts_[s].second;
      c.first = starts_[s].first;
      c.end = c.first + 1;
      const std::size_t limit = s + 1 < starts_.size() ? starts_[s + 1].first : n();
      while (c.end < limit && !clause_end(c.end)) ++c.end;
      clauses_.push_back(std::move(c));
    }
  }

  const Clause* clause_of(std::size_t k) const {
    for (const Clause& c : clauses_)
      if (k >= c.first && k < c.end) return &c;
    return nullptr;
  }

  // The resources each thing uses; within a clause a resource named again
  // ends what the thing uses ("... 1 kg of sugar, and it has 30 kg of sugar").
  // The things that use any are the products, numbered in the order first
  // written anywhere; the clauses of the others are no clauses.
  void usage() {
    std::map<std::string, std::map<std::string, mpq_class>> use;
    for (Clause& c : clauses_) {
      for (Measure& m : measures_) {
        if (m.at < c.first || m.at >= c.end || bounded(m.at)) continue;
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

  // The resources a measure in a product's clause is of.
  std::vector<std::string> resources_of(const Measure& m) const {
    std::set<std::string> named;
    for (const Measure& o : measures_)
      if (o.unit == m.unit && !o.resource.empty() && o.resource != "*") named.insert(o.resource);
    if (m.resource == "*") return {named.begin(), named.end()};
    if (!m.resource.empty()) return {m.resource};
    if (named.size() == 1) return {*named.begin()};
    return {};
  }

  // A bound written before an amount: "at least 40", "at most 30".
  bool bounded(std::size_t k) const { return bound_at(k).has_value(); }
  std::optional<std::string> bound_at(std::size_t k) const {
    for (std::size_t back = 1; back <= 3 && back <= k; ++back) {
      std::size_t len = 0;
      const LexEntry* e = lexicon_phrase_at(in_.tokens, k - back, len);
      if (e == nullptr || !(e->classes & lx::Bound) || k - back + len != k) continue;
      return (e->classes & (lx::FromOn | lx::OnUp)) ? ">=" : "<=";
    }
    return std::nullopt;
  }

  // Each product's gain: the money in its clause, or a list of as many
  // amounts as products, in their order ("earning $30, $20 and $10").
  bool gains() {
    gain_.assign(products_.size(), std::nullopt);
    std::vector<std::size_t> loose;
    for (std::size_t k = 0; k < n(); ++k) {
      if (!free_number(k) || !money(k)) continue;
      const auto q = amount(k);
      if (!q) return false;
      if (const Clause* c = clause_of(k)) {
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

  // Whether the products are written as one list in their order ("tables,
  // chairs and desks"): the order a list of their amounts follows.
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
  // per resource; an amount in the products' own unit bounds their total
  // ("at least 5 trays in total").
  bool capacities() {
    std::set<std::string> resources;
    for (const auto& u : use_)
      for (const auto& [r, q] : u) resources.insert(r);
    // A resource measured in two units ("2 hours", "30 minutes of labour")
    // is not converted.
    std::map<std::string, std::string> unit_of;
    for (const Measure& m : measures_) {
      if (m.resource.empty() || m.resource == "*") continue;
      const auto [it, fresh] = unit_of.emplace(m.resource, m.unit);
      if (!fresh && it->second != m.unit) return false;
    }
    std::set<std::string> bounded_resources;
    for (Measure& m : measures_) {
      if (m.used) continue;
      MixRow row;
      row.amount = m.amount;
      const auto relation = relation_of(m);
      if (!relation) return false;
      row.relation = *relation;
      row.first = m.at;
      row.end = m.end;
      if (m.resource.empty() && product_unit_.size() == 1 && product_unit_.contains(m.unit)) {
        row.use.assign(products_.size(), 1);
      } else {
        const std::vector<std::string> of = resources_of(m);
        if (of.size() != 1 || !resources.contains(of[0]) || !bounded_resources.insert(of[0]).second) return false;
        for (const auto& u : use_) row.use.push_back(u.contains(of[0]) ? u.at(of[0]) : mpq_class(0));
      }
      rows_.push_back(std::move(row));
    }
    return !rows_.empty() && bounded_resources == resources;
  }

  // How an amount bounds its resource: by the bound written before it, or
  // before the amount it is listed with ("at least 12 units of protein and 8
  // units of fat"); with none, what there is of a resource bounds its use
  // from above where the most is sought, and where the least is sought the
  // story has not said.
  std::optional<std::string> relation_of(const Measure& m) const {
    if (const auto bound = bound_at(m.at)) return bound;
    const Measure* before = nullptr;
    for (const Measure& o : measures_)
      if (o.end <= m.at && !o.used) before = &o;
    if (before != nullptr && std::all_of(in_.tokens.begin() + static_cast<std::ptrdiff_t>(before->end),
                                         in_.tokens.begin() + static_cast<std::ptrdiff_t>(m.at),
                                         [](const Token& t) { return t.text == "," || t.lower == "and"; }))
      return relation_of(*before);
    if (sense() > 0) return "<=";
    return std::nullopt;
  }

  // Whether the question says which way to go: maximise or minimise, once.
  int sense() const {
    int found = 0;
    for (std::size_t k = 0; k < n(); ++k) {
      if (!is(k, lx::Most | lx::Least) || inside_bound(k)) continue;
      const int s = is(k, lx::Most) ? 1 : -1;
      if (found != 0 && found != s) return 0;
      found = s;
    }
    return found;
  }
  bool inside_bound(std::size_t k) const {
    for (std::size_t back = 0; back <= 2 && back <= k; ++back) {
      std::size_t len = 0;
      const LexEntry* e = lexicon_phrase_at(in_.tokens, k - back, len);
      if (e != nullptr && (e->classes & lx::Bound) && k < k - back + len) return true;
    }
    return false;
  }

  // The program, where every number from the first product to the last
  // amount read is one of it.
  std::optional<ProductMix> complete() const {
    ProductMix mix;
    mix.sense = sense();
    if (mix.sense == 0) return std::nullopt;
    for (const Measure& m : measures_) mix.numbers.push_back(m.at);
    mix.numbers.insert(mix.numbers.end(), money_.begin(), money_.end());
    std::sort(mix.numbers.begin(), mix.numbers.end());
    mix.first = mix.numbers.front();
    mix.end = mix.numbers.back() + 1;
    for (const Clause& c : clauses_) {
      mix.first = std::min(mix.first, c.first);
      mix.end = std::max(mix.end, c.end);
    }
    for (std::size_t k = mix.first; k < mix.end && k < n(); ++k)
      if (free_number(k) && !std::binary_search(mix.numbers.begin(), mix.numbers.end(), k)) return std::nullopt;
    for (const std::size_t k : money_) {
      if (word(k + 1) && !is(k + 1, lx::Stop | lx::Currency)) mix.gain_words.push_back(normalize_word(tok(k + 1).lower));
      for (std::size_t j = k; j-- > 0 && j + 3 > k;)
        if (word(j) && !is(j, lx::Stop)) {
          mix.gain_words.push_back(normalize_word(tok(j).lower));
          break;
        }
    }
    mix.products = products_;
    for (const auto& g : gain_) mix.gain.push_back(*g);
    mix.rows = rows_;
    return mix;
  }

  std::vector<Measure> measures_;
  std::set<std::size_t> measured_;
  std::set<std::string> units_, product_unit_, names_;
  std::vector<Writing> writings_;  // the products' names as written, in order
  std::vector<std::pair<std::size_t, std::string>> starts_;
  std::vector<std::string> products_;
  std::vector<Clause> clauses_;
  std::vector<std::map<std::string, mpq_class>> use_;
  std::vector<std::optional<mpq_class>> gain_;
  std::vector<std::size_t> money_;
  std::vector<MixRow> rows_;
};

}  // namespace

std::optional<ProductMix> find_product_mix(const PhraseInput& in) { return Mix(in).read(); }

}  // namespace tarnek
