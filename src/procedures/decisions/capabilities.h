#pragma once
// The multi-criteria decision capabilities, their checks and answer
// functions; the family's rows and tests read this header. No other family
// uses them. Procedures take their arguments over, in the order the
// dispatcher passes them.
#include "engine/input_value.h"
#include "engine/model.h"
#include "runtime/value.h"

namespace tarnek {

PyResult ahp_priority_vector(PyValue judgments);
PyResult check_ahp_priority_vector(const PyValue& inputs, const PyValue& result);

PyResult ahp_geometric_mean(PyValue judgments);
ProcAnswer answer_ahp_geometric_mean(PyResult outcome, const InputMap& inputs);

PyResult ahp_consistency_ratio(PyValue judgments);
ProcAnswer answer_ahp_consistency_ratio(PyResult outcome, const InputMap& inputs);

PyResult weighted_sum_model(PyValue X, PyValue w, PyValue types);
PyResult check_weighted_sum_model(const PyValue& inputs, const PyValue& result);

PyResult weighted_product_model(PyValue X, PyValue w, PyValue types);
PyResult check_weighted_product_model(const PyValue& inputs, const PyValue& result);

PyResult topsis(PyValue X, PyValue w, PyValue types);
// The scores by the second route: cost columns reflected into benefits,
// distances by math.dist; {"scores": [...]}.
PyResult topsis_reference(const PyValue& X, const PyValue& w, const PyValue& types);
ProcAnswer answer_topsis(PyResult outcome, const InputMap& inputs);

}  // namespace tarnek
