/*
 * Turns a runtime value into a JSON tree by recursive descent. value_to_json starts with an empty
 * path, and to_json picks the JSON form by kind, calling itself for the contents of containers.
 * The path is shared by the whole descent and lists just the containers currently open, which is
 * how a cycle is recognised. Values without a JSON form become null in place, so the rest of the
 * result survives.
 */
#include "runtime/boundary.h"

#include <algorithm>
#include <vector>

#include "runtime/bignum.h"
#include "runtime/mpf.h"
#include "runtime/nesting.h"
#include "runtime/symbolic_iface.h"
#include "runtime/text.h"

namespace tarnek {
namespace {

// Adding 0.0 turns -0.0 into 0.0 and leaves other numbers unchanged.
JsonValue float_json(double x) { return JsonValue::number(x + 0.0); }

// `path` holds the containers being converted around this value: a container
// that holds itself becomes null where it reappears instead of recursing
// without end. A nesting past the budget has no JSON form and stops the
// computation.
JsonValue to_json(const PyValue& v, std::vector<const Object*>& path) {
  switch (v.kind()) {
    case PyKind::None:
      return JsonValue();
    case PyKind::Bool:
      return JsonValue::boolean(v.get_bool());
    case PyKind::Int:
      return JsonValue::integer(v.get_int());
    case PyKind::BigInt: {
      // Digits are passed on as text because a double would lose the low ones. Past the digit
      // limit bigint_repr fails and the value becomes null.
      PyOr<std::string> digits = bigint_repr(bigint_of(v));
      return digits ? JsonValue::number_text(std::move(*digits)) : JsonValue();
    }
    case PyKind::Float:
      return float_json(v.get_float());
    case PyKind::Complex: {
      JsonValue out = JsonValue::object();
      out.set("re", float_json(v.re()));
      out.set("im", float_json(v.im()));
      return out;
    }
    case PyKind::Fraction: {
      PyOr<double> x = rational_to_double(fraction_of(v));
      return x ? float_json(*x) : JsonValue();  // beyond the float range: no finite float
    }
    case PyKind::Str:
      return JsonValue::string(std::string(v.str()));
    case PyKind::List:
    case PyKind::Tuple:
    case PyKind::Set:
    case PyKind::Dict: {
      // Compares addresses, not contents: a list holding 1 and then itself becomes [1, null].
      if (std::find(path.begin(), path.end(), v.object()) != path.end()) return JsonValue();
      NestingLevel level;
      level.stop_if_refused();
      path.push_back(v.object());
      JsonValue out;
      if (v.is_dict()) {
        // Entries are copied so that the borrow ends with the inner block, before the recursion
        // starts. A borrow held longer would span the conversion of every nested value.
        std::vector<DictEntry> entries;
        {
          SharedBorrow borrow(v.dict().borrow);
          entries = v.dict().entries;
        }
        out = JsonValue::object();
        for (const DictEntry& e : entries) out.set(value_str(e.key), to_json(e.value, path));
      } else {
        std::vector<PyValue> items;
        if (v.is_tuple()) {
          items = v.items();
        } else {
          SharedBorrow borrow(v.seq().borrow);
          items = v.items();
        }
        out = JsonValue::array();
        for (const PyValue& item : items) out.push_back(to_json(item, path));
      }
      // Leaving the path here lets the same container appear again beside itself: [b, b] is
      // written out in full twice.
      path.pop_back();
      return out;
    }
    case PyKind::Sym: {
      // The number is tried first; an expression that has none, such as one with a free symbol,
      // falls back to its text.
      if (PyOr<double> x = sym_value_to_float(v)) return float_json(*x);
      return JsonValue::string(sym_value_repr(v));
    }
    case PyKind::Poly:
      return JsonValue::string(poly_value_expr_text(v));
    case PyKind::Mpf:
      return float_json(mpf_to_float(v));
    case PyKind::Function:
    case PyKind::Pattern:
    case PyKind::Match:
      return JsonValue();
  }
  return JsonValue();
}

}  // namespace

JsonValue value_to_json(const PyValue& value) {
  std::vector<const Object*> path;
  return to_json(value, path);
}

}  // namespace tarnek
