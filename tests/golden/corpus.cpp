/*
 * Assembles the requests of the golden corpus from three sources (page data, harvested lines and
 * the seeded generator), answers them through the engine, and reads and writes the files that hold
 * recorded results. Ids tie the parts together: a letter for the source and a number for the
 * position, which sampling and sorting take apart again. Source data that can't be read or parsed
 * throws, while a missing record or full answers file just gives an empty result.
 */
#include "golden/corpus.h"

#include <glib.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/engine.h"
#include "engine/pack.h"
#include "golden/generate.h"
#include "json/json.h"
#include "model/model_static.h"
#include "model/page_data.h"
#include "runtime/text.h"

namespace tarnek::golden {

namespace {

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::map<std::string, std::string> families(const std::filesystem::path& source_dir) {
  std::map<std::string, std::string> out;
  for (const auto& entry : std::filesystem::directory_iterator(source_dir / "data" / "pack")) {
    // Other files in the directory are ignored, and a JSON file without a procedures list is
    // skipped. A JSON file that doesn't parse stops the run.
    if (entry.path().extension() != ".json") continue;
    const auto json = parse_json(read_file(entry.path()));
    if (!json) throw std::runtime_error("unreadable " + entry.path().string());
    const JsonValue* procedures = json->find("procedures");
    if (procedures == nullptr || !procedures->is_array()) continue;
    for (const JsonValue& p : procedures->as_array())
      if (const JsonValue* key = p.find("key"); key != nullptr && key->is_string())
        out[key->as_string()] = entry.path().stem().string();
  }
  return out;
}

std::string worked_example_request(std::string_view key) {
  JsonObject inputs;
  const auto page = capability_page_data(key);
  if (page) {
    for (const InputRow& row : page->inputs) {
      // The target is the value to be computed, so it is named in the request but not given as an
      // input.
      if (page->target && row.symbol == *page->target) continue;
      const std::string_view value = strip_white_space(row.working_value);
      if (value.empty()) continue;
      // The unit text "1" counts as no unit. A value 12 with the working unit kg is sent as "12
      // kg", and a value without a unit as "12".
      const bool has_unit = !row.kind_unit_text.empty() && row.kind_unit_text != "1";
      const std::string_view unit = has_unit ? strip_white_space(row.working_unit) : std::string_view();
      inputs.emplace_back(row.symbol, JsonValue::string(unit.empty() ? std::string(value)
                                                                     : std::string(value) + " " + std::string(unit)));
    }
  }
  // A key without page data still gives a well-formed request, with empty inputs and a default
  // JsonValue as target.
  return write_json(
      JsonValue::object({{"key", JsonValue::string(std::string(key))},
                         {"inputs", JsonValue::object(std::move(inputs))},
                         {"target", page && page->target ? JsonValue::string(*page->target) : JsonValue()}}));
}

std::map<std::string, std::vector<std::string>> harvested_requests(const std::filesystem::path& source_dir) {
  std::map<std::string, std::vector<std::string>> out;
  const auto dir = source_dir / "tests" / "golden" / "harvest";
  if (!std::filesystem::exists(dir)) return out;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().extension() == ".jsonl") files.push_back(entry.path());
  // Directory iteration has no set order. Sorting keeps the h numbers stable, since they come from
  // a line's position in its key's list.
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty()) continue;
      const auto json = parse_json(line);
      if (!json) throw std::runtime_error("unreadable line in " + path.string() + ": " + line);
      const JsonValue* key = json->find("key");
      // The line is kept as it was read, not rewritten. One without a string key is filed under
      // the empty key.
      out[key != nullptr && key->is_string() ? key->as_string() : std::string()].push_back(line);
    }
  }
  return out;
}

std::vector<CorpusRequest> corpus_for(std::string_view key, const std::vector<std::string>& harvested) {
  std::vector<CorpusRequest> out;
  const std::string k(key);
  out.push_back({k, "e0", worked_example_request(key)});
  for (std::size_t i = 0; i < harvested.size(); ++i) out.push_back({k, "h" + std::to_string(i), harvested[i]});
  const Procedure* proc = find_procedure(model().pack.procedures, key);
  // A key that the pack doesn't know still gets its e0 and h requests; only the generator needs
  // the procedure.
  if (proc == nullptr) return out;
  for (std::size_t i = 0; i < kGenerated; ++i) out.push_back({k, "g" + std::to_string(i), generated_request(*proc, i)});
  return out;
}

std::string answer_text(std::string_view request_text) {
  const auto request = parse_json(request_text);
  // A parse error becomes answer text, so a malformed harvested request can be compared like any
  // other.
  if (!request) return "not JSON: " + request.error().describe();
  return write_answer_json(answer_request(model(), *request));
}

std::string sha256_hex(std::string_view text) {
  gchar* hex =
      g_compute_checksum_for_data(G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(text.data()), text.size());
  // GLib allocates the hex string and the caller owns it, hence the copy and then g_free.
  std::string out(hex);
  g_free(hex);
  return out;
}

std::string request_digest(std::string_view text) { return sha256_hex(text).substr(0, 16); }
std::string answer_digest(std::string_view text) { return sha256_hex(text).substr(0, 32); }

std::map<std::string, std::map<std::string, Recorded>> read_record(const std::filesystem::path& path) {
  std::map<std::string, std::map<std::string, Recorded>> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string key, id;
    Recorded r;
    // Fields are split at white space, so none of the five may contain a blank. A short line
    // leaves its last fields empty, and a repeated key and id keeps the later line.
    fields >> key >> id >> r.request_digest >> r.outcome >> r.answer_digest;
    out[key][id] = r;
  }
  return out;
}

// The request and answer are pasted in as JSON already. The key and id are put between quotes
// without escaping, so they must hold no quotes or backslashes.
std::string full_answer_line(const FullAnswer& a) {
  return R"({"key":")" + a.key + R"(","id":")" + a.id + R"(","request":)" + a.request + R"(,"answer":)" + a.answer +
         "}";
}

std::vector<FullAnswer> read_full_answers(const std::filesystem::path& path) {
  std::vector<FullAnswer> out;
  std::ifstream in(path, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    const auto json = parse_json(line);
    if (!json) continue;
    const JsonValue *key = json->find("key"), *id = json->find("id"), *request = json->find("request"),
                    *answer = json->find("answer");
    // Incomplete lines are skipped without an error. The request and answer are written afresh
    // from the parsed values, so their text follows write_json and may differ from the bytes in
    // the file.
    if (key == nullptr || id == nullptr || request == nullptr || answer == nullptr || !key->is_string() ||
        !id->is_string())
      continue;
    out.push_back({key->as_string(), id->as_string(), write_json(*request), write_json(*answer)});
  }
  return out;
}

std::filesystem::path sample_file(const std::filesystem::path& source_dir) {
  return source_dir / "tests" / "golden" / "sample.jsonl";
}

bool in_sample(std::string_view id) {
  // g4 is in and g5 is out. The letter is tested first, because std::stoul throws when no digits
  // follow.
  return id == "e0" || (id.starts_with("g") && std::stoul(std::string(id.substr(1))) < kSampleGenerated);
}

bool id_less(std::string_view a, std::string_view b) {
  const auto rank = [](char c) { return c == 'e' ? 0 : c == 'h' ? 1 : 2; };
  if (a.empty() || b.empty()) return a < b;
  if (a[0] != b[0]) return rank(a[0]) < rank(b[0]);
  // Comparing numbers puts g2 before g10, which plain text order would reverse.
  return std::stoul(std::string(a.substr(1))) < std::stoul(std::string(b.substr(1)));
}

}  // namespace tarnek::golden
