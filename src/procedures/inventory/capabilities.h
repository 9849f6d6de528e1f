#pragma once
// The inventory and lot-sizing capabilities, their checks and answer
// functions; the family's rows and tests read this header. Procedures take
// their arguments over, in the order the dispatcher passes them.
#include "engine/input_value.h"
#include "engine/model.h"
#include "runtime/value.h"

namespace tarnek {

PyResult eoq(PyValue D, PyValue S, PyValue H);
ProcAnswer answer_eoq(PyResult outcome, const InputMap& inputs);

PyResult eoq_planned_shortages(PyValue D, PyValue S, PyValue H, PyValue B);
PyResult check_eoq_planned_shortages(const PyValue& inputs, const PyValue& result);
PyResult epq_production_lot(PyValue D, PyValue P, PyValue S, PyValue H);
PyResult check_epq_production_lot(const PyValue& inputs, const PyValue& result);
PyResult eoq_quantity_discount(PyValue D, PyValue S, PyValue i_rate, PyValue breaks, PyValue prices);
PyResult check_eoq_quantity_discount(const PyValue& inputs, const PyValue& result);

PyResult reorder_point(PyValue d, PyValue L, PyValue sigma, PyValue SL);
ProcAnswer answer_reorder_point(PyResult outcome, const InputMap& inputs);
PyResult order_up_to_level(PyValue d, PyValue sigma, PyValue R, PyValue L, PyValue SL);
ProcAnswer answer_order_up_to_level(PyResult outcome, const InputMap& inputs);

// The newsvendors' price rule: None when salvage < cost < price.
PyResult newsvendor_prices(const PyValue& p, const PyValue& c, const PyValue& s);
PyResult newsvendor_uniform(PyValue p, PyValue c, PyValue lo, PyValue hi, PyValue s);
PyResult check_newsvendor_uniform(const PyValue& inputs, const PyValue& result);
PyResult newsvendor_normal(PyValue p, PyValue c, PyValue mu, PyValue sigma, PyValue s);
ProcAnswer answer_newsvendor_normal(PyResult outcome, const InputMap& inputs);
PyResult newsvendor_discrete(PyValue p, PyValue c, PyValue demands, PyValue probs, PyValue s);
ProcAnswer answer_newsvendor_discrete(PyResult outcome, const InputMap& inputs);
// The expected profit of ordering x against listed demands, in the number
// kinds it is given.
PyResult newsvendor_expected_profit(const PyValue& price, const PyValue& cost, const PyValue& salvage,
                                    const PyValue& demands, const PyValue& probs, const PyValue& x);

PyResult littlewood_protection(PyValue p1, PyValue p2, PyValue mu, PyValue sigma, PyValue capacity);
ProcAnswer answer_littlewood_protection(PyResult outcome, const InputMap& inputs);

PyResult wagner_whitin_lot_sizing(PyValue demand, PyValue K, PyValue h);
PyResult check_wagner_whitin_lot_sizing(const PyValue& inputs, const PyValue& result);

}  // namespace tarnek
