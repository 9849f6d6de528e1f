#!/usr/bin/env python3
"""The minimum-cost flow at 12 nodes and 60 arcs against GLPK's exact simplex.

Runs bench_assignment for the engine's times (a whole request, and the first
request of a fresh process), takes the same requests from it
(TARNEK_BENCH_CHILD=instances:min_cost_flow60), times glp_exact on each
program through ctypes (libglpk, no part of the build), and prints the
ratios. The program GLPK solves is the capability's: one row per node (out
minus in equal to the supply), one row per arc (at most its capacity), one
column per arc of positive capacity off the diagonal, costs as given.

    bench/assignment_glpk.py [build-dir]   # default build/
"""
import ctypes
import ctypes.util
import json
import os
import statistics
import subprocess
import sys
import time

GLP_MIN, GLP_LO, GLP_UP, GLP_FX, GLP_OFF = 1, 2, 3, 5, 0
CASE = "min_cost_flow60"


def glpk():
    lib = ctypes.CDLL(ctypes.util.find_library("glpk") or "libglpk.so.40")
    lib.glp_create_prob.restype = ctypes.c_void_p
    lib.glp_term_out(GLP_OFF)
    return lib


def program(lib, inputs):
    """The capability's program as a GLPK problem."""
    capacity, cost, supply = inputs["capacity"], inputs["cost"], inputs["supply"]
    n = len(supply)
    arcs = [(i, j) for i in range(n) for j in range(n) if i != j and capacity[i][j] > 0]
    p = ctypes.c_void_p(lib.glp_create_prob())
    lib.glp_set_obj_dir(p, GLP_MIN)
    lib.glp_add_rows(p, n + len(arcs))
    lib.glp_add_cols(p, len(arcs))
    d = ctypes.c_double
    for v in range(n):
        lib.glp_set_row_bnds(p, v + 1, GLP_FX, d(supply[v]), d(supply[v]))
    ia, ja, ar = [0], [0], [0.0]
    for a, (i, j) in enumerate(arcs):
        lib.glp_set_row_bnds(p, n + a + 1, GLP_UP, d(0.0), d(capacity[i][j]))
        lib.glp_set_col_bnds(p, a + 1, GLP_LO, d(0.0), d(0.0))
        lib.glp_set_obj_coef(p, a + 1, d(cost[i][j]))
        for row, value in ((i + 1, 1.0), (j + 1, -1.0), (n + a + 1, 1.0)):
            ia.append(row)
            ja.append(a + 1)
            ar.append(value)
    ne = len(ia) - 1
    lib.glp_load_matrix(p, ne, (ctypes.c_int * len(ia))(*ia), (ctypes.c_int * len(ja))(*ja),
                        (ctypes.c_double * len(ar))(*ar))
    return p


def solve_seconds(lib, p):
    """One exact solve from the standard basis."""
    lib.glp_std_basis(p)
    start = time.perf_counter()
    status = lib.glp_exact(p, None)
    spent = time.perf_counter() - start
    if status != 0:
        raise SystemExit("glp_exact failed: %d" % status)
    return spent


def requests(bench, case=CASE):
    """The case's inputs, each with the optimum the engine answers."""
    env = dict(os.environ, TARNEK_BENCH_CHILD="instances:" + case)
    out = subprocess.run([bench, "--benchmark_filter=^child"], env=env, capture_output=True, text=True,
                         check=True).stdout
    pairs = []
    for line in out.splitlines():
        if line.startswith("{"):
            request, answer = line.split("\t")
            pairs.append((json.loads(request)["inputs"], json.loads(answer)["value"]))
    return pairs


def engine_time(bench, name):
    """The engine's mean time per request of one benchmark run, in microseconds."""
    out = subprocess.run([bench, "--benchmark_filter=%s/%s/" % (name, CASE), "--benchmark_format=json"],
                         capture_output=True, text=True, check=True).stdout
    return json.loads(out)["benchmarks"][0]["engine_us"]


def first_solve(index, instances_file):
    """In a fresh process: GLPK's first exact solve, in microseconds."""
    lib = glpk()
    with open(instances_file) as f:
        inputs = json.loads(f.readlines()[index])
    print(1e6 * solve_seconds(lib, program(lib, inputs)))


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--first":
        first_solve(int(sys.argv[2]), sys.argv[3])
        return
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "build")
    bench = os.path.join(build, "bench", "bench_assignment")
    lib = glpk()
    lib.glp_get_obj_val.restype = ctypes.c_double
    pairs = requests(bench)
    instances = [inputs for inputs, _ in pairs]
    problems = [program(lib, inputs) for inputs in instances]
    # The same programs: GLPK's optimum is the engine's.
    for p, (_, optimum) in zip(problems, pairs):
        solve_seconds(lib, p)
        if abs(lib.glp_get_obj_val(p) - optimum) > 1e-9 * max(1.0, abs(optimum)):
            raise SystemExit("GLPK's optimum %r is not the engine's %r" % (lib.glp_get_obj_val(p), optimum))
    # Rounds of the two side by side, so that the machine's load meets both.
    engine, anchor = [], []
    for _ in range(3):
        anchor.append(1e6 * statistics.mean(solve_seconds(lib, p) for p in problems))
        engine.append(engine_time(bench, "BM_Request"))
    path = "/tmp/assignment_glpk_instances.%d.jsonl" % os.getpid()
    with open(path, "w") as f:
        for inputs in instances:
            f.write(json.dumps(inputs) + "\n")
    anchor_first, engine_first = [], []
    for _ in range(3):
        for _ in range(5):
            anchor_first.append(float(subprocess.run([sys.executable, __file__, "--first", "0", path],
                                                     capture_output=True, text=True, check=True).stdout))
        engine_first.append(engine_time(bench, "BM_FirstRequest"))
    os.remove(path)
    engine, anchor = statistics.median(engine), statistics.median(anchor)
    engine_first, anchor_first = statistics.median(engine_first), statistics.median(anchor_first)
    print("%s: %d programs of 72 rows and 60 columns" % (CASE, len(problems)))
    print("  whole request %9.1f us   glp_exact %9.1f us   ratio %5.2f" % (engine, anchor, engine / anchor))
    print("  first request %9.1f us   glp_exact %9.1f us   ratio %5.2f   (each in a fresh process)" %
          (engine_first, anchor_first, engine_first / anchor_first))


if __name__ == "__main__":
    main()
