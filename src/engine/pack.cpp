/*
 * Builds a ModelPack from the pack's JSON text. load_pack parses the text, then reads kinds,
 * relations, procedures and labels in that order, each through small readers that return a value
 * or an error text. The first error is passed up unchanged and ends the load, so a caller never
 * gets a half-read pack. Plain fields are read leniently and fall back to defaults, while
 * expressions, where present or required, must read. find_procedure looks up the result
 * afterwards.
 */
#include "engine/pack.h"

#include <algorithm>

#include "runtime/text.h"
#include "text/chars.h"

namespace tarnek {

namespace {

using Fail = std::unexpected<std::string>;

// Lenient field readers: a missing key or a value of another JSON type
// reads as the field's default.
std::string text_field(const JsonValue& obj, std::string_view key) {
  const JsonValue* v = obj.find(key);
  return v != nullptr && v->is_string() ? v->as_string() : std::string();
}

// Items that are not strings are skipped, so a position in the result need not match the position
// in the JSON array: ["a", 3, "b"] gives two entries.
std::vector<std::string> string_list(const JsonValue& obj, std::string_view key) {
  std::vector<std::string> out;
  const JsonValue* v = obj.find(key);
  if (v == nullptr || !v->is_array()) return out;
  for (const JsonValue& item : v->as_array())
    if (item.is_string()) out.push_back(item.as_string());
  return out;
}

bool bool_field(const JsonValue& obj, std::string_view key, bool fallback) {
  const JsonValue* v = obj.find(key);
  return v != nullptr && v->is_bool() ? v->as_bool() : fallback;
}

// The null is static so that the returned reference outlives the call. Otherwise the reference
// points into obj and is valid only as long as obj is.
const JsonValue& member_or_null(const JsonValue& obj, std::string_view key) {
  static const JsonValue null;
  const JsonValue* v = obj.find(key);
  return v != nullptr ? *v : null;
}

// A missing key is passed on as JSON null, which leaves the verdict to read_expr.
std::expected<Expr, std::string> required_expr(const JsonValue& obj, std::string_view key) {
  return read_expr(member_or_null(obj, key));
}

// Unlike string_list, a missing key is an error here, not an empty list.
std::expected<std::vector<Expr>, std::string> expr_list(const JsonValue& obj, std::string_view key) {
  const JsonValue& v = member_or_null(obj, key);
  if (!v.is_array()) return Fail("expected a list");
  return read_expr_list(v);
}

std::optional<NumberBound> number_bound(const JsonValue& obj, std::string_view key) {
  const JsonValue* v = obj.find(key);
  if (v == nullptr || !v->is_number()) return std::nullopt;
  const std::string& text = v->number_text();
  // Whole numbers are tried first so that a bound keeps its integer look when printed: 5000 gives
  // "5000", while 1.0 goes on to float_repr.
  if (const auto i = read_int64(text)) return NumberBound{static_cast<double>(*i), std::to_string(*i)};
  const auto x = finite_number_text(text);
  if (!x) return std::nullopt;
  return NumberBound{*x, float_repr(*x)};
}

// Only plain digits with an optional leading "+" count: "-1", "2.0" and "1e3" all give nothing,
// the same as a missing key.
std::optional<std::uint64_t> unsigned_count(const JsonValue& obj, std::string_view key) {
  const JsonValue* v = obj.find(key);
  if (v == nullptr || !v->is_number()) return std::nullopt;
  std::string_view text = v->number_text();
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint64_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
    // Tested before the multiplication, because unsigned arithmetic would wrap silently. n * 10 +
    // digit fits exactly when n is at most (UINT64_MAX - digit) / 10. With a limit of 255, n = 25
    // and digit 5 would pass (250 / 10 = 25), and digit 6 would not (249 / 10 = 24).
    if (n > (UINT64_MAX - digit) / 10) return std::nullopt;
    n = n * 10 + digit;
  }
  return n;
}

std::expected<Kind, std::string> read_kind(const std::string& name, const JsonValue& obj) {
  Kind kind;
  kind.name = name;
  const std::vector<std::string> dim = string_list(obj, "dim");
  // The list is positional: entry i is the exponent of dimension i. A shorter list leaves the
  // remaining exponents as dim{} set them, and entries past kDimensionCount are ignored.
  for (std::size_t i = 0; i < dim.size() && i < kDimensionCount; ++i) {
    const auto exponent = parse_exponent(dim[i]);
    if (!exponent) return Fail("bad dimension of " + name);
    kind.dim[i] = *exponent;
  }
  kind.unit = text_field(obj, "unit");
  kind.difference = bool_field(obj, "difference", false);
  return kind;
}

// The result has two layers: the outer error means a default that cannot be read, while an empty
// optional inside means the symbol has no default object. The key serves only the error text.
std::expected<std::optional<SymbolDefault>, std::string> read_default(const JsonValue& symbol, const std::string& key) {
  const JsonValue* d = symbol.find("default");
  if (d == nullptr || !d->is_object()) return std::nullopt;
  SymbolDefault out;
  const JsonValue& value = member_or_null(*d, "value");
  if (value.is_number()) {
    out.value = finite_number_text(value.number_text()).value_or(0.0);
  } else if (value.is_string()) {
    // The value may also be given as text. Empty text is caught before the float reader so that it
    // gets a message of its own.
    const std::string_view text = strip_white_space(value.as_string());
    if (text.empty()) return Fail("cannot parse float from empty string");
    const auto x = read_decimal_float(text);
    if (!x) return Fail("invalid float literal");
    out.value = *x;
  } else {
    return Fail(key + ": bad default");
  }
  out.unit = text_field(*d, "unit");
  // The assumption stays optional, so a default without one can be told from a default whose
  // assumption is empty text.
  if (const JsonValue* a = d->find("assumption"); a != nullptr && a->is_string()) out.assumption = a->as_string();
  out.unless = string_list(*d, "unless");
  return out;
}

// "alt" and "variants" may be missing and are then left empty, but "form", "terms" and
// "bounded_terms" must be there. If several are faulty, the order of reading decides which error
// is reported.
std::expected<RelationForm, std::string> read_relation_form(const JsonValue& obj) {
  RelationForm form;
  if (const JsonValue* alt = obj.find("alt"); alt != nullptr && alt->is_object()) {
    auto e = read_expr(*alt);
    if (!e) return Fail(e.error());
    form.alt = std::move(*e);
  }
  if (const JsonValue* variants = obj.find("variants"); variants != nullptr && variants->is_array()) {
    auto list = read_expr_list(*variants);
    if (!list) return Fail(list.error());
    form.variants = std::move(*list);
  }
  auto main = required_expr(obj, "form");
  if (!main) return Fail(main.error());
  form.form = std::move(*main);
  auto terms = expr_list(obj, "terms");
  if (!terms) return Fail(terms.error());
  form.terms = std::move(*terms);
  auto bounded = expr_list(obj, "bounded_terms");
  if (!bounded) return Fail(bounded.error());
  form.bounded_terms = std::move(*bounded);
  return form;
}

std::expected<Relation, std::string> read_relation(const JsonValue& obj) {
  Relation rel;
  const JsonValue* symbols = obj.find("symbols");
  if (symbols == nullptr || !symbols->is_object()) return Fail("no symbols");
  // Read ahead of the other text fields because read_default puts it into its error text.
  const std::string key = text_field(obj, "key");
  // "order" decides which symbols the relation has and in what sequence, since the JSON object
  // serves only for lookup. A symbol missing from "order" is left out, and a name in "order"
  // without an entry fails the relation.
  for (const std::string& name : string_list(obj, "order")) {
    const JsonValue* symbol = symbols->find(name);
    if (symbol == nullptr) return Fail("no entry found for key");
    RelationSymbol s;
    auto d = read_default(*symbol, key);
    if (!d) return Fail(d.error());
    s.default_value = std::move(*d);
    s.role = text_field(*symbol, "role");
    // "plain" is also the role resolve_quantity assumes for a text such as "length/", so the two
    // spellings must stay the same.
    if (s.role.empty()) s.role = "plain";
    s.sign = text_field(*symbol, "sign");
    if (s.sign.empty()) s.sign = "any";
    s.name = name;
    s.kind = text_field(*symbol, "kind");
    s.desc = text_field(*symbol, "desc");
    rel.symbols.push_back(std::move(s));
  }
  const JsonValue* forms = obj.find("forms");
  if (forms == nullptr || !forms->is_object()) return Fail("no forms");
  // "forms" must be an object whose values are lists, each list holding the forms of one name. A
  // single form that does not read fails the whole relation.
  for (const auto& [name, list] : forms->as_object()) {
    if (!list.is_array()) return Fail("bad forms");
    std::vector<RelationForm> read;
    for (const JsonValue& item : list.as_array()) {
      auto form = read_relation_form(item);
      if (!form) return Fail(form.error());
      read.push_back(std::move(*form));
    }
    rel.forms[name] = std::move(read);
  }
  rel.key = key;
  rel.name = text_field(obj, "name");
  rel.equation = text_field(obj, "equation");
  rel.lhs = text_field(obj, "lhs");
  rel.assumptions = string_list(obj, "assumptions");
  rel.requires_words = string_list(obj, "requires");
  rel.excludes_words = string_list(obj, "excludes");
  rel.dimensions_consistent = bool_field(obj, "dimensions_consistent", false);
  auto residual_terms = expr_list(obj, "residual_terms");
  if (!residual_terms) return Fail(residual_terms.error());
  rel.residual_terms = std::move(*residual_terms);
  auto residual_bounded = expr_list(obj, "residual_bounded");
  if (!residual_bounded) return Fail(residual_bounded.error());
  rel.residual_bounded = std::move(*residual_bounded);
  rel.family = text_field(obj, "family");
  rel.examples = string_list(obj, "examples");
  return rel;
}

ProcInput read_input(const JsonValue& obj) {
  ProcInput in;
  in.symbol = text_field(obj, "symbol");
  in.kind = text_field(obj, "kind");
  in.meaning = text_field(obj, "meaning");
  // An input is required unless the pack says otherwise with a JSON boolean.
  in.required = bool_field(obj, "required", true);
  in.type = text_field(obj, "type");
  in.choices = string_list(obj, "choices");
  in.min = number_bound(obj, "min");
  in.max = number_bound(obj, "max");
  in.min_length = unsigned_count(obj, "min_length");
  in.max_length = unsigned_count(obj, "max_length");
  return in;
}

}  // namespace

// Reads the words one by one. "identifiers" and "points" can be combined with each other and with
// one per-entry word: "points per_node" sets points and kNode. Text that is empty or all blanks
// gives a role for which declared() is false.
std::expected<OutputRole, std::string> read_output_role(std::string_view text) {
  OutputRole role;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == ' ') {
      ++at;
      continue;
    }
    // For the last word find returns npos, which min cuts to the text's size. Only the blank
    // separates words, so a tab becomes part of a word and makes it unknown.
    const std::size_t end = std::min(text.find(' ', at), text.size());
    const std::string_view word = text.substr(at, end - at);
    at = end;
    OutputRole::Each each = OutputRole::Each::kNone;
    if (word == "identifiers") {
      role.identifiers = true;
    } else if (word == "points") {
      role.points = true;
    } else if (word == "per_node") {
      each = OutputRole::Each::kNode;
    } else if (word == "per_activity") {
      each = OutputRole::Each::kActivity;
    } else if (word == "per_arc") {
      each = OutputRole::Each::kArc;
    } else {
      return std::unexpected("unknown role " + std::string(word));
    }
    if (each != OutputRole::Each::kNone) {
      // Repeating the same word is accepted, but "per_node per_arc" is an error because an output
      // holds one entry per thing of a single sort.
      if (role.each != OutputRole::Each::kNone && role.each != each)
        return std::unexpected("two roles per entry: " + std::string(text));
      role.each = each;
    }
  }
  return role;
}

namespace {

// A section that is missing or not a list leaves its vector empty. Inside a section that is there,
// an expression or role that does not read fails the whole procedure.
std::expected<Procedure, std::string> read_procedure(const JsonValue& obj) {
  Procedure proc;
  if (const JsonValue* inputs = obj.find("inputs"); inputs != nullptr && inputs->is_array())
    for (const JsonValue& item : inputs->as_array()) proc.inputs.push_back(read_input(item));
  if (const JsonValue* outputs = obj.find("outputs"); outputs != nullptr && outputs->is_array()) {
    for (const JsonValue& item : outputs->as_array()) {
      ProcOutput out;
      // A missing or null "expr" means the output has no expression. With any other value it must
      // read as one.
      if (const JsonValue* e = item.find("expr"); e != nullptr && !e->is_null()) {
        auto expr = read_expr(*e);
        if (!expr) return Fail(expr.error());
        out.expr = std::move(*expr);
      }
      out.symbol = text_field(item, "symbol");
      out.kind = text_field(item, "kind");
      out.meaning = text_field(item, "meaning");
      auto role = read_output_role(text_field(item, "role"));
      if (!role) return Fail(out.symbol + ": " + role.error());
      out.role = *role;
      proc.outputs.push_back(std::move(out));
    }
  }
  if (const JsonValue* conds = obj.find("conditions"); conds != nullptr && conds->is_array()) {
    for (const JsonValue& item : conds->as_array()) {
      std::string text = text_field(item, "text");
      auto diff = required_expr(item, "diff");
      if (!diff) return Fail(diff.error());
      proc.conditions.push_back(ProcCondition{std::move(text), std::move(*diff), text_field(item, "op")});
    }
  }
  if (const JsonValue* eqs = obj.find("equations"); eqs != nullptr && eqs->is_array()) {
    for (const JsonValue& item : eqs->as_array()) {
      auto lhs = required_expr(item, "lhs");
      if (!lhs) return Fail(lhs.error());
      auto rhs = required_expr(item, "rhs");
      if (!rhs) return Fail(rhs.error());
      proc.equations.push_back(ProcEquation{std::move(*lhs), std::move(*rhs)});
    }
  }
  proc.key = text_field(obj, "key");
  proc.name = text_field(obj, "name");
  proc.method = text_field(obj, "method");
  proc.primary = text_field(obj, "primary");
  proc.assumptions = string_list(obj, "assumptions");
  proc.structured_example = text_field(obj, "structured_example");
  proc.native = bool_field(obj, "native", false);
  proc.topic = text_field(obj, "topic");
  proc.keywords = string_list(obj, "keywords");
  proc.templates = string_list(obj, "templates");
  proc.questions = string_list(obj, "questions");
  return proc;
}

}  // namespace

std::expected<ModelPack, std::string> load_pack(std::string_view text) {
  auto parsed = parse_json(text);
  if (!parsed) return Fail(parsed.error().describe());
  // Not const, because the terms and forms are moved out of the tree at the end.
  JsonValue& root = *parsed;
  ModelPack pack;

  const JsonValue* kinds = root.find("kinds");
  if (kinds == nullptr || !kinds->is_object()) return Fail("no kinds");
  for (const auto& [name, obj] : kinds->as_object()) {
    auto kind = read_kind(name, obj);
    if (!kind) return Fail(kind.error());
    // If a name comes up twice, the later kind replaces the earlier one.
    pack.kinds.insert_or_assign(name, std::move(*kind));
  }

  const JsonValue* relations = root.find("relations");
  // Kinds and relations must be present, though they may be empty. Procedures, labels, terms and
  // forms may be missing.
  if (relations == nullptr || !relations->is_array()) return Fail("no relations");
  for (const JsonValue& obj : relations->as_array()) {
    auto rel = read_relation(obj);
    if (!rel) return Fail(rel.error());
    pack.relations.push_back(std::move(*rel));
  }

  if (const JsonValue* procs = root.find("procedures"); procs != nullptr && procs->is_array()) {
    for (const JsonValue& obj : procs->as_array()) {
      auto proc = read_procedure(obj);
      if (!proc) return Fail(proc.error());
      pack.procedures.push_back(std::move(*proc));
    }
  }

  if (const JsonValue* labels = root.find("labels"); labels != nullptr && labels->is_object()) {
    for (const auto& [name, value] : labels->as_object()) {
      // A label must be a pair, kind first and role second, as resolve_quantity unpacks it. An
      // entry of another shape is skipped without failing the load, and a part that is not a
      // string reads as empty text.
      if (!value.is_array() || value.as_array().size() != 2) continue;
      const auto text_of = [](const JsonValue& v) { return v.is_string() ? v.as_string() : std::string(); };
      pack.labels.insert_or_assign(name, std::pair{text_of(value.as_array()[0]), text_of(value.as_array()[1])});
    }
  }

  pack.model = text_field(root, "model");
  pack.distribution = text_field(root, "distribution");
  pack.version = text_field(root, "version");
  // The reading is done with these, so they move into the pack.
  if (JsonValue* terms = root.find("terms")) pack.terms = std::move(*terms);
  // Forms are taken over only from a list, while the terms above are kept whatever their JSON
  // type.
  if (JsonValue* forms = root.find("forms"); forms != nullptr && forms->is_array())
    pack.forms = std::move(forms->as_array());
  return pack;
}

// The pointer leads into the vector passed in, so it is valid only until that vector is changed or
// destroyed. It is null when no key matches.
const Procedure* find_procedure(const std::vector<Procedure>& procedures, std::string_view key) {
  for (const Procedure& p : procedures)
    if (p.key == key) return &p;
  return nullptr;
}

}  // namespace tarnek
