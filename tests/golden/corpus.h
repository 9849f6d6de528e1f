#pragma once
// The golden corpus: for every capability of the dispatch table, its worked
// example, the requests its tests send (kept as data in harvest/), and a
// seeded list of generated requests; each answered through the engine and
// its whole answer JSON compared with the recorded one.
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tarnek::golden {

// Generated requests per capability.
inline constexpr std::size_t kGenerated = 240;

struct CorpusRequest {
  std::string key;
  std::string id;    // "e0" the worked example, "h<n>" harvested, "g<n>" generated
  std::string text;  // the request JSON
};

// Capability key -> family (the name of its pack file data/pack/<family>.json).
std::map<std::string, std::string> families(const std::filesystem::path& source_dir);

// The request a capability page sends for the description's worked example.
std::string worked_example_request(std::string_view key);

// key -> harvested request texts, in file order, from
// tests/golden/harvest/<family>.jsonl.
std::map<std::string, std::vector<std::string>> harvested_requests(const std::filesystem::path& source_dir);

// The corpus of one capability, in id order: e0, h0.., g0...
std::vector<CorpusRequest> corpus_for(std::string_view key, const std::vector<std::string>& harvested);

// The answer JSON for a request text, as the engine writes it.
std::string answer_text(std::string_view request_text);

// SHA-256 of a text, in hex.
std::string sha256_hex(std::string_view text);
// The first 64 bits of a request's SHA-256 tell the same request; the first
// 128 of an answer's, the same answer.
std::string request_digest(std::string_view text);
std::string answer_digest(std::string_view text);

// One line of the record.
struct Recorded {
  std::string request_digest, outcome, answer_digest;
};
// key -> id -> recorded line, from one family's record file (none when the
// file is missing).
std::map<std::string, std::map<std::string, Recorded>> read_record(const std::filesystem::path& path);

// A request with its whole answer, one JSON line of a full answers file:
// {"key":..,"id":..,"request":{..},"answer":{..}}.
struct FullAnswer {
  std::string key, id, request, answer;
};
std::string full_answer_line(const FullAnswer& a);
// The lines of a full answers file (none when it is missing).
std::vector<FullAnswer> read_full_answers(const std::filesystem::path& path);

// The worked example and the first generated requests of every capability,
// with their whole answers, for the test that runs with the others.
inline constexpr std::size_t kSampleGenerated = 5;
bool in_sample(std::string_view id);
std::filesystem::path sample_file(const std::filesystem::path& source_dir);

// Position of an id in the corpus order (e before h before g, then by number).
bool id_less(std::string_view a, std::string_view b);

}  // namespace tarnek::golden
