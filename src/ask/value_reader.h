#pragma once
// Internal to the question reader: the window reaches it through reader.h and search.h only.
// What the value reader knows of one question read for one capability: the
// state of each token and of each input, and the checks of the question's
// wording against the capability that run after the values are placed
// (reading_checks.cpp). Private to the value reader.
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ask/phrases.h"
#include "ask/question_index.h"
#include "ask/question_scan.h"
#include "ask/reading_record.h"
#include "ask/time_units.h"
#include "engine/pack.h"

namespace tarnek {

// One token, as the reading of one capability leaves it.
// A ratio of two time units a question states ("250 days a year"): how
// many `part` make one `whole`, and the token of its number.
struct StatedRatio {
  std::string part, whole;
  mpq_class count;
  std::size_t at = 0;
};

struct TokenState {
  bool used = false;          // taken as a value, a unit, a mark or a symbol
  bool name_part = false;     // part of a term of the capability's name ("M/M/1")
  bool input_symbol = false;  // the symbol of an assignment read ("mu = 100")
  bool placed = false;        // a value placed in an input
  bool unread = false;        // a value no input took, named in the message
  bool expression = false;    // the first word of an assignment written as an expression
};

// What the checks of the wording read.
struct WordingContext {
  const QuestionIndex& index;
  const ModelPack& pack;
  const Procedure& proc;
  std::span<const Token> tokens;
  const IndexEntry& entry;
  std::span<const TokenState> states;
  const WordSet& question_words;          // normal forms of the question's word pieces
  const WordSet& value_words;             // the words that named the values read ("hours", "cost")
  std::span<const Capture> value_labels;  // the words written next to the values read
};

// Steps after the values: the asked result and target, what the question
// asks about, the siblings the words must tell apart, the asked phrase and
// the bonus, the asked words and the result named after "of".
void check_wording(const WordingContext& c, Reading& r);

// Where a placed value stands in the question.
struct Extent {
  std::size_t first = 0, last = 0;  // its first and last number
  std::size_t at = 0, span = 0;     // its token and the tokens after it that belong to it
  bool assigned = false;            // read from "x = 3": named by its symbol
  bool own_units = false;           // read from a formula or a table: its numbers carry no unit of the value
};

// Where a single number stands: its writing ("eleven hundred") and what
// belongs to it after it (a unit).
inline Extent number_extent(const Mention& m) {
  const std::size_t last = std::max(m.at, m.last);
  return {m.at, last, m.at, m.span - std::min(m.span, last - m.at), false};
}

// Where a table's values stand: its numbers carry no unit of the values.
inline Extent table_extent(const Mention& m) { return {m.first, m.end - 1, m.first, 0, false, true}; }

// One input of the capability, as the reading leaves it.
struct InputState {
  const ProcInput* input = nullptr;
  const WordSet* words = nullptr;
  const InputRoles* declared = nullptr;  // what the reader's data says of it
  const Dimensions* dim = nullptr;       // null when dimensionless
  std::optional<RequestValue> value;
  Extent extent;
  std::size_t nodes = 0;            // an edge list's distinct nodes
  std::size_t sides[2] = {0, 0};    // ... those its edges start from, and end at
  std::optional<mpq_class> exact;   // a value read as its reciprocal, exactly
  std::optional<TimeTag> retagged;  // ... and its time tag turned over
  bool absent = false;              // read at its default: a term its formula leaves out, relations all "<="
  bool share = false;               // a fraction of another amount ("... as a fraction of the unit price")
};

// Whether a list fits an input: a flat list a vector, a list of lists a
// matrix or an edge list; the whole matrix of pairwise comparisons the
// input of its upper triangle.
bool fits(const JsonValue& list, const InputState& s);

// An input that is a fraction of another quantity ("holding cost as a
// fraction of the unit price").

// An input of the upper triangle of a matrix of pairwise comparisons.
bool takes_upper_triangle(const InputState& s);

// The input not yet read that plays the role (and, with `type`, is of that
// type).
std::optional<std::size_t> input_of_role(const std::vector<InputState>& inputs, Role role, std::string_view type = {});

// The naming of a label: the input whose words it holds most, when it leads
// every other by kNamingRatio; `any` says the label holds some input's words.
struct Naming {
  std::optional<std::size_t> input;
  bool any = false;
};

// The placement of one question's mentions into one procedure's inputs
// (value_reader.cpp: names, assignments, lists and structures;
// value_numbers.cpp: numbers, choices, time units and the collection).
class ValueReader {
 public:
  ValueReader(const QuestionIndex& index, const ModelPack& pack, const Procedure& proc, const QuestionScan& scan);
  Reading read();

 private:
  std::size_t n() const { return t_.size(); }
  const Token& tok(std::size_t k) const { return t_[k]; }
  void doubt(std::string text) { r_.doubts.push_back(std::move(text)); }
  void use(std::size_t from, std::size_t to);
  // Values the reading leaves unplaced: used, counted, and quoted as written.
  void unplaced(std::size_t from, std::size_t to, std::uint64_t count = 1);
  void unplaced_number(const Mention& m) { unplaced(m.at, m.at + 1 + m.span); }
  void unplace(InputState& s);
  bool is_sentence_opener(std::size_t k) const;
  bool is_capitals_name(std::size_t k) const;
  bool filled(std::size_t i) const { return inputs_[i].value.has_value(); }
  void put(std::size_t i, RequestValue value, Extent extent);
  std::optional<std::size_t> input_named(const std::string& written) const;
  bool is_plain_number(const InputState& s) const { return s.input->kind == "number" && s.dim == nullptr; }
  // The question as the phrase patterns see it, no token taken.
  PhraseInput free_input() const { return {t_, scan_.classes, none_taken_}; }

  float label_score(const std::vector<std::string>& label, const InputState& s) const;
  float label_score(const std::vector<std::string>& label, const WordSet& words) const;
  Naming naming(const LabelWords& label, const std::function<bool(const InputState&)>& eligible) const;
  RequestValue number_value_for(const Mention& m, const InputState& s) const;
  bool admissible(const Mention& m, const InputState& s) const;
  bool said_of_all(const Mention& m) const;
  bool said_of_shortfall(const Mention& m) const;
  bool said_worth_nothing(const std::string& word) const;
  bool counts_story_things(const Mention& m) const;
  // A label that names a list input of another capability and no input
  // of this one ("Due" where this one takes times and weights).
  bool names_another_list_input(const LabelWords& label) const;
  // A number right after a word of a bound ("max 10 kg").
  bool bounded(const Mention& m) const;
  // A count of people who belong to the scene ("a club with 40 members"),
  // in a capability that counts no people, none of them each taken again.
  bool counts_members(const Mention& m) const;
  // A count of things the scene has or is spread over ("the port runs 9
  // barges", "has 12 lathes", "at 3 sites"), in a capability that counts
  // nothing, of things the question names nowhere else.
  bool counts_possessions(const Mention& m) const;
  // A count of people the question says do not serve ("two porters sort
  // parcels but never serve").
  bool counts_who_do_not_serve(const Mention& m) const;
  bool counts_its_own(const Mention& m, const InputState& s) const;

  void kind_unsaid();
  void name_terms();
  void assignment(const Mention& m);
  void assignment_number(const Mention& m, std::size_t i);
  void assignments();
  void lists();
  void split_short_run(const Mention& m);
  bool time_unit_after(const Mention& m) const;
  void lists_in_order(const std::vector<const Mention*>& found, const std::vector<std::optional<std::size_t>>& named);
  void put_list(std::size_t i, const Mention& m);
  bool order_is_a_guess(const Mention& m, const std::vector<std::size_t>& inputs,
                        const std::vector<const Mention*>& lists) const;
  std::vector<std::string> stage_order() const;
  int list_place(const Mention& m, const std::vector<std::string>& stages) const;
  void lists_by_place(std::vector<const Mention*>& found, std::vector<std::optional<std::size_t>>& named);
  void lists_as_columns(std::vector<const Mention*>& found, std::vector<std::optional<std::size_t>>& named);
  void lists_as_rows(std::vector<const Mention*>& found, std::vector<std::optional<std::size_t>>& named);
  void hold_list(const Mention& m);
  bool order_contradicts_words(const std::vector<const Mention*>& found,
                               const std::vector<std::optional<std::size_t>>& named,
                               const std::vector<std::size_t>& order) const;
  void structures();
  void edges(const std::vector<const Mention*>& found);
  void place_edges(std::size_t into, std::string items, std::size_t nodes, std::size_t first, std::size_t last,
                   const std::vector<std::pair<std::size_t, std::size_t>>& taken);
  void endpoints(const std::string& from, const std::string& to, const Mention& m);
  void interval(const Mention& m);
  void dimensions(const Mention& m);
  void relations(const Mention& m);
  void records();
  bool records_cut_wrong(const Mention& m) const;
  bool part_columns(const Mention& m, const std::vector<JsonValue>& columns);
  bool named_columns(const Mention& m, const std::vector<JsonValue>& columns);
  bool table_matrix(const Mention& m, std::vector<JsonValue>& columns);
  bool items_under_a_bound(const Mention& m, const std::vector<JsonValue>& columns);
  void ways_in_brackets();
  bool message_table(const Mention& m);
  bool arc_table(const Mention& m);
  bool message_table_as(const Mention& m, bool across);
  bool numbered(const LabelWords& label) const;
  void part_list(const Mention& m);
  void coded();
  void named_by_columns();
  void indexed_judgments();
  void judgments_in_words();
  void named_by(const std::vector<std::vector<std::string>>& names, Role role);
  std::pair<std::optional<std::size_t>, std::optional<std::size_t>> number_inputs_named(lx::Classes one,
                                                                                        lx::Classes other) const;
  void put_two(std::size_t a, std::size_t b, const Mention& m);
  void directed();
  void conditions();
  void entries_in_written_order();
  std::pair<std::vector<std::string>, std::vector<std::string>> condition_words(const ProcInput& input) const;
  std::optional<std::pair<std::size_t, std::size_t>> phrase_at(std::span<const std::vector<std::string>> phrases) const;
  void formulas();
  void formula_coefficients(const std::vector<const Mention*>& found, std::vector<bool>& taken);
  void formula_program(const std::vector<const Mention*>& found, std::vector<bool>& taken);
  bool relation_not_read(const std::vector<const Mention*>& found, const std::vector<std::size_t>& constraints) const;
  void formula_linear_program(const std::vector<const Mention*>& found, std::vector<bool>& taken, std::size_t objective,
                              const std::vector<std::size_t>& constraints, const std::vector<std::string>& vars,
                              std::size_t c);
  void formula_quadratic(const std::vector<const Mention*>& found, std::vector<bool>& taken, std::size_t objective,
                         const std::vector<std::size_t>& constraints, std::size_t hessian);
  void equalities_beside_a_matrix(const std::vector<const Mention*>& found, std::vector<bool>& taken,
                                  const std::vector<std::size_t>& constraints);
  void formula_lines(const std::vector<const Mention*>& found, std::vector<bool>& taken);
  bool agrees_with_a_list(double count) const;
  bool names_as_many(const Mention& m) const;
  bool one_server_of_one(const Mention& m) const;
  const Mention* list_told_of(const Mention& m) const;
  bool says_a_start() const;
  bool counts(const Mention& m) const;
  bool bounded(std::size_t k) const;
  bool counts_things(std::size_t k) const;
  bool measures_space(std::size_t k) const;
  bool names_a_year(const Mention& m) const;
  std::vector<double> lengths_named(const LabelWords& after) const;
  std::vector<double> counts_in_name() const;
  struct NumberNames {
    std::vector<std::optional<std::size_t>> named;
    std::vector<std::size_t> times_named;
    std::vector<bool> adds;
    std::vector<bool> by_label;  // named by the words written next to it, not its clause
    std::vector<bool> claimed;   // inputs whose own words name a number they cannot take
  };
  bool no_value(const Mention& m, const std::vector<double>& named_counts) const;
  bool no_measure_of_a_shape(const Mention& m) const;
  bool weight_of_one(const Mention& m) const;
  bool share_aside(const Mention& m) const;
  bool end_of_a_scale(const Mention& m) const;
  bool counts_staff(const Mention& m) const;
  bool reach_of_the_data(const Mention& m) const;
  bool time_of_the_scene(const Mention& m) const;
  bool counts_sides_of_a_matrix(const Mention& m) const;
  bool names_by_number(const Mention& m) const;
  bool counts_a_named_series(const Mention& m) const;
  bool people_aside(const Mention& m) const;
  bool beside_the_point(const Mention& m) const;
  bool names_a_row(const Mention& m) const;
  bool stationary_condition(const Mention& m) const;
  bool next_sentence_tells_of_them(std::size_t end) const;
  void shortfall_denied();
  void spread_unnamed();
  const Mention* number_mention_at(std::size_t at) const;
  void sizes_agree();
  std::optional<std::size_t> restatement(std::size_t k, bool so) const;
  bool restates_before(const Mention& m) const;
  bool money_for_no_money(const Mention& m, const InputState& s) const;
  bool worth_zero(std::size_t k) const;
  bool names_a_thing(std::size_t at) const;
  bool numbered_thing(std::size_t at) const;
  bool per_thing(const Mention& m) const;
  // A value said of each of some things a count before it names ("four
  // rolls, each 25 m long").
  bool each_of_counted(const Mention& m) const;
  bool counts_off_names(std::size_t at) const;
  bool breaks_down_before(std::size_t at) const;
  std::optional<std::size_t> quadratic_form_half(const Mention& m) const;
  NumberNames name_numbers(const std::vector<const Mention*>& found, const std::vector<double>& named_counts) const;
  bool adds_to(const Mention& before, const Mention& m) const;
  bool verb_names_a_quantity(std::size_t from) const;
  bool names_a_quantity(const LabelWords& label) const;
  bool names_distinctly(const Mention& m, const InputState& s) const;
  float measure_score(const Mention& m, const InputState& s) const;
  WordSet own_name_words() const;
  bool add_to_previous(const Mention& before, const Mention& m);
  void parts_of_amounts(const std::vector<const Mention*>& found);
  void numbers();
  void rows_cut_short();
  void constants();
  void part_number(const Mention& m);
  void by_margin(const std::vector<const Mention*>& numbers, const std::vector<bool>& claimed);
  std::optional<std::size_t> lone_required_column(const MarginAssignment& a,
                                                  const std::vector<std::size_t>& columns) const;
  std::optional<std::size_t> capacity_of_a_list(MarginAssignment& a, const std::vector<const Mention*>& numbers,
                                                const std::vector<std::size_t>& columns) const;
  void lone_number(MarginAssignment& a, const ScoreMatrix& m, const std::vector<const Mention*>& numbers,
                   const std::vector<std::size_t>& columns) const;
  bool named_after(const Mention& m, const InputState& s) const;
  void label_result_doubt(const Mention& m, const InputState& s);
  bool said_as_reciprocal(const InputState& s, std::size_t first, std::size_t last) const;
  TimeMeaning time_meaning(const InputState& s) const;
  const std::vector<WordSet>& result_words() const;
  mutable std::optional<std::vector<WordSet>> result_words_;  // the same for every number: made once
  void result_words_doubt(const Mention& m, const InputState& s, const std::vector<ContextWord>& context);
  void choices();
  void rates_and_times();
  void weights_below_nothing();
  bool beside_a_list_in(const InputState& s, const TimeTag& unit) const;
  std::optional<TimeTag> time_left_over(const Mention& m) const;
  void arrivals_left();
  void traffic_of_rate_and_time();
  void service_left();
  void capacity_left();
  void endpoints_among_nodes();
  void read_after_all(const Mention& m);
  std::vector<std::string> unread_quotes(std::size_t from, std::size_t to) const;
  void time_units();
  void measure_units();
  std::vector<StatedRatio> stated_ratios() const;
  std::optional<mpq_class> units_by_ratios(const std::string& part, const std::string& whole,
                                           const std::vector<StatedRatio>& stated, std::vector<std::size_t>& used,
                                           int depth) const;
  void money_units();
  int money_power(std::size_t at) const;
  void refuse_units(const std::string& units, std::span<InputState* const> mixed);
  void collect();
  WordSet value_words() const;
  std::vector<Capture> value_labels() const;
  std::optional<std::string> unread_mark(const ProcInput& in) const;
  std::optional<std::string> unread_node_name(const ProcInput& in) const;
  bool names_read_values(const std::string& w) const;

  const QuestionIndex& index_;
  const ModelPack& pack_;
  const Procedure& proc_;
  const QuestionScan& scan_;
  std::span<const Token> t_;
  const IndexEntry& entry_;
  std::vector<TokenState> states_;
  std::vector<std::uint8_t> none_taken_;
  std::vector<InputState> inputs_;
  std::vector<Mention> extra_;         // numbers of a short run that no list input takes
  std::vector<Mention> word_lists_;    // lists an everyday word labels that is another capability's symbol
  mutable std::vector<std::pair<const ProcInput*, TimeMeaning>> time_meanings_;  // of each input, once read
  std::map<std::string, std::string> edge_nodes_;                  // the nodes of the edges read, by their lower case
  const Mention* ends_edge_ = nullptr;  // a lone edge read as a path's ends
  std::size_t formula_variables_ = 0;  // the variables of the formulas read
  WordSet q_;                          // normal forms of the question's word pieces
  Reading r_;
};

bool is_list_type(const std::string& type);

// Whether a list whose numbers start at `first` is headed by a unit in
// brackets among the few words before it ("box weights (kg): 14 | 23").
bool headed_by_unit(std::span<const Token> t, std::size_t first, std::string_view unit);

// The one choice of a choice input a word writes, in its own or another
// form ("max" for "maximize"); none where it writes none or several.
std::optional<std::string> choice_written_by(const ProcInput& input, const std::string& word);

// The stages a question puts in order ("printed first, then bound"), as
// stems, first stage first; none where the words give no one order.
std::vector<std::string> stage_order(std::span<const Token> t, std::span<const lx::Classes> classes);

inline constexpr std::string_view kWhichList = "which list is which is not clear from the words before them";

// The term an input is the coefficient of (of x^2, of xy, the constant),
// over the variables x and y.
std::optional<Monomial> coefficient_term(const InputRoles& in);

// An edge list whose edges carry weights (lengths, capacities, costs).
bool takes_weights(const InputRoles& in);
// Rows named by things, which no edges input takes, nor one of rows of
// named entries.
bool rows_not_of(const Mention& m, const InputState& s);
// An edge list typed as text ("A-B 4, B-C 1") whose edges carry weights.
bool weighted_edge_text(std::string_view text);
// The largest of amounts and their sum; none where one is no positive number.
std::optional<std::pair<double, double>> largest_and_sum(const JsonArray& amounts);
// Digits written after a leading 0 ("0800", "0417"): a phone number or a
// code, never an amount.
bool written_as_a_code(const Token& t);
// How many numbers of the scan outside [first, end) bound some of such
// amounts but not all together: larger than the largest, smaller than the
// sum ("a trailer carries 900 kg" over bales of 480, 350 and 300 kg).
std::size_t bounds_of_some(std::span<const Mention> mentions, std::size_t first, std::size_t end,
                           std::pair<double, double> largest_sum);

// Whether a value written as JSON holds a negative number ("B-A -3",
// [[1, 2, -3]]); the "-" of a name ("B-A") is none.
bool writes_a_negative(std::string_view json_text);

// The index entry of a capability (an empty one for a key the index lacks).
const IndexEntry& entry_of(const QuestionIndex& index, std::string_view key);

// The shape a capability's name gives its matrix ("2 x 2 game"): rows and
// columns; none where its name gives none.
std::optional<std::pair<double, double>> shape_by_name(const IndexEntry& e);

// The question writes a term of a name (its numbers and marks) at tokens
// [i, end): compared without blanks, "-" and "/" alike ("0-1" is "0/1",
// "2x2" is "2 x 2"); the end, or nothing.
std::optional<std::size_t> term_written_at(std::span<const Token> tokens, std::size_t i, const NameTerm& term);
bool writes_term(std::span<const Token> tokens, const NameTerm& term);

}  // namespace tarnek
