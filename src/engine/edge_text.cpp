#include "engine/edge_text.h"

#include <array>
#include <string>

#include "runtime/regex.h"
#include "runtime/text.h"
#include "text/chars.h"

namespace tarnek {

namespace {

// "A-B 4" (a hyphen or an en dash between the names) or "A B 4"; the weight
// needs a blank before it and may carry a minus sign U+2212.
constexpr std::string_view kSeparator = R"([;,]\s*)";
constexpr std::string_view kDashEdge =
    "\\s*([^\\s\\-\u2013]+)\\s*[-\u2013]\\s*([^\\s\\-\u2013]+)(?:\\s+([-+\u2212]?[\\d.]+(?:[eE][-+]?\\d+)?))?\\s*";
constexpr std::string_view kSpaceEdge = "\\s*(\\S+)\\s+(\\S+)(?:\\s+([-+\u2212]?[\\d.]+(?:[eE][-+]?\\d+)?))?\\s*";

bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

// Whether the whole text is a weight as the patterns write it:
// [-+]?[\d.]+([eE][-+]?\d+)?, for ASCII text.
bool is_weight(std::string_view w) {
  std::size_t i = 0;
  if (i < w.size() && (w[i] == '-' || w[i] == '+')) ++i;
  const std::size_t mantissa = i;
  while (i < w.size() && (is_ascii_digit(w[i]) || w[i] == '.')) ++i;
  if (i == mantissa) return false;
  if (i < w.size() && (w[i] == 'e' || w[i] == 'E')) {
    ++i;
    if (i < w.size() && (w[i] == '-' || w[i] == '+')) ++i;
    const std::size_t exponent = i;
    while (i < w.size() && is_ascii_digit(w[i])) ++i;
    if (i == exponent) return false;
  }
  return i == w.size();
}

// A piece of printable ASCII (with tabs and line breaks), which the hand
// matcher below reads as the patterns do; anything else goes to the
// patterns.
bool plain_ascii(std::string_view piece) {
  for (char c : piece)
    if (!((c >= 0x20 && c < 0x7F) || (c >= '\t' && c <= '\r'))) return false;
  return true;
}

// The two patterns, fully matched against a plain ASCII piece: the dash form
// first, then the space form. Both are greedy runs that backtracking cannot
// shorten, so one forward reading decides each.
std::optional<EdgeGroups> match_plain(std::string_view p, const std::array<bool, 128>& space) {
  const auto ws = [&space](char c) { return space[static_cast<unsigned char>(c)]; };
  const auto skip_space = [&](std::size_t i) {
    while (i < p.size() && ws(p[i])) ++i;
    return i;
  };
  // What follows the names: nothing but white space, or white space, one
  // weight and white space.
  const auto tail = [&](std::size_t i, EdgeGroups& groups) {
    if (skip_space(i) == p.size()) return true;
    if (i == p.size() || !ws(p[i])) return false;
    const std::size_t start = skip_space(i);
    std::size_t end = start;
    while (end < p.size() && !ws(p[end])) ++end;
    if (skip_space(end) != p.size() || !is_weight(p.substr(start, end - start))) return false;
    groups.weight = p.substr(start, end - start);
    return true;
  };
  {
    const auto name_end = [&](std::size_t i) {
      while (i < p.size() && !ws(p[i]) && p[i] != '-') ++i;
      return i;
    };
    std::size_t i = skip_space(0);
    const std::size_t from_end = name_end(i);
    if (from_end > i) {
      EdgeGroups groups{p.substr(i, from_end - i), {}, {}};
      std::size_t j = skip_space(from_end);
      if (j < p.size() && p[j] == '-') {
        j = skip_space(j + 1);
        const std::size_t to_end = name_end(j);
        if (to_end > j) {
          groups.to = p.substr(j, to_end - j);
          if (tail(to_end, groups)) return groups;
        }
      }
    }
  }
  std::size_t i = skip_space(0);
  std::size_t end = i;
  while (end < p.size() && !ws(p[end])) ++end;
  if (end == i || end == p.size() || !ws(p[end])) return std::nullopt;
  EdgeGroups groups{p.substr(i, end - i), {}, {}};
  i = skip_space(end);
  end = i;
  while (end < p.size() && !ws(p[end])) ++end;
  if (end == i) return std::nullopt;
  groups.to = p.substr(i, end - i);
  if (!tail(end, groups)) return std::nullopt;
  return groups;
}

// The two patterns matched against any other piece by the pattern engine.
PyOr<std::optional<EdgeGroups>> match_by_patterns(std::string_view piece, std::string& kept) {
  PY_TRY(dash, re_compile(kDashEdge));
  PY_TRY(space, re_compile(kSpaceEdge));
  const PyValue text(piece);
  PY_TRY(match, re_match(dash, "fullmatch", text));
  if (match.is_none()) {
    PY_TRY(by_space, re_match(space, "fullmatch", text));
    match = std::move(by_space);
  }
  if (match.is_none()) return std::optional<EdgeGroups>();
  // The groups are copied into `kept`, which outlives the views.
  std::array<std::size_t, 4> bounds{};
  std::array<bool, 3> present{};
  kept.clear();
  for (std::int64_t g = 1; g <= 3; ++g) {
    PY_TRY(group, match_group(match, PyValue(g)));
    bounds[g - 1] = kept.size();
    if (group.is_none()) continue;
    if (!group.is_str()) return std::unexpected(PyError{ErrorKind::Type, "edge group"});
    present[g - 1] = true;
    kept.append(group.str());
    bounds[g] = kept.size();
  }
  const auto view = [&](int g) { return std::string_view(kept).substr(bounds[g], bounds[g + 1] - bounds[g]); };
  if (!present[0] || !present[1]) return std::unexpected(PyError{ErrorKind::Type, "edge group"});
  EdgeGroups groups{view(0), view(1), {}};
  if (present[2]) groups.weight = view(2);
  return std::optional<EdgeGroups>(groups);
}

PyOr<std::optional<CoerceRefusal>> read_pieces(std::string_view symbol, std::string_view raw,
                                               const std::function<bool(const EdgeGroups&)>& take,
                                               std::uint64_t& unread) {
  const std::string_view text = strip_white_space(raw);
  // Broken UTF-8 fails as the pattern engine's split of it would: no edge
  // list at all.
  if (!is_utf8(text)) {
    PY_TRY(separator, re_compile(kSeparator));
    PY_CHECK(re_match(separator, "search", PyValue(text)));
  }
  const std::array<bool, 128>& ascii_space = re_ascii_spaces();
  std::string kept;
  bool reading = true;
  const auto read = [&](std::string_view piece) -> PyOr<std::optional<CoerceRefusal>> {
    const std::string_view trimmed = strip_white_space(piece);
    if (trimmed.empty()) return std::nullopt;
    if (!reading) {
      ++unread;
      return std::nullopt;
    }
    std::optional<EdgeGroups> groups;
    if (plain_ascii(piece)) {
      groups = match_plain(piece, ascii_space);
    } else {
      PY_TRY(matched, match_by_patterns(piece, kept));
      groups = matched;
    }
    if (!groups)
      return CoerceRefusal{std::string(symbol) + ": cannot read the edge " + str_repr(cut_for_message(trimmed)) +
                           "; write 'A-B 4' or 'A B 4'"};
    reading = take(*groups);
    return std::nullopt;
  };
  // Pieces end at ";" or ",", and the white space after it belongs to the
  // separator.
  std::size_t start = 0;
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    if (text[pos] != ';' && text[pos] != ',') continue;
    PY_TRY(refused, read(text.substr(start, pos - start)));
    if (refused) return refused;
    std::size_t next = pos + 1;
    while (next < text.size()) {
      std::size_t after = next;
      PY_TRY(is_space, re_is_space(text, after));
      if (!is_space) break;
      next = after;
    }
    start = next;
    pos = next - 1;
  }
  return read(text.substr(std::min(start, text.size())));
}

}  // namespace

std::optional<std::variant<CoerceRefusal, CoerceMismatch>> read_edge_text(
    std::string_view symbol, std::string_view text, const std::function<bool(const EdgeGroups&)>& take,
    std::uint64_t& unread) {
  auto read = read_pieces(symbol, text, take, unread);
  if (!read) return CoerceMismatch{};
  if (*read) return std::move(**read);
  return std::nullopt;
}

void compile_edge_patterns() {
  for (const std::string_view pattern : {kDashEdge, kSpaceEdge}) (void)re_compile(pattern);
}

}  // namespace tarnek
