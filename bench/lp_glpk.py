#!/usr/bin/env python3
"""The 12-variable knapsack integer program against GLPK's MIP, and the dense
12 x 12 linear program against GLPK's exact simplex.

Runs bench_lp_requests for the engine's times (a whole request on a fresh
instance, and the first request of a fresh process), takes the same requests
from it (TARNEK_BENCH_CHILD=instances:<case>), times GLPK on each program
through ctypes (libglpk, no part of the build; the library is loaded as
bench/assignment_glpk.py loads it), checks that GLPK's optima are the
engine's, and prints the ratios. Knapsacks: glp_simplex then glp_intopt on
integer columns; dense programs: glp_exact from the standard basis.

    bench/lp_glpk.py [build-dir]   # default build/
"""
import ctypes
import json
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from assignment_glpk import glpk, requests  # noqa: E402

GLP_MIN, GLP_MAX, GLP_LO, GLP_UP, GLP_IV = 1, 2, 2, 3, 2
CASES = ("knapsack12", "dense12x12")


def numbers(x):
    """A vector or matrix input: a JSON list, or the pack's text form."""
    if isinstance(x, list):
        return x
    rows = [[float(v) for v in row.replace(",", " ").split()] for row in x.split(";")]
    return rows if ";" in x else rows[0]


def program(lib, inputs, integer):
    """maximize or minimize c.x subject to A x <= b, x >= 0 as a GLPK problem."""
    c, A, b = numbers(inputs["c"]), numbers(inputs["A"]), numbers(inputs["b"])
    if A and not isinstance(A[0], list):
        A = [A]
    d = ctypes.c_double
    p = ctypes.c_void_p(lib.glp_create_prob())
    lib.glp_set_obj_dir(p, GLP_MAX if inputs["sense"] == "maximize" else GLP_MIN)
    lib.glp_add_rows(p, len(A))
    lib.glp_add_cols(p, len(c))
    for i, bi in enumerate(b):
        lib.glp_set_row_bnds(p, i + 1, GLP_UP, d(0.0), d(bi))
    for j, cj in enumerate(c):
        lib.glp_set_col_bnds(p, j + 1, GLP_LO, d(0.0), d(0.0))
        lib.glp_set_obj_coef(p, j + 1, d(cj))
        if integer:
            lib.glp_set_col_kind(p, j + 1, GLP_IV)
    ia, ja, ar = [0], [0], [0.0]
    for i, row in enumerate(A):
        for j, a in enumerate(row):
            if a != 0:
                ia.append(i + 1)
                ja.append(j + 1)
                ar.append(a)
    lib.glp_load_matrix(p, len(ia) - 1, (ctypes.c_int * len(ia))(*ia), (ctypes.c_int * len(ja))(*ja),
                        (ctypes.c_double * len(ar))(*ar))
    return p


def solve(lib, p, integer):
    """One solve from the standard basis: seconds and the optimum."""
    lib.glp_std_basis(p)
    start = time.perf_counter()
    if integer:
        status = lib.glp_simplex(p, None) or lib.glp_intopt(p, None)
    else:
        status = lib.glp_exact(p, None)
    spent = time.perf_counter() - start
    if status != 0:
        raise SystemExit("GLPK failed: %d" % status)
    return spent, (lib.glp_mip_obj_val(p) if integer else lib.glp_get_obj_val(p))


def setup():
    lib = glpk()
    lib.glp_get_obj_val.restype = ctypes.c_double
    lib.glp_mip_obj_val.restype = ctypes.c_double
    return lib


def engine_time(bench, name, case):
    """The engine's mean time per request of one benchmark run, in microseconds."""
    out = subprocess.run([bench, "--benchmark_filter=^%s/%s/" % (name, case), "--benchmark_format=json"],
                         capture_output=True, text=True, check=True).stdout
    return json.loads(out)["benchmarks"][0]["engine_us"]


def first_solve(case, index, instances_file):
    """In a fresh process: GLPK's first solve, of the case's index-th program, in microseconds."""
    lib = setup()
    with open(instances_file) as f:
        inputs = json.loads(f.readlines()[index])
    integer = case.startswith("knapsack")
    print(1e6 * solve(lib, program(lib, inputs, integer), integer)[0])


def measure(bench, lib, case, count):
    integer = case.startswith("knapsack")
    pairs = requests(bench, case)[:count]
    problems = [program(lib, inputs, integer) for inputs, _ in pairs]
    # The same programs: GLPK's optimum is the engine's.
    for p, (_, optimum) in zip(problems, pairs):
        value = solve(lib, p, integer)[1]
        if abs(value - optimum) > 1e-9 * max(1.0, abs(optimum)):
            raise SystemExit("%s: GLPK's optimum %r is not the engine's %r" % (case, value, optimum))
    # Rounds of the two side by side, so that the machine's load meets both.
    engine, anchor = [], []
    for _ in range(3):
        anchor.append(1e6 * statistics.mean(solve(lib, p, integer)[0] for p in problems))
        engine.append(engine_time(bench, "BM_Request", case))
    path = "/tmp/lp_glpk_instances.%d.jsonl" % os.getpid()
    with open(path, "w") as f:
        for inputs, _ in pairs:
            f.write(json.dumps(inputs) + "\n")
    # The engine's first requests answer the instances 0 .. 4, each in a
    # fresh process; so does GLPK.
    anchor_first, engine_first = [], []
    for _ in range(3):
        anchor_first.append(statistics.mean(
            float(subprocess.run([sys.executable, __file__, "--first", case, str(k), path], capture_output=True,
                                 text=True, check=True).stdout) for k in range(5)))
        engine_first.append(engine_time(bench, "BM_FirstRequest", case))
    os.remove(path)
    engine, anchor = statistics.median(engine), statistics.median(anchor)
    engine_first, anchor_first = statistics.median(engine_first), statistics.median(anchor_first)
    what = "GLPK's MIP" if integer else "glp_exact"
    print("%s: %d programs" % (case, len(problems)))
    print("  fresh instance %9.1f us   %s %9.1f us   ratio %6.1f" % (engine, what, anchor, engine / anchor))
    print("  first request  %9.1f us   %s %9.1f us   ratio %6.1f   (each in a fresh process)" %
          (engine_first, what, anchor_first, engine_first / anchor_first))


def main():
    if len(sys.argv) == 5 and sys.argv[1] == "--first":
        first_solve(sys.argv[2], int(sys.argv[3]), sys.argv[4])
        return
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "build")
    bench = os.path.join(build, "bench", "bench_lp_requests")
    lib = setup()
    for case in CASES:
        measure(bench, lib, case, 256)


if __name__ == "__main__":
    main()
