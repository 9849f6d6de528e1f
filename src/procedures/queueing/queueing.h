#pragma once
// Queueing: M/M/1, Erlang B, M/M/c and its staffing, M/M/c/K, the machine
// repair queue and M/G/1. No other family uses these; the declarations serve
// the dispatch rows.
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
