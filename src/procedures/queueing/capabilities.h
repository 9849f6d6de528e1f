#pragma once
// The queueing capabilities: each one's inputs, results, procedure and check
// on the typed boundary (capability/typed.h); the family's rows and tests
// read this header. Every result is a float (the staffing search reports its
// count of servers as one too): no PyValue crosses this boundary.
#include <cstdint>
#include <string_view>

#include "capability/typed.h"

namespace tarnek {

// --- Single-server queues ----------------------------------------------------------

struct Mm1In {
  double lam, mu;
  void read(InputReader& r) { r("lam", lam)("mu", mu); }
};
struct Mm1Out {
  double rho, L, Lq, W, Wq, P0;
  void write(OutputWriter& w) const { w("rho", rho)("L", L)("Lq", Lq)("W", W)("Wq", Wq)("P0", P0); }
};
Result<Mm1Out> mm1_queue(const Mm1In& in);
Result<double> check_mm1_queue(const Mm1In& in, const Mm1Out& out);

struct Mg1In {
  double lam, ES, sd;
  void read(InputReader& r) { r("lam", lam)("ES", ES)("sd", sd); }
};
struct Mg1Out {
  double rho, Lq, L, Wq, W;
  void write(OutputWriter& w) const { w("rho", rho)("Lq", Lq)("L", L)("Wq", Wq)("W", W); }
};
Result<Mg1Out> mg1_pollaczek_khinchine(const Mg1In& in);
Result<double> check_mg1_pollaczek_khinchine(const Mg1In& in, const Mg1Out& out);

// --- Erlang B, M/M/c and staffing ---------------------------------------------------

struct ErlangBIn {
  double A;
  std::int64_t c;
  void read(InputReader& r) { r("A", A)("c", c); }
};
struct ErlangBOut {
  double blocking_probability, carried_traffic, lost_traffic;
  void write(OutputWriter& w) const {
    w("blocking_probability", blocking_probability)("carried_traffic", carried_traffic)("lost_traffic", lost_traffic);
  }
};
Result<ErlangBOut> erlang_b(const ErlangBIn& in);
Result<double> check_erlang_b(const ErlangBIn& in, const ErlangBOut& out);

struct MmcIn {
  double lam, mu;
  std::int64_t c;
  void read(InputReader& r) { r("lam", lam)("mu", mu)("c", c); }
};
struct MmcOut {
  double rho, P_wait, Lq, Wq, W, L, P0;
  void write(OutputWriter& w) const { w("rho", rho)("P_wait", P_wait)("Lq", Lq)("Wq", Wq)("W", W)("L", L)("P0", P0); }
};
Result<MmcOut> mmc_queue(const MmcIn& in);
Result<double> check_mmc_queue(const MmcIn& in, const MmcOut& out);

// The criterion is optional, "wait_probability" when the request gives none;
// any other text means the mean wait.
struct StaffingIn {
  double lam, mu, target;
  std::string_view criterion;
  void read(InputReader& r) { r("lam", lam)("mu", mu)("target", target)("criterion", criterion, "wait_probability"); }
};
struct StaffingOut {
  double servers, P_wait, Wq, utilisation;
  void write(OutputWriter& w) const { w("servers", servers)("P_wait", P_wait)("Wq", Wq)("utilisation", utilisation); }
};
Result<StaffingOut> mmc_staffing(const StaffingIn& in);
Result<double> check_mmc_staffing(const StaffingIn& in, const StaffingOut& out);

// --- Finite birth-death queues --------------------------------------------------------

struct MmckIn {
  double lam, mu;
  std::int64_t c, K;
  void read(InputReader& r) { r("lam", lam)("mu", mu)("c", c)("K", K); }
};
struct MmckOut {
  double P_block, lam_eff, L, Lq, W, Wq, P0;
  void write(OutputWriter& w) const {
    w("P_block", P_block)("lam_eff", lam_eff)("L", L)("Lq", Lq)("W", W)("Wq", Wq)("P0", P0);
  }
};
Result<MmckOut> mmck_finite_queue(const MmckIn& in);
Result<double> check_mmck_finite_queue(const MmckIn& in, const MmckOut& out);

// The number of repairers c is optional, one when the request gives none.
struct RepairIn {
  std::int64_t N;
  double lam, mu;
  std::int64_t c;
  void read(InputReader& r) { r("N", N)("lam", lam)("mu", mu)("c", c, 1); }
};
struct RepairOut {
  double L, Lq, lam_eff, W, Wq, P0, working;
  void write(OutputWriter& w) const {
    w("L", L)("Lq", Lq)("lam_eff", lam_eff)("W", W)("Wq", Wq)("P0", P0)("working", working);
  }
};
Result<RepairOut> machine_repair_queue(const RepairIn& in);
Result<double> check_machine_repair_queue(const RepairIn& in, const RepairOut& out);

}  // namespace tarnek
