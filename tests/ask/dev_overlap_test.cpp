// The development set measures the reader on questions it was not written
// for; a test or comment that copies its sentences would let a rule be
// fitted to them. No source file shares six consecutive words with it,
// counting only runs of at least four real words that the product's own
// texts (capability names, meanings, documented questions) do not hold.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "json/json.h"

namespace tarnek {
namespace {

namespace fs = std::filesystem;

using Gram = std::vector<std::string>;

fs::path source_dir() {
  const char* root = std::getenv("TARNEK_SOURCE_DIR");
  return root ? root : ".";
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Lower-case runs of letters and runs of digits, apostrophes dropped
// ("Johnson's" is one word).
std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> out;
  std::string cur;
  bool digits = false;
  auto flush = [&] {
    if (!cur.empty()) out.push_back(cur);
    cur.clear();
  };
  for (char c : text) {
    if (c == '\'') continue;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const bool letter = c >= 'a' && c <= 'z', digit = c >= '0' && c <= '9';
    if (!letter && !digit) {
      flush();
      continue;
    }
    if (!cur.empty() && digit != digits) flush();
    digits = digit;
    cur += c;
  }
  flush();
  return out;
}

std::set<Gram> grams_of(std::string_view text) {
  const auto w = words_of(text);
  std::set<Gram> out;
  for (std::size_t i = 0; i + 6 <= w.size(); ++i) out.insert(Gram(w.begin() + i, w.begin() + i + 6));
  return out;
}

// Numbers and one-letter symbols are shared by chance; four real words are
// not.
bool telling(const Gram& g) {
  int real = 0;
  for (const std::string& w : g) real += w.size() > 1 && w[0] >= 'a' && w[0] <= 'z';
  return real >= 4;
}

std::set<Gram> development_grams() {
  std::set<Gram> own;
  for (const char* dir : {"data/pack", "data/model"})
    for (const auto& entry : fs::directory_iterator(source_dir() / dir))
      if (entry.path().extension() == ".json") own.merge(grams_of(read_file(entry.path())));
  std::set<Gram> out;
  for (const char* file : {"questions.jsonl", "probes.jsonl"}) {
    std::ifstream in(source_dir() / "tests/ask/questions_dev" / file);
    for (std::string line; std::getline(in, line);) {
      const auto row = parse_json(line);
      if (!row || row->find("q") == nullptr) continue;
      for (const Gram& g : grams_of(row->find("q")->as_string()))
        if (telling(g) && !own.contains(g)) out.insert(g);
    }
  }
  return out;
}

std::string joined(const Gram& g) {
  std::string s;
  for (const std::string& w : g) s += (s.empty() ? "" : " ") + w;
  return s;
}

TEST(DevelopmentSet, NoSourceFileSharesSixWordsWithIt) {
  const std::set<Gram> dev = development_grams();
  ASSERT_GT(dev.size(), 1000u) << "the development set was not found under " << source_dir();
  std::map<std::string, std::vector<std::string>> shared;  // file -> its shared runs, in text order
  for (const char* dir : {"tests", "src", "bench"}) {
    for (const auto& entry : fs::recursive_directory_iterator(source_dir() / dir)) {
      const fs::path& path = entry.path();
      const std::string rel = fs::relative(path, source_dir()).generic_string();
      if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h") ||
          rel.starts_with("tests/ask/questions_dev/") || rel == "tests/ask/dev_overlap_test.cpp")
        continue;
      const auto w = words_of(read_file(path));
      for (std::size_t i = 0; i + 6 <= w.size(); ++i) {
        const Gram g(w.begin() + i, w.begin() + i + 6);
        if (dev.contains(g)) shared[rel].push_back(joined(g));
      }
    }
  }
  for (const auto& [file, runs] : shared) {
    std::string list;
    for (const std::string& r : runs) list += "\n  " + r;
    ADD_FAILURE() << file << " shares " << runs.size() << " run(s) of six words with the development set:" << list;
  }
}

}  // namespace
}  // namespace tarnek
