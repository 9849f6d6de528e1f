// The reader's words of each capability, read from data/reader_words.json
// when the question index is built: which input plays which of the
// reader's roles, which parts of a shape it takes, and what its rows,
// columns and a row's entries are called. The code asks for an input by
// role or part, never by what the pack's meanings say.
#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "ask/question_index.h"
#include "embedded.h"
#include "json/json.h"

namespace tarnek {

namespace {

// TARNEK_NAME keeps the second argument of each pair in the role and part lists, so each array
// holds the names in the order of its list. enumerator_of turns a position in these arrays
// straight into an enumerator, so that order has to match the enum's.
#define TARNEK_NAME(enumerator, name) name,
constexpr std::string_view kRoles[] = {TARNEK_READER_ROLES(TARNEK_NAME)};
constexpr std::string_view kParts[] = {TARNEK_READER_PARTS(TARNEK_NAME)};
constexpr std::string_view kOutputRoles[] = {TARNEK_RESULT_ROLES(TARNEK_NAME)};
#undef TARNEK_NAME

// Declarations::add refuses an entry with a field missing from this list, so a misspelt field
// stops the load instead of being passed over. A new field has to be entered here as well as read
// below.
constexpr std::string_view kFields[] = {"capability", "input",       "role",          "term",   "parts",  "rows",
                                        "columns",    "entries",     "plus",          "place",  "output", "words",
                                        "denied by",  "affirmed by", "answers alike", "said by", "spoken of by"};

bool known(std::span<const std::string_view> names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The enumerator a name stands for: its place in the names.
template <typename E>
std::optional<E> enumerator_of(std::span<const std::string_view> names, std::string_view name) {
  // The cast is right only while the enumerators count up from zero in the order of the names: the
  // first name gives value 0, the second 1. An unknown name gives nullopt rather than a default.
  const auto it = std::find(names.begin(), names.end(), name);
  if (it == names.end()) return std::nullopt;
  return static_cast<E>(it - names.begin());
}

// The term an input is the coefficient of: "1" the constant, else a term
// over letters ("x^2", "xy").
std::optional<Monomial> parse_term(std::string_view text) {
  // The constant has no letters, so its Monomial is empty. It is settled before the polynomial
  // reader sees the text.
  if (text == "1") return Monomial{};
  const auto tokens = tokenize_text(text);
  // The polynomial has to use up all the tokens and come to exactly one term, so "x^2 + y" is
  // refused. What is returned is the key of that term in the map; the number stored with it is
  // dropped.
  const auto read = read_polynomial(tokens, 0);
  if (read && read->end == tokens.size() && read->poly.terms.size() == 1) return read->poly.terms.begin()->first;
  // A word of one or two letters that was not read as a single term above is taken as a product of
  // its letters. "xy" gives x and y the power 1 each, and "xx" would give x the power 2, since
  // each letter adds one to its own count.
  if (tokens.size() == 1 && tokens[0].kind == TokenKind::Word && tokens[0].text.size() <= 2) {
    Monomial m;
    for (char c : tokens[0].text) ++m[std::string(1, c)];
    return m;
  }
  return std::nullopt;
}

// One element that is no string, or is empty, refuses the whole list, while a list with no
// elements passes. The error has no subject because the callers put the field's name before it, as
// in "parts is not a list of words".
std::expected<std::vector<std::string>, std::string> strings(const JsonValue& v) {
  std::vector<std::string> out;
  if (!v.is_array()) return std::unexpected("is not a list of words");
  for (const JsonValue& s : v.as_array()) {
    if (!s.is_string() || s.as_string().empty()) return std::unexpected("is not a list of words");
    out.push_back(s.as_string());
  }
  return out;
}

// The content words of all the phrases run together into one flat list, so the bounds between
// phrases are lost. Where they matter, as for "entries", the caller calls content_words phrase by
// phrase instead.
std::vector<std::string> nouns(const std::vector<std::string>& written) {
  std::vector<std::string> out;
  for (const std::string& w : written)
    for (std::string& n : content_words(w)) out.push_back(std::move(n));
  return out;
}

// Nothing declared of any input or result of the pack.
ReaderWords undeclared(const ModelPack& pack) {
  // The result has one element for each procedure, and in it one slot for each input and each
  // output, in the pack's order. Declarations depends on this shape: it uses positions in the pack
  // as indices here without a further check.
  ReaderWords none;
  for (const Procedure& p : pack.procedures)
    none.push_back(
        {std::vector<InputRoles>(p.inputs.size()), std::vector<std::vector<ResultRole>>(p.outputs.size()), {}, {}, {}});
  return none;
}

// Gathers the declarations one by one into words shaped like the pack. Each step returns nullopt
// on success, or a fault phrased to follow "declaration 3 of the reader's words". An entry can be
// partly stored before its fault is found, so after a fault the gathered words must be dropped, as
// read_reader_words does.
class Declarations {
 public:
  explicit Declarations(const ModelPack& pack) : pack_(pack), out_(undeclared(pack)) {}

  std::optional<std::string> add(const JsonValue& d) {
    if (!d.is_object()) return "is not an object";
    for (const auto& [field, value] : d.as_object())
      if (!known(kFields, field)) return "has an unknown field \"" + field + "\"";
    const JsonValue* cap = d.find("capability");
    const JsonValue* in = d.find("input");
    // The fields present decide the kind of entry: an output without an input declares a result,
    // neither of them declares the capability itself, and everything else has to name an input.
    if (const JsonValue* out = d.find("output"); out != nullptr && in == nullptr && cap != nullptr && cap->is_string())
      return output(*cap, *out, d);
    if (in == nullptr && cap != nullptr && cap->is_string() && d.find("output") == nullptr) return capability(*cap, d);
    if (cap == nullptr || !cap->is_string() || in == nullptr || !in->is_string())
      return std::string("names no capability and input");
    const auto p = procedure(cap->as_string());
    if (p == pack_.procedures.end()) return "names an unknown capability \"" + cap->as_string() + "\"";
    const auto input = symbol_of(*p, in->as_string());
    if (!input) return "names an unknown input \"" + in->as_string() + "\" of " + p->key;
    // The distance from the first procedure is also the index in out_. Several entries may name
    // the same input and all write to this one record: roles, parts, entries, denials and
    // affirmations add up, while rows, columns, words, term, plus and place are replaced by the
    // later entry.
    InputRoles& to = out_[static_cast<std::size_t>(p - pack_.procedures.begin())].inputs[*input];
    if (auto fault = role(d, to)) return fault;
    if (auto fault = parts(d, *p, to)) return fault;
    // Denying or affirming phrases settle a yes or no, so they are accepted only for an input of
    // type boolean.
    if ((d.find("denied by") != nullptr || d.find("affirmed by") != nullptr) && p->inputs[*input].type != "boolean")
      return "denies or affirms " + in->as_string() + " of " + p->key + ", which is no flag";
    return names(d, to);
  }

  // Moves the words out, so it is called once, after the last add.
  ReaderWords take() { return std::move(out_); }

 private:
  // Returns end() for an unknown key. Callers have to compare with it before they dereference the
  // iterator or take its distance as an index into out_.
  std::vector<Procedure>::const_iterator procedure(const std::string& key) const {
    return std::find_if(pack_.procedures.begin(), pack_.procedures.end(),
                        [&](const Procedure& x) { return x.key == key; });
  }

  // A result declares only a role of a result.
  std::optional<std::string> output(const JsonValue& cap, const JsonValue& out, const JsonValue& d) {
    const auto p = procedure(cap.as_string());
    if (p == pack_.procedures.end()) return "names an unknown capability \"" + cap.as_string() + "\"";
    std::optional<std::size_t> k;
    // The is_string test stands in the loop condition so that as_string is not called on another
    // kind of value. Such an output leaves k empty and is reported as unknown.
    for (std::size_t i = 0; i < p->outputs.size() && out.is_string(); ++i)
      if (p->outputs[i].symbol == out.as_string()) k = i;
    if (!k) return "names an unknown output of " + p->key;
    for (const auto& [field, value] : d.as_object())
      if (field != "capability" && field != "output" && field != "role")
        return "gives a result the field \"" + field + "\"";
    const JsonValue* role = d.find("role");
    const auto named = role != nullptr && role->is_string() ? result_role_named(role->as_string()) : std::nullopt;
    if (!named) return std::string("declares an unknown role of a result");
    // Appended, so a result can gather several roles from several entries.
    out_[static_cast<std::size_t>(p - pack_.procedures.begin())].outputs[*k].push_back(*named);
    return std::nullopt;
  }

  // A capability declares the capabilities it answers alike and the phrases
  // that say it is meant.
  std::optional<std::string> capability(const JsonValue& cap, const JsonValue& d) {
    const auto p = procedure(cap.as_string());
    if (p == pack_.procedures.end()) return "names an unknown capability \"" + cap.as_string() + "\"";
    CapabilityWords& to = out_[static_cast<std::size_t>(p - pack_.procedures.begin())];
    // Set once a field besides "capability" has been read. An entry with nothing but the
    // capability's name is refused at the end, as it was probably meant to name an input.
    bool any = false;
    for (const auto& [field, value] : d.as_object()) {
      if (field == "capability") continue;
      // kFields has already let through the fields meant for inputs, such as "rows"; here they are
      // refused.
      if (field != "answers alike" && field != "said by" && field != "spoken of by")
        return "gives a capability the field \"" + field + "\"";
      const auto list = strings(value);
      if (!list) return field + " " + list.error();
      any = true;
      for (const std::string& item : *list)
        if (field == "answers alike") {
          // The other capability has to be in the pack and differ from this one. The link is
          // stored on this side only, so the other needs an entry of its own to answer alike in
          // return.
          if (procedure(item) == pack_.procedures.end() || item == p->key)
            return "answers alike an unknown capability \"" + item + "\"";
          to.answers_alike.push_back(item);
        } else {
          // A phrase is kept as the ordered lower-case forms of all its tokens, not cut down by
          // content_words.
          std::vector<std::string> words;
          for (const Token& t : tokenize_text(item)) words.push_back(t.lower);
          (field == "said by" ? to.said_by : to.spoken_of_by).push_back(std::move(words));
        }
    }
    if (!any) return std::string("names no input and declares nothing of the capability");
    return std::nullopt;
  }

  // Compares symbols exactly, case included, and gives the input's position in the procedure.
  static std::optional<std::size_t> symbol_of(const Procedure& p, std::string_view symbol) {
    for (std::size_t i = 0; i < p.inputs.size(); ++i)
      if (p.inputs[i].symbol == symbol) return i;
    return std::nullopt;
  }

  // A role is optional, since an entry may give only parts or names for its input.
  static std::optional<std::string> role(const JsonValue& d, InputRoles& to) {
    const JsonValue* role = d.find("role");
    const JsonValue* term = d.find("term");
    std::optional<Role> named;
    if (role != nullptr) {
      named = role->is_string() ? role_named(role->as_string()) : std::nullopt;
      if (!named) return "declares an unknown role " + (role->is_string() ? "\"" + role->as_string() + "\"" : "");
      to.roles.push_back(*named);
    }
    const bool coefficient = named == Role::Coefficient;
    // The role coefficient and a term go together. With both or neither the two sides are equal
    // and the entry passes; a term with no role at all is refused too, because an empty named does
    // not equal Coefficient.
    if (coefficient != (term != nullptr))
      return std::string("gives a term without the role coefficient, or none with it");
    if (term == nullptr) return std::nullopt;
    to.term = term->is_string() ? parse_term(term->as_string()) : std::nullopt;
    if (!to.term) return std::string("gives a term that is no term of a polynomial");
    return std::nullopt;
  }

  static std::optional<std::string> parts(const JsonValue& d, const Procedure& p, InputRoles& to) {
    if (const JsonValue* parts = d.find("parts")) {
      const auto list = strings(*parts);
      if (!list) return "parts " + list.error();
      for (const std::string& part : *list) {
        const auto named = part_named(part);
        if (!named) return "declares an unknown part \"" + part + "\"";
        to.parts.push_back(*named);
      }
    }
    if (const JsonValue* plus = d.find("plus")) {
      // The added input is looked up in the same procedure and stored as its position there, not
      // as its symbol.
      const auto i = plus->is_string() ? symbol_of(p, plus->as_string()) : std::nullopt;
      if (!i) return "adds an unknown input of " + p.key;
      to.plus = i;
    }
    if (const JsonValue* place = d.find("place")) {
      int k = 0;
      const std::string text = place->is_number() ? place->number_text() : "";
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), k);
      // The whole text has to be a plain integer: for "2.5" from_chars stops at the point, so end
      // falls short of the text's end. A number too large for int sets ec, and a value that is no
      // number leaves the text empty.
      if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || k < 1 || k > 20)
        return std::string("gives a place that is no whole number from 1 to 20");
      to.place = k;
    }
    return std::nullopt;
  }

  static std::optional<std::string> names(const JsonValue& d, InputRoles& to) {
    for (const auto& [field, into] :
         {std::pair{"rows", &to.rows}, std::pair{"columns", &to.columns}, std::pair{"words", &to.words}})
      if (const JsonValue* v = d.find(field)) {
        const auto list = strings(*v);
        if (!list) return std::string(field) + " " + list.error();
        *into = nouns(*list);
      }
    if (const JsonValue* v = d.find("entries")) {
      const auto list = strings(*v);
      if (!list) return "entries " + list.error();
      // Each phrase keeps its own list of content words, so one entry of several words stays one
      // entry.
      for (const std::string& entry : *list) to.entries.push_back(content_words(entry));
    }
    for (const auto& [field, into] : {std::pair{"denied by", &to.denials}, std::pair{"affirmed by", &to.affirmations}})
      if (const JsonValue* v = d.find(field)) {
        const auto list = strings(*v);
        if (!list) return std::string(field) + " " + list.error();
        for (const std::string& phrase : *list) {
          std::vector<std::string> words;
          for (const Token& t : tokenize_text(phrase)) words.push_back(t.lower);
          into->push_back(std::move(words));
        }
      }
    return std::nullopt;
  }

  // Held by reference, so the pack has to outlive this object.
  const ModelPack& pack_;
  ReaderWords out_;
};

}  // namespace

std::span<const std::string_view> reader_roles() { return kRoles; }
std::span<const std::string_view> reader_parts() { return kParts; }
std::span<const std::string_view> reader_output_roles() { return kOutputRoles; }

std::optional<Role> role_named(std::string_view name) { return enumerator_of<Role>(kRoles, name); }
std::optional<Part> part_named(std::string_view name) { return enumerator_of<Part>(kParts, name); }
std::optional<ResultRole> result_role_named(std::string_view name) {
  return enumerator_of<ResultRole>(kOutputRoles, name);
}

bool InputRoles::plays(Role role) const { return std::find(roles.begin(), roles.end(), role) != roles.end(); }

bool InputRoles::takes(Part part) const { return std::find(parts.begin(), parts.end(), part) != parts.end(); }

// Reads all the declarations or none: the first fault ends the reading and comes back as the
// error, and the words gathered so far are thrown away.
std::expected<ReaderWords, std::string> read_reader_words(const ModelPack& pack, std::string_view text) {
  const auto doc = parse_json(text);
  if (!doc) return std::unexpected("the reader's words are no JSON: " + doc.error().message);
  const JsonValue* model = doc->find("model");
  const JsonValue* list = doc->find("declarations");
  if (model == nullptr || !model->is_string() || list == nullptr || !list->is_array())
    return std::unexpected(std::string("the reader's words name no model or give no declarations"));
  // Checked before any declaration is read, since their capabilities and symbols have meaning only
  // in the model they were written for.
  if (model->as_string() != pack.model)
    return std::unexpected("the reader's words are of the model " + model->as_string() + ", not " + pack.model);
  Declarations out(pack);
  // Faults count entries from 1, so one in the first element is reported as "declaration 1".
  for (std::size_t k = 0; k < list->as_array().size(); ++k)
    if (const auto fault = out.add(list->as_array()[k]))
      return std::unexpected("declaration " + std::to_string(k + 1) + " of the reader's words " + *fault);
  return out.take();
}

// The built-in words, where the pack is the model they are declared for.
ReaderWords builtin_reader_words(const ModelPack& pack) {
  const std::string_view text = embedded_file("reader_words.json").value_or("");
  const auto doc = parse_json(text);
  const JsonValue* model = doc ? doc->find("model") : nullptr;
  // A pack of another model is no fault: it gets words with nothing declared, in the shape its
  // indices need.
  if (model == nullptr || !model->is_string() || model->as_string() != pack.model) return undeclared(pack);
  auto read = read_reader_words(pack, text);
  // Here the model already matches, so a fault lies in the built-in data itself and not in
  // something a caller passed. It is thrown, whereas read_reader_words hands it back as a value.
  if (!read) throw std::logic_error(read.error());
  return std::move(*read);
}

}  // namespace tarnek
