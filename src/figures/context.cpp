// The records every builder reads: naming a plotted number, the inputs'
// declarations and the request's inputs read once by them.
#include <algorithm>
#include <cctype>

#include "engine/coerce.h"
#include "figures/context.h"
#include "runtime/codepoints.h"
#include "runtime/text.h"

namespace tarnek::figures {

std::string series_label(const SeriesRef& ref) {
  if (!ref.index) return ref.name;
  return ref.name + "[" + std::to_string(*ref.index + 1) + "]";
}

std::string short_label(const InputSpec& spec) {
  std::string_view label = strip_white_space(spec.label);
  // A label that opens with one of the input's values explains the values.
  const auto first_word = [](std::string_view text) {
    std::size_t end = 0;
    while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_')) ++end;
    return to_lower_full(text.substr(0, end));
  };
  const std::string opening = first_word(label);
  const bool opens_with_value =
      !opening.empty() && std::any_of(spec.choices.begin(), spec.choices.end(),
                                      [&](const std::string& c) { return to_lower_full(c) == opening; });
  if (label.empty() || opens_with_value) return spec.name;
  // The naming part ends where the help begins: a colon, semicolon or comma,
  // an example, a quoted sample, a bracket, or a parenthesised remark that
  // closes the label or a clause of it.
  std::size_t cut = label.size();
  int depth = 0;
  for (std::size_t i = 0; i < label.size() && cut == label.size(); ++i) {
    const char c = label[i];
    if (c == '(') {
      if (depth++ == 0 && i > 0 && label[i - 1] == ' ') {
        std::size_t close = i, level = 0;
        for (; close < label.size(); ++close) {
          if (label[close] == '(') ++level;
          if (label[close] == ')' && --level == 0) break;
        }
        const std::size_t after = close + 1;
        if (close >= label.size() || after >= label.size() || label[after] == ',' || label[after] == ';' ||
            label[after] == ':')
          cut = i - 1;
      }
      continue;
    }
    if (c == ')') {
      --depth;
      continue;
    }
    if (depth > 0) continue;
    if ((c == ':' || c == ';' || c == ',') && (i + 1 == label.size() || label[i + 1] == ' ')) cut = i;
    if (c == ' ' && i + 1 < label.size() &&
        (label[i + 1] == '\'' || label[i + 1] == '[' || label.substr(i + 1).starts_with("e.g.")))
      cut = i;
  }
  std::string_view part = strip_white_space(label.substr(0, cut));
  // "judgments a12" before ", a13, ...": a trailing sample symbol goes too.
  if (cut < label.size()) {
    const std::size_t space = part.rfind(' ');
    if (space != std::string_view::npos &&
        std::any_of(part.begin() + static_cast<std::ptrdiff_t>(space), part.end(),
                    [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
      part = strip_white_space(part.substr(0, space));
  }
  return part.empty() ? spec.name : std::string(part);
}

const InputSpec* find_spec(const std::vector<InputSpec>& specs, std::string_view name) {
  for (const InputSpec& s : specs)
    if (s.name == name) return &s;
  return nullptr;
}

const NamedValue* find_value(const std::vector<NamedValue>& values, std::string_view name) {
  for (const NamedValue& v : values)
    if (v.name == name) return &v;
  return nullptr;
}

void read_request_inputs(FigureContext& context) {
  context.read_inputs.clear();
  for (const auto& [name, value] : context.request_inputs) {
    ReadInput read;
    if (const InputSpec* spec = find_spec(context.inputs_spec, name)) {
      read.spec = static_cast<std::size_t>(spec - context.inputs_spec.data());
      // The figures read values only: no request's reading keeps its wholes.
      WholeNumbersRead wholes;
      if (spec->declaration != nullptr)
        if (CoerceResult r = coerce_input(*spec->declaration, value, wholes); auto* v = std::get_if<InputValue>(&r))
          read.value = std::move(*v);
    }
    context.read_inputs.push_back(std::move(read));
  }
}

const InputSpec* spec_of(const FigureContext& context, std::size_t i) {
  if (i >= context.read_inputs.size() || !context.read_inputs[i].spec) return nullptr;
  return &context.inputs_spec[*context.read_inputs[i].spec];
}

const InputValue* input_value(const FigureContext& context, std::size_t i) {
  if (i >= context.read_inputs.size() || !context.read_inputs[i].value) return nullptr;
  return &*context.read_inputs[i].value;
}

}  // namespace tarnek::figures
