/*
 * Search text goes in and sorted display rows come out. The text loses its leading white space and
 * is looked up in the memo; on a miss the hits function is called and its JSON becomes rows named
 * from the catalogue, sorted and cut to the limit. The result is stored under the trimmed text and
 * the limit, so a repeat of both costs one copy.
 */
#include "desktop/search.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "ask/search.h"
#include "json/json.h"
#include "json/utf8.h"
#include "model/description.h"
#include "model/model_static.h"
#include "runtime/codepoints.h"

namespace tarnek {

namespace {

constexpr std::string_view kOwnModelId = "optimization";

// A missing member and one of another type both give an empty string, which make_cap_row takes as
// no name given.
std::string string_member(const JsonValue& item, std::string_view name) {
  const JsonValue* v = item.find(name);
  return v != nullptr && v->is_string() ? v->as_string() : std::string();
}

// A score that is missing, not a number or beyond the range of double, such as 1e999, counts as 0,
// so the hit keeps its row.
float score_of(const JsonValue& item) {
  const JsonValue* v = item.find("score");
  if (v == nullptr || !v->is_number()) return 0.0f;
  const std::string& text = v->number_text();
  double x = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), x);
  return error == std::errc() && std::isfinite(x) ? static_cast<float>(x) : 0.0f;
}

}  // namespace

bool same_capability(const CapRow& a, const CapRow& b) { return a.model_id == b.model_id && a.key == b.key; }

CapRow make_cap_row(std::string_view model_id, std::string_view key, std::string_view name, std::string_view topic,
                    float score) {
  CapRow row;
  row.key = std::string(key);
  // The row borrows this text, so it must outlive the row and its copies in the memo.
  row.model_id = model_id;
  row.score = score;
  const IndexModel* model = find_catalogue_model(model_id);
  row.model_name = model != nullptr ? model->display : std::string(model_id);
  if (model != nullptr) {
    for (const IndexTopic& t : model->topics)
      for (const auto& cap : t.caps)
        if (cap[0] == key) {
          row.name = cap[1];
          row.topic = t.name;
          return row;
        }
  }
  row.name = name.empty() ? std::string(key) : std::string(name);
  row.topic = std::string(topic);
  return row;
}

std::optional<std::vector<CapRow>> SearchMemo::find(std::string_view text, std::size_t limit) {
  std::lock_guard lock(mutex_);
  // Without filled_ a fresh memo would answer an empty text with limit 0. The limit belongs to the
  // key because the stored rows were already cut to it.
  if (!filled_ || text_ != text || limit_ != limit) return std::nullopt;
  return rows_;
}

void SearchMemo::store(std::string text, std::size_t limit, std::vector<CapRow> rows) {
  std::lock_guard lock(mutex_);
  filled_ = true;
  text_ = std::move(text);
  limit_ = limit;
  rows_ = std::move(rows);
}

std::string_view trim_start_white_space(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t next = begin;
    // begin moves on after a whole code point has proved to be white space, so the cut never
    // splits a multi-byte character.
    if (!is_white_space(next_code_point(text, next))) break;
    begin = next;
  }
  return text.substr(begin);
}

std::vector<CapRow> rows_from_hits(std::string_view hits_text, std::size_t limit) {
  std::vector<CapRow> rows;
  const auto hits = parse_json(hits_text);
  if (!hits || !hits->is_array()) return rows;
  for (const JsonValue& item : hits->as_array()) {
    const JsonValue* key = item.find("key");
    if (key == nullptr || !key->is_string()) continue;
    rows.push_back(make_cap_row(kOwnModelId, key->as_string(), string_member(item, "name"),
                                string_member(item, "topic"), score_of(item)));
  }
  // Sorting comes before the cut: scores b 0.5, c 0.9, a 0.5 with limit 2 leave c and a.
  std::stable_sort(rows.begin(), rows.end(), [](const CapRow& a, const CapRow& b) {
    if (a.score > b.score) return true;
    if (a.score < b.score) return false;
    if (a.model_id != b.model_id) return a.model_id < b.model_id;
    return a.key < b.key;
  });
  if (rows.size() > limit) rows.resize(limit);
  return rows;
}

std::vector<CapRow> search_capabilities(std::string_view text, std::size_t limit, SearchMemo& memo, SearchHitsFn hits) {
  const std::string_view trimmed = trim_start_white_space(text);
  if (trimmed.empty()) return {};
  if (auto rows = memo.find(trimmed, limit)) return std::move(*rows);
  model();
  // The memo's lock is not held here, so two threads that miss together both search and the later
  // store stays.
  std::vector<CapRow> rows = rows_from_hits(hits(trimmed, limit), limit);
  memo.store(std::string(trimmed), limit, rows);
  return rows;
}

std::vector<CapRow> search_capabilities(std::string_view text, std::size_t limit) {
  // Never destroyed: the UI thread may search while the process exits.
  static SearchMemo* const memo = new SearchMemo;
  return search_capabilities(text, limit, *memo, search_hits);
}

}  // namespace tarnek
