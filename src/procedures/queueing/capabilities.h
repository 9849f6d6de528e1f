#pragma once
// The queueing capabilities, their checks and answer functions; the family's
// rows and tests read this header. No other family uses them. Procedures take
// their arguments over, in the order the dispatcher passes them.
#include "engine/input_value.h"
#include "engine/model.h"
#include "runtime/value.h"

namespace tarnek {

PyResult mm1_queue(PyValue lam, PyValue mu);
ProcAnswer answer_mm1_queue(PyResult outcome, const InputMap& inputs);

PyResult erlang_b(PyValue A, PyValue c);
ProcAnswer answer_erlang_b(PyResult outcome, const InputMap& inputs);

PyResult mmc_queue(PyValue lam, PyValue mu, PyValue c);
PyResult check_mmc_queue(const PyValue& inputs, const PyValue& result);

PyResult mmc_staffing(PyValue lam, PyValue mu, PyValue target, PyValue criterion);
PyResult check_mmc_staffing(const PyValue& inputs, const PyValue& result);

PyResult mmck_finite_queue(PyValue lam, PyValue mu, PyValue c, PyValue K);
PyResult check_mmck_finite_queue(const PyValue& inputs, const PyValue& result);

PyResult machine_repair_queue(PyValue N, PyValue lam, PyValue mu, PyValue c);
PyResult check_machine_repair_queue(const PyValue& inputs, const PyValue& result);

PyResult mg1_pollaczek_khinchine(PyValue lam, PyValue ES, PyValue sd);
PyResult check_mg1_pollaczek_khinchine(const PyValue& inputs, const PyValue& result);

}  // namespace tarnek
