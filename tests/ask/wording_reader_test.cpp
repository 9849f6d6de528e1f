// The wording reader over a pack of formula capabilities with labels and a
// reading vocabulary: notes, situation tags, stated values, the asked
// quantity, the placing of values, implied values and defaults; and whole
// questions answered through it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ask/fixture_pack.h"
#include "ask/form_template.h"
#include "ask/free_readers.h"
#include "ask/reader.h"
#include "ask/reader_internal.h"
#include "engine/formula_fixture.h"
#include "json/parsed.h"

namespace tarnek {
namespace {

using test_support::json;

// The engine's formula fixture with labels and a reading vocabulary.
std::string pack_with(std::string_view labels, std::string_view terms) {
  JsonValue pack = json(formula_fixture::kPack);
  pack.set("labels", json(labels));
  pack.set("terms", json(terms));
  return write_json(pack);
}

const char* kLabels = R"({"kinetic energy": ["energy", "plain"], "speed at launch": ["velocity", "initial"],
  "speed": ["velocity", "plain"], "launch speed": ["velocity", "initial"], "height": ["length", "plain"], "heat": ["energy", "plain"],
  "final temperature": ["temperature", "final"], "temperature": ["temperature", "final"], "mass": ["mass", "plain"],
  "energy": ["energy", "plain"], "y": ["number", "plain"]})";

const char* kTerms = R"({"unsupported": ["relativistic", 3], "sign": ["downward"], "refine": ["reflect"],
  "context": [{"phrase": "without boiling", "tag": "no_phase_change"}, {"phrase": 5, "tag": "x"}],
  "kind_tags": {"temperature": "thermal", "number": "plain_number"}, "role_default_tags": ["thermal"],
  "implied": [{"phrase": "on earth", "kind": "acceleration", "role": "plain", "value": 9.81, "unit": "m/s^2"},
              {"phrase": "at rest", "kind": "velocity", "role": "initial", "value": 0, "unit": "m/s"}]})";

const Model& formula_model() {
  static const Model& m = test_support::lasting_model(pack_with(kLabels, kTerms));
  return m;
}

struct Read {
  std::vector<Reading> readings;
  std::vector<std::string> notes;
};

Read read(const Model& m, std::string_view question) {
  const auto index = question_index(m);
  const auto tokens = tokenize_text(question);
  const auto [s, e] = trim_question(tokens);
  const auto scored = score_capabilities(*index, query_words(std::span<const Token>(tokens).subspan(s, e - s)));
  auto [readings, notes] = read_wording(*index, m.pack, tokens, scored);
  return {std::move(readings), std::move(notes)};
}

// "key: inputs | needs | target | doubts" of the reading of one key, or "none".
std::string reading_of(const Read& r, std::string_view key) {
  for (const Reading& x : r.readings) {
    if (x.key != key) continue;
    std::string out = std::string(key) + ":";
    for (const auto& [name, value] : x.inputs) out += " " + name + "=" + std::get<std::string>(value);
    out += " |";
    for (const std::string& n : x.needs) out += " " + n;
    out += " | " + x.target.value_or("-") + " |";
    for (const std::string& d : x.doubts) out += " [" + d + "]";
    return out;
  }
  return "none";
}

std::string notes_of(const Read& r) {
  std::string out;
  for (const std::string& n : r.notes) out += "[" + n + "]";
  return out;
}

TEST(ReadWording, PlacesStatedValuesOnTheQuantities) {
  const Read r = read(formula_model(), "A 3 kg ball moves at 4 m/s. What is its kinetic energy?");
  EXPECT_EQ(reading_of(r, "kinetic_energy"), "kinetic_energy: m=3 kg v=4 m/s | | E |");
  EXPECT_EQ(notes_of(r), "");
}

TEST(ReadWording, AskedQuantityAndDefaults) {
  struct Case {
    const char* question;
    const char* key;
    const char* reading;
  };
  const Case cases[] = {
      // g has a default; v0 is given, t too.
      {"A ball is thrown at 20 m/s; find the height after 2 s.", "launch_height",
       "launch_height: v0=20 m/s t=2 s | | h |"},
      {"A stone is thrown at 20 m/s on earth. What is the height after 2 s?", "launch_height",
       "launch_height: v0=20 m/s t=2 s g=9.81 m/s^2 | | h |"},
      // Implied values go to a quantity without a value only.
      {"A body starts at rest and reaches a height of 5 m after 2 s. Find the speed at launch.", "launch_height",
       "launch_height: h=5 m t=2 s | | v0 |"},
      {"A 2 kg block heated by 800 J without boiling: find the final temperature.", "heating",
       "heating: Q=800 J m=2 kg | T1 | T2 |"},
      {"A 2 kg block is heated by 800 J; find the final temperature.", "heating",
       "heating: Q=800 J m=2 kg | T1 | T2 | [the situation 'no phase change' is not stated]"},
      // A value of no given quantity's dimension leaves a row free: no reading.
      {"A 3 kg ball takes 4 s. What is its kinetic energy?", "kinetic_energy", "none"},
      // x^2: the exponent is no stated value.
      {"A 3 kg ball at 4 m/s; E grows with v^2. What is its kinetic energy?", "kinetic_energy",
       "kinetic_energy: m=3 kg v=4 m/s | | E |"},
      // Both quantities are numbers and neither description names the asked y.
      {"What is y for x = 3?", "doubling", "none"},
  };
  for (const Case& c : cases) EXPECT_EQ(reading_of(read(formula_model(), c.question), c.key), c.reading) << c.question;
}

TEST(ReadWording, NotesOfUnreadWordings) {
  const std::pair<const char*, const char*> cases[] = {
      {"What is the relativistic kinetic energy of a 3 kg ball at 4 m/s?",
       "[the wording 'relativistic' is not read by this reader]"},
      {"A ball reflected at 4 m/s weighs 3 kg; what is its kinetic energy?",
       "[the wording 'reflect' is not read by this reader]"},  // a refine phrase matches a longer word
      {"The ball thrown downward at 4 m/s weighs 3 kg; what is its kinetic energy?",
       "[the wording 'downward' is not read by this reader]"},
      {"Energy of the values [1, 2, 3] and 3 kg?", "[a list of values]"},
      {"A 2 kg block at 300 K is heated by 800 J. What is the final temperature?",
       "[the wording sets which state a stated quantity belongs to]"},
      {"A 2 kg block is heated. Find q.", "[the asked quantity is not named]"},
  };
  for (const auto& [question, notes] : cases) EXPECT_EQ(notes_of(read(formula_model(), question)), notes) << question;
  // The notes go into every reading's doubts.
  const Read r = read(formula_model(), "What is the relativistic kinetic energy of a 3 kg ball at 4 m/s?");
  EXPECT_EQ(reading_of(r, "kinetic_energy"),
            "kinetic_energy: m=3 kg v=4 m/s | | E | [the wording 'relativistic' is not read by this reader] [the asked "
            "'relativistic' is not part of kinetic energy]");
}

TEST(ReadWording, LabelsDecideTheAskedQuantity) {
  // No labels: no reading, one note.
  const Model& bare = test_support::lasting_model(pack_with("{}", "{}"));
  const Read none = read(bare, "A 3 kg ball moves at 4 m/s. What is its kinetic energy?");
  EXPECT_TRUE(none.readings.empty());
  EXPECT_EQ(notes_of(none), "[the asked quantity is not named]");
  // Two labels of one length naming different quantities: no best label.
  const Model& clash =
      test_support::lasting_model(pack_with(R"({"ball": ["energy", "plain"], "lump": ["mass", "plain"]})", "{}"));
  EXPECT_EQ(notes_of(read(clash, "What is the ball lump energy of a 3 kg mass at 4 m/s?")),
            "[the asked quantity is not named]");
  // The same pair twice: the first in phrase order is kept.
  const Model& same =
      test_support::lasting_model(pack_with(R"({"ball": ["energy", "plain"], "lump": ["energy", "plain"]})", "{}"));
  EXPECT_EQ(reading_of(read(same, "What is the ball lump of a 3 kg mass at 4 m/s?"), "kinetic_energy"),
            "kinetic_energy: m=3 kg v=4 m/s | | E | [the asked 'lump' is not part of kinetic energy]");
  // A longer phrase wins over a shorter one whatever the order.
  const Read longer = read(formula_model(), "After 2 s a ball is 5 m up. What is the launch speed?");
  EXPECT_EQ(reading_of(longer, "launch_height"), "launch_height: h=5 m t=2 s | | v0 |");
  EXPECT_EQ(reading_of(longer, "kinetic_energy"), "none");  // "speed" alone would name its v
  // An asked word the quantity does not describe.
  const Read odd = read(formula_model(), "A 3 kg ball at 4 m/s: what is its kinetic energy budget?");
  EXPECT_EQ(reading_of(odd, "kinetic_energy"),
            "kinetic_energy: m=3 kg v=4 m/s | | E | [the asked 'budget' is not part of kinetic energy]");
}

TEST(AnswerQuestion, FormulaQuestionsAreSolvedThroughTheEngine) {
  const JsonValue r = answer_question(formula_model(), "A 3 kg ball moves at 4 m/s. What is its kinetic energy?");
  EXPECT_EQ(r.find("capability")->as_string(), "kinetic_energy");
  EXPECT_EQ(r.find("kind")->as_string(), "formula");
  EXPECT_EQ(r.find("outcome")->as_string(), "SOLVED");
  EXPECT_EQ(write_json(*r.find("request")),
            R"({"key":"kinetic_energy","inputs":{"m":"3 kg","v":"4 m/s"},"target":"E"})");
  EXPECT_EQ(r.find("answer")->find("value")->number_text(), "24.0");
}

TEST(AnswerQuestion, OutOfScopeCarriesTheNotes) {
  const Model& bare = test_support::lasting_model(pack_with("{}", "{}"));
  const JsonValue r = answer_question(bare, "A 3 kg ball moves at 4 m/s. What is its kinetic energy?");
  EXPECT_EQ(r.find("outcome")->as_string(), "OUT_OF_SCOPE");
  EXPECT_EQ(r.find("message")->as_string(),
            "No capability of this model reads this question (the asked quantity is not named). Search the "
            "capabilities, or use a documented example.");
  ASSERT_TRUE(r.find("alternatives")->is_array());
  EXPECT_LE(r.find("alternatives")->as_array().size(), 4u);
  EXPECT_EQ(r.find("alternatives")->as_array()[0].find("capability")->as_string(), "kinetic_energy");
}

}  // namespace
}  // namespace tarnek
