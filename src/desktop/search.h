#pragma once
// Capability rows: one capability as the desktop lists it, and the side
// panel's search over the engine's ranking, with a one-entry memo so that
// the search box can ask for the same list on every frame.
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnek {

struct CapRow {
  std::string key;
  std::string name;
  std::string topic;  // empty when no catalogue topic lists the key
  std::string model_name;
  std::string_view model_id;  // static text, never owned
  float score = 0.0f;
};

// Whether two rows name the same capability.
bool same_capability(const CapRow& a, const CapRow& b);

// Names and topic from the catalogue when it lists the key under the model;
// otherwise the given name (the key when that is empty) and topic.
CapRow make_cap_row(std::string_view model_id, std::string_view key, std::string_view name, std::string_view topic,
                    float score);

// The engine's ranking: the JSON text of an array of hits.
using SearchHitsFn = std::string (*)(std::string_view text, std::size_t limit);

// The last search and its rows.
class SearchMemo {
 public:
  std::optional<std::vector<CapRow>> find(std::string_view text, std::size_t limit);
  void store(std::string text, std::size_t limit, std::vector<CapRow> rows);

 private:
  std::mutex mutex_;
  bool filled_ = false;
  std::string text_;
  std::size_t limit_ = 0;
  std::vector<CapRow> rows_;
};

// The rows of a search text, best first, at most `limit`. Leading white
// space is dropped, trailing white space kept (a last word without a blank
// after it is still being typed). A blank text gives no rows.
std::vector<CapRow> search_capabilities(std::string_view text, std::size_t limit);
std::vector<CapRow> search_capabilities(std::string_view text, std::size_t limit, SearchMemo& memo, SearchHitsFn hits);

// Rows from a hits text in the desktop's order (score, then model id, then
// key), cut to `limit`; a text that is not an array gives none.
std::vector<CapRow> rows_from_hits(std::string_view hits_text, std::size_t limit);

// The text without Unicode white space at its start.
std::string_view trim_start_white_space(std::string_view text);

}  // namespace tarnek
