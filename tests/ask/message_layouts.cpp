/*
 * Turns a stated problem into the text of a message a user might send, in the layout asked for.
 * laid_out builds a Writer, whose inputs_of reads the JSON inputs into Input records and labels
 * each from the question's own words through own_label, or from the kWords table. message_of then
 * picks the closing question and the opening sentences, the layout's case fills the body with
 * labelled lines or tables, and lines_of puts the three together. Writer hands out pointers into
 * its own inputs, and later steps compare them by address, so they hold for that Writer alone. A
 * layout that does not suit the inputs gives an empty result.
 */
#include "ask/message_layouts.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "ask/plain_tokens.h"
#include "ask/read_values.h"
#include "runtime/codepoints.h"

namespace tarnek::test_support {
namespace {

// ---- the words of each input ----

enum Flag : unsigned { kMoney = 1, kPercent = 2 };

// Everyday words for an input, as a user would label it, and the words that
// may head the question's own label for it. "{adj}", "{per}" and "{in}" take
// the one period the question writes its rates in ("annual demand",
// "holding cost per unit per year", "lead time in days"), and go where it
// writes none or several. A matrix has nouns for its rows
// and columns ("Worker" gives "Worker 1", "x" gives "x1", "@" gives A, B,
// C; names set apart by "|" are the columns themselves); a list in a table
// has its column's header.
struct InputWords {
  // Together with symbol this is the key that words_of looks up. The first match wins, so a second
  // row with the same pair would go unread.
  const char* cap;
  const char* symbol;
  const char* label;
  // Lower-case single words parted by spaces. own_label takes the question's phrase when its head
  // noun is one of these, and bare_head reads the same words to see whether two inputs of a
  // capability could share a label.
  const char* heads;
  // Bits of Flag. kMoney puts the writing's currency around the number; kPercent has it multiplied
  // by 100 and given a percent sign. value() tests the percent bit first, so money would have no
  // effect beside it.
  unsigned flags = 0;
  // When null, inputs_of uses the capitalised label as a list's column header and "Weight" as the
  // header of an edge table's third column.
  const char* header = nullptr;
  // When null, the rows are named from "Row" and the columns from "Column", giving "Row 1",
  // "Column 1" and so on.
  const char* rows = nullptr;
  const char* cols = nullptr;
};

// clang-format off
const InputWords kWords[] = {
    {"assignment_max_profit", "C", "value of each worker on each task", "values profits matrix", 0, nullptr, "Worker", "Task"},
    {"assignment_min_cost", "C", "cost of each worker on each task", "costs matrix", 0, nullptr, "Worker", "Task"},
    {"min_cost_flow", "capacity", "arc capacities", "capacity capacities", 0, nullptr, "Node", "Node"},
    {"min_cost_flow", "cost", "cost per unit on each arc", "cost costs", 0, nullptr, "Node", "Node"},
    {"min_cost_flow", "supply", "net supply at each node", "supply supplies", 0, "Net supply"},
    {"transportation_problem", "supply", "supply at each plant", "supply supplies capacity capacities", 0, "Supply"},
    {"transportation_problem", "demand", "demand at each market", "demand demands requirements", 0, "Demand"},
    {"transportation_problem", "cost", "shipping cost per unit", "cost costs", 0, nullptr, "Plant", "Market"},
    {"break_even_point", "F_", "fixed cost", "cost costs overhead overheads", kMoney},
    {"break_even_point", "p", "selling price per unit", "price", kMoney},
    {"break_even_point", "v", "variable cost per unit", "cost", kMoney},
    {"can_min_surface", "V", "volume of the can", "volume capacity"},
    {"critical_point_two_variables", "a", "coefficient of x squared", "coefficient"},
    {"critical_point_two_variables", "b", "coefficient of xy", "coefficient"},
    {"critical_point_two_variables", "c", "coefficient of y squared", "coefficient"},
    {"critical_point_two_variables", "d", "coefficient of x", "coefficient"},
    {"critical_point_two_variables", "e", "coefficient of y", "coefficient"},
    {"critical_point_two_variables", "f0", "constant term", "term constant"},
    {"equality_constrained_qp", "Q", "Hessian matrix", "hessian matrix", 0, nullptr, "x", "x"},
    {"equality_constrained_qp", "c", "linear term", "term terms"},
    {"equality_constrained_qp", "A", "constraint matrix", "matrix", 0, nullptr, "Constraint", "x"},
    {"equality_constrained_qp", "b", "right-hand sides", "sides side"},
    {"fence_max_area", "L", "length of fencing", "fencing fence length"},
    {"open_box_max_volume", "L", "sheet length", "length"},
    {"open_box_max_volume", "W", "sheet width", "width"},
    {"polynomial_extrema_interval", "coefficients", "coefficients from the highest power down", "coefficients"},
    {"polynomial_extrema_interval", "lo", "left end of the interval", "end"},
    {"polynomial_extrema_interval", "hi", "right end of the interval", "end"},
    {"profit_max_linear_demand", "a", "price at which demand falls to nothing", "intercept"},
    {"profit_max_linear_demand", "b", "price drop per extra unit sold", "slope"},
    {"profit_max_linear_demand", "cv", "variable cost per unit", "cost", kMoney},
    {"profit_max_linear_demand", "F_", "fixed cost", "cost costs", kMoney},
    {"quadratic_optimum", "a", "coefficient of x squared", "coefficient"},
    {"quadratic_optimum", "b", "coefficient of x", "coefficient"},
    {"quadratic_optimum", "c", "constant term", "term constant"},
    {"revenue_max_linear_demand", "alpha", "demand when the price is nil", "intercept"},
    {"revenue_max_linear_demand", "beta", "demand lost per unit of price", "slope"},
    {"steepest_descent_step", "Q", "Hessian matrix", "hessian matrix", 0, nullptr, "x", "x"},
    {"steepest_descent_step", "c", "linear term", "term terms", 0, "Linear term"},
    {"steepest_descent_step", "x0", "starting point", "point", 0, "Start"},
    {"unconstrained_quadratic_min", "Q", "Hessian matrix", "hessian matrix", 0, nullptr, "x", "x"},
    {"unconstrained_quadratic_min", "c", "linear term", "term terms"},
    {"bin_packing", "sizes", "item sizes", "sizes weights"},
    {"bin_packing", "capacity", "bin capacity", "capacity"},
    {"facility_location", "fixed", "cost of opening each site", "costs", 0, "Opening cost"},
    {"facility_location", "cost", "cost of serving each customer from each site", "costs matrix", 0, nullptr, "Site", "Customer"},
    {"graph_coloring", "edges", "conflicts between nodes", "edges"},
    {"knapsack_01", "values", "item values", "values", 0, "Value"},
    {"knapsack_01", "weights", "item weights", "weights", 0, "Weight"},
    {"knapsack_01", "capacity", "knapsack capacity", "capacity limit"},
    {"knapsack_unbounded", "values", "item values", "values", 0, "Value"},
    {"knapsack_unbounded", "weights", "item weights", "weights", 0, "Weight"},
    {"knapsack_unbounded", "capacity", "knapsack capacity", "capacity limit"},
    {"minimum_vertex_cover", "edges", "links between nodes", "edges"},
    {"set_cover", "sets", "elements each set covers", "sets matrix", 0, nullptr, "Set", "Element"},
    {"set_cover", "costs", "cost of each set", "costs", 0, "Cost"},
    {"ahp_consistency_ratio", "judgments", "upper-triangle pairwise judgments", "judgments judgements comparisons"},
    {"ahp_geometric_mean", "judgments", "upper-triangle pairwise judgments", "judgments judgements comparisons"},
    {"ahp_priority_vector", "judgments", "upper-triangle pairwise judgments", "judgments judgements comparisons"},
    {"topsis", "X", "score of each option on each criterion", "matrix", 0, nullptr, "Option", "Criterion"},
    {"topsis", "w", "criterion weights", "weights", 0, "Weight"},
    {"topsis", "types", "criterion types", "types", 0, "Type"},
    {"weighted_product_model", "X", "score of each option on each criterion", "matrix", 0, nullptr, "Option", "Criterion"},
    {"weighted_product_model", "w", "criterion weights", "weights", 0, "Weight"},
    {"weighted_product_model", "types", "criterion types", "types", 0, "Type"},
    {"weighted_sum_model", "X", "score of each option on each criterion", "matrix", 0, nullptr, "Option", "Criterion"},
    {"weighted_sum_model", "w", "criterion weights", "weights", 0, "Weight"},
    {"weighted_sum_model", "types", "criterion types", "types", 0, "Type"},
    {"mdp_discounted", "R", "reward of each action in each state", "rewards", 0, nullptr, "State", "Action"},
    {"mdp_discounted", "T", "chance of each next state after each state and action", "probabilities", 0, nullptr, "s#a", "State"},
    {"mdp_discounted", "gamma", "discount factor", "factor"},
    {"mixed_nash_2x2", "A", "row player's payoffs", "payoffs", 0, nullptr, "R", "C"},
    {"mixed_nash_2x2", "B", "column player's payoffs", "payoffs", 0, nullptr, "R", "C"},
    {"pure_nash_equilibria", "A", "row player's payoffs", "payoffs", 0, nullptr, "R", "C"},
    {"pure_nash_equilibria", "B", "column player's payoffs", "payoffs", 0, nullptr, "R", "C"},
    {"zero_sum_2x2", "A", "payoffs to the row player", "payoffs matrix", 0, nullptr, "R", "C"},
    {"zero_sum_game", "A", "payoffs to the row player", "payoffs matrix", 0, nullptr, "R", "C"},
    {"eoq", "D", "{adj} demand", "demand"},
    {"eoq", "S", "cost per order", "cost fee charge", kMoney},
    {"eoq", "H", "holding cost per unit{per}", "cost", kMoney},
    {"eoq_planned_shortages", "D", "{adj} demand", "demand"},
    {"eoq_planned_shortages", "S", "cost per order", "cost fee charge", kMoney},
    {"eoq_planned_shortages", "H", "holding cost per unit{per}", "cost", kMoney},
    {"eoq_planned_shortages", "B", "backorder cost per unit{per}", "cost", kMoney},
    {"eoq_quantity_discount", "D", "{adj} demand", "demand"},
    {"eoq_quantity_discount", "S", "cost per order", "cost fee charge", kMoney},
    {"eoq_quantity_discount", "i_rate", "holding cost{per} as a share of the unit price", "rate", kPercent},
    {"eoq_quantity_discount", "breaks", "price breaks", "breaks", 0, "Minimum order"},
    {"eoq_quantity_discount", "prices", "unit prices", "prices", 0, "Unit price"},
    {"epq_production_lot", "D", "{adj} demand", "demand"},
    {"epq_production_lot", "P", "production rate{per}", "rate capacity production"},
    {"epq_production_lot", "S", "setup cost per run", "cost", kMoney},
    {"epq_production_lot", "H", "holding cost per unit{per}", "cost", kMoney},
    {"littlewood_protection", "p1", "full fare", "fare price", kMoney},
    {"littlewood_protection", "p2", "discount fare", "fare price", kMoney},
    {"littlewood_protection", "mu", "mean full-fare demand", "demand mean"},
    {"littlewood_protection", "sigma", "standard deviation of full-fare demand", "deviation"},
    {"littlewood_protection", "capacity", "seats on the flight", "capacity seats"},
    {"newsvendor_discrete", "p", "selling price per unit", "price", kMoney},
    {"newsvendor_discrete", "c", "cost per unit", "cost", kMoney},
    {"newsvendor_discrete", "demands", "possible demands", "demands", 0, "Demand"},
    {"newsvendor_discrete", "probs", "their probabilities", "probabilities", 0, "Probability"},
    {"newsvendor_discrete", "s", "salvage value per unsold unit", "value", kMoney},
    {"newsvendor_normal", "p", "selling price per unit", "price", kMoney},
    {"newsvendor_normal", "c", "cost per unit", "cost", kMoney},
    {"newsvendor_normal", "mu", "mean demand", "demand mean"},
    {"newsvendor_normal", "sigma", "standard deviation of demand", "deviation"},
    {"newsvendor_normal", "s", "salvage value per unsold unit", "value", kMoney},
    {"newsvendor_uniform", "p", "selling price per unit", "price", kMoney},
    {"newsvendor_uniform", "c", "cost per unit", "cost", kMoney},
    {"newsvendor_uniform", "lo", "lowest possible demand", "minimum"},
    {"newsvendor_uniform", "hi", "highest possible demand", "maximum"},
    {"newsvendor_uniform", "s", "salvage value per unsold unit", "value", kMoney},
    {"order_up_to_level", "d", "average {adj} demand", "demand"},
    {"order_up_to_level", "sigma", "standard deviation of {adj} demand", "deviation"},
    {"order_up_to_level", "R", "review period{in}", "period interval"},
    {"order_up_to_level", "L", "lead time{in}", "time"},
    {"order_up_to_level", "SL", "service level", "level", kPercent},
    {"reorder_point", "d", "average {adj} demand", "demand"},
    {"reorder_point", "L", "lead time{in}", "time"},
    {"reorder_point", "sigma", "standard deviation of {adj} demand", "deviation"},
    {"reorder_point", "SL", "service level", "level", kPercent},
    {"wagner_whitin_lot_sizing", "demand", "demand in each period", "demands"},
    {"wagner_whitin_lot_sizing", "K", "setup cost per order", "cost", kMoney},
    {"wagner_whitin_lot_sizing", "h", "holding cost per unit per period", "cost", kMoney},
    {"integer_program", "c", "objective coefficients", "coefficients"},
    {"integer_program", "A", "constraint coefficients", "coefficients", 0, nullptr, "Constraint", "x"},
    {"integer_program", "b", "right-hand sides", "sides"},
    {"integer_program", "relations", "constraint types", "types"},
    {"linear_program", "c", "objective coefficients", "coefficients"},
    {"linear_program", "A", "constraint coefficients", "coefficients", 0, nullptr, "Constraint", "x"},
    {"linear_program", "b", "right-hand sides", "sides"},
    {"linear_program", "relations", "constraint types", "types"},
    {"lp_shadow_prices", "c", "objective coefficients", "coefficients"},
    {"lp_shadow_prices", "A", "constraint coefficients", "coefficients", 0, nullptr, "Constraint", "x"},
    {"lp_shadow_prices", "b", "right-hand sides", "sides"},
    {"lp_shadow_prices", "relations", "constraint types", "types"},
    {"lp_two_variable_graphical", "c", "objective coefficients", "coefficients"},
    {"lp_two_variable_graphical", "A", "constraint coefficients", "coefficients", 0, nullptr, "Constraint", "x"},
    {"lp_two_variable_graphical", "b", "right-hand sides", "sides"},
    {"lp_two_variable_graphical", "relations", "constraint types", "types"},
    {"all_pairs_shortest_paths", "edges", "links and their lengths", "edges", 0, "Length"},
    {"bellman_ford_shortest_path", "edges", "arcs and their costs", "edges", 0, "Cost"},
    {"bellman_ford_shortest_path", "source", "start node", "node"},
    {"bellman_ford_shortest_path", "target", "end node", "node"},
    {"bipartite_matching", "edges", "allowed pairs", "edges pairs"},
    {"max_flow", "edges", "pipes and their capacities", "edges", 0, "Capacity"},
    {"max_flow", "source", "source", "source"},
    {"max_flow", "target", "sink", "sink"},
    {"max_weight_matching", "edges", "pairs and their scores", "edges", 0, "Score"},
    {"minimum_spanning_tree", "edges", "links and their costs", "edges", 0, "Cost"},
    {"shortest_path", "edges", "roads and their lengths", "edges", 0, "Length"},
    {"shortest_path", "source", "start", "start"},
    {"shortest_path", "target", "destination", "destination"},
    {"traveling_salesman", "D", "distance between cities", "distances matrix", 0, nullptr, "City", "City"},
    {"erlang_b", "A", "offered traffic in erlangs", "traffic load"},
    {"erlang_b", "c", "number of lines", "lines servers trunks channels circuits"},
    {"machine_repair_queue", "N", "number of machines", "machines"},
    {"machine_repair_queue", "lam", "breakdown rate of one machine", "rate"},
    {"machine_repair_queue", "mu", "repair rate", "rate"},
    {"machine_repair_queue", "c", "number of repairers", "repairers mechanics"},
    {"mg1_pollaczek_khinchine", "lam", "arrival rate", "rate"},
    {"mg1_pollaczek_khinchine", "ES", "mean service time", "time"},
    {"mg1_pollaczek_khinchine", "sd", "standard deviation of the service time", "deviation"},
    {"mm1_queue", "lam", "arrival rate", "rate"},
    {"mm1_queue", "mu", "service rate", "rate"},
    {"mmc_queue", "lam", "arrival rate", "rate"},
    {"mmc_queue", "mu", "service rate per server", "rate"},
    {"mmc_queue", "c", "number of servers", "servers"},
    {"mmc_staffing", "lam", "arrival rate", "rate"},
    {"mmc_staffing", "mu", "service rate per server", "rate"},
    {"mmck_finite_queue", "lam", "arrival rate", "rate"},
    {"mmck_finite_queue", "mu", "service rate per server", "rate"},
    {"mmck_finite_queue", "c", "number of servers", "servers"},
    {"mmck_finite_queue", "K", "most customers in the system at once", "capacity"},
    {"critical_path_method", "durations", "activity durations", "durations"},
    {"critical_path_method", "precedences", "precedence pairs", "precedences"},
    {"edd_max_lateness", "p", "processing times", "times", 0, "Processing time"},
    {"edd_max_lateness", "d", "due dates", "dates", 0, "Due date"},
    {"johnson_two_machine", "a", "times on the first machine", "times", 0, "First machine"},
    {"johnson_two_machine", "b", "times on the second machine", "times", 0, "Second machine"},
    {"moore_hodgson_tardy_jobs", "p", "processing times", "times", 0, "Processing time"},
    {"moore_hodgson_tardy_jobs", "d", "due dates", "dates", 0, "Due date"},
    {"parallel_machine_makespan", "p", "processing times", "times"},
    {"parallel_machine_makespan", "m", "number of machines", "machines"},
    {"pert_project", "times", "time estimates of each activity", "times estimates", 0, nullptr, "@",
     "Optimistic|Most likely|Pessimistic"},
    {"pert_project", "precedences", "precedence pairs", "precedences"},
    {"pert_project", "deadline", "deadline", "deadline"},
    {"spt_mean_flow_time", "p", "processing times", "times"},
    {"wspt_weighted_completion", "p", "processing times", "times", 0, "Processing time"},
    {"wspt_weighted_completion", "w", "weights", "weights", 0, "Weight"},
};

// Lists that go together as the columns of one table, and the noun that
// names its rows (none: the rows go unnamed).
struct ListGroup {
  const char* cap;
  // The table's columns, in this order. Each must be present as a list, and of one length with the
  // others, or group() gives no table.
  std::vector<std::string> symbols;
  const char* noun;
};
// group() settles on the first entry that matches the capability and looks no further, so a
// capability can have one group here.
const ListGroup kGroups[] = {
    {"edd_max_lateness", {"p", "d"}, "Job"},
    {"moore_hodgson_tardy_jobs", {"p", "d"}, "Job"},
    {"johnson_two_machine", {"a", "b"}, "Job"},
    {"wspt_weighted_completion", {"p", "w"}, "Job"},
    {"knapsack_01", {"values", "weights"}, "Item"},
    {"knapsack_unbounded", {"values", "weights"}, "Item"},
    {"newsvendor_discrete", {"demands", "probs"}, ""},
    {"eoq_quantity_discount", {"breaks", "prices"}, ""},
    {"topsis", {"w", "types"}, "Criterion"},
    {"weighted_product_model", {"w", "types"}, "Criterion"},
    {"weighted_sum_model", {"w", "types"}, "Criterion"},
    {"steepest_descent_step", {"c", "x0"}, "x"},
};

// A list written beside a matrix as its last column or its last row, as a
// table of supply and demand is.
struct Beside {
  const char* cap;
  const char* list;
  const char* matrix;
  // True makes the list the last column, with one entry for each matrix row; false makes it the
  // last row, with one entry for each matrix column.
  bool column;
};
// With two plants and three markets, the two supplies become a fifth column after the plant's name
// and its three costs, and the three demands become a row under the plants.
const Beside kBeside[] = {
    {"transportation_problem", "supply", "cost", true},
    {"transportation_problem", "demand", "cost", false},
    {"facility_location", "fixed", "cost", true},
    {"set_cover", "costs", "sets", true},
    {"topsis", "w", "X", false},
    {"weighted_product_model", "w", "X", false},
    {"weighted_sum_model", "w", "X", false},
};
// clang-format on

struct Period {
  const char* adj;
  // The leading space belongs to the text put in the slot, so that "lead time{in}" becomes "lead
  // time in days" with a period and "lead time" without one, with no stray blank.
  const char* per;
  const char* in;
  std::initializer_list<std::string_view> words;
};
// period_of tells periods apart by the address of their entry here, so words for the same period
// must stay in one entry.
const Period kPeriods[] = {
    {"annual", " per year", " in years", {"year", "years", "yearly", "annual", "annually", "yr", "yrs", "annum"}},
    {"monthly", " per month", " in months", {"month", "months", "monthly"}},
    {"weekly", " per week", " in weeks", {"week", "weeks", "weekly", "wk"}},
    {"daily", " per day", " in days", {"day", "days", "daily"}},
};

// The pointer leads into the static table and stays valid for the whole run. A pair that is not
// listed gives null, which inputs_of answers by using the bare symbol as the label.
const InputWords* words_of(std::string_view cap, std::string_view symbol) {
  for (const InputWords& w : kWords)
    if (cap == w.cap && symbol == w.symbol) return &w;
  return nullptr;
}

// ---- the question's own words ----

// Words keep their inner hyphens and apostrophes ("full-fare", "player's")
// and their digits ("W1"); numbers keep their groups of three ("12,000")
// and a glued "k" ("36k"); a minus glued to a number is its sign.
std::vector<Tok> tokens_of(std::string_view s) {
  // The qualified name reaches the tokeniser of the enclosing namespace. Fixing the rules in one
  // place keeps token positions the same for own_label and written_at, which share them.
  return test_support::tokens_of(s, TokenRules{.joined_words = true, .signed_numbers = true, .k_suffix = true});
}

bool one_of(std::string_view w, std::initializer_list<std::string_view> set) {
  return std::find(set.begin(), set.end(), w) != set.end();
}

// The tolerance is relative for large numbers and absolute below 1: at 12000 it is 0.000012, while
// for 0 against a tiny number the floor of 1.0 keeps it at 1e-9 instead of letting it shrink
// towards nothing.
bool near(double a, double b) { return std::abs(a - b) <= 1e-9 * std::max({std::abs(a), std::abs(b), 1.0}); }

// Words that end a label read backwards: what comes before a noun phrase.
const std::initializer_list<std::string_view> kBefore = {
    "a",    "an",   "the",   "and",   "or",    "with",    "to",    "by",     "at",    "on",    "from",  "is",    "are",
    "was",  "has",  "have",  "had",   "its",   "their",   "his",   "her",    "each",  "every", "while", "but",   "it",
    "they", "we",   "our",   "you",   "your",  "if",      "where", "when",   "which", "that",  "this",  "these", "then",
    "so",   "as",   "than",  "all",   "find",  "what",    "given", "use",    "using", "solve", "for",   "whose", "who",
    "be",   "into", "over",  "under", "about", "between", "after", "before", "there", "here",  "let",   "set",   "say",
    "also", "two",  "three", "four",  "five",  "six",     "seven", "eight",  "nine",  "ten",   "one"};
// Words that join a noun to what qualifies it: its head comes before them.
const std::initializer_list<std::string_view> kJoins = {"of", "per", "for", "in", "on", "at"};

// The one period the question's words name, if only one.
const Period* period_of(std::string_view question) {
  // Stays null when no word names a period, which callers treat in the same way as several
  // periods.
  const Period* found = nullptr;
  for (const Tok& t : tokens_of(question))
    for (const Period& p : kPeriods)
      if (t.kind == Tk::Word && one_of(t.lower, p.words)) {
        // Naming the same period twice is fine, as in "annual demand" and "per year". A question
        // with "annual" and "days" returns null here, since no label could tell which period
        // belongs to it.
        if (found != nullptr && found != &p) return nullptr;
        found = &p;
      }
  return found;
}

// Fills the first of each slot in a table label. "holding cost per unit{per}" with the monthly
// period becomes "holding cost per unit per month"; a null period empties the slots.
std::string with_period(std::string label, const Period* p) {
  const auto put = [&](std::string_view slot, std::string_view what) {
    const std::size_t at = label.find(slot);
    if (at == std::string::npos) return;
    // One past the slot. For "average {adj} demand" the slot starts at 8 and ends at 13; with no
    // period the end moves to 14 to take the blank too, which leaves "average demand" with a
    // single space.
    std::size_t end = at + slot.size();
    // With no period, "{adj} demand" is "demand".
    if (what.empty() && slot == "{adj}" && end < label.size() && label[end] == ' ') ++end;
    label.replace(at, end - at, what);
  };
  put("{adj}", p ? p->adj : "");
  put("{per}", p ? p->per : "");
  put("{in}", p ? p->in : "");
  return label;
}

// Collects numbers depth first, so [[1, 2], [3, 4]] becomes 1, 2, 3, 4. A lone number gives a list
// of one, and strings, booleans and nulls add nothing.
std::vector<double> flat(const JsonValue& v) {
  std::vector<double> out;
  if (v.is_number()) out.push_back(number_value(v));
  if (v.is_array())
    for (const JsonValue& x : v.as_array())
      for (double d : flat(x)) out.push_back(d);
  return out;
}

// Where the value is written: the number, or the "[" or first number of
// its list; none unless exactly once.
std::optional<std::size_t> written_at(const std::vector<Tok>& t, const JsonValue& value) {
  // Collects each place that matches, since the answer depends on there being exactly one.
  std::vector<std::size_t> at;
  if (value.is_number()) {
    const double v = number_value(value);
    for (std::size_t k = 0; k < t.size(); ++k) {
      if (t[k].kind != Tk::Number) continue;
      // A share may be stated as a percentage: the value 0.95 is found at "95%" because 95 / 100
      // is near it. Without the sign, the token has to match the value as it stands.
      const bool percent = k + 1 < t.size() && t[k + 1].text == "%";
      if (near(t[k].value, v) || (percent && near(t[k].value / 100, v))) at.push_back(k);
    }
  } else if (value.is_array()) {
    const std::vector<double> want = flat(value);
    // An array without numbers has nothing to look for and would otherwise match at each number in
    // the text.
    if (want.empty()) return std::nullopt;
    for (std::size_t k = 0; k < t.size(); ++k) {
      // A run may start at a number that does not directly follow another number token.
      if (t[k].kind != Tk::Number || (k > 0 && t[k - 1].kind == Tk::Number)) continue;
      // j walks the tokens while n counts the entries already matched.
      std::size_t j = k, n = 0;
      bool ok = true;
      while (n < want.size()) {
        if (j >= t.size() || t[j].kind != Tk::Number || !near(t[j].value, want[n])) {
          ok = false;
          break;
        }
        ++n;
        ++j;
        // Steps over commas, semicolons, brackets and "and" between entries, so a matrix written
        // "[[1, 2], [3, 4]]" matches its flattened numbers. Another word in between makes the next
        // test fail. The check on n leaves what follows the last entry for the test of the list's
        // end.
        while (n < want.size() && j < t.size() && t[j].kind != Tk::Number &&
               (one_of(t[j].text, {",", ";", "[", "]"}) || one_of(t[j].lower, {"and"})))
          ++j;
      }
      if (!ok) continue;
      // The list ends there: no further number of it.
      std::size_t after = j;
      while (after < t.size() && one_of(t[after].text, {"]"})) ++after;
      // Looking for 4, 6 in "4, 6, 9" stops here: a comma and a further number show that the text
      // holds a longer list.
      if (after < t.size() && (one_of(t[after].text, {","}) || one_of(t[after].lower, {"and"})) &&
          after + 1 < t.size() && t[after + 1].kind == Tk::Number)
        continue;
      // Moves back over the opening brackets, so that the caller finds the label's words directly
      // before the returned position.
      std::size_t start = k;
      while (start > 0 && t[start - 1].text == "[") --start;
      at.push_back(start);
    }
  }
  // Two matches leave it open which one is meant: with "5 clerks" and "5 minutes" in the question,
  // the value 5 gets no position, and its label comes from the table.
  if (at.size() != 1) return std::nullopt;
  return at[0];
}

bool has_digit(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// ---- numbers as a message writes them ----

struct Writing {
  bool comma = false;       // decimal comma
  std::string group;        // between groups of three digits; none when empty
  std::string list = ", ";  // between the entries of a list
  std::string before;       // a currency before an amount ("CHF ")
  std::string after;        // or after it (" \u20ac")
};

// Without a precision, to_chars writes the shortest digits that read back as the same double, and
// the fixed format rules out an exponent: 1200000 stays "1200000" and 0.1 stays "0.1". The result
// code is not read, so x is expected to fit the buffer in that form.
std::string plain(double x) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
  std::string s(buf, r.ptr);
  // Negative zero is written with its sign, which would look odd in a message.
  if (s == "-0") s = "0";
  return s;
}

// Writes x with the separators of w, without its currency. With a decimal comma and "." between
// groups, -12345.5 splits into "-", "12345" and "5" and comes back as "-12.345,5".
std::string number(double x, const Writing& w) {
  std::string s = plain(x);
  std::string sign;
  // The sign is set aside so that the grouping below counts digits alone.
  if (!s.empty() && s[0] == '-') {
    sign = "-";
    s.erase(0, 1);
  }
  const std::size_t point = s.find('.');
  // With no point, the search gives npos, and substr then takes the entire string as the whole
  // part.
  std::string whole = s.substr(0, point), fraction = point == std::string::npos ? "" : s.substr(point + 1);
  if (!w.group.empty() && whole.size() > 3) {
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
      // A separator goes in where the digits still to come are a multiple of three: in "12345"
      // that is before index 2, as 5 - 2 = 3. The test on i keeps "123456" from starting with one.
      if (i > 0 && (whole.size() - i) % 3 == 0) grouped += w.group;
      grouped += whole[i];
    }
    whole = grouped;
  }
  return sign + whole + (fraction.empty() ? "" : (w.comma ? "," : ".") + fraction);
}

// ---- the inputs as a message lays them out ----

struct Edge {
  std::string from, to;
  // Empty when the pair came without a numeric third entry. value() then writes the ends alone,
  // and edge_table must not be given such an edge.
  std::optional<double> weight;
};

enum class Shape { Number, List, Matrix, Edges, Name, Relations, Sentence };

// One input once read. shape says which of the data fields inputs_of has filled; the others keep
// their defaults, so code should look at shape before it reads them.
struct Input {
  std::string symbol;
  std::string label;   // as a line names it
  std::string header;  // as a table's column names it
  unsigned flags = 0;
  Shape shape = Shape::Number;
  double value = 0;
  std::vector<double> list;
  std::vector<std::vector<double>> matrix;
  std::vector<Edge> edges;
  std::string text;  // a node's name; a sentence
  std::vector<std::string> relations;
  std::string rows, cols;
  std::string weight_header;
};

// Changes an ASCII lower-case first letter and leaves other leading bytes alone, so a label that
// starts with a multi-byte character comes through whole.
std::string capitalised(std::string s) {
  if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
  return s;
}

// Node names may be strings or numbers. Numbers go through plain, so node 3 reads "3" and not
// "3.0"; other kinds of value are written as JSON.
std::string name_text(const JsonValue& v) {
  if (v.is_string()) return v.as_string();
  if (v.is_number()) return plain(number_value(v));
  return write_json(v);
}

// Accepts either a string, which edges_of parses, or an array of [from, to] or [from, to, weight]
// entries. Anything else gives no edges.
std::vector<Edge> edges_from(const JsonValue& v) {
  const JsonValue list = v.is_string() ? edges_of(v.as_string()) : v;
  std::vector<Edge> out;
  if (!list.is_array()) return out;
  for (const JsonValue& e : list.as_array()) {
    // One entry that is not at least a pair empties the result as a whole, so a message does not
    // show part of a graph.
    if (!e.is_array() || e.as_array().size() < 2) return {};
    Edge edge{name_text(e.as_array()[0]), name_text(e.as_array()[1]), std::nullopt};
    if (e.as_array().size() > 2 && e.as_array()[2].is_number()) edge.weight = number_value(e.as_array()[2]);
    out.push_back(edge);
  }
  return out;
}

// Flags may arrive as a boolean or as the string "true"; other values, the number 1 among them,
// count as false.
bool truthy(const JsonValue& v) { return (v.is_bool() && v.as_bool()) || (v.is_string() && v.as_string() == "true"); }

// A label that is only a head another input of the capability shares
// ("rate", "average rate", "cost") names neither.
bool bare_head(std::string_view cap, std::string_view symbol, const std::string& label) {
  std::vector<std::string> words;
  std::string cur;
  // The added blank closes the last word, which the loop stores when it meets a space.
  for (char c : label + " ") {
    if (c == ' ') {
      // These words do not tell two inputs apart, so "average rate" is judged as "rate" alone.
      if (!cur.empty() && !one_of(cur, {"average", "mean", "expected", "typical", "overall", "total"}))
        words.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  // Two or more telling words, as in "arrival rate", are taken to name the input well enough.
  if (words.size() != 1) return false;
  for (const InputWords& w : kWords) {
    if (cap != w.cap || symbol == w.symbol || w.heads == nullptr) continue;
    // Blanks on both sides make the search match entire words, so "time" is not found inside
    // "times".
    const std::string heads = std::string(" ") + w.heads + " ";
    // For machine_repair_queue, "rate" as the label of lam is also a head of mu, so the answer is
    // true and lam keeps "breakdown rate of one machine".
    if (heads.find(" " + words[0] + " ") != std::string::npos) return true;
  }
  return false;
}

// The inputs in their order, each with its label: the question's own words
// where they are found for it alone, else the everyday ones.
std::vector<Input> inputs_of(const Stated& s) {
  std::vector<Input> out;
  if (!s.inputs.is_object()) return out;
  // Looked up before the loop because the wording of "target" depends on it, wherever the two
  // stand in the object.
  const JsonValue* criterion = s.inputs.find("criterion");
  const bool mean_wait = criterion != nullptr && criterion->is_string() && criterion->as_string() == "mean_wait";
  for (const auto& [symbol, v] : s.inputs.as_object()) {
    Input in;
    in.symbol = symbol;
    const InputWords* w = words_of(s.capability, symbol);
    if (w != nullptr) {
      in.label = with_period(w->label, period_of(s.question));
      // Set from the table even when the question's own words become the label: a column header
      // does not follow the question's wording.
      in.header = w->header ? w->header : capitalised(w->label);
      in.flags = w->flags;
      in.rows = w->rows ? w->rows : "Row";
      in.cols = w->cols ? w->cols : "Column";
      in.weight_header = w->header ? w->header : "Weight";
      // written_at can place numbers and arrays alone, so strings and booleans keep the table's
      // label. The question's words replace it when own_label finds some and bare_head does not
      // object.
      if (w->heads != nullptr && (v.is_number() || v.is_array()))
        if (std::string own = own_label(s.question, v, w->heads); !own.empty() && !bare_head(s.capability, symbol, own))
          in.label = own;
    }
    if (symbol == "criterion") continue;  // said by the target's label
    // The same number is a time or a probability depending on the criterion, so its label is
    // chosen here. It then goes on to the shape tests below like other numbers.
    if (symbol == "target" && s.capability == "mmc_staffing") {
      in.label = mean_wait ? "longest acceptable mean wait" : "highest acceptable chance of waiting";
    } else if (symbol == "directed") {
      // Switches of this kind read better as a sentence than as "Directed: true". They are stored
      // at once and skip the shape tests; message_of later puts their text at the head of the
      // message.
      in.shape = Shape::Sentence;
      in.text = truthy(v) ? "Each link runs one way only, from the first node named to the second."
                          : "Every link can be used in both directions.";
      out.push_back(std::move(in));
      continue;
    } else if (symbol == "wall") {
      in.shape = Shape::Sentence;
      in.text = truthy(v) ? "One side runs along a wall and needs no fence." : "Every side of it is fenced.";
      out.push_back(std::move(in));
      continue;
    } else if (symbol == "sense") {
      in.shape = Shape::Sentence;
      // Anything other than exactly "minimize" is worded as maximising.
      in.text = name_text(v) == "minimize" ? "The aim is to minimise." : "The aim is to maximise.";
      out.push_back(std::move(in));
      continue;
    } else if (symbol == "goal") {
      const std::string g = name_text(v);
      in.shape = Shape::Sentence;
      in.text = g == "minimum"   ? "We want its minimum."
                : g == "maximum" ? "We want its maximum."
                                 : "We want its optimum.";
      out.push_back(std::move(in));
      continue;
    }
    // Covers symbols that have no entry in kWords and were given no label above.
    if (in.label.empty()) in.label = symbol;
    if (symbol == "relations" && v.is_string()) {
      in.shape = Shape::Relations;
      in.relations = test_support::relation_list(v.as_string());
    } else if (symbol == "edges" || symbol == "precedences") {
      // Must come before the test for strings, since edges may be given as a string and would
      // otherwise be taken for a name.
      in.shape = Shape::Edges;
      in.edges = edges_from(v);
    } else if (v.is_string()) {
      in.shape = Shape::Name;
      in.text = v.as_string();
    } else if (v.is_number()) {
      in.shape = Shape::Number;
      in.value = number_value(v);
    } else if (v.is_array() && !v.as_array().empty() && v.as_array()[0].is_array()) {
      // The first element decides: an array that starts with an array is a matrix. It follows that
      // a Matrix has at least one row, which beside_of relies on when it calls front().
      in.shape = Shape::Matrix;
      for (const JsonValue& row : v.as_array()) in.matrix.push_back(flat(row));
    } else if (v.is_array()) {
      // An empty array also lands here and gives an empty list.
      in.shape = Shape::List;
      in.list = flat(v);
    } else {
      // Booleans, nulls and objects under other symbols have no shape and are left out of the
      // message.
      continue;
    }
    out.push_back(std::move(in));
  }
  // Two inputs under one label would say neither.
  for (Input& a : out)
    for (const Input& b : out)
      if (&a != &b && a.shape != Shape::Sentence && a.label == b.label)
        if (const InputWords* w = words_of(s.capability, a.symbol))
          a.label = with_period(w->label, period_of(s.question));
  // Where two labels clashed, the earlier input has by now gone back to its everyday label. The
  // later one was compared with that new label, so it keeps the question's words unless the two
  // still agree.
  return out;
}

// ---- lines and tables ----

enum class Split { Pipes, Tabs, Aligned, Csv };

// Counts code points and not bytes, so that a cell with a euro sign or an accented letter lines up
// with plain ones.
std::size_t width(std::string_view s) { return code_point_count(s); }

// The comparison comes first because the sizes are unsigned: subtracting a larger width would wrap
// round to a huge count.
std::string padded(const std::string& s, std::size_t to) {
  return s + std::string(to > width(s) ? to - width(s) : 0, ' ');
}

// A table's lines; a row may be shorter than the header (a total row
// without its corner), which pipes and commas write as empty cells.
std::vector<std::string> table(const std::vector<std::string>& header,
                               const std::vector<std::vector<std::string>>& rows, Split split) {
  // Taken from the header and the first row alone. No later row may be longer than both, because
  // measure uses the cell's index in widths directly.
  const std::size_t cols = std::max(header.size(), rows.empty() ? 0 : rows.front().size());
  // Starting from 3 keeps narrow columns readable and gives each column of the pipe table's rule
  // at least five dashes.
  std::vector<std::size_t> widths(cols, 3);
  auto measure = [&](const std::vector<std::string>& r) {
    for (std::size_t c = 0; c < r.size(); ++c) widths[c] = std::max(widths[c], width(r[c]));
  };
  measure(header);
  for (const auto& r : rows) measure(r);
  // Takes the row by value, so filling it up with empty cells leaves the caller's row as it was.
  auto line = [&](std::vector<std::string> r, bool fill) {
    if (fill) r.resize(cols);
    std::string s;
    switch (split) {
      case Split::Pipes:
        s = "|";
        for (std::size_t c = 0; c < r.size(); ++c) s += " " + padded(r[c], widths[c]) + " |";
        break;
      case Split::Tabs:
        for (std::size_t c = 0; c < r.size(); ++c) s += (c ? "\t" : "") + r[c];
        break;
      case Split::Aligned:
        // Each cell but the last is padded to its column's width plus a gap of three; the last is
        // left bare so that lines do not end in blanks.
        for (std::size_t c = 0; c < r.size(); ++c) s += c + 1 < r.size() ? padded(r[c], widths[c] + 3) : r[c];
        break;
      case Split::Csv:
        // Cells are written without quotes, so none may hold a comma. The numbers of the comma
        // layouts come from the plain writing, which uses a point and no grouping.
        for (std::size_t c = 0; c < r.size(); ++c) s += (c ? "," : "") + r[c];
        break;
    }
    return s;
  };
  std::vector<std::string> out;
  const bool fill = split == Split::Pipes || split == Split::Csv;
  out.push_back(line(header, fill));
  if (split == Split::Pipes) {
    std::string rule = "|";
    // The two extra dashes stand for the blank on each side of a cell, so a column of width 5 gets
    // seven and its bars line up with the rows.
    for (std::size_t c = 0; c < cols; ++c) rule += std::string(widths[c] + 2, '-') + "|";
    out.push_back(rule);
  }
  for (const auto& r : rows) out.push_back(line(r, fill));
  return out;
}

// k counts from 0, so "Worker" with k = 1 is "Worker 2". The letters for "@" run from A to Z and
// need k below 26.
std::string thing_name(const std::string& noun, std::size_t k) {
  if (noun == "@") return std::string(1, static_cast<char>('A' + k));
  if (noun.size() == 1) return noun + std::to_string(k + 1);
  return noun + " " + std::to_string(k + 1);
}

std::vector<std::string> column_names(const Input& m, std::size_t n) {
  std::vector<std::string> out;
  if (m.cols.find('|') != std::string::npos) {
    std::string cur;
    // The added bar closes the last name, in the same way as the blank added in bare_head.
    for (char c : m.cols + "|") {
      if (c == '|') {
        out.push_back(cur);
        cur.clear();
      } else {
        cur += c;
      }
    }
    // Fits the names to the matrix: surplus names are dropped and missing ones become empty
    // headers.
    out.resize(n);
    return out;
  }
  for (std::size_t k = 0; k < n; ++k) out.push_back(thing_name(m.cols, k));
  return out;
}

std::vector<std::string> row_names(const Input& m, std::size_t n) {
  std::vector<std::string> out;
  if (m.rows == "s#a") {
    // One row per state and action, in the order s1a1, s1a2, ..., s2a1.
    const std::size_t states = m.matrix.empty() ? 0 : m.matrix.front().size();
    // A column stands for a next state, so the column count is the number of states, and the rows
    // divided by it give the actions. With 6 rows and 3 columns there are 2 actions, and k = 3
    // gives 3 / 2 + 1 = 2 and 3 % 2 + 1 = 2, thus "s2a2". The zero checks avoid dividing by
    // nothing.
    const std::size_t actions = states == 0 ? 0 : n / states;
    for (std::size_t k = 0; k < n; ++k)
      out.push_back("s" + std::to_string(actions ? k / actions + 1 : 0) + "a" +
                    std::to_string(actions ? k % actions + 1 : 0));
    return out;
  }
  for (std::size_t k = 0; k < n; ++k) out.push_back(thing_name(m.rows, k));
  return out;
}

// Holds one problem's inputs together with one way of writing numbers, and turns them into text,
// lines and tables. Its methods return pointers into inputs_, so the object must outlive them and
// stay in place while they are in use.
class Writer {
 public:
  Writer(const Stated& s, Writing w) : stated_(s), w_(std::move(w)), inputs_(inputs_of(s)) {}

  const std::vector<Input>& inputs() const { return inputs_; }

  // The input as it stands on one line after its label or in one table cell. A money value of 1200
  // with "CHF " before it and "'" between groups becomes "CHF 1'200".
  std::string value(const Input& in) const {
    switch (in.shape) {
      case Shape::Number: {
        // Shares are held as fractions and shown as percentages: 0.25 is written "25%".
        if (in.flags & kPercent) return number(in.value * 100, w_) + "%";
        const std::string n = number(in.value, w_);
        return (in.flags & kMoney) ? w_.before + n + w_.after : n;
      }
      case Shape::List:
        return joined(in.list);
      case Shape::Matrix: {
        // Rows keep their own brackets, as in "[[1, 2], [3, 4]]". The comma between rows is fixed,
        // while the entries inside follow the list separator of the writing.
        std::string s = "[";
        for (std::size_t r = 0; r < in.matrix.size(); ++r) s += (r ? ", [" : "[") + joined(in.matrix[r]) + "]";
        return s + "]";
      }
      case Shape::Edges: {
        std::string s;
        // Gives "A-B 4, B-C 6" with weights and "A-B, B-C" without, using the list separator of
        // the writing.
        for (std::size_t k = 0; k < in.edges.size(); ++k) {
          s += (k ? w_.list : "") + in.edges[k].from + "-" + in.edges[k].to;
          if (in.edges[k].weight) s += " " + number(*in.edges[k].weight, w_);
        }
        return s;
      }
      case Shape::Relations: {
        std::string s;
        for (std::size_t k = 0; k < in.relations.size(); ++k) s += (k ? w_.list : "") + in.relations[k];
        return s;
      }
      case Shape::Name:
      case Shape::Sentence:
        return in.text;
    }
    return "";
  }

  std::string joined(const std::vector<double>& xs) const {
    std::string s;
    for (std::size_t k = 0; k < xs.size(); ++k) s += (k ? w_.list : "") + number(xs[k], w_);
    return s;
  }

  // "Label: value", "Label = value" or "Label ..... value".
  std::vector<std::string> labelled(const std::vector<const Input*>& ins, Layout style) const {
    // The widest label sets the length of the dotted leaders. It gets 4 dots, and a label 7
    // characters shorter gets 11, so that the values start in one column. Capitalising does not
    // change a label's width, so measuring the raw label is enough.
    std::size_t longest = 0;
    for (const Input* in : ins) longest = std::max(longest, width(in->label));
    std::vector<std::string> out;
    for (const Input* in : ins) {
      const std::string label = capitalised(in->label);
      // Styles other than Equals and Leaders get the colon form, which the framed, quoted and
      // table layouts also ask for by passing Colon.
      if (style == Layout::Equals)
        out.push_back(label + " = " + value(*in));
      else if (style == Layout::Leaders)
        out.push_back(label + " " + std::string(std::max<std::size_t>(3, longest + 4 - width(label)), '.') + " " +
                      value(*in));
      else
        out.push_back(label + ": " + value(*in));
    }
    return out;
  }

  // A matrix under a line that names it, with the lists that stand beside
  // it as its last column or last row.
  std::vector<std::string> grid(const Input& m, Split split, bool beside) const {
    // The first row gives the column count for the header, so the matrix is expected to be
    // rectangular.
    const std::size_t n_rows = m.matrix.size(), n_cols = m.matrix.empty() ? 0 : m.matrix.front().size();
    // The empty first cell is the corner above the row names.
    std::vector<std::string> header = {""};
    for (const std::string& c : column_names(m, n_cols)) header.push_back(c);
    std::vector<std::vector<std::string>> rows;
    const std::vector<std::string> names = row_names(m, n_rows);
    for (std::size_t r = 0; r < n_rows; ++r) {
      std::vector<std::string> row = {names[r]};
      for (double x : m.matrix[r]) row.push_back(number(x, w_));
      rows.push_back(std::move(row));
    }
    // Columns are added to the matrix rows before list rows are appended. In a grid of 2 plants
    // and 3 markets, the header and plant rows grow to 5 cells, and the demand row then has 4,
    // leaving the corner under the supplies for table() to fill or omit.
    if (beside)
      for (const Input* list : beside_of(m, true)) {
        header.push_back(list->header);
        // In range because beside_of returns a column list only if its length equals the number of
        // rows.
        for (std::size_t r = 0; r < n_rows; ++r) rows[r].push_back(number(list->list[r], w_));
      }
    if (beside)
      for (const Input* list : beside_of(m, false)) {
        std::vector<std::string> row = {list->header};
        for (double x : list->list) row.push_back(number(x, w_));
        rows.push_back(std::move(row));
      }
    std::vector<std::string> out = {capitalised(m.label) + ":"};
    for (std::string& l : table(header, rows, split)) out.push_back(std::move(l));
    return out;
  }

  // Finds the lists that kBeside ties to this matrix on the given side. A list whose length does
  // not fit the matrix is passed over here, and is_beside then says no for it, so it appears as a
  // labelled line instead.
  std::vector<const Input*> beside_of(const Input& m, bool column) const {
    std::vector<const Input*> out;
    for (const Beside& b : kBeside) {
      if (stated_.capability != b.cap || m.symbol != b.matrix || b.column != column) continue;
      for (const Input& in : inputs_)
        if (in.symbol == b.list && in.shape == Shape::List &&
            in.list.size() == (column ? m.matrix.size() : m.matrix.front().size()))
          out.push_back(&in);
    }
    return out;
  }

  // Compares addresses, so the argument has to be an element of this writer's inputs and not a
  // copy.
  bool is_beside(const Input& in) const {
    for (const Input& m : inputs_)
      if (m.shape == Shape::Matrix)
        for (bool column : {true, false})
          for (const Input* b : beside_of(m, column))
            if (b == &in) return true;
    return false;
  }

  // Edges and their weights as a table of their ends.
  std::vector<std::string> edge_table(const Input& e, Split split) const {
    std::vector<std::vector<std::string>> rows;
    // Reads the weight without a check: the caller must make sure that each edge has one, as the
    // ItemTable case does.
    for (const Edge& edge : e.edges) rows.push_back({edge.from, edge.to, number(*edge.weight, w_)});
    std::vector<std::string> out = {capitalised(e.label) + ":"};
    for (std::string& l : table({"From", "To", e.weight_header}, rows, split)) out.push_back(std::move(l));
    return out;
  }

  // The lists of one group, all of one length, as the columns of one table.
  std::optional<std::pair<const ListGroup*, std::vector<const Input*>>> group() const {
    for (const ListGroup& g : kGroups) {
      if (stated_.capability != g.cap) continue;
      std::vector<const Input*> lists;
      // Going by the group's symbols first puts the lists in the order of the table's columns,
      // whatever their order among the inputs.
      for (const std::string& symbol : g.symbols)
        for (const Input& in : inputs_)
          if (in.symbol == symbol && in.shape == Shape::List) lists.push_back(&in);
      // A missing list, or one that is not of List shape, means there is no table.
      if (lists.size() != g.symbols.size()) return std::nullopt;
      // list_table reads all the lists with one index, bounded by the first list's length, so
      // unequal lengths have to be turned away here.
      for (const Input* l : lists)
        if (l->list.size() != lists.front()->list.size()) return std::nullopt;
      return std::pair{&g, lists};
    }
    return std::nullopt;
  }

  // Expects the group and lists that group() returned: at least one list, all equally long. For
  // jobs, pipes give a "Job" column with "Job 1", tabs give a "Job" column with 1, and aligned
  // text has no such column.
  std::vector<std::string> list_table(const ListGroup& g, const std::vector<const Input*>& lists, Split split) const {
    // The rows go named in pipes and commas, numbered under tabs (variables
    // keep their names, "x1"), unnamed where spaces line them up: each as
    // users write them.
    const std::string noun = g.noun;
    // The last part lets the one-letter noun "x" keep its names under tabs, where longer nouns are
    // replaced by bare numbers.
    const bool named =
        !noun.empty() && (split == Split::Pipes || split == Split::Csv || (split == Split::Tabs && noun.size() == 1));
    const bool numbered = noun.size() > 1 && split == Split::Tabs;
    std::vector<std::string> header;
    if (named || numbered) header.push_back(noun);
    for (const Input* l : lists) header.push_back(l->header);
    std::vector<std::vector<std::string>> rows;
    for (std::size_t k = 0; k < lists.front()->list.size(); ++k) {
      std::vector<std::string> row;
      if (named) row.push_back(thing_name(noun, k));
      if (numbered) row.push_back(std::to_string(k + 1));
      for (const Input* l : lists) row.push_back(number(l->list[k], w_));
      rows.push_back(std::move(row));
    }
    return table(header, rows, split);
  }

 private:
  // A reference and not a copy, so the problem must outlive the writer.
  const Stated& stated_;
  Writing w_;
  // Filled once by the constructor. The pointers that other methods hand out lead here, and adding
  // or removing elements would break them.
  std::vector<Input> inputs_;
};

// Tells whether the question already mentions one of the problem's keywords, ignoring case, so
// that message_of knows if it has to name the method itself.
bool names_capability(std::string_view ask, const Stated& s) {
  const std::string a = lowered(ask);
  return std::any_of(s.keywords.begin(), s.keywords.end(), [&](const std::string& k) {
    const std::string kw = lowered(k);
    // Goes on after a hit that fails the boundary tests, since the keyword may stand as a word of
    // its own further along.
    for (std::size_t at = a.find(kw); at != std::string::npos; at = a.find(kw, at + 1)) {
      // The neighbours must not be letters or digits, so "lp" is not found in "help". The cast is
      // needed because isalnum is undefined for negative char values, which the bytes of non-ASCII
      // text can have.
      const bool open = at == 0 || !std::isalnum(static_cast<unsigned char>(a[at - 1]));
      const bool close = at + kw.size() >= a.size() || !std::isalnum(static_cast<unsigned char>(a[at + kw.size()]));
      if (open && close) return true;
    }
    return false;
  });
}

struct Message {
  std::vector<std::string> head;  // the capability's name and what is said in sentences
  std::vector<std::string> body;
  std::string ask;
};

// Fills the head and the closing question, leaving the body to the layout. The writer serves just
// to read the sentence inputs, which carry no formatted numbers, so one Message can be reused with
// other writings.
Message message_of(const Stated& s, const Writer& w) {
  Message m;
  std::string ask = asking_sentence(s.question);
  // Without a usable question the message ends in a general one, and the name has to go in the
  // head to say what is being asked about.
  if (ask.empty()) {
    ask = "What is the answer?";
    m.head.push_back(s.name + ".");
  } else if (!names_capability(ask, s)) {
    m.head.push_back(s.name + ".");
  }
  for (const Input& in : w.inputs())
    if (in.shape == Shape::Sentence) m.head.push_back(in.text);
  m.ask = ask;
  return m;
}

std::vector<std::string> lines_of(const Message& m) {
  std::vector<std::string> out = m.head;
  // The blank line parts head from body, and is left out when there is no head so that the message
  // does not open with an empty line.
  if (!out.empty()) out.push_back("");
  for (const std::string& l : m.body) out.push_back(l);
  out.push_back("");
  out.push_back(m.ask);
  return out;
}

// Puts breaks between the lines and none after the last one.
std::string joined_lines(const std::vector<std::string>& lines) {
  std::string s;
  for (std::size_t k = 0; k < lines.size(); ++k) s += (k ? "\n" : "") + lines[k];
  return s;
}

struct Frame {
  const char* greeting;
  const char* opening;  // a line of its own after the greeting, or none
  std::vector<const char*> sign_off;
};

// Greetings and sign-offs that carry a ticket number, a date, a phone
// extension, the numbers of slides, projects, permits and articles, none
// of them a value.
const Frame kFrames[] = {
    {"Hello Tomasz,", nullptr, {"Many thanks,", "Ingrid Solberg", "Ticket #5092, 17/06/2026, ext. 4417"}},
    {"Dear Ms Okafor,",
     "As promised on the call of 02.09.2026 (ticket #883), the figures are below.",
     {"Kind regards,", "Pavel", "Planning office, ext. 29"}},
    {"Hi team,", nullptr, {"Cheers,", "Luz (ref #20117, 2026-03-30, ext. 5521)"}},
    {"Good morning Ayaan,", "Following up on case #3306 from 11/04/2026.", {"Best,", "Marguerite", "Tel. ext. 6120"}},
    {"Hi Dana,",
     "Figures for the review (slide 9, project 31-204) are below.",
     {"Thanks,", "Olu", "Permit n. 2026/118, page 4"}},
    {"Dear Mr Brandt,", "Re: article 12-340, case no. 5521.", {"Best regards,", "Hanne", "Lecture 7, exercise 3"}},
};

// All the lines but the table's: labelled, in the message's writing.
std::vector<const Input*> lined(const Writer& w, const std::vector<const Input*>& skip) {
  // Matches skip by address, so its pointers must come from the same writer. Sentence inputs are
  // left out as well, because message_of has already placed them in the head.
  std::vector<const Input*> out;
  for (const Input& in : w.inputs())
    if (in.shape != Shape::Sentence && std::find(skip.begin(), skip.end(), &in) == skip.end()) out.push_back(&in);
  return out;
}

std::string framed(const Stated& s, const std::vector<std::string>& lines) {
  // The seed picks the frame, so a given problem gets the same greeting and sign-off on each run.
  const Frame& f = kFrames[s.seed % std::size(kFrames)];
  std::vector<std::string> out = {f.greeting, ""};
  if (f.opening != nullptr) {
    out.push_back(f.opening);
    out.push_back("");
  }
  for (const std::string& l : lines) out.push_back(l);
  out.push_back("");
  for (const char* l : f.sign_off) out.push_back(l);
  return joined_lines(out);
}

std::string quoted(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  // An empty line becomes a bare ">" with no trailing blank, as mail programs quote it.
  for (const std::string& l : lines) out.push_back(l.empty() ? ">" : "> " + l);
  return joined_lines(out);
}

// The writings of a decimal-comma message: points between thousands, and
// one of an apostrophe or a thin or no-break space, each with its currency.
std::vector<Writing> decimal_comma_writings(std::size_t seed) {
  Writing points{true, ".", "; ", "", " \u20ac"};
  const Writing others[] = {
      {true, "'", "; ", "CHF ", ""}, {true, "\u2009", "; ", "", " \u20ac"}, {true, "\u00a0", "; ", "EUR ", ""},
      {true, "'", "; ", "", " CHF"}, {true, "\u202f", "; ", "\u20ac ", ""},
  };
  // Two writings for each problem: the points, and one of the five others chosen by the seed, so
  // that a range of problems covers them between them.
  return {points, others[seed % std::size(others)]};
}

Split split_of(Layout l) {
  switch (l) {
    case Layout::ListsTabs:
    case Layout::GridTabs:
      return Split::Tabs;
    case Layout::ListsAligned:
    case Layout::GridAligned:
      return Split::Aligned;
    case Layout::ListsCsv:
    case Layout::GridCsv:
      return Split::Csv;
    default:
      return Split::Pipes;
  }
}

}  // namespace

// Looks for the words the question itself uses for a value, and returns "" when it is not sure. It
// finds the value through written_at, walks back over the words before it, and accepts them if
// their head noun is in heads. From "the holding cost per unit is $2" it steps over "$" and "is",
// collects up to "the", takes "cost" as the head and returns "holding cost per unit".
std::string own_label(std::string_view question, const JsonValue& value, std::string_view heads) {
  const std::vector<Tok> t = tokens_of(question);
  const auto at = written_at(t, value);
  if (!at) return "";
  // Marks the end of the text still to be read backwards: the next token to look at is at j - 1.
  std::size_t j = *at;
  if (j > 0 && one_of(t[j - 1].text, {"$", "\u20ac", "\u00a3"})) --j;
  // A single word before "=" is a symbol's name ("types = [1, -1]"), not
  // words for the value.
  bool equals = false;
  if (j > 0 &&
      (one_of(t[j - 1].lower, {"of", "is", "are", "was", "equals", "at"}) || one_of(t[j - 1].text, {"=", ":"}))) {
    // Remembered for the length test below, where a lone word before "=" is refused.
    equals = t[j - 1].text == "=";
    --j;
  }
  std::vector<std::size_t> words;
  // Collects up to six words although five is the limit, so that a longer phrase shows itself as
  // too long and is refused instead of being cut off in the middle.
  while (j > 0 && words.size() < 6) {
    const Tok& w = t[j - 1];
    if (w.kind != Tk::Word || one_of(w.lower, kBefore) || has_digit(w.text)) break;
    // Inserting at the front keeps the words in reading order while the walk goes backwards.
    words.insert(words.begin(), j - 1);
    --j;
  }
  if (words.empty() || words.size() > 5 || (equals && words.size() == 1)) return "";
  // A symbol after the words is no word of the label ("length of fencing L").
  while (words.size() > 1 && code_point_count(t[words.back()].text) == 1) words.pop_back();
  // The head is the last word before what qualifies it ("cost" of "cost
  // per order").
  std::size_t head = words.size();
  // Without a joining word, head stays at the number of words and the last one is the head. In
  // "holding cost per unit", "per" at index 2 makes "cost" the head.
  for (std::size_t k = 0; k < words.size(); ++k)
    if (one_of(t[words[k]].lower, kJoins)) {
      head = k;
      break;
    }
  // More than two words before the head reach into the clause before it
  // ("lorries carry cargo weights").
  if (head == 0 || head > 3) return "";
  std::set<std::string> allowed;
  std::string cur;
  // The added blank makes the loop store the last word too.
  for (char c : std::string(heads) + " ") {
    if (c == ' ') {
      if (!cur.empty()) allowed.insert(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  // Keeps out phrases that happen to stand before the number but name something else. The
  // comparison uses the lowered token, so heads must be given in lower case.
  if (!allowed.contains(t[words[head - 1]].lower)) return "";
  // A label cannot end in a joining word: "cost per" before a number has lost the thing it refers
  // to.
  if (one_of(t[words.back()].lower, kJoins)) return "";
  std::string label;
  for (std::size_t k : words) {
    // Initialisms keep their capitals ("EOQ"); other words are lowered.
    const bool initialism = t[k].text.size() > 1 && std::all_of(t[k].text.begin(), t[k].text.end(), [](char c) {
                              return (c >= 'A' && c <= 'Z') || c == '-';
                            });
    label += (label.empty() ? "" : " ") + (initialism ? t[k].text : t[k].lower);
  }
  return label;
}

// Picks the sentence that asks for the answer and gives away no input value. Of the parts free of
// figures, the last question wins; if there is none, the last one that opens with a word such as
// "find" is taken, and otherwise the result is empty.
std::string asking_sentence(std::string_view question) {
  // Sentences and the clauses a colon or a semicolon sets apart.
  std::vector<std::string> parts;
  std::string cur;
  for (std::size_t i = 0; i < question.size(); ++i) {
    const char c = question[i];
    // A mark ends a part when a blank, a line break or the end of the text follows, so the point
    // in "2.5" does not split the number.
    const bool blank_after = i + 1 >= question.size() || question[i + 1] == ' ' || question[i + 1] == '\n';
    cur += c;
    if (c == '\n' || ((c == '.' || c == '?' || c == '!' || c == ':' || c == ';') && blank_after)) {
      parts.push_back(cur);
      cur.clear();
    }
  }
  // Text after the last mark is a part as well; when there is none, the loop below skips the empty
  // string.
  parts.push_back(cur);
  auto trimmed = [](std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n')) s.pop_back();
    std::size_t b = 0;
    while (b < s.size() && (s[b] == ' ' || s[b] == '\n')) ++b;
    return s.substr(b);
  };
  // These words matter for parts that do not end in a question mark, and the first token alone is
  // compared with them.
  static const std::initializer_list<std::string_view> opens = {
      "find",      "what",     "how",      "which",  "who",      "when",     "where",    "determine", "compute",
      "calculate", "solve",    "give",     "show",   "rank",     "classify", "schedule", "sequence",  "minimise",
      "minimize",  "maximise", "maximize", "is",     "are",      "can",      "should",   "do",        "does",
      "will",      "would",    "could",    "please", "identify", "choose",   "decide",   "tell",      "work"};
  static const std::initializer_list<std::string_view> number_words = {
      "two",    "three",    "four",     "five",    "six",     "seven",     "eight",    "nine",     "ten",     "eleven",
      "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty",  "thirty",
      "forty",  "fifty",    "sixty",    "seventy", "eighty",  "ninety",    "hundred",  "thousand", "million", "dozen",
      "half",   "quarter",  "percent",  "zero",    "once",    "twice",     "double",   "triple"};
  std::string best_question, best_command;
  for (const std::string& raw : parts) {
    std::string p = trimmed(raw);
    if (p.empty()) continue;
    const std::vector<Tok> t = tokens_of(p);
    bool clean = true;
    for (std::size_t k = 0; k < t.size() && clean; ++k) {
      // A model's name ("M/M/1", "0/1", "2x2") is no value.
      const bool in_name = (k > 0 && t[k - 1].text == "/" && !t[k].spaced) ||
                           (k + 1 < t.size() && t[k + 1].text == "/" && !t[k + 1].spaced);
      // A figure here could repeat or contradict the values laid out in the body, so the part is
      // passed over.
      if (t[k].kind == Tk::Number && !in_name) clean = false;
      // Words with digits such as "W1" count as values. The exception is for three-character words
      // with "x" in the middle, like "2x2", which name a kind of problem.
      if (t[k].kind == Tk::Word && has_digit(t[k].text) && !(t[k].lower.size() == 3 && t[k].lower[1] == 'x'))
        clean = false;
      if (t[k].kind == Tk::Word && one_of(t[k].lower, number_words)) clean = false;
      if (one_of(t[k].text, {"[", "]", "=", "<", ">", "%", "$", "\u20ac", "\u00a3", "+", "*", "^", "\u2264", "\u2265"}))
        clean = false;
      // Edges "A-B" or a path.
      if (t[k].kind == Tk::Word && t[k].text.find('-') != std::string::npos) {
        // Splits at the first hyphen and refuses a side of one or two characters: "A-B" is read as
        // an edge, while "full-fare" passes.
        const std::size_t dash = t[k].text.find('-');
        const std::string left = t[k].text.substr(0, dash), right = t[k].text.substr(dash + 1);
        if (left.size() <= 2 || right.size() <= 2) clean = false;
      }
    }
    // Very long parts are passed over too, as more than 30 tokens is seldom a plain question.
    if (!clean || t.empty() || t.size() > 30) continue;
    // A clause cut off at a colon or semicolon has to stand alone as the message's last line, so
    // it ends in a full stop.
    if (p.back() == ':' || p.back() == ';') p.back() = '.';
    if (p.back() != '.' && p.back() != '?' && p.back() != '!') p += '.';
    if (p[0] >= 'a' && p[0] <= 'z') p[0] = static_cast<char>(p[0] - 'a' + 'A');
    // Each later match overwrites the earlier one, since a problem tends to put its question at
    // the end.
    if (p.back() == '?')
      best_question = p;
    else if (t[0].kind == Tk::Word && one_of(t[0].lower, opens))
      best_command = p;
  }
  return best_question.empty() ? best_command : best_question;
}

// Returns the messages for one layout: none when there are no inputs or the layout needs a table
// the inputs cannot give, up to two for DecimalComma, and one otherwise.
std::vector<std::string> laid_out(const Stated& s, Layout layout) {
  std::vector<std::string> out;
  // Writes numbers with a decimal point, no grouping and no currency. Each layout but DecimalComma
  // uses it for its body.
  const Writer plain_writer(s, Writing{});
  if (plain_writer.inputs().empty()) return out;
  Message m = message_of(s, plain_writer);
  switch (layout) {
    case Layout::Colon:
    case Layout::Equals:
    case Layout::Leaders: {
      m.body = plain_writer.labelled(lined(plain_writer, {}), layout);
      out.push_back(joined_lines(lines_of(m)));
      break;
    }
    case Layout::Framed: {
      m.body = plain_writer.labelled(lined(plain_writer, {}), Layout::Colon);
      out.push_back(framed(s, lines_of(m)));
      break;
    }
    case Layout::Quoted: {
      m.body = plain_writer.labelled(lined(plain_writer, {}), Layout::Colon);
      out.push_back(quoted(lines_of(m)));
      break;
    }
    case Layout::ItemTable: {
      // Numbers and lists become rows of one table, matrices and fully weighted edges get tables
      // of their own, and what remains, such as names, relations and unweighted edges, is kept for
      // labelled lines. The body is put together in the order figures, lines, further tables.
      std::vector<const Input*> cells, after;
      std::vector<std::string> tables;
      for (const Input& in : plain_writer.inputs()) {
        if (in.shape == Shape::Number || in.shape == Shape::List) {
          cells.push_back(&in);
        } else if (in.shape == Shape::Matrix) {
          // Each further table brings its own blank line in front, which separates it from
          // whatever comes before.
          tables.push_back("");
          for (std::string& l : plain_writer.grid(in, Split::Pipes, false)) tables.push_back(std::move(l));
        } else if (in.shape == Shape::Edges && !in.edges.empty() &&
                   std::all_of(in.edges.begin(), in.edges.end(), [](const Edge& e) { return e.weight.has_value(); })) {
          tables.push_back("");
          for (std::string& l : plain_writer.edge_table(in, Split::Pipes)) tables.push_back(std::move(l));
        } else if (in.shape != Shape::Sentence) {
          after.push_back(&in);
        }
      }
      if (!cells.empty()) {
        std::vector<std::vector<std::string>> rows;
        for (const Input* in : cells) rows.push_back({capitalised(in->label), plain_writer.value(*in)});
        m.body = table({"Parameter", "Figure"}, rows, Split::Pipes);
      }
      if (!after.empty()) {
        if (!m.body.empty()) m.body.push_back("");
        for (std::string& l : plain_writer.labelled(after, Layout::Colon)) m.body.push_back(std::move(l));
      }
      for (std::string& l : tables) m.body.push_back(std::move(l));
      // With neither figures nor labelled lines, the body would start with the blank line of the
      // first table, on top of the one lines_of adds after the head.
      if (!m.body.empty() && m.body.front().empty()) m.body.erase(m.body.begin());
      out.push_back(joined_lines(lines_of(m)));
      break;
    }
    case Layout::ListsPipes:
    case Layout::ListsTabs:
    case Layout::ListsAligned:
    case Layout::ListsCsv: {
      const auto g = plain_writer.group();
      // Leaves the result empty when the capability has no group or its lists do not fit together.
      if (!g) break;
      // The group's lists are skipped because the table below holds them; the other inputs come
      // first as labelled lines.
      m.body = plain_writer.labelled(lined(plain_writer, g->second), Layout::Colon);
      if (!m.body.empty()) m.body.push_back("");
      for (std::string& l : plain_writer.list_table(*g->first, g->second, split_of(layout)))
        m.body.push_back(std::move(l));
      out.push_back(joined_lines(lines_of(m)));
      break;
    }
    case Layout::GridPipes:
    case Layout::GridTabs:
    case Layout::GridAligned:
    case Layout::GridCsv: {
      // Holds the matrices and the lists drawn beside them, so that neither turns up again as a
      // labelled line.
      std::vector<const Input*> skip;
      for (const Input& in : plain_writer.inputs())
        if (in.shape == Shape::Matrix || plain_writer.is_beside(in)) skip.push_back(&in);
      if (std::none_of(skip.begin(), skip.end(), [](const Input* in) { return in->shape == Shape::Matrix; })) break;
      m.body = plain_writer.labelled(lined(plain_writer, skip), Layout::Colon);
      for (const Input* in : skip) {
        // The lists in skip need no step of their own: grid writes them as part of their matrix.
        if (in->shape != Shape::Matrix) continue;
        if (!m.body.empty()) m.body.push_back("");
        for (std::string& l : plain_writer.grid(*in, split_of(layout), true)) m.body.push_back(std::move(l));
      }
      out.push_back(joined_lines(lines_of(m)));
      break;
    }
    case Layout::DecimalComma: {
      for (const Writing& w : decimal_comma_writings(s.seed)) {
        // A new writer for each writing has its own inputs, so skip has to be gathered again from
        // it; pointers from plain_writer would match nothing in lined.
        const Writer writer(s, w);
        std::vector<const Input*> skip;
        for (const Input& in : writer.inputs())
          if (in.shape == Shape::Matrix) skip.push_back(&in);
        // Replaces the body of the previous pass, while the head and the question stay as they
        // are.
        m.body = writer.labelled(lined(writer, skip), Layout::Colon);
        for (const Input* in : skip) {
          if (!m.body.empty()) m.body.push_back("");
          // Passing false keeps supplies, weights and the like out of the grid. They were not put
          // in skip, so they already stand among the labelled lines.
          for (std::string& l : writer.grid(*in, Split::Tabs, false)) m.body.push_back(std::move(l));
        }
        const std::string text = joined_lines(lines_of(m));
        // Two writings can give the same text, for instance when the inputs have no fraction, no
        // number of four digits and no amount of money. The repeated message is then dropped.
        if (std::find(out.begin(), out.end(), text) == out.end()) out.push_back(text);
      }
      break;
    }
  }
  return out;
}

}  // namespace tarnek::test_support
