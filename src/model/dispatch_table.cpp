// The dispatch table: one row per capability, one row per line, grouped by
// family. Inputs stand in the pack's order. A row whose family is not built
// yet has {} and nullptr in place of procedure and answer function.
#include "model/dispatch.h"
#include "procedures/procedures.h"
#include "procedures/scheduling/scheduling.h"

namespace tarnek {
namespace {

constexpr Default kNone = Default::None;
constexpr Default kFalse = Default::False;
constexpr Default kZero = Default::Zero;

// clang-format off
const DispatchRow kTable[] = {
    // Linear and integer programming
    {"integer_program", {in("sense"), in("c"), in("A"), in("b"), opt("relations", kNone)}, proc<integer_program>, checked<check_integer_program>, Literal::False},
    {"linear_program", {in("sense"), in("c"), in("A"), in("b"), opt("relations", kNone)}, proc<linear_program>, checked<check_linear_program>},
    {"lp_shadow_prices", {in("sense"), in("c"), in("A"), in("b"), opt("relations", kNone)}, proc<lp_shadow_prices>, checked<check_linear_program>},
    {"lp_two_variable_graphical", {in("sense"), in("c"), in("A"), in("b"), opt("relations", kNone)}, proc<lp_two_variable_graphical>, checked<check_lp_two_variable_graphical>},
    // Network optimisation
    {"all_pairs_shortest_paths", {in("edges"), in("directed")}, {}, nullptr},
    {"bellman_ford_shortest_path", {in("edges"), in("source"), in("target")}, {}, nullptr},
    {"bipartite_matching", {in("edges")}, {}, nullptr},
    {"max_flow", {in("edges"), in("source"), in("target")}, {}, nullptr},
    {"max_weight_matching", {in("edges")}, {}, nullptr},
    {"minimum_spanning_tree", {in("edges")}, {}, nullptr},
    {"shortest_path", {in("edges"), in("source"), in("target"), in("directed")}, {}, nullptr},
    {"traveling_salesman", {in("D")}, {}, nullptr},
    // Assignment, transportation and minimum-cost flow
    {"assignment_max_profit", {in("C")}, {}, nullptr, Literal::True},
    {"assignment_min_cost", {in("C")}, {}, nullptr, Literal::False},
    {"min_cost_flow", {in("capacity"), in("cost"), in("supply")}, {}, nullptr},
    {"transportation_problem", {in("supply"), in("demand"), in("cost")}, {}, nullptr},
    // Combinatorial optimisation
    {"bin_packing", {in("sizes"), in("capacity")}, {}, nullptr},
    {"facility_location", {in("fixed"), in("cost")}, {}, nullptr},
    {"graph_coloring", {in("edges")}, {}, nullptr},
    {"knapsack_01", {in("values"), in("weights"), in("capacity")}, {}, nullptr},
    {"knapsack_unbounded", {in("values"), in("weights"), in("capacity")}, {}, nullptr},
    {"minimum_vertex_cover", {in("edges")}, {}, nullptr},
    {"set_cover", {in("sets"), in("costs")}, {}, nullptr},
    // Inventory and lot sizing
    {"eoq", {in("D"), in("S"), in("H")}, proc<eoq>, answer_eoq},
    {"eoq_planned_shortages", {in("D"), in("S"), in("H"), in("B")}, proc<eoq_planned_shortages>, checked<check_eoq_planned_shortages>},
    {"eoq_quantity_discount", {in("D"), in("S"), in("i_rate"), in("breaks"), in("prices")}, proc<eoq_quantity_discount>, checked<check_eoq_quantity_discount>},
    {"epq_production_lot", {in("D"), in("P"), in("S"), in("H")}, proc<epq_production_lot>, checked<check_epq_production_lot>},
    {"littlewood_protection", {in("p1"), in("p2"), in("mu"), in("sigma"), opt("capacity", kNone)}, proc<littlewood_protection>, answer_littlewood_protection},
    {"newsvendor_discrete", {in("p"), in("c"), in("demands"), in("probs"), opt("s", kZero)}, proc<newsvendor_discrete>, answer_newsvendor_discrete},
    {"newsvendor_normal", {in("p"), in("c"), in("mu"), in("sigma"), opt("s", kZero)}, proc<newsvendor_normal>, answer_newsvendor_normal},
    {"newsvendor_uniform", {in("p"), in("c"), in("lo"), in("hi"), opt("s", kZero)}, proc<newsvendor_uniform>, checked<check_newsvendor_uniform>},
    {"order_up_to_level", {in("d"), in("sigma"), in("R"), in("L"), in("SL")}, proc<order_up_to_level>, answer_order_up_to_level},
    {"reorder_point", {in("d"), in("L"), in("sigma"), in("SL")}, proc<reorder_point>, answer_reorder_point},
    {"wagner_whitin_lot_sizing", {in("demand"), in("K"), in("h")}, proc<wagner_whitin_lot_sizing>, checked<check_wagner_whitin_lot_sizing>},
    // Queueing
    {"erlang_b", {in("A"), in("c")}, {}, nullptr},
    {"machine_repair_queue", {in("N"), in("lam"), in("mu"), opt("c", Default::One)}, {}, nullptr},
    {"mg1_pollaczek_khinchine", {in("lam"), in("ES"), in("sd")}, {}, nullptr},
    {"mm1_queue", {in("lam"), in("mu")}, {}, nullptr},
    {"mmc_queue", {in("lam"), in("mu"), in("c")}, {}, nullptr},
    {"mmc_staffing", {in("lam"), in("mu"), in("target"), opt("criterion", Default::WaitProbability)}, {}, nullptr},
    {"mmck_finite_queue", {in("lam"), in("mu"), in("c"), in("K")}, {}, nullptr},
    // Scheduling and project planning
    {"critical_path_method", {in("durations"), opt("precedences", kNone)}, proc<critical_path_method>, critical_path_method_answer},
    {"edd_max_lateness", {in("p"), in("d")}, proc<edd_max_lateness>, edd_max_lateness_answer},
    {"johnson_two_machine", {in("a"), in("b")}, proc<johnson_two_machine>, johnson_two_machine_answer},
    {"moore_hodgson_tardy_jobs", {in("p"), in("d")}, proc<moore_hodgson_tardy_jobs>, checked<moore_hodgson_tardy_jobs_check>},
    {"parallel_machine_makespan", {in("p"), in("m")}, proc<parallel_machine_makespan>, parallel_machine_makespan_answer},
    {"pert_project", {in("times"), opt("precedences", kNone), opt("deadline", kNone)}, proc<pert_project>, checked<pert_project_check>},
    {"spt_mean_flow_time", {in("p")}, proc<spt_mean_flow_time>, spt_mean_flow_time_answer},
    {"wspt_weighted_completion", {in("p"), in("w")}, proc<wspt_weighted_completion>, wspt_weighted_completion_answer},
    // Multi-criteria decisions
    {"ahp_consistency_ratio", {in("judgments")}, {}, nullptr},
    {"ahp_geometric_mean", {in("judgments")}, {}, nullptr},
    {"ahp_priority_vector", {in("judgments")}, {}, nullptr},
    {"topsis", {in("X"), in("w"), in("types")}, {}, nullptr},
    {"weighted_product_model", {in("X"), in("w"), in("types")}, {}, nullptr},
    {"weighted_sum_model", {in("X"), in("w"), in("types")}, {}, nullptr},
    // Games and Markov decisions
    {"mdp_discounted", {in("R"), in("T"), in("gamma")}, {}, nullptr},
    {"mixed_nash_2x2", {in("A"), in("B")}, {}, nullptr},
    {"pure_nash_equilibria", {in("A"), in("B")}, {}, nullptr},
    {"zero_sum_2x2", {in("A")}, {}, nullptr},
    {"zero_sum_game", {in("A")}, {}, nullptr},
    // Calculus and nonlinear optimisation
    {"break_even_point", {in("F_"), in("p"), in("v")}, {}, nullptr},
    {"can_min_surface", {in("V")}, {}, nullptr},
    {"critical_point_two_variables", {in("a"), in("b"), in("c"), opt("d", kZero), opt("e", kZero), opt("f0", kZero)}, {}, nullptr},
    {"equality_constrained_qp", {in("Q"), in("c"), in("A"), in("b")}, {}, nullptr},
    {"fence_max_area", {in("L"), opt("wall", kFalse)}, {}, nullptr},
    {"open_box_max_volume", {in("L"), in("W")}, {}, nullptr},
    {"polynomial_extrema_interval", {in("coefficients"), in("lo"), in("hi")}, {}, nullptr},
    {"profit_max_linear_demand", {in("a"), in("b"), in("cv"), opt("F_", kZero)}, {}, nullptr},
    {"quadratic_optimum", {in("a"), in("b"), in("c"), opt("goal", Default::Optimum)}, {}, nullptr},
    {"revenue_max_linear_demand", {in("alpha"), in("beta")}, {}, nullptr},
    {"steepest_descent_step", {in("Q"), in("c"), in("x0")}, {}, nullptr},
    {"unconstrained_quadratic_min", {in("Q"), in("c")}, {}, nullptr},
};
// clang-format on

}  // namespace

std::span<const DispatchRow> dispatch_table() { return kTable; }

}  // namespace tarnek
