// The built-in data against what the capabilities declare: the model pack's
// procedure records, the catalogue and the model description, and their
// agreement with one another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "embedded.h"
#include "engine/pack.h"
#include "json/json.h"
#include "model/description.h"
#include "model/dispatch.h"

namespace tarnek {
namespace {

// Loads one embedded file and parses it as JSON. A missing file and a parse error are both
// recorded with ADD_FAILURE, which marks the test failed but does not stop it, so the caller must
// still assert that the returned optional holds a value.
std::optional<JsonValue> embedded_json(std::string_view name) {
  auto text = embedded_file(name);
  if (!text) {
    ADD_FAILURE() << name << " is not embedded";
    return std::nullopt;
  }
  auto value = parse_json(*text);
  if (!value) {
    ADD_FAILURE() << name << ": " << value.error().describe();
    return std::nullopt;
  }
  // The move hands the parsed tree over to the returned optional; returning *value without it
  // would copy the whole tree.
  return std::move(*value);
}

// Gives the names in the order the object stores them. Tests compare the result with a literal
// vector, so such a check pins the order of the members as well as their presence.
std::vector<std::string> member_names(const JsonValue& object) {
  std::vector<std::string> names;
  for (const auto& [name, value] : object.as_object()) names.push_back(name);
  return names;
}

// A missing member and one that is not a string both come back as the marker text, so a comparison
// fails with a readable message instead of following a null pointer.
std::string text_of(const JsonValue& object, std::string_view key) {
  const JsonValue* v = object.find(key);
  return v != nullptr && v->is_string() ? v->as_string() : std::string("<not a text>");
}

// Scans in pack order and returns the first record with this key, or nullptr when there is none.
// The pointer leads into the given pack, so it is valid only as long as that pack lives and is not
// changed. The pack must have a "procedures" array, because the lookup is dereferenced unchecked.
const JsonValue* find_procedure(const JsonValue& pack, std::string_view key) {
  for (const JsonValue& p : pack.find("procedures")->as_array())
    if (text_of(p, "key") == key) return &p;
  return nullptr;
}

// --- The declared inputs of the capabilities --------------------------------
//
// The inputs each capability declares, in call order, written
//   symbol type [bounds] [?]
// where bounds are a length range "1-12" after a vector or edge list, a value
// range "1-5000" (or "1+" for a minimum alone) after an integer, the allowed
// texts "(a,b)" after a choice, and "?" marks an optional input.
struct Declared {
  // Matched with the "key" member of a pack procedure, so it must be spelled exactly alike.
  const char* key;
  // Entries are joined by a semicolon and one space, the separator split_entries looks for. Their
  // order counts, as entry i is compared with input i of the pack.
  const char* inputs;
};

// Shared by the four linear and integer programming rows, so an edit here changes what is expected
// of all four. Its last entry, "relations text ?", is the optional one.
constexpr const char* kLp = "sense choice(maximize,minimize); c vector 1-12; A matrix; b vector 1-12; relations text ?";
// Shared by the topsis, weighted_product_model and weighted_sum_model rows.
constexpr const char* kDecisionMatrix = "X matrix; w vector 1-15; types vector 1-15";

// Rows are looked up by key, so their order is free, but a key may stand here just once. The table
// has 72 rows, the same number of procedures that CountsOfTheCapabilityRecords expects, so a new
// capability needs a row here and new counts there.
const Declared kDeclared[] = {
    {"integer_program", kLp},
    {"linear_program", kLp},
    {"lp_shadow_prices", kLp},
    {"lp_two_variable_graphical", kLp},
    {"all_pairs_shortest_paths", "edges edges 1-300; directed boolean"},
    {"bellman_ford_shortest_path", "edges edges 1-200; source text; target text"},
    {"bipartite_matching", "edges edges 1-300"},
    {"max_flow", "edges edges 1-300; source text; target text"},
    {"max_weight_matching", "edges edges 1-120"},
    {"minimum_spanning_tree", "edges edges 1-300"},
    {"shortest_path", "edges edges 1-200; source text; target text; directed boolean"},
    {"traveling_salesman", "D matrix"},
    {"assignment_max_profit", "C matrix"},
    {"assignment_min_cost", "C matrix"},
    {"min_cost_flow", "capacity matrix; cost matrix; supply vector 2-12"},
    {"transportation_problem", "supply vector 1-10; demand vector 1-10; cost matrix"},
    {"bin_packing", "sizes vector 1-14; capacity number"},
    {"facility_location", "fixed vector 1-15; cost matrix"},
    {"graph_coloring", "edges edges 1-120"},
    {"knapsack_01", "values vector 1-40; weights vector 1-40; capacity number"},
    {"knapsack_unbounded", "values vector 1-40; weights vector 1-40; capacity number"},
    {"minimum_vertex_cover", "edges edges 1-200"},
    {"set_cover", "sets matrix; costs vector 1-18"},
    {"eoq", "D number; S number; H number"},
    {"eoq_planned_shortages", "D number; S number; H number; B number"},
    {"eoq_quantity_discount", "D number; S number; i_rate number; breaks vector 1-10; prices vector 1-10"},
    {"epq_production_lot", "D number; P number; S number; H number"},
    {"littlewood_protection", "p1 number; p2 number; mu number; sigma number; capacity number ?"},
    {"newsvendor_discrete", "p number; c number; demands vector 1-50; probs vector 1-50; s number ?"},
    {"newsvendor_normal", "p number; c number; mu number; sigma number; s number ?"},
    {"newsvendor_uniform", "p number; c number; lo number; hi number; s number ?"},
    {"order_up_to_level", "d number; sigma number; R number; L number; SL number"},
    {"reorder_point", "d number; L number; sigma number; SL number"},
    {"wagner_whitin_lot_sizing", "demand vector 1-52; K number; h number"},
    {"erlang_b", "A number; c integer 1-5000"},
    {"machine_repair_queue", "N integer 1-1000; lam number; mu number; c integer 1+ ?"},
    {"mg1_pollaczek_khinchine", "lam number; ES number; sd number"},
    {"mm1_queue", "lam number; mu number"},
    {"mmc_queue", "lam number; mu number; c integer 1-500"},
    {"mmc_staffing", "lam number; mu number; target number; criterion choice(wait_probability,mean_wait) ?"},
    {"mmck_finite_queue", "lam number; mu number; c integer 1+; K integer 1+"},
    {"critical_path_method", "durations vector 1-26; precedences edges ?"},
    {"edd_max_lateness", "p vector 1-12; d vector 1-12"},
    {"johnson_two_machine", "a vector 1-12; b vector 1-12"},
    {"moore_hodgson_tardy_jobs", "p vector 1-12; d vector 1-12"},
    {"parallel_machine_makespan", "p vector 1-12; m integer 1-6"},
    {"pert_project", "times matrix; precedences edges ?; deadline number ?"},
    {"spt_mean_flow_time", "p vector 1-12"},
    {"wspt_weighted_completion", "p vector 1-12; w vector 1-12"},
    {"ahp_consistency_ratio", "judgments vector 1-45"},
    {"ahp_geometric_mean", "judgments vector 1-45"},
    {"ahp_priority_vector", "judgments vector 1-45"},
    {"topsis", kDecisionMatrix},
    {"weighted_product_model", kDecisionMatrix},
    {"weighted_sum_model", kDecisionMatrix},
    {"mdp_discounted", "R matrix; T matrix; gamma number"},
    {"mixed_nash_2x2", "A matrix; B matrix"},
    {"pure_nash_equilibria", "A matrix; B matrix"},
    {"zero_sum_2x2", "A matrix"},
    {"zero_sum_game", "A matrix"},
    {"break_even_point", "F_ number; p number; v number"},
    {"can_min_surface", "V number"},
    {"critical_point_two_variables", "a number; b number; c number; d number ?; e number ?; f0 number ?"},
    {"equality_constrained_qp", "Q matrix; c vector 1-10; A matrix; b vector 1-10"},
    {"fence_max_area", "L number; wall boolean ?"},
    {"open_box_max_volume", "L number; W number"},
    {"polynomial_extrema_interval", "coefficients vector 2-6; lo number; hi number"},
    {"profit_max_linear_demand", "a number; b number; cv number; F_ number ?"},
    {"quadratic_optimum", "a number; b number; c number; goal choice(minimum,maximum,optimum) ?"},
    {"revenue_max_linear_demand", "alpha number; beta number"},
    {"steepest_descent_step", "Q matrix; c vector 1-10; x0 vector 1-10"},
    {"unconstrained_quadratic_min", "Q matrix; c vector 1-10"},
};

// The pack's input record that a row's entry stands for, members in the
// pack's sorted order.
JsonValue expected_input(const std::string& entry) {
  // Words are split at white space, so a choice list must be written without blanks. "goal
  // choice(minimum,maximum,optimum) ?" gives the symbol "goal", the type with its list still
  // attached, and then the optional mark.
  std::istringstream words(entry);
  std::string symbol, type, word;
  words >> symbol >> type;
  JsonValue choices = JsonValue::array();
  if (type.starts_with("choice(")) {
    // "choice(" takes 7 characters and the closing bracket one more, hence the 8. For
    // "choice(maximize,minimize)", 25 characters long, this keeps the 17 from position 7 on:
    // "maximize,minimize".
    std::string list = type.substr(7, type.size() - 8);
    type = "choice";
    std::istringstream items(list);
    // The texts keep their written order, and since the records are later compared as JSON text,
    // the pack must list the choices in the same order.
    for (std::string item; std::getline(items, item, ',');) choices.push_back(JsonValue::string(item));
  }
  // An input counts as required unless a "?" follows. Bounds and "?" are told apart by their
  // content, so they may come in either order.
  bool required = true;
  std::string bounds;
  while (words >> word) {
    if (word == "?")
      required = false;
    else
      bounds = word;
  }

  // The map sorts by name, so bounds added below fall into place between "kind" and "required"
  // without further care. That order matters because the result is compared as written text.
  // "choices" is present for every type and stays an empty array unless the type is a choice.
  std::map<std::string, JsonValue> members = {
      {"choices", choices},
      {"kind", JsonValue::string("number")},
      {"required", JsonValue::boolean(required)},
      {"symbol", JsonValue::string(symbol)},
      {"type", JsonValue::string(type)},
  };
  if (!bounds.empty()) {
    // The same notation means a number of elements for vectors and edge lists but a range of
    // values for an integer, and the two go under different member names.
    const bool lengths = type == "vector" || type == "edges";
    // The first "-" or "+" ends the lower bound, so a bounds text must contain one of them and
    // cannot begin with a minus sign. The position found is used as an index just below.
    const auto dash = bounds.find_first_of("-+");
    members[lengths ? "min_length" : "min"] = JsonValue::number_text(bounds.substr(0, dash));
    // An upper bound exists only after "-". "2-12" on a vector gives min_length 2 and max_length
    // 12, while "1+" on an integer gives min 1 and no max.
    if (bounds[dash] == '-') members[lengths ? "max_length" : "max"] = JsonValue::number_text(bounds.substr(dash + 1));
  }
  // Copying from the map's iterators carries its sorted order over into the JSON object.
  JsonObject object(members.begin(), members.end());
  return JsonValue::object(std::move(object));
}

// Cuts a declaration at each "; ". A text without a separator comes back as a single entry, and an
// empty text as one empty entry, not as an empty list.
std::vector<std::string> split_entries(const char* inputs) {
  std::vector<std::string> entries;
  std::string list = inputs;
  // The last entry sets end to the text's size and start two past it, which ends the loop. For
  // "lam number; mu number", 21 characters long, start goes 0, 12, 23 and two entries are stored.
  for (std::size_t start = 0; start <= list.size();) {
    std::size_t end = list.find("; ", start);
    if (end == std::string::npos) end = list.size();
    entries.push_back(list.substr(start, end - start));
    // Skips both characters of the separator, so the next entry begins with its symbol and not
    // with a blank.
    start = end + 2;
  }
  return entries;
}

// Parses the embedded pack afresh for each test, since GoogleTest builds a new fixture object
// every time. The catalogue and description fixtures below derive from it, so their tests can
// compare against the same pack_.
class BuiltInPack : public ::testing::Test {
 protected:
  // A fatal assertion in SetUp makes GoogleTest skip the test body, so the tests can use pack_
  // without checking again that it was loaded.
  void SetUp() override {
    auto value = embedded_json("pack.json");
    ASSERT_TRUE(value.has_value());
    pack_ = std::move(*value);
    ASSERT_TRUE(pack_.is_object());
  }
  // Dereferences the lookup without a check, so it relies on the root having a "procedures" array.
  // The reference points into pack_ and lasts as long as the fixture does.
  const JsonArray& procedures() const { return pack_.find("procedures")->as_array(); }
  const JsonArray& forms() const { return pack_.find("forms")->as_array(); }
  JsonValue pack_;
};

TEST_F(BuiltInPack, RootHoldsTheModelWideRecords) {
  // Compares the complete list, so an added, removed or reordered root member fails here.
  EXPECT_EQ(member_names(pack_), (std::vector<std::string>{"distribution", "forms", "kinds", "labels", "model",
                                                           "procedures", "relations", "skipped", "terms", "version"}));
  EXPECT_EQ(text_of(pack_, "distribution"), "optimization-tarnek");
  EXPECT_EQ(text_of(pack_, "model"), "optimization");
  EXPECT_EQ(text_of(pack_, "version"), "1.0.3");
  // Comparing the written JSON checks nested values, member order and the absence of further
  // members in one step. "number" is the sole kind, which is why the input records below must all
  // name it.
  EXPECT_EQ(write_json(*pack_.find("kinds")),
            R"({"number":{"difference":false,"dim":["0","0","0","0","0","0","0","0"],"unit":"1"}})");
  EXPECT_EQ(write_json(*pack_.find("labels")), "{}");
  EXPECT_EQ(write_json(*pack_.find("relations")), "[]");
  EXPECT_EQ(write_json(*pack_.find("skipped")), "[]");
  EXPECT_EQ(
      write_json(*pack_.find("terms")),
      R"({"context":[],"implied":[],"kind_tags":{},"refine":[],"role_default_tags":[],"sign":[],"unsupported":[]})");
}

// The capabilities are the dispatch table's, each once, in key order.
TEST_F(BuiltInPack, EveryCapabilityOfTheDispatchTableOnceInKeyOrder) {
  // The two lists are compared whole, so a capability missing on either side, an extra one or a
  // different order shows up in a single check.
  std::vector<std::string> keys, table_keys;
  for (const JsonValue& p : procedures()) keys.push_back(text_of(p, "key"));
  for (const DispatchRow& row : dispatch_table()) table_keys.emplace_back(row.key);
  EXPECT_EQ(keys, table_keys);
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  // Equal keys stand side by side in a sorted list, so finding no adjacent pair means that no key
  // occurs twice.
  EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
}

// Every input record, whatever its capability: its members, a type the
// engine reads, and bounds only where that type takes them.
TEST_F(BuiltInPack, InputRecordsAreWellFormed) {
  // The same type words the declaration table uses. A new type must be added here, and the allowed
  // bounds below need a look as well.
  const std::set<std::string> types = {"number", "integer", "text", "choice", "boolean", "vector", "matrix", "edges"};
  for (const JsonValue& p : procedures()) {
    for (const JsonValue& in : p.find("inputs")->as_array()) {
      SCOPED_TRACE(text_of(p, "key") + " " + text_of(in, "symbol"));
      ASSERT_TRUE(in.is_object());
      const std::string type = text_of(in, "type");
      EXPECT_TRUE(types.contains(type)) << type;
      EXPECT_EQ(text_of(in, "kind"), "number");
      EXPECT_FALSE(text_of(in, "symbol").empty());
      EXPECT_FALSE(text_of(in, "meaning").empty());
      // Must be fatal, because the next line follows the pointer.
      ASSERT_NE(in.find("required"), nullptr);
      EXPECT_TRUE(in.find("required")->is_bool());
      const JsonValue* choices = in.find("choices");
      ASSERT_TRUE(choices != nullptr && choices->is_array());
      // Works in both directions: a choice without allowed texts fails, and so does any other type
      // that lists some.
      EXPECT_EQ(choices->as_array().empty(), type != "choice");
      // Starts from the members that any type may have; the two lines below add the bounds that
      // fit this type. A "min" on a vector or a "max_length" on a number is then reported by name.
      std::set<std::string> allowed = {"choices", "kind", "meaning", "required", "symbol", "type"};
      if (type == "vector" || type == "edges") allowed.insert({"min_length", "max_length"});
      if (type == "integer") allowed.insert({"min", "max"});
      for (const std::string& name : member_names(in)) EXPECT_TRUE(allowed.contains(name)) << name;
      // The bounds are compared only when both are there, since an open range such as "1+" has a
      // minimum alone. Equal bounds pass. The numbers are stored as text and are converted first,
      // because as text "5" would sort after "12".
      for (const auto& [low, high] : {std::pair{"min_length", "max_length"}, std::pair{"min", "max"}}) {
        const JsonValue *lo = in.find(low), *hi = in.find(high);
        if (lo != nullptr && hi != nullptr) {
          EXPECT_LE(std::stod(lo->number_text()), std::stod(hi->number_text())) << low;
        }
      }
    }
  }
}

// Takes the rows of kDeclared one by one, builds the expected record for each entry and compares
// it with the pack's record at the same place.
TEST_F(BuiltInPack, CapabilitiesKeepTheInputsTheyDeclare) {
  std::set<std::string> rows;
  for (const Declared& d : kDeclared) {
    SCOPED_TRACE(d.key);
    // insert reports false for a key already seen, which catches a row entered twice in the table
    // itself.
    EXPECT_TRUE(rows.insert(d.key).second) << "a second row";
    const JsonValue* p = find_procedure(pack_, d.key);
    ASSERT_NE(p, nullptr) << "not in the pack";
    const std::vector<std::string> entries = split_entries(d.inputs);
    const JsonArray& inputs = p->find("inputs")->as_array();
    // Must be fatal: the loop below uses one index for both lists, which is valid only if they are
    // equally long.
    ASSERT_EQ(inputs.size(), entries.size());
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      // Everything but the meaning must be exactly as declared.
      JsonValue got = inputs[i];
      // Checked before as_object is used to remove a member from the copy.
      ASSERT_TRUE(got.is_object());
      const JsonValue* meaning = got.find("meaning");
      ASSERT_TRUE(meaning != nullptr && meaning->is_string()) << "input " << i;
      // Works on a copy, so pack_ stays whole. The meaning is free wording that the table does not
      // hold; it must exist as a text, and is then taken out before the comparison.
      std::erase_if(got.as_object(), [](const JsonMember& m) { return m.first == "meaning"; });
      // For "K integer 1+" the expected text is
      // {"choices":[],"kind":"number","min":1,"required":true,"symbol":"K","type":"integer"}.
      EXPECT_EQ(write_json(got), write_json(expected_input(entries[i]))) << "input " << i;
    }
  }
}

// The outputs a capability declares, in order, and its primary output (the
// answer itself lists them in the result's own order).
struct DeclaredOutputs {
  const char* key;
  // Output symbols joined by single blanks, in the pack's order.
  const char* outputs;
  // The pack's "primary" text, which is itself one of the symbols in outputs.
  const char* primary;
};

// Holds eight graph capabilities, not the whole pack. The checks on outputs that apply to every
// capability are in ProcedureRecordsAreCompleteAndConsistent.
const DeclaredOutputs kDeclaredOutputs[] = {
    {"shortest_path", "distance path path_unique", "distance"},
    {"bellman_ford_shortest_path", "distance distances_from_source", "distance"},
    {"all_pairs_shortest_paths", "distances nodes diameter", "diameter"},
    {"minimum_spanning_tree", "total_weight tree_edges tree_unique", "total_weight"},
    {"max_flow", "max_flow min_cut_source_side edge_flows", "max_flow"},
    {"max_weight_matching", "max_weight matching_example", "max_weight"},
    {"bipartite_matching", "max_matching matching_example vertex_cover", "max_matching"},
    {"traveling_salesman", "min_tour_length tour_example", "min_tour_length"},
};

TEST_F(BuiltInPack, CapabilitiesKeepTheOutputsTheyDeclare) {
  for (const DeclaredOutputs& d : kDeclaredOutputs) {
    const JsonValue* p = find_procedure(pack_, d.key);
    ASSERT_NE(p, nullptr) << d.key;
    // The symbols are joined into one line in the table's format, so a single comparison covers
    // number, order and spelling, and a failure prints both lists in full.
    std::string symbols;
    for (const JsonValue& o : p->find("outputs")->as_array())
      symbols += (symbols.empty() ? "" : " ") + text_of(o, "symbol");
    EXPECT_EQ(symbols, d.outputs) << d.key;
    EXPECT_EQ(text_of(*p, "primary"), d.primary) << d.key;
  }
}

TEST_F(BuiltInPack, ProcedureRecordsAreCompleteAndConsistent) {
  // Sorted by name, reading row by row, because member_names keeps the stored order and the two
  // are compared whole.
  const std::vector<std::string> record_keys = {
      "assumptions", "conditions", "equations", "inputs",  "key",       "keywords",           "method",
      "name",        "native",     "outputs",   "primary", "questions", "structured_example", "templates",
      "topic"};
  // Lives across the loop, so names must differ between capabilities; the set of output symbols
  // further down starts empty for each one.
  std::set<std::string> names;
  for (const JsonValue& p : procedures()) {
    const std::string key = text_of(p, "key");
    SCOPED_TRACE(key);
    // Must be fatal: once the member list is known to be exact, the lookups below can be
    // dereferenced without a null check.
    ASSERT_EQ(member_names(p), record_keys);
    for (const char* text : {"method", "name", "primary", "structured_example", "topic"})
      EXPECT_TRUE(p.find(text)->is_string()) << text;
    for (const char* list : {"assumptions", "keywords", "questions", "templates"}) {
      ASSERT_TRUE(p.find(list)->is_array()) << list;
      for (const JsonValue& item : p.find(list)->as_array()) EXPECT_TRUE(item.is_string()) << list;
    }
    // Each procedure must be marked native and have empty condition and equation lists, so a
    // record that fills either of them fails here.
    EXPECT_EQ(*p.find("native"), JsonValue::boolean(true));
    EXPECT_EQ(write_json(*p.find("conditions")), "[]");
    EXPECT_EQ(write_json(*p.find("equations")), "[]");
    EXPECT_FALSE(text_of(p, "name").empty());
    EXPECT_TRUE(names.insert(text_of(p, "name")).second) << "name shared with another capability";
    EXPECT_FALSE(text_of(p, "topic").empty());

    std::set<std::string> symbols;
    for (const JsonValue& out : p.find("outputs")->as_array()) {
      // A role where the figures must not guess what the value stands for.
      if (out.find("role") != nullptr) {
        // "role" is the one optional member of an output. Both branches compare the full list, so
        // nothing else can be added unnoticed.
        ASSERT_EQ(member_names(out), (std::vector<std::string>{"expr", "kind", "meaning", "role", "symbol"}));
        ASSERT_TRUE(out.find("role")->is_string());
        // Uses the engine's own reader, so a role text it cannot read fails here with the reader's
        // own message. A role that reads well but declares nothing is refused too; such an output
        // should leave the member out.
        const auto role = read_output_role(text_of(out, "role"));
        ASSERT_TRUE(role.has_value()) << role.error();
        EXPECT_TRUE(role->declared()) << "an empty role";
      } else {
        ASSERT_EQ(member_names(out), (std::vector<std::string>{"expr", "kind", "meaning", "symbol"}));
      }
      EXPECT_TRUE(out.find("expr")->is_null());
      const std::string kind = text_of(out, "kind");
      EXPECT_TRUE(kind == "number" || kind == "text") << kind;
      EXPECT_TRUE(out.find("meaning")->is_string());
      // Symbols need to be unique only within one capability; "distance", for one, is an output of
      // two shortest-path procedures.
      EXPECT_TRUE(symbols.insert(text_of(out, "symbol")).second) << "output " << text_of(out, "symbol") << " twice";
    }
    EXPECT_FALSE(symbols.empty());
    const std::string primary = text_of(p, "primary");
    // Comes after the loop because it needs the finished set of symbols. A capability may leave
    // its primary output empty, but one that is named must be among its own outputs.
    EXPECT_TRUE(primary.empty() || symbols.contains(primary)) << "primary " << primary << " is no output";
  }
}

TEST_F(BuiltInPack, CountsOfTheCapabilityRecords) {
  // Totals over the entire pack. They are fixed by hand, so adding or dropping an input or output
  // means changing them on purpose, together with the declaration table.
  std::size_t inputs = 0, outputs = 0, optional = 0;
  std::map<std::string, int> types;
  for (const JsonValue& p : procedures()) {
    for (const JsonValue& in : p.find("inputs")->as_array()) {
      ++inputs;
      ++types[text_of(in, "type")];
      if (*in.find("required") == JsonValue::boolean(false)) ++optional;
    }
    outputs += p.find("outputs")->as_array().size();
  }
  EXPECT_EQ(procedures().size(), 72u);
  EXPECT_EQ(inputs, 201u);
  EXPECT_EQ(outputs, 252u);
  // Equals the number of "?" marks in kDeclared once the shared texts are counted per row; the
  // "relations" input of the four kLp rows makes up 4 of the 19.
  EXPECT_EQ(optional, 19u);
  // The eight counts add up to the 201 inputs above: 3 + 6 + 11 + 7 + 28 + 87 + 10 + 49. A type
  // that is not listed would add an entry to the map and fail the comparison as well.
  EXPECT_EQ(types, (std::map<std::string, int>{{"boolean", 3},
                                               {"choice", 6},
                                               {"edges", 11},
                                               {"integer", 7},
                                               {"matrix", 28},
                                               {"number", 87},
                                               {"text", 10},
                                               {"vector", 49}}));
}

TEST_F(BuiltInPack, DocumentedFormsAreWellFormed) {
  // The outcome words a form may carry. FormCountsOfTheFinishedPack counts the same five, so a new
  // outcome has to be added in both tests.
  const std::set<std::string> outcomes = {"SOLVED", "INVALID_INPUT", "NEEDS_INPUT", "OUT_OF_SCOPE",
                                          "UNRECOGNIZED_FORMAT"};
  for (std::size_t i = 0; i < forms().size(); ++i) {
    const JsonValue& form = forms()[i];
    // Names the form by index and question, because refusal forms have no key to tell them apart.
    SCOPED_TRACE("form " + std::to_string(i) + ": " + text_of(form, "q"));
    ASSERT_TRUE(form.is_object());
    EXPECT_FALSE(text_of(form, "q").empty());
    const std::string outcome = text_of(form, "outcome");
    EXPECT_TRUE(outcomes.contains(outcome)) << outcome;
    if (outcome != "SOLVED") {
      // A refusal example holds only its question and outcome.
      EXPECT_EQ(member_names(form), (std::vector<std::string>{"outcome", "q"}));
      // The checks below read "key", "inputs" and "checks", which a refusal form does not have.
      continue;
    }
    ASSERT_EQ(member_names(form), (std::vector<std::string>{"checks", "inputs", "key", "outcome", "q"}));
    const JsonValue* procedure = find_procedure(pack_, text_of(form, "key"));
    ASSERT_NE(procedure, nullptr) << "unknown key " << text_of(form, "key");
    std::set<std::string> declared;
    // Collects the symbols the procedure declares. The form's inputs must come from this set, but
    // need not use all of it, so optional inputs can be left out.
    for (const JsonValue& in : procedure->find("inputs")->as_array()) declared.insert(text_of(in, "symbol"));
    const JsonValue& inputs = *form.find("inputs");
    ASSERT_TRUE(inputs.is_object());
    for (const auto& [name, value] : inputs.as_object()) EXPECT_TRUE(declared.contains(name)) << name;

    // Each check rewords the question for exactly one changed value.
    for (const JsonValue& check : form.find("checks")->as_array()) {
      ASSERT_EQ(member_names(check), (std::vector<std::string>{"inputs", "q"}));
      EXPECT_NE(text_of(check, "q"), text_of(form, "q"));
      const JsonValue& changed = *check.find("inputs");
      // Must be fatal: the loop below pairs members by index, which makes sense only if both
      // objects have the same names in the same order.
      ASSERT_EQ(member_names(changed), member_names(inputs)) << text_of(check, "q");
      int differing = 0;
      // Each comparison adds 0 or 1. If a form gives D, S and H and its check changes D alone, the
      // sum is 1. A sum of 0 would mean a rewording that changes no value, and 2 or more that
      // several changed at once.
      for (std::size_t k = 0; k < changed.as_object().size(); ++k)
        differing += changed.as_object()[k].second != inputs.as_object()[k].second;
      EXPECT_EQ(differing, 1) << text_of(check, "q");
    }
  }
}

TEST_F(BuiltInPack, FormCountsOfTheFinishedPack) {
  std::map<std::string, int> outcomes;
  std::size_t checks = 0;
  for (const JsonValue& form : forms()) {
    ++outcomes[text_of(form, "outcome")];
    // Refusal forms have no "checks" member, so the pointer is tested before it is used.
    if (const JsonValue* c = form.find("checks"); c != nullptr && c->is_array()) checks += c->as_array().size();
  }
  EXPECT_EQ(forms().size(), 175u);
  // The outcomes add up to the number of forms: 35 + 5 + 3 + 131 + 1 = 175.
  EXPECT_EQ(outcomes, (std::map<std::string, int>{{"INVALID_INPUT", 35},
                                                  {"NEEDS_INPUT", 5},
                                                  {"OUT_OF_SCOPE", 3},
                                                  {"SOLVED", 131},
                                                  {"UNRECOGNIZED_FORMAT", 1}}));
  EXPECT_EQ(checks, 706u);
  // Forms stand at the places the capabilities give them.
  EXPECT_EQ(text_of(forms()[28], "key"), "eoq");
  EXPECT_EQ(text_of(forms()[29], "key"), "eoq");
  // Index 2 is the third of the eoq questions; the form's text must repeat it word for word.
  EXPECT_EQ(text_of(forms()[30], "q"), find_procedure(pack_, "eoq")->find("questions")->as_array()[2].as_string());
}

// --- Catalogue ---------------------------------------------------------------

std::string topic_of_field(const std::string& pack_topic) {
  // Keeps what stands before the first " / ". Without that separator find returns npos and substr
  // keeps the whole text. "inventory management / lot sizes" becomes "Inventory management".
  std::string field = pack_topic.substr(0, pack_topic.find(" / "));
  // An empty text has no first character to change. The cast to unsigned char is needed because
  // toupper is undefined for negative values, which a plain char can hold.
  if (!field.empty()) field[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(field[0])));
  return field;
}

// Adds the parsed catalogue to the pack, so tests can hold the entries of this model against the
// pack's procedures.
class BuiltInCatalogue : public BuiltInPack {
 protected:
  void SetUp() override {
    // Runs first because GoogleTest calls only the most derived SetUp; without this call pack_
    // would stay unset.
    BuiltInPack::SetUp();
    auto text = embedded_file("catalogue.json");
    ASSERT_TRUE(text.has_value());
    auto models = parse_catalogue(*text);
    ASSERT_TRUE(models.has_value()) << models.error();
    models_ = std::move(*models);
    // The pointer is taken after the list has been moved into models_, so it refers to the
    // fixture's own element. Changing models_ later could leave it dangling.
    for (const IndexModel& m : models_)
      if (m.id == "optimization") optimization_ = &m;
    ASSERT_NE(optimization_, nullptr);
  }
  std::vector<IndexModel> models_;
  // Points into models_ and owns nothing; SetUp asserts that it is set.
  const IndexModel* optimization_ = nullptr;
};

TEST_F(BuiltInCatalogue, FamilyOrderedByIdWithTopicsByName) {
  EXPECT_GT(models_.size(), 1u);  // the family, not this model alone
  // Strictly less, so the ids are unique as well as sorted. The topic names below are held to the
  // same rule.
  for (std::size_t i = 1; i < models_.size(); ++i) EXPECT_LT(models_[i - 1].id, models_[i].id);
  for (const IndexModel& m : models_) {
    SCOPED_TRACE(m.id);
    EXPECT_FALSE(m.display.empty());
    EXPECT_FALSE(m.field.empty());
    EXPECT_FALSE(m.summary.empty());
    EXPECT_FALSE(m.topics.empty());
    for (std::size_t i = 1; i < m.topics.size(); ++i) EXPECT_LT(m.topics[i - 1].name, m.topics[i].name);
    for (const IndexTopic& t : m.topics) {
      EXPECT_FALSE(t.caps.empty()) << t.name;
      // A capability is three texts: key, name and kind, at indexes 0, 1 and 2.
      for (const auto& cap : t.caps) EXPECT_TRUE(cap[2] == "procedure" || cap[2] == "formula") << cap[0];
    }
  }
  EXPECT_EQ(optimization_->display, "Optimization");
  EXPECT_EQ(optimization_->field, "Mathematics & Statistics");
  EXPECT_EQ(optimization_->version, "1.0.3");
}

TEST_F(BuiltInCatalogue, ListsEveryCapabilityOnceUnderItsField) {
  EXPECT_EQ(optimization_->topics.size(), 16u);
  // Kept across the topics, so a capability placed under two of them is caught as well as one
  // repeated within a topic.
  std::set<std::string> listed;
  for (const IndexTopic& topic : optimization_->topics) {
    for (const auto& [key, name, kind] : topic.caps) {
      SCOPED_TRACE(key);
      EXPECT_TRUE(listed.insert(key).second) << "listed twice";
      const JsonValue* p = find_procedure(pack_, key);
      ASSERT_NE(p, nullptr) << "not in the pack";
      EXPECT_EQ(name, text_of(*p, "name"));
      EXPECT_EQ(kind, "procedure");
      // The pack's topic line starts with the field that names the topic.
      EXPECT_EQ(topic.name, topic_of_field(text_of(*p, "topic")));
    }
  }
  // The listed keys are distinct and each was found in the pack, so equal counts mean that none of
  // the pack's capabilities is left out.
  EXPECT_EQ(listed.size(), procedures().size());
}

TEST_F(BuiltInCatalogue, CapabilitiesStandWhereTheirTopicsPlaceThem) {
  // The largest std::size_t value on common platforms, so it cannot be mistaken for a real place
  // in a list.
  constexpr std::size_t kAnywhere = SIZE_MAX;
  struct Place {
    const char* topic;
    const char* key;
    std::size_t position;  // from 0; kAnywhere: only in the topic
    // The full number of capabilities in the topic, repeated in each of its rows. Adding one to a
    // topic means changing all rows that name it.
    std::size_t topic_size;
  } places[] = {
      {"Inventory management", "eoq", 0, 9},
      {"Inventory management", "epq_production_lot", 1, 9},
      {"Inventory management", "eoq_planned_shortages", 2, 9},
      {"Inventory management", "newsvendor_uniform", 5, 9},
      {"Inventory management", "eoq_quantity_discount", 6, 9},
      {"Inventory management", "order_up_to_level", 7, 9},
      {"Inventory management", "reorder_point", 8, 9},
      {"Integer programming", "bin_packing", 1, 8},
      {"Integer programming", "graph_coloring", 2, 8},
      {"Dynamic programming", "mdp_discounted", 0, 2},
      {"Dynamic programming", "wagner_whitin_lot_sizing", 1, 2},
      {"Revenue management", "littlewood_protection", 0, 1},
      {"Unconstrained optimisation", "quadratic_optimum", 0, 1},
      {"Nonlinear optimisation", "equality_constrained_qp", kAnywhere, 3},
      {"Nonlinear optimisation", "steepest_descent_step", kAnywhere, 3},
      {"Nonlinear optimisation", "unconstrained_quadratic_min", kAnywhere, 3},
  };
  for (const Place& place : places) {
    SCOPED_TRACE(std::string(place.topic) + " / " + place.key);
    auto topic = std::find_if(optimization_->topics.begin(), optimization_->topics.end(),
                              [&](const IndexTopic& t) { return t.name == place.topic; });
    // Must be fatal, since the iterator is dereferenced on the next line.
    ASSERT_NE(topic, optimization_->topics.end());
    ASSERT_EQ(topic->caps.size(), place.topic_size);
    auto at =
        std::find_if(topic->caps.begin(), topic->caps.end(), [&](const auto& cap) { return cap[0] == place.key; });
    ASSERT_NE(at, topic->caps.end());
    if (place.position != kAnywhere) {
      // The distance from the first element is the place counted from 0. Rows marked kAnywhere
      // have already passed by being found in the topic.
      EXPECT_EQ(static_cast<std::size_t>(at - topic->caps.begin()), place.position);
    }
  }
}

// --- Model description -------------------------------------------------------

// The layout-tree shapes the formula widgets accept; the first fault found.
std::optional<std::string> tree_fault(const JsonValue& node) {
  // A node is a non-empty array whose first element is its tag, as in ["i","x"]. Anything else is
  // reported with its JSON text. The function calls itself for child nodes and passes the first
  // fault straight up; nullopt means the tree is well-formed.
  if (!node.is_array() || node.as_array().empty() || !node.as_array()[0].is_string())
    return "not a node: " + write_json(node);
  const JsonArray& a = node.as_array();
  const std::string& tag = a[0].as_string();
  // The number of arguments without the tag, so a[1] to a[n] are valid indexes.
  const std::size_t n = a.size() - 1;
  // The length is tested first, so asking for an argument that is not there gives false instead of
  // reading past the end.
  auto text_at = [&](std::size_t i) { return n >= i && a[i].is_string(); };
  // Checks arguments from and to, both included, as child nodes. It does not look at n, so callers
  // test the number of arguments first.
  auto examine = [&](std::size_t from, std::size_t to) -> std::optional<std::string> {
    for (std::size_t i = from; i <= to; ++i)
      if (auto fault = tree_fault(a[i])) return fault;
    return std::nullopt;
  };
  // Built before the branches because several of them return it. ["^",["i","x"]] has n = 1 and
  // gives "unknown node ^ with 1 arguments".
  const std::string bad = "unknown node " + tag + " with " + std::to_string(n) + " arguments";
  // Leaf nodes: the first argument must be a text and any others are not looked at. ["i"] has no
  // argument and gives "i: text".
  if (tag == "i" || tag == "k" || tag == "n" || tag == "o" || tag == "p" || tag == "r" || tag == "t")
    return text_at(1) ? std::nullopt : std::optional<std::string>(tag + ": text");
  if (tag == "g") {
    // The children stand together in one array, not as separate arguments. An empty array passes.
    if (n < 1 || !a[1].is_array()) return "g: row";
    for (const JsonValue& child : a[1].as_array())
      if (auto fault = tree_fault(child)) return fault;
    return std::nullopt;
  }
  // The number is kept as text, so it is converted here to see whether it fits a double. 1e400
  // overflows to infinity in strtod and is refused.
  if (tag == "s")
    return n >= 1 && a[1].is_number() && std::isfinite(std::strtod(a[1].number_text().c_str(), nullptr))
               ? std::nullopt
               : std::optional<std::string>("s: em");
  if (tag == "^" || tag == "_") return n == 2 ? examine(1, 2) : bad;
  if (tag == "^_") return n == 3 ? examine(1, 3) : bad;
  // Only the first two arguments are examined as nodes. A third may be something else, such as the
  // plain 0 in the first case of LayoutTreeCheck.
  if (tag == "f") return n >= 2 ? examine(1, 2) : bad;
  // One argument is required and a second is optional; min keeps the range within those that
  // exist, and ignores further ones.
  if (tag == "q") return n >= 1 ? examine(1, std::min<std::size_t>(n, 2)) : bad;
  // The number of arguments is tested first, then the text, then the child node, so the fault
  // returned is the first in that order.
  if (tag == "a") return n != 2 ? bad : !text_at(1) ? "a: text" : examine(2, 2);
  if (tag == "d") return n != 3 ? bad : !(text_at(1) && text_at(2)) ? "d: text" : examine(3, 3);
  if (tag == "L") {
    if (n != 3) return bad;
    if (!text_at(1)) return "L: text";
    for (std::size_t i = 2; i <= 3; ++i) {
      // The second and third arguments may be null, as in ["L","∑",null,["n","2"]], but both
      // places must be there.
      if (a[i].is_null()) continue;
      if (auto fault = tree_fault(a[i])) return fault;
    }
    return std::nullopt;
  }
  if (tag == "m") {
    if (n < 3) return bad;
    if (!a[1].is_array()) return "m: rows";
    // Rows must be arrays of nodes; their lengths are not compared with one another.
    for (const JsonValue& row : a[1].as_array()) {
      if (!row.is_array()) return "m: row";
      for (const JsonValue& cell : row.as_array())
        if (auto fault = tree_fault(cell)) return fault;
    }
    // The two texts after the rows are tested last, so a fault in a cell is the one reported when
    // both are wrong.
    return text_at(2) && text_at(3) ? std::nullopt : std::optional<std::string>("m: text");
  }
  return bad;
}

// The {in:X}, {out:X} and {val:X} placeholders of an explanation template.
std::vector<std::pair<std::string, std::string>> placeholders(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> found;
  // The search goes on from just after the last opening brace, not from the closing one, so a
  // stray "{" does not hide a placeholder that follows it.
  for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
    const std::size_t colon = text.find(':', open), close = text.find('}', open);
    // Braces without a colon between them are ordinary text. In "{x} a:b" the colon comes after
    // the closing brace, so nothing is stored.
    if (colon == std::string::npos || close == std::string::npos || colon > close) continue;
    // In "{in:D}" the brace is at 0, the colon at 3 and the end at 5, which gives the pair "in"
    // and "D". The prefix is passed on as it stands; the caller decides what it means.
    found.emplace_back(text.substr(open + 1, colon - open - 1), text.substr(colon + 1, close - colon - 1));
  }
  return found;
}

// Top of the fixture chain: a test here has the pack, the catalogue and the description loaded
// together.
class BuiltInDescription : public BuiltInCatalogue {
 protected:
  void SetUp() override {
    BuiltInCatalogue::SetUp();
    auto raw = embedded_json("model.json");
    ASSERT_TRUE(raw.has_value());
    raw_ = std::move(*raw);
    // Reads the same file a second time through the program's own reader. The dereference is sound
    // because embedded_json has just found the file.
    auto data = parse_model_data(*embedded_file("model.json"));
    ASSERT_TRUE(data.has_value()) << data.error();
    data_ = std::move(*data);
  }
  // The plain JSON, kept for the field, summary and topics comparisons.
  JsonValue raw_;
  // The same file as parse_model_data reads it, used for the capability records and explanations.
  ModelData data_;
};

TEST_F(BuiltInDescription, NamesTheModelAsTheCatalogueDoes) {
  EXPECT_EQ(data_.id, "optimization");
  EXPECT_EQ(data_.dist, "optimization-tarnek");
  EXPECT_EQ(data_.display, "Optimization");
  EXPECT_EQ(data_.version, "1.0.3");
  EXPECT_EQ(text_of(raw_, "field"), optimization_->field);
  EXPECT_EQ(text_of(raw_, "summary"), optimization_->summary);
  // The program carries the catalogue entry made from this description.
  auto catalogue = parse_json(*embedded_file("catalogue.json"));
  ASSERT_TRUE(catalogue.has_value());
  const JsonValue* entry = nullptr;
  for (const JsonValue& m : catalogue->as_array())
    if (text_of(m, "id") == "optimization") entry = &m;
  // Must be fatal, as entry is dereferenced below. It points into catalogue, which has to stay
  // alive until the end of the test.
  ASSERT_NE(entry, nullptr);
  ASSERT_NE(raw_.find("topics"), nullptr);
  // Compared as written text, so the order of topics and capabilities must agree too, not just
  // their content.
  EXPECT_EQ(write_json(*raw_.find("topics")), write_json(*entry->find("topics")));
}

TEST_F(BuiltInDescription, CapabilityRecordsAgreeWithThePack) {
  // Makes sure there is something to check: with an empty map the loop below would pass without
  // testing anything.
  EXPECT_TRUE(data_.caps.contains("eoq"));
  for (const auto& [key, cap] : data_.caps) {
    SCOPED_TRACE(key);
    const JsonValue* p = find_procedure(pack_, key);
    ASSERT_NE(p, nullptr) << "not in the pack";
    EXPECT_EQ(cap.name, text_of(*p, "name"));
    EXPECT_EQ(cap.kind, "procedure");
    EXPECT_FALSE(cap.purpose.empty());

    const JsonArray& outputs = p->find("outputs")->as_array();
    // Must be fatal, because the loop uses one index for both lists.
    ASSERT_EQ(cap.outputs.size(), outputs.size());
    for (std::size_t i = 0; i < outputs.size(); ++i) {
      EXPECT_EQ(cap.outputs[i].symbol, text_of(outputs[i], "symbol"));
      EXPECT_EQ(cap.outputs[i].meaning, text_of(outputs[i], "meaning"));
    }
    std::set<std::string> inputs;
    for (const JsonValue& in : p->find("inputs")->as_array()) inputs.insert(text_of(in, "symbol"));
    // The example may leave inputs out, but cannot name one that the pack does not declare.
    for (const auto& [symbol, value] : cap.example) EXPECT_TRUE(inputs.contains(symbol)) << symbol;

    std::set<std::string> questions;
    for (const char* list : {"questions", "templates"})
      for (const JsonValue& q : p->find(list)->as_array()) questions.insert(q.as_string());
    // The question has to repeat one of the pack's questions or templates word for word, so
    // rewording it on one side alone fails here.
    EXPECT_TRUE(questions.contains(cap.question)) << cap.question;

    ASSERT_TRUE(cap.math.has_value());
    EXPECT_EQ(tree_fault(*cap.math), std::nullopt);
    // Condition trees may be fewer than the conditions, and single entries may be absent; those
    // present are checked like the main formula.
    EXPECT_LE(cap.cond_math.size(), cap.conditions.size());
    for (const auto& tree : cap.cond_math) {
      if (tree) {
        EXPECT_EQ(tree_fault(*tree), std::nullopt);
      }
    }

    std::set<std::string> output_symbols;
    for (const JsonValue& out : outputs) output_symbols.insert(text_of(out, "symbol"));
    // An explanation is optional, and so are its short and standard texts, which are skipped when
    // absent.
    if (auto ex = data_.explain.find(key); ex != data_.explain.end()) {
      for (const auto& text : {ex->second.short_, ex->second.standard}) {
        if (!text) continue;
        for (const auto& [prefix, symbol] : placeholders(*text)) {
          // "in" must name an input and "out" an output. Any other prefix, such as "val", may name
          // either.
          const bool known = prefix == "in"    ? inputs.contains(symbol)
                             : prefix == "out" ? output_symbols.contains(symbol)
                                               : inputs.contains(symbol) || output_symbols.contains(symbol);
          EXPECT_TRUE(known) << "{" << prefix << ":" << symbol << "}";
        }
      }
    }
  }
  // The reverse direction: an explanation whose key belongs to no described capability would never
  // be reached by the loop above.
  for (const auto& [key, ex] : data_.explain) EXPECT_TRUE(data_.caps.contains(key)) << key;
}

// Tests the checker itself, so that the clean results in CapabilityRecordsAgreeWithThePack mean
// something.
TEST(LayoutTreeCheck, FindsTheFaultsTheWidgetsRefuse) {
  // The matrix case needs the raw string delimiter J, because its text contains a closing bracket
  // followed by a quote, which would end a plain raw string early.
  struct Case {
    const char* tree;
    const char* fault;  // empty: well-formed
  } cases[] = {
      {R"(["g",[["i","x"],["s",0.25],["L","∑",null,["n","2"]],["f",["n","1"],["n","2"],0]]])", ""},
      {R"(["^_",["i","x"],["n","1"],["n","2"]])", ""},
      {R"J(["m",[[["i","a"]]],"(",")"])J", ""},
      {R"(["i"])", "i: text"},
      {R"(["g","x"])", "g: row"},
      {R"(["g",[["i","a"],7]])", "not a node: 7"},
      {R"(["^",["i","x"]])", "unknown node ^ with 1 arguments"},
      {R"(["s","x"])", "s: em"},
      {R"(["s",1e400])", "s: em"},
      {R"(["L",1,null,null])", "L: text"},
      {R"(["m",["x"],"[","]"])", "m: row"},
      {R"(["zz",1])", "unknown node zz with 1 arguments"},
  };
  for (const Case& c : cases) {
    auto tree = parse_json(c.tree);
    ASSERT_TRUE(tree.has_value()) << c.tree;
    // No fault becomes an empty text, so well-formed and faulty trees go through the same
    // comparison. The full message is compared, so changing a wording in tree_fault means changing
    // it here.
    EXPECT_EQ(tree_fault(*tree).value_or(""), c.fault) << c.tree;
  }
}

}  // namespace
}  // namespace tarnek
