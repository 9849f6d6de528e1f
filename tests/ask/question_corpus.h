/*
 * Holds two constant tables of questions with the readings expected of them; there is no code to
 * run here. The first table fixes one exact outcome per question, so it measures both what gets
 * answered and what gets refused. The second has no outcome field, because a refusal is acceptable
 * there and a wrong answer is not. Both share the same conventions for keys and stated values, so
 * a change to those conventions has to be made in both. The texts hold Greek letters, currency
 * signs and the U+2212 minus as they are, so the source has to be read as UTF-8.
 */
#pragma once
// Questions as students and teachers type them, written apart from the
// reader: in tool style (brackets, "x = 3") and in textbook style (words,
// units, percentages, lists run into the sentence). Each row names the
// capability it asks for, the values it states (as a request's inputs; a
// value a question only implies is not stated), and the outcome a reader that
// understood it would give: SOLVED, or the refusal it deserves.
//
// An empty key marks a question that no capability of this model answers;
// where a more general capability answers the question as well (a 2 x 2
// zero-sum game is a zero-sum game), its key follows the asked one.

namespace tarnek::test_support {

// The rows fill these fields by position, and the four have the same type. Two swapped strings
// would therefore compile without complaint and show up only as a wrong expectation. The pointers
// refer to string literals, which live as long as the program, so rows can be copied freely and
// nothing is to be released.
struct CorpusQuestion {
  // Keys are separated by one blank and contain none themselves, so the field has to be split
  // before it is compared. "zero_sum_2x2 zero_sum_game" accepts either capability, the first being
  // the one asked for. In a row that expects AMBIGUOUS the two keys are instead the candidates the
  // words leave open, as for an assignment matrix with no word on cost or profit. A question
  // outside the model has an empty string here, not a null pointer.
  const char* key;     // the capability asked for, then any that answers as well
  // Values are in the form a request takes, not as typed: 95% is 0.95, 36k is 36000 and "max" is
  // "maximize". Nodes may be letters in a text ("A-B 4") or numbers in triples ([1, 2, 4]), but a
  // source or target is a string even when the node is a number. An optional value the question
  // leaves out is absent and not filled in: a fence row has "wall" only when the text mentions one
  // side that needs no fence. The order of the names varies between rows. "{}" means nothing is
  // stated.
  const char* stated;  // JSON object of the stated inputs
  // The refusals used are NEEDS_INPUT, INVALID_INPUT, AMBIGUOUS and OUT_OF_SCOPE. An EOQ question
  // with D and H but no S needs input. M/M/1 with lam = 12 and mu = 10 is invalid: everything is
  // stated, but the load is 1.2 and the queue never settles. Two AHP judgments are invalid because
  // three items need 3 of them and two items need 1. A refused row still lists what its text
  // states, so the reading can be checked apart from the outcome; the OUT_OF_SCOPE rows have "{}".
  const char* expect;  // "SOLVED" or a refusal outcome
  // Long questions are split into adjacent literals, which the compiler joins with nothing in
  // between. The blank at the end of a piece is therefore part of the text: without it "Find the "
  // and "break-even" would run together and the row would test another question. A split may fall
  // inside a matrix, where the same holds for the blank after a comma.
  const char* question;
};

// Where a question mixes time units, the stated values are already converted to the unit of the
// answer. A demand of 500 a month with a yearly cost is D = 500 x 12 = 6000; a clerk serving 240
// an hour, asked about in minutes, is mu = 240 / 60 = 4; holding at $6 a year against monthly
// demands is h = 6 / 12 = 0.5. A plant making 100 units a day against yearly demand leaves P out
// and expects NEEDS_INPUT, because the number of working days is not given. Several rows repeat
// the same values in other words, so that only the wording differs between them.
inline constexpr CorpusQuestion kCorpus[] = {
    // Assignment, maximum total value.
    {"assignment_max_profit", R"({"C": [[9, 2, 7], [6, 4, 3], [5, 8, 1]]})", "SOLVED",
     "Assign 3 workers to 3 jobs to maximize total profit. Profit matrix C = [[9, 2, 7], [6, 4, 3], [5, 8, 1]]."},
    {"assignment_max_profit", R"({"C": [[10, 5, 8], [7, 9, 6], [4, 8, 10]]})", "SOLVED",
     "Maximum total value assignment for the profit matrix [[10, 5, 8], [7, 9, 6], [4, 8, 10]]"},
    {"assignment_max_profit", R"({"C": [[12, 9, 15], [10, 14, 8], [11, 13, 16]]})", "SOLVED",
     "Using the Hungarian method, find the assignment of salespeople to regions that maximizes total sales: [[12, 9, "
     "15], [10, 14, 8], [11, 13, 16]]"},
    {"assignment_max_profit", R"({"C": [[20, 15], [18, 22]]})", "SOLVED",
     "What is the maximum total profit when assigning workers to tasks with profits [[20, 15], [18, 22]]?"},
    {"assignment_max_profit", R"({"C": [[3, 8, 5, 6], [7, 2, 9, 4], [6, 5, 3, 8], [4, 7, 6, 2]]})", "SOLVED",
     "Solve the assignment problem (maximization) with value matrix [[3, 8, 5, 6], [7, 2, 9, 4], [6, 5, 3, 8], [4, 7, "
     "6, 2]]."},

    // Assignment, minimum total cost.
    {"assignment_min_cost", R"({"C": [[9, 2, 7], [6, 4, 3], [5, 8, 1]]})", "SOLVED",
     "Assign 3 workers to 3 jobs at minimum total cost. Cost matrix C = [[9, 2, 7], [6, 4, 3], [5, 8, 1]]."},
    {"assignment_min_cost", R"({"C": [[14, 5, 8, 7], [2, 12, 6, 5], [7, 8, 3, 9], [2, 4, 6, 10]]})", "SOLVED",
     "Hungarian method: minimum cost assignment for [[14, 5, 8, 7], [2, 12, 6, 5], [7, 8, 3, 9], [2, 4, 6, 10]]"},
    {"assignment_min_cost", R"({"C": [[10, 7, 8, 9], [6, 9, 7, 8], [8, 6, 9, 7], [7, 8, 6, 10]]})", "SOLVED",
     "Four machines must be assigned to four jobs. The cost of each pairing is given by [[10, 7, 8, 9], [6, 9, 7, 8], "
     "[8, 6, 9, 7], [7, 8, 6, 10]]. Find the minimum total cost."},
    {"assignment_min_cost", R"({"C": [[4, 2], [3, 5]]})", "SOLVED",
     "What is the cheapest way to assign workers to tasks with costs C = [[4, 2], [3, 5]]?"},
    {"assignment_min_cost", R"({"C": [[90, 75, 75, 80], [35, 85, 55, 65], [125, 95, 90, 105], [45, 110, 95, 115]]})",
     "SOLVED",
     "minimise total assignment cost, C = [[90, 75, 75, 80], [35, 85, 55, 65], [125, 95, 90, 105], [45, 110, 95, "
     "115]]"},

    // Minimum-cost flow.
    {"min_cost_flow",
     R"({"capacity": [[0, 10, 5], [0, 0, 10], [0, 0, 0]], "cost": [[0, 1, 4], [0, 0, 2], [0, 0, 0]], "supply": [8, 0, -8]})",
     "SOLVED",
     "Minimum cost flow with capacity = [[0, 10, 5], [0, 0, 10], [0, 0, 0]], cost = [[0, 1, 4], [0, 0, 2], [0, 0, 0]] "
     "and supply = [8, 0, -8]."},
    {"min_cost_flow",
     R"({"capacity": [[0, 4, 2, 0], [0, 0, 2, 3], [0, 0, 0, 5], [0, 0, 0, 0]], "cost": [[0, 2, 2, 0], [0, 0, 1, 3], [0, 0, 0, 1], [0, 0, 0, 0]], "supply": [5, 0, 0, -5]})",
     "SOLVED",
     "What is the minimum cost of sending flow through a network with arc capacities [[0, 4, 2, 0], [0, 0, 2, 3], [0, "
     "0, 0, 5], [0, 0, 0, 0]], arc costs [[0, 2, 2, 0], [0, 0, 1, 3], [0, 0, 0, 1], [0, 0, 0, 0]] and net supplies [5, "
     "0, 0, -5]?"},
    {"min_cost_flow",
     R"({"supply": [6, 0, -6], "capacity": [[0, 5, 3], [0, 0, 5], [0, 0, 0]], "cost": [[0, 1, 3], [0, 0, 1], [0, 0, 0]]})",
     "SOLVED",
     "Transshipment problem: supply [6, 0, -6], capacity [[0, 5, 3], [0, 0, 5], [0, 0, 0]], cost [[0, 1, 3], [0, 0, 1], "
     "[0, 0, 0]]. Minimize total cost."},
    {"min_cost_flow", R"({"capacity": [[0, 10], [0, 0]], "cost": [[0, 3], [0, 0]], "supply": [7, -7]})", "SOLVED",
     "min cost flow capacity=[[0,10],[0,0]] cost=[[0,3],[0,0]] supply=[7,-7]"},

    // Transportation.
    {"transportation_problem", R"({"supply": [20, 30], "demand": [10, 25, 15], "cost": [[2, 3, 1], [5, 4, 8]]})",
     "SOLVED",
     "Transportation problem: supply = [20, 30], demand = [10, 25, 15], cost = [[2, 3, 1], [5, 4, 8]]. Minimize the "
     "shipping cost."},
    {"transportation_problem", R"({"supply": [50, 60], "demand": [30, 40, 40], "cost": [[4, 6, 8], [5, 3, 7]]})",
     "SOLVED",
     "Factories with supplies [50, 60] ship to warehouses with demands [30, 40, 40] at unit costs [[4, 6, 8], [5, 3, "
     "7]]. Find the cheapest shipping plan."},
    {"transportation_problem", R"({"supply": [50, 60], "demand": [30, 40, 40], "cost": [[4, 6, 8], [5, 3, 7]]})",
     "SOLVED",
     "Two factories can supply 50 and 60 units; three warehouses need 30, 40 and 40 units. Shipping costs per unit are "
     "[[4, 6, 8], [5, 3, 7]]. What is the minimum total transportation cost?"},
    {"transportation_problem", R"({"supply": [100, 150, 50], "demand": [120, 180], "cost": [[5, 8], [4, 6], [7, 3]]})",
     "SOLVED",
     "Minimum shipping cost from 3 sources with supply [100, 150, 50] to 2 destinations with demand [120, 180], cost "
     "matrix [[5, 8], [4, 6], [7, 3]]"},
    {"transportation_problem",
     R"({"supply": [15, 25, 10], "demand": [5, 15, 15, 15], "cost": [[10, 2, 20, 11], [12, 7, 9, 20], [4, 14, 16, 18]]})",
     "SOLVED",
     "transportation problem supply=[15,25,10] demand=[5,15,15,15] cost=[[10,2,20,11],[12,7,9,20],[4,14,16,18]]"},

    // Break-even.
    {"break_even_point", R"({"F_": 5000, "p": 25, "v": 15})", "SOLVED",
     "Fixed costs are $5000, the selling price is $25 per unit and the variable cost is $15 per unit. Find the "
     "break-even quantity."},
    {"break_even_point", R"({"F_": 12000, "p": 40, "v": 25})", "SOLVED",
     "Find the break-even point with F = 12000, p = 40, v = 25."},
    {"break_even_point", R"({"F_": 8000, "p": 50, "v": 30})", "SOLVED",
     "How many units must be sold to break even if fixed cost is 8000, price per unit 50 and variable cost per unit "
     "30?"},
    {"break_even_point", R"({"F_": 20000, "p": 12.5, "v": 7.5})", "SOLVED",
     "Break even quantity: fixed cost 20,000, unit price 12.50, unit variable cost 7.50"},
    {"break_even_point", R"({"F_": 60000, "p": 30, "v": 18})", "SOLVED",
     "A company sells a product for 30 dollars. Variable cost per unit is 18 dollars and fixed costs total 60000 "
     "dollars. Calculate the break-even quantity."},

    // Closed can of least surface.
    {"can_min_surface", R"({"V": 500})", "SOLVED",
     "A closed cylindrical can must hold 500 cm^3. What radius minimises the surface area?"},
    {"can_min_surface", R"({"V": 1000})", "SOLVED",
     "Find the dimensions of a closed cylinder of volume V = 1000 with least surface area."},
    {"can_min_surface", R"({"V": 355})", "SOLVED", "What is the minimum surface area of a closed can with volume 355?"},
    {"can_min_surface", R"({"V": 250})", "SOLVED",
     "Closed cylinder of least surface area for a volume of 250: find the optimal radius and height."},

    // Critical point of a two-variable quadratic.
    {"critical_point_two_variables", R"({"a": 3, "b": 2, "c": 1, "d": -4, "e": 6, "f0": 1})", "SOLVED",
     "Find and classify the critical point of f(x, y) = 3x^2 + 2xy + y^2 - 4x + 6y + 1."},
    {"critical_point_two_variables", R"({"a": 1, "b": 0, "c": 2, "d": -2, "e": 4, "f0": 0})", "SOLVED",
     "Critical point of a two-variable quadratic with a = 1, b = 0, c = 2, d = -2, e = 4, f0 = 0"},
    {"critical_point_two_variables", R"({"a": 2, "b": 1, "c": -3})", "SOLVED",
     "Classify the stationary point of the quadratic with coefficients a = 2, b = 1, c = -3."},
    {"critical_point_two_variables", R"({"a": 1, "b": 3, "c": 1})", "SOLVED",
     "For the quadratic f = a x^2 + b xy + c y^2 with a = 1, b = 3, c = 1, find the critical point and its type."},

    // Equality-constrained quadratic program.
    {"equality_constrained_qp", R"({"Q": [[2, 0], [0, 2]], "c": [0, 0], "A": [[1, 1]], "b": [2]})", "SOLVED",
     "Minimize 1/2 x'Qx + c'x subject to Ax = b with Q = [[2, 0], [0, 2]], c = [0, 0], A = [[1, 1]], b = [2]."},
    {"equality_constrained_qp", R"({"Q": [[4, 1], [1, 2]], "c": [1, 1], "A": [[1, 1]], "b": [1]})", "SOLVED",
     "Equality-constrained quadratic program: Q = [[4, 1], [1, 2]], c = [1, 1], A = [[1, 1]], b = [1]. Find the minimum "
     "using Lagrange multipliers."},
    {"equality_constrained_qp", R"({"Q": [[2, 0], [0, 4]], "c": [-2, -8], "A": [[1, 2]], "b": [3]})", "SOLVED",
     "Use the KKT conditions to minimise the quadratic with Hessian [[2, 0], [0, 4]], linear term [-2, -8], subject to "
     "the constraint matrix [[1, 2]] and right-hand side [3]."},
    {"equality_constrained_qp", R"({"Q": [[2, 0], [0, 2]], "c": [0, 0], "A": [[1, 1]], "b": [2]})", "SOLVED",
     "Find the Lagrange multipliers for min x1^2 + x2^2 subject to x1 + x2 = 2."},

    // Fence of largest area.
    {"fence_max_area", R"({"L": 200})", "SOLVED",
     "A farmer has 200 m of fencing. What is the largest rectangular area he can enclose?"},
    {"fence_max_area", R"({"L": 120})", "SOLVED",
     "What is the maximum area of a rectangle that can be fenced with 120 units of fencing?"},
    {"fence_max_area", R"({"L": 80})", "SOLVED", "Largest rectangle for a given length of fencing L = 80."},
    {"fence_max_area", R"({"L": 600, "wall": true})", "SOLVED",
     "A farmer has 600 feet of fence to enclose a rectangular field along a river; no fence is needed along the river. "
     "Find the maximum area."},
    {"fence_max_area", R"({"L": 100})", "SOLVED",
     "With 100 metres of fencing, which dimensions make the largest rectangular pen?"},

    // Open box of largest volume.
    {"open_box_max_volume", R"({"L": 12, "W": 12})", "SOLVED",
     "An open box is made from a 12 by 12 sheet by cutting a square out of each corner. What is the maximum volume?"},
    {"open_box_max_volume", R"({"L": 20, "W": 12})", "SOLVED",
     "Open box from a rectangular sheet with L = 20 and W = 12: find the cut that maximises the volume."},
    {"open_box_max_volume", R"({"L": 30, "W": 20})", "SOLVED",
     "A rectangular piece of cardboard 30 cm by 20 cm has equal squares cut from each corner and the sides folded up. "
     "Find the size of the squares for maximum volume."},
    {"open_box_max_volume", R"({"L": 16, "W": 10})", "SOLVED",
     "Sheet length 16, sheet width 10. Maximum volume of the open box?"},

    // Absolute extrema of a polynomial on an interval.
    {"polynomial_extrema_interval", R"({"coefficients": [1, -3, 0, 2], "lo": -1, "hi": 3})", "SOLVED",
     "Find the absolute maximum and minimum of f(x) = x^3 - 3x^2 + 2 on [-1, 3]."},
    {"polynomial_extrema_interval", R"({"coefficients": [1, 0, -4, 1], "lo": -2, "hi": 2})", "SOLVED",
     "Absolute extrema of the polynomial with coefficients [1, 0, -4, 1] on the interval from lo = -2 to hi = 2."},
    {"polynomial_extrema_interval", R"({"coefficients": [2, -3, -12, 5], "lo": 0, "hi": 4})", "SOLVED",
     "polynomial coefficients = [2, -3, -12, 5], lo = 0, hi = 4. Find the absolute minimum."},
    {"polynomial_extrema_interval", R"({"coefficients": [-1, 2, 3], "lo": 0, "hi": 5})", "SOLVED",
     "What is the largest value of the polynomial with coefficients [-1, 2, 3] (highest power first) on the closed "
     "interval with left end 0 and right end 5?"},

    // Profit with linear demand.
    {"profit_max_linear_demand", R"({"a": 100, "b": 2, "cv": 20, "F_": 300})", "SOLVED",
     "Demand is p = 100 - 2q, marginal cost is 20 and fixed cost is 300. Find the profit-maximising output."},
    {"profit_max_linear_demand", R"({"a": 120, "b": 3, "cv": 30})", "SOLVED",
     "Profit maximisation with linear demand: a = 120, b = 3, cv = 30. What quantity maximises profit?"},
    {"profit_max_linear_demand", R"({"a": 80, "b": 0.5, "cv": 20})", "SOLVED",
     "The demand intercept is 80, the demand slope is 0.5 and the variable cost per unit is 20. Find the "
     "profit-maximizing quantity and the maximum profit."},
    {"profit_max_linear_demand", R"({"a": 200, "b": 4, "cv": 40, "F_": 500})", "SOLVED",
     "With price P = 200 - 4Q, a constant marginal cost of 40 and fixed costs of 500, what output maximises profit?"},

    // Optimum of a quadratic.
    {"quadratic_optimum", R"({"a": 2, "b": -8, "c": 3, "goal": "minimum"})", "SOLVED",
     "Find the minimum of f(x) = 2x^2 - 8x + 3."},
    {"quadratic_optimum", R"({"a": -1, "b": 4, "c": 5, "goal": "optimum"})", "SOLVED",
     "Optimum of the quadratic with a = -1, b = 4, c = 5."},
    {"quadratic_optimum", R"({"a": -3, "b": 12, "c": 1, "goal": "maximum"})", "SOLVED",
     "What is the maximum value of the quadratic a = -3, b = 12, c = 1?"},
    {"quadratic_optimum", R"({"a": 1, "b": -6, "c": 10, "goal": "minimum"})", "SOLVED",
     "Quadratic with coefficients a = 1, b = -6, c = 10: where is its minimum and what is the minimum value?"},

    // Revenue with linear demand.
    {"revenue_max_linear_demand", R"({"alpha": 1000, "beta": 20})", "SOLVED",
     "Demand is q = 1000 - 20p. What price maximises revenue?"},
    {"revenue_max_linear_demand", R"({"alpha": 500, "beta": 10})", "SOLVED",
     "Revenue-maximising price with alpha = 500 and beta = 10."},
    {"revenue_max_linear_demand", R"({"alpha": 800, "beta": 4})", "SOLVED",
     "Demand at a price of zero is 800 units and it drops by 4 units for each unit increase in price. Find the price "
     "that maximizes revenue."},
    {"revenue_max_linear_demand", R"({"alpha": 1200, "beta": 30})", "SOLVED",
     "Linear demand: demand at zero price 1200, drop in demand per unit of price 30. What is the maximum revenue?"},

    // Steepest descent step.
    {"steepest_descent_step", R"({"Q": [[2, 0], [0, 8]], "c": [0, 0], "x0": [4, 1]})", "SOLVED",
     "Do one steepest descent step with exact line search for Q = [[2, 0], [0, 8]], c = [0, 0] starting from x0 = [4, "
     "1]."},
    {"steepest_descent_step", R"({"Q": [[4, 1], [1, 2]], "c": [-1, -1], "x0": [1, 1]})", "SOLVED",
     "Steepest descent from the starting point [1, 1] on the quadratic with Hessian [[4, 1], [1, 2]] and linear term "
     "[-1, -1]: what is the step length?"},
    {"steepest_descent_step", R"({"Q": [[3, 1], [1, 2]], "c": [1, -1], "x0": [0, 0]})", "SOLVED",
     "Compute the exact line search step length alpha for f(x) = 1/2 x^T Q x + c^T x with Q = [[3, 1], [1, 2]], c = "
     "[1, -1], x0 = [0, 0]."},
    {"steepest_descent_step", R"({"Q": [[1, 0], [0, 10]], "c": [0, 0], "x0": [10, 1]})", "SOLVED",
     "gradient descent step size, Q=[[1,0],[0,10]], c=[0,0], x0=[10,1]"},

    // Unconstrained quadratic minimisation.
    {"unconstrained_quadratic_min", R"({"Q": [[4, 1], [1, 3]], "c": [-1, -2]})", "SOLVED",
     "Minimise f(x) = 1/2 x^T Q x + c^T x with Q = [[4, 1], [1, 3]] and c = [-1, -2]."},
    {"unconstrained_quadratic_min", R"({"Q": [[2, 0], [0, 6]], "c": [-4, 6]})", "SOLVED",
     "Unconstrained quadratic minimisation: Hessian Q = [[2, 0], [0, 6]], linear term c = [-4, 6]. Find the "
     "minimiser."},
    {"unconstrained_quadratic_min", R"({"Q": [[5, 2], [2, 2]], "c": [1, -3]})", "SOLVED",
     "Find the minimum value of the quadratic with Hessian [[5, 2], [2, 2]] and linear term [1, -3]."},
    {"unconstrained_quadratic_min", R"({"Q": [[3, 0, 0], [0, 2, 0], [0, 0, 1]], "c": [3, -4, 1]})", "SOLVED",
     "What is the unconstrained minimiser x* for Q = [[3, 0, 0], [0, 2, 0], [0, 0, 1]], c = [3, -4, 1]?"},

    // Bin packing.
    {"bin_packing", R"({"sizes": [4, 8, 1, 4, 2, 1], "capacity": 10})", "SOLVED",
     "Bin packing: item sizes [4, 8, 1, 4, 2, 1], bin capacity 10. What is the minimum number of bins?"},
    {"bin_packing", R"({"sizes": [7, 5, 12, 9, 3, 8, 6], "capacity": 20})", "SOLVED",
     "How many bins of capacity 20 are needed for items of sizes 7, 5, 12, 9, 3, 8 and 6?"},
    {"bin_packing", R"({"sizes": [0.5, 0.7, 0.5, 0.2, 0.4, 0.2, 0.5, 0.1, 0.6], "capacity": 1})", "SOLVED",
     "Pack items with sizes = [0.5, 0.7, 0.5, 0.2, 0.4, 0.2, 0.5, 0.1, 0.6] into bins of capacity = 1."},
    {"bin_packing", R"({"sizes": [40, 60, 30, 50, 20, 70], "capacity": 100})", "SOLVED",
     "Find the fewest bins of capacity 100 that hold items of size [40, 60, 30, 50, 20, 70]."},

    // Facility location.
    {"facility_location", R"({"fixed": [10, 15, 12], "cost": [[3, 8, 6, 9], [7, 2, 4, 3], [5, 6, 2, 8]]})", "SOLVED",
     "Uncapacitated facility location: fixed opening costs [10, 15, 12], service costs [[3, 8, 6, 9], [7, 2, 4, 3], "
     "[5, 6, 2, 8]]. Which facilities should open?"},
    {"facility_location", R"({"fixed": [100, 120], "cost": [[20, 40, 50], [60, 30, 20]]})", "SOLVED",
     "Fixed costs fixed = [100, 120], service cost matrix cost = [[20, 40, 50], [60, 30, 20]]. Find the minimum total "
     "cost of the facility location."},
    {"facility_location", R"({"fixed": [8, 6, 7], "cost": [[2, 4, 5, 3], [6, 2, 3, 5], [4, 5, 2, 2]]})", "SOLVED",
     "We can open warehouses with fixed costs of [8, 6, 7]. Serving each customer costs [[2, 4, 5, 3], [6, 2, 3, 5], "
     "[4, 5, 2, 2]] (rows are warehouses). Minimize fixed plus service cost."},
    {"facility_location", R"({"fixed": [5, 5], "cost": [[1, 9], [9, 1]]})", "SOLVED",
     "facility location fixed=[5,5] cost=[[1,9],[9,1]]"},

    // Graph colouring.
    {"graph_coloring", R"({"edges": "A-B, B-C, C-A, C-D"})", "SOLVED",
     "What is the chromatic number of the graph with edges A-B, B-C, C-A, C-D?"},
    {"graph_coloring", R"({"edges": [[1, 2], [2, 3], [3, 1], [3, 4]]})", "SOLVED",
     "Find the minimum number of colours for the graph with edges [[1, 2], [2, 3], [3, 1], [3, 4]]."},
    {"graph_coloring", R"({"edges": [[1, 2], [1, 3], [1, 4], [2, 3], [3, 4]]})", "SOLVED",
     "Colour the graph edges = [[1, 2], [1, 3], [1, 4], [2, 3], [3, 4]] with as few colours as possible."},
    {"graph_coloring", R"({"edges": [[1, 2], [2, 3], [3, 4], [4, 5], [5, 1]]})", "SOLVED",
     "How many colors are needed to color a cycle with edges [[1, 2], [2, 3], [3, 4], [4, 5], [5, 1]]?"},

    // 0/1 knapsack.
    {"knapsack_01", R"({"values": [60, 100, 120], "weights": [10, 20, 30], "capacity": 50})", "SOLVED",
     "Solve this 0/1 knapsack: values [60, 100, 120], weights [10, 20, 30] and capacity 50."},
    {"knapsack_01", R"({"values": [4, 2, 1, 2, 10], "weights": [12, 2, 1, 1, 4], "capacity": 15})", "SOLVED",
     "A knapsack holds at most 15. Items have weights [12, 2, 1, 1, 4] and values [4, 2, 1, 2, 10]; each item is taken "
     "at most once. What is the maximum value?"},
    {"knapsack_01", R"({"values": [10, 40, 30, 50], "weights": [5, 4, 6, 3], "capacity": 10})", "SOLVED",
     "0-1 knapsack: values = [10, 40, 30, 50], weights = [5, 4, 6, 3], capacity = 10"},
    {"knapsack_01", R"({"values": [20, 30, 15, 25], "weights": [2, 5, 3, 4], "capacity": 10})", "SOLVED",
     "Values 20, 30, 15, 25; weights 2, 5, 3, 4; capacity 10. Which items go in the 0/1 knapsack?"},

    // Unbounded knapsack.
    {"knapsack_unbounded", R"({"values": [10, 40, 50, 70], "weights": [1, 3, 4, 5], "capacity": 8})", "SOLVED",
     "Unbounded knapsack: values [10, 40, 50, 70], weights [1, 3, 4, 5], capacity 8."},
    {"knapsack_unbounded", R"({"values": [15, 50, 60], "weights": [1, 5, 3], "capacity": 8})", "SOLVED",
     "Each item type can be used any number of times. Values = [15, 50, 60], weights = [1, 5, 3], capacity = 8. Find "
     "the maximum value."},
    {"knapsack_unbounded", R"({"values": [3, 5, 7], "weights": [2, 3, 4], "capacity": 11})", "SOLVED",
     "Unlimited copies of items with weights [2, 3, 4] and values [3, 5, 7]; knapsack capacity 11. What is the best "
     "total value?"},
    {"knapsack_unbounded", R"({"values": [5, 11, 13], "weights": [2, 4, 5], "capacity": 9})", "SOLVED",
     "Unbounded knapsack with repetition allowed: values 5, 11, 13 weights 2, 4, 5 capacity 9"},

    // Minimum vertex cover.
    {"minimum_vertex_cover", R"({"edges": "A-B, A-C, A-D, B-C, D-E"})", "SOLVED",
     "Find a minimum vertex cover of the graph with edges A-B, A-C, A-D, B-C, D-E."},
    {"minimum_vertex_cover", R"({"edges": [[1, 2], [1, 3], [2, 3], [3, 4], [4, 5]]})", "SOLVED",
     "Minimum vertex cover for edges [[1, 2], [1, 3], [2, 3], [3, 4], [4, 5]]."},
    {"minimum_vertex_cover", R"({"edges": [[1, 2], [2, 3], [3, 4], [4, 1]]})", "SOLVED",
     "What is the size of the largest independent set in the graph edges = [[1, 2], [2, 3], [3, 4], [4, 1]]?"},
    {"minimum_vertex_cover", R"({"edges": [[1, 2], [2, 3], [2, 4], [4, 5]]})", "SOLVED",
     "Smallest vertex cover, a set of vertices touching every edge: [[1, 2], [2, 3], [2, 4], [4, 5]]"},

    // Set cover.
    {"set_cover", R"({"sets": [[1, 1, 0, 0], [0, 1, 1, 0], [0, 0, 1, 1], [1, 0, 0, 1]], "costs": [3, 2, 3, 2]})",
     "SOLVED",
     "Minimum-cost set cover: sets = [[1, 1, 0, 0], [0, 1, 1, 0], [0, 0, 1, 1], [1, 0, 0, 1]], costs = [3, 2, 3, 2]."},
    {"set_cover",
     R"({"sets": [[1, 1, 0, 0, 1], [0, 1, 1, 0, 0], [0, 0, 1, 1, 1], [1, 0, 0, 1, 0]], "costs": [5, 3, 4, 2]})",
     "SOLVED",
     "Four sets cover five elements as given by the incidence matrix [[1, 1, 0, 0, 1], [0, 1, 1, 0, 0], [0, 0, 1, 1, "
     "1], [1, 0, 0, 1, 0]] with costs [5, 3, 4, 2]. Find the cheapest set cover."},
    {"set_cover", R"({"sets": [[1, 0, 1], [0, 1, 1], [1, 1, 0]], "costs": [4, 4, 5]})", "SOLVED",
     "Choose sets at least cost so every element is covered. Incidence [[1,0,1],[0,1,1],[1,1,0]], costs [4, 4, 5]."},
    {"set_cover", R"({"sets": [[1, 1, 0], [0, 1, 1], [1, 0, 1]], "costs": [1, 1, 1]})", "SOLVED",
     "set cover costs=[1,1,1] sets=[[1,1,0],[0,1,1],[1,0,1]]"},

    // AHP consistency ratio.
    {"ahp_consistency_ratio", R"({"judgments": [2, 4, 2]})", "SOLVED",
     "Compute the AHP consistency ratio for pairwise judgments [2, 4, 2]."},
    {"ahp_consistency_ratio", R"({"judgments": [3, 5, 2]})", "SOLVED",
     "Find the consistency ratio of the AHP judgments a12 = 3, a13 = 5, a23 = 2."},
    {"ahp_consistency_ratio", R"({"judgments": [3, 5, 7, 3, 5, 3]})", "SOLVED",
     "AHP: the upper-triangle judgments are [3, 5, 7, 3, 5, 3]. What is the consistency ratio CR?"},
    {"ahp_consistency_ratio", R"({"judgments": [1, 3, 2]})", "SOLVED",
     "What is the consistency index CI of the AHP comparisons with judgments = [1, 3, 2]?"},

    // AHP by the geometric mean.
    {"ahp_geometric_mean", R"({"judgments": [2, 4, 2]})", "SOLVED",
     "AHP weights by the geometric mean method for judgments [2, 4, 2]."},
    {"ahp_geometric_mean", R"({"judgments": [3, 5, 2]})", "SOLVED",
     "Use the geometric mean (row geometric mean) method to get AHP priority weights from the pairwise judgments [3, 5, "
     "2]."},
    {"ahp_geometric_mean", R"({"judgments": [1, 2, 3, 4, 5, 2]})", "SOLVED",
     "Which criterion has the highest AHP priority by the geometric mean method, judgments = [1, 2, 3, 4, 5, 2]?"},
    {"ahp_geometric_mean", R"({"judgments": [2, 6, 3]})", "SOLVED",
     "Geometric-mean AHP weights for a12 = 2, a13 = 6, a23 = 3"},

    // AHP priority vector.
    {"ahp_priority_vector", R"({"judgments": [2, 4, 2]})", "SOLVED",
     "Find the AHP priority vector (principal eigenvector) for judgments [2, 4, 2]."},
    {"ahp_priority_vector", R"({"judgments": [3, 5, 2]})", "SOLVED",
     "What is lambda max of the AHP pairwise comparison with upper-triangle judgments [3, 5, 2]?"},
    {"ahp_priority_vector", R"({"judgments": [4, 6, 2]})", "SOLVED",
     "Compute the eigenvector priority weights for the AHP judgments = [4, 6, 2]."},
    {"ahp_priority_vector", R"({"judgments": [2, 3, 5, 2, 4, 2]})", "SOLVED",
     "AHP principal eigenvalue, judgments [2, 3, 5, 2, 4, 2]"},

    // TOPSIS.
    {"topsis",
     R"({"X": [[250, 16, 12, 5], [200, 16, 8, 3], [300, 32, 16, 4]], "w": [0.25, 0.25, 0.25, 0.25], "types": [-1, 1, 1, 1]})",
     "SOLVED",
     "Rank the alternatives with TOPSIS: X = [[250, 16, 12, 5], [200, 16, 8, 3], [300, 32, 16, 4]], w = [0.25, 0.25, "
     "0.25, 0.25], types = [-1, 1, 1, 1]."},
    {"topsis", R"({"X": [[7, 9, 9], [8, 7, 8], [9, 6, 8]], "w": [0.5, 0.3, 0.2], "types": [1, 1, -1]})", "SOLVED",
     "Use TOPSIS with decision matrix [[7, 9, 9], [8, 7, 8], [9, 6, 8]], weights [0.5, 0.3, 0.2] and criterion types "
     "[1, 1, -1]. Which alternative is best?"},
    {"topsis", R"({"X": [[100, 7], [120, 9], [90, 5]], "w": [0.6, 0.4], "types": [-1, 1]})", "SOLVED",
     "TOPSIS: three suppliers scored on price (cost) and quality (benefit): [[100, 7], [120, 9], [90, 5]], weights "
     "[0.6, 0.4], types [-1, 1]. Find the closeness scores."},
    {"topsis", R"({"X": [[3, 4], [5, 2]], "w": [0.5, 0.5], "types": [1, 1]})", "SOLVED",
     "Closeness to the ideal solution for X=[[3,4],[5,2]], w=[0.5,0.5], types=[1,1]"},

    // Weighted product model.
    {"weighted_product_model", R"({"X": [[4, 2], [2, 4]], "w": [0.5, 0.5], "types": [1, 1]})", "SOLVED",
     "Weighted product model with X = [[4, 2], [2, 4]], w = [0.5, 0.5], types = [1, 1]."},
    {"weighted_product_model", R"({"X": [[25, 8], [30, 6], [20, 9]], "w": [0.7, 0.3], "types": [-1, 1]})", "SOLVED",
     "Score the alternatives [[25, 8], [30, 6], [20, 9]] with the weighted product method, weights [0.7, 0.3], types "
     "[-1, 1]."},
    {"weighted_product_model", R"({"X": [[3, 5, 2], [4, 4, 3]], "w": [0.2, 0.5, 0.3], "types": [1, 1, 1]})", "SOLVED",
     "WPM: decision matrix [[3, 5, 2], [4, 4, 3]], weights [0.2, 0.5, 0.3], every criterion a benefit, types [1, 1, "
     "1]. Best alternative of the weighted product model?"},
    {"weighted_product_model", R"({"X": [[10, 3], [8, 4]], "w": [0.4, 0.6], "types": [1, 1]})", "SOLVED",
     "Which alternative wins under the weighted product model? X = [[10, 3], [8, 4]], w = [0.4, 0.6], types = [1, 1]"},

    // Weighted sum model.
    {"weighted_sum_model", R"({"X": [[250, 16, 12], [200, 16, 8], [300, 32, 16]], "w": [0.4, 0.3, 0.3], "types": [-1, 1, 1]})",
     "SOLVED",
     "Weighted sum model: X = [[250, 16, 12], [200, 16, 8], [300, 32, 16]], w = [0.4, 0.3, 0.3], types = [-1, 1, 1]."},
    {"weighted_sum_model", R"({"X": [[7, 8], [9, 6], [6, 9]], "w": [0.6, 0.4], "types": [1, 1]})", "SOLVED",
     "Simple additive weighting for alternatives [[7, 8], [9, 6], [6, 9]] with weights [0.6, 0.4] and types [1, 1]. "
     "Which is best?"},
    {"weighted_sum_model",
     R"({"X": [[20000, 30, 8], [25000, 35, 9], [18000, 28, 6]], "w": [0.5, 0.3, 0.2], "types": [-1, 1, 1]})", "SOLVED",
     "Use the weighted sum model to rank three cars scored [[20000, 30, 8], [25000, 35, 9], [18000, 28, 6]] on price "
     "(cost), mpg and comfort with weights [0.5, 0.3, 0.2] and types [-1, 1, 1]."},
    {"weighted_sum_model", R"({"X": [[1, 2], [2, 1]], "w": [0.3, 0.7], "types": [1, 1]})", "SOLVED",
     "weighted sum scores X=[[1,2],[2,1]] w=[0.3,0.7] types=[1,1]"},

    // Discounted Markov decision process.
    {"mdp_discounted", R"({"R": [[1, 0], [0, 2]], "T": [[1, 0], [0, 1], [0, 1], [1, 0]], "gamma": 0.9})", "SOLVED",
     "Solve the discounted MDP with rewards R = [[1, 0], [0, 2]], transitions T = [[1, 0], [0, 1], [0, 1], [1, 0]] and "
     "discount factor gamma = 0.9."},
    {"mdp_discounted",
     R"({"R": [[5, 10], [-1, 2]], "T": [[0.5, 0.5], [0, 1], [0.8, 0.2], [0.1, 0.9]], "gamma": 0.95})", "SOLVED",
     "Markov decision process: 2 states and 2 actions, rewards [[5, 10], [-1, 2]], transition probabilities [[0.5, "
     "0.5], [0, 1], [0.8, 0.2], [0.1, 0.9]], discount 0.95. Find the optimal policy."},
    {"mdp_discounted", R"({"R": [[2, 1], [0, 3]], "T": [[0.9, 0.1], [0.2, 0.8], [0.5, 0.5], [0, 1]], "gamma": 0.8})",
     "SOLVED",
     "Optimal values of a Markov decision process with R = [[2, 1], [0, 3]], T = [[0.9, 0.1], [0.2, 0.8], [0.5, 0.5], "
     "[0, 1]], discount factor 0.8."},
    {"mdp_discounted", R"({"R": [[0, 1], [1, 0]], "T": [[1, 0], [0, 1], [1, 0], [0, 1]], "gamma": 0.5})", "SOLVED",
     "Value iteration for a discounted MDP, gamma = 0.5, R=[[0,1],[1,0]], T=[[1,0],[0,1],[1,0],[0,1]]. What is the "
     "optimal value of state 1?"},

    // Mixed Nash equilibrium of a 2 x 2 game.
    {"mixed_nash_2x2", R"({"A": [[3, -1], [-2, 1]], "B": [[-1, 2], [1, -1]]})", "SOLVED",
     "Find the mixed-strategy Nash equilibrium for the 2x2 game with A = [[3, -1], [-2, 1]] and B = [[-1, 2], [1, "
     "-1]]."},
    {"mixed_nash_2x2", R"({"A": [[2, 0], [0, 1]], "B": [[1, 0], [0, 2]]})", "SOLVED",
     "Mixed Nash equilibrium: row player's payoffs [[2, 0], [0, 1]], column player's payoffs [[1, 0], [0, 2]]."},
    {"mixed_nash_2x2", R"({"A": [[2, 0], [0, 1]], "B": [[1, 0], [0, 2]]})", "SOLVED",
     "Battle of the sexes: A = [[2, 0], [0, 1]], B = [[1, 0], [0, 2]]. What is the probability the row player plays row "
     "1 in the mixed equilibrium?"},
    {"mixed_nash_2x2", R"({"A": [[4, 1], [2, 3]], "B": [[1, 3], [4, 2]]})", "SOLVED",
     "In a 2 x 2 bimatrix game with payoff matrices A = [[4, 1], [2, 3]] and B = [[1, 3], [4, 2]], find each player's "
     "mixed strategy."},

    // Pure Nash equilibria.
    {"pure_nash_equilibria", R"({"A": [[3, 0], [5, 1]], "B": [[3, 5], [0, 1]]})", "SOLVED",
     "Find all pure-strategy Nash equilibria of the bimatrix game A = [[3, 0], [5, 1]], B = [[3, 5], [0, 1]]."},
    {"pure_nash_equilibria", R"({"A": [[-1, -3], [0, -2]], "B": [[-1, 0], [-3, -2]]})", "SOLVED",
     "Prisoner's dilemma with row payoffs [[-1, -3], [0, -2]] and column payoffs [[-1, 0], [-3, -2]]: how many pure "
     "Nash equilibria are there?"},
    {"pure_nash_equilibria", R"({"A": [[2, 1, 0], [1, 3, 2]], "B": [[1, 2, 3], [0, 1, 1]]})", "SOLVED",
     "Pure Nash equilibria for A = [[2, 1, 0], [1, 3, 2]] and B = [[1, 2, 3], [0, 1, 1]]."},
    {"pure_nash_equilibria", R"({"A": [[4, 2], [3, 1]], "B": [[4, 3], [2, 1]]})", "SOLVED",
     "Which cells are pure Nash equilibria? Row player [[4, 2], [3, 1]], column player [[4, 3], [2, 1]]"},

    // 2 x 2 zero-sum game.
    {"zero_sum_2x2 zero_sum_game", R"({"A": [[3, -1], [-2, 4]]})", "SOLVED",
     "Solve the 2 x 2 zero-sum game with payoff matrix [[3, -1], [-2, 4]]."},
    {"zero_sum_2x2 zero_sum_game", R"({"A": [[4, 1], [2, 3]]})", "SOLVED", "Value of the 2x2 zero-sum game A = [[4, 1], [2, 3]]."},
    {"zero_sum_2x2 zero_sum_game", R"({"A": [[5, 2], [3, 4]]})", "SOLVED",
     "Does the zero-sum game [[5, 2], [3, 4]] have a saddle point? Find the value of the 2 x 2 game."},
    {"zero_sum_2x2 zero_sum_game", R"({"A": [[1, -1], [-1, 1]]})", "SOLVED",
     "Two-by-two zero-sum game, payoffs to the row player [[1, -1], [-1, 1]]: find the optimal mixed strategy of the "
     "row player."},

    // Zero-sum game.
    {"zero_sum_game", R"({"A": [[3, -1, 2], [-2, 4, 1], [0, 1, -1]]})", "SOLVED",
     "Find the value and optimal mixed strategies of the zero-sum game with payoff matrix [[3, -1, 2], [-2, 4, 1], [0, "
     "1, -1]]."},
    {"zero_sum_game", R"({"A": [[1, 2, 3], [3, 1, 2], [2, 3, 1]]})", "SOLVED",
     "Two-person zero-sum game A = [[1, 2, 3], [3, 1, 2], [2, 3, 1]]. What is the value of the game?"},
    {"zero_sum_game", R"({"A": [[0, -1, 1], [1, 0, -1], [-1, 1, 0]]})", "SOLVED",
     "Solve the matrix game [[0, -1, 1], [1, 0, -1], [-1, 1, 0]] (rock paper scissors)."},
    {"zero_sum_game", R"({"A": [[2, -1], [-1, 1], [0, 3]]})", "SOLVED",
     "Value of the zero-sum game for the row player, payoff matrix A = [[2, -1], [-1, 1], [0, 3]]"},

    // EOQ.
    {"eoq", R"({"D": 1200, "S": 50, "H": 3})", "SOLVED",
     "What is the economic order quantity for D = 1200, S = 50, H = 3?"},
    {"eoq", R"({"D": 2400, "S": 100, "H": 6})", "SOLVED",
     "Annual demand is 2400 units, the ordering cost is $100 per order and the holding cost is $6 per unit per year. "
     "Find the EOQ."},
    {"eoq", R"({"D": 5000, "S": 40, "H": 2.5})", "SOLVED",
     "EOQ with demand 5000 per year, order cost 40 and holding cost 2.5 per unit per year. How many orders per year?"},
    {"eoq", R"({"D": 600, "S": 30, "H": 4})", "SOLVED",
     "A shop sells 600 units a year. Each order costs 30 dollars and holding one unit for a year costs 4 dollars. How "
     "much should it order each time?"},
    {"eoq", R"({"D": 8000, "S": 75, "H": 1.2})", "SOLVED", "eoq D=8000 S=75 H=1.2"},

    // EOQ with planned backorders.
    {"eoq_planned_shortages", R"({"D": 1200, "S": 50, "H": 3, "B": 6})", "SOLVED",
     "EOQ with planned backorders: D = 1200, S = 50, H = 3, B = 6."},
    {"eoq_planned_shortages", R"({"D": 2000, "S": 80, "H": 4, "B": 12})", "SOLVED",
     "Demand is 2000 units per year, ordering cost 80, holding cost 4 per unit per year and backorder cost 12 per unit "
     "per year. Find the optimal order quantity with planned shortages."},
    {"eoq_planned_shortages", R"({"D": 900, "S": 25, "H": 2, "B": 8})", "SOLVED",
     "Economic order quantity when shortages are allowed: annual demand 900, order cost 25, holding cost 2, shortage "
     "cost 8. What is the maximum backorder?"},
    {"eoq_planned_shortages", R"({"D": 3600, "S": 60, "H": 5, "B": 10})", "SOLVED",
     "With backordering allowed (shortage cost 10 per unit per year), demand 3600 per year, setup cost 60 and holding "
     "cost 5, find the total cost."},

    // EOQ with quantity discounts.
    {"eoq_quantity_discount",
     R"({"D": 5000, "S": 49, "i_rate": 0.2, "breaks": [0, 1000, 2000], "prices": [5, 4.8, 4.75]})", "SOLVED",
     "Quantity discounts: D = 5000, S = 49, i_rate = 0.2, breaks = [0, 1000, 2000], prices = [5, 4.8, 4.75]. Find the "
     "optimal order quantity."},
    {"eoq_quantity_discount",
     R"({"D": 10000, "S": 100, "i_rate": 0.25, "breaks": [0, 500, 1000], "prices": [10, 9.5, 9]})", "SOLVED",
     "Annual demand 10000, ordering cost 100, holding cost 25% of the unit price. The unit price is 10 under 500 "
     "units, 9.5 from 500 and 9 from 1000 units. Best order quantity with these quantity discounts?"},
    {"eoq_quantity_discount", R"({"D": 1200, "S": 50, "i_rate": 0.2, "breaks": [0, 300, 600], "prices": [8, 7.5, 7]})",
     "SOLVED",
     "All-units discount: demand 1200 per year, order cost 50, holding rate 20%, price breaks [0, 300, 600], unit "
     "prices [8, 7.5, 7]. What is the minimum total cost?"},
    {"eoq_quantity_discount", R"({"D": 4000, "S": 30, "i_rate": 0.25, "breaks": [0, 500], "prices": [3, 2.8]})",
     "SOLVED",
     "Find the order quantity with quantity discounts for demand 4000, ordering cost 30, holding cost fraction 0.25, "
     "breaks [0, 500], prices [3, 2.8]."},

    // EPQ.
    {"epq_production_lot", R"({"D": 1000, "P": 2000, "S": 100, "H": 4})", "SOLVED",
     "EPQ: D = 1000, P = 2000, S = 100, H = 4."},
    {"epq_production_lot", R"({"D": 5000, "P": 8000, "S": 200, "H": 3})", "SOLVED",
     "A plant produces 8000 units per year and demand is 5000 units per year. The setup cost is 200 per run and "
     "holding a unit for a year costs 3. What is the economic production quantity?"},
    {"epq_production_lot", R"({"D": 400, "P": 1000, "S": 50, "H": 1.5})", "SOLVED",
     "Economic production lot size with demand rate 400, production rate 1000, setup cost 50, holding cost 1.5. Find "
     "the maximum inventory."},
    {"epq_production_lot", R"({"D": 12000, "P": 30000, "S": 150, "H": 2})", "SOLVED",
     "How large should each production run be if annual demand is 12000, production rate 30000 per year, setup costs "
     "150 and holding cost 2 per unit per annum?"},

    // Littlewood's rule.
    {"littlewood_protection", R"({"p1": 400, "p2": 150, "mu": 60, "sigma": 20})", "SOLVED",
     "Littlewood's rule: full fare 400, discount fare 150, full-fare demand mean 60 and standard deviation 20. How "
     "many seats to protect?"},
    {"littlewood_protection", R"({"p1": 300, "p2": 120, "mu": 80, "sigma": 25})", "SOLVED",
     "p1 = 300, p2 = 120, mu = 80, sigma = 25: find the protection level by Littlewood's rule."},
    {"littlewood_protection", R"({"p1": 500, "p2": 200, "mu": 40, "sigma": 12, "capacity": 150})", "SOLVED",
     "An airline sells full-fare tickets at $500 and discount tickets at $200. Full-fare demand is normal with mean 40 "
     "and standard deviation 12, and the plane has 150 seats. What is the booking limit for discount fares?"},
    {"littlewood_protection", R"({"p1": 180, "p2": 100, "mu": 50, "sigma": 15})", "SOLVED",
     "Two-fare revenue management: full fare 180, discount fare 100, mean full-fare demand 50, standard deviation 15. "
     "Protection level?"},

    // Newsvendor, discrete demand.
    {"newsvendor_discrete", R"({"p": 10, "c": 4, "demands": [10, 20, 30, 40], "probs": [0.1, 0.3, 0.4, 0.2]})", "SOLVED",
     "Newsvendor with discrete demand: price p = 10, cost c = 4, demands = [10, 20, 30, 40], probs = [0.1, 0.3, 0.4, "
     "0.2]."},
    {"newsvendor_discrete", R"({"p": 12, "c": 5, "s": 1, "demands": [20, 30, 40], "probs": [0.3, 0.5, 0.2]})", "SOLVED",
     "A bakery sells cakes for 12 and they cost 5 to make; leftover cakes are sold for 1. Demand is 20, 30 or 40 with "
     "probabilities 0.3, 0.5 and 0.2. How many cakes should it bake?"},
    {"newsvendor_discrete", R"({"p": 8, "c": 3, "s": 1, "demands": [100, 150, 200], "probs": [0.25, 0.5, 0.25]})",
     "SOLVED",
     "Discrete newsvendor: selling price 8, unit cost 3, salvage value 1, possible demands [100, 150, 200], "
     "probabilities [0.25, 0.5, 0.25]. Find the optimal order quantity."},
    {"newsvendor_discrete", R"({"p": 20, "c": 12, "demands": [5, 6, 7, 8], "probs": [0.2, 0.3, 0.3, 0.2]})", "SOLVED",
     "What is the critical ratio and best order for the newsvendor problem with p = 20, c = 12, demand values [5, 6, 7, "
     "8] and probabilities [0.2, 0.3, 0.3, 0.2]?"},

    // Newsvendor, normal demand.
    {"newsvendor_normal", R"({"p": 2, "c": 0.5, "s": 0.2, "mu": 100, "sigma": 20})", "SOLVED",
     "Newsvendor with normal demand: p = 2, c = 0.5, s = 0.2, mu = 100, sigma = 20."},
    {"newsvendor_normal", R"({"p": 1.5, "c": 0.6, "mu": 500, "sigma": 80})", "SOLVED",
     "Newspapers sell for $1.50 and cost $0.60; unsold papers are worthless. Daily demand is normal with mean 500 and "
     "standard deviation 80. How many should be ordered?"},
    {"newsvendor_normal", R"({"p": 40, "c": 15, "s": 5, "mu": 1000, "sigma": 200})", "SOLVED",
     "Christmas trees cost 15 and sell for 40; leftovers are salvaged at 5. Demand follows a normal distribution with "
     "mean 1000 and standard deviation 200. What is the optimal order quantity?"},
    {"newsvendor_normal", R"({"p": 50, "c": 30, "mu": 300, "sigma": 60})", "SOLVED",
     "Normal newsvendor: price 50, cost 30, mean demand 300, standard deviation 60. Expected profit at the optimal "
     "order?"},

    // Newsvendor, uniform demand.
    {"newsvendor_uniform", R"({"p": 10, "c": 4, "lo": 100, "hi": 300})", "SOLVED",
     "Newsvendor with uniform demand: p = 10, c = 4, lo = 100, hi = 300."},
    {"newsvendor_uniform", R"({"p": 15, "c": 6, "lo": 50, "hi": 150})", "SOLVED",
     "Demand is uniformly distributed between 50 and 150. Each unit costs 6 and sells for 15. What is the optimal "
     "order quantity?"},
    {"newsvendor_uniform", R"({"p": 25, "c": 10, "s": 5, "lo": 200, "hi": 400})", "SOLVED",
     "Uniform demand from 200 to 400 units, selling price 25, unit cost 10, salvage value 5. Find the expected profit "
     "at the best order quantity."},
    {"newsvendor_uniform", R"({"p": 9, "c": 5, "lo": 80, "hi": 120})", "SOLVED",
     "Newsvendor, demand uniform on [80, 120], price 9, cost 5."},

    // Order-up-to level.
    {"order_up_to_level", R"({"d": 20, "sigma": 4, "R": 7, "L": 2, "SL": 0.95})", "SOLVED",
     "Periodic review: average demand d = 20 per day, sigma = 4, review period R = 7 days, lead time L = 2 days, "
     "service level 95%. Find the order-up-to level."},
    {"order_up_to_level", R"({"d": 50, "sigma": 10, "R": 4, "L": 1, "SL": 0.9})", "SOLVED",
     "order-up-to level: d = 50, sigma = 10, R = 4, L = 1, SL = 0.9"},
    {"order_up_to_level", R"({"d": 200, "sigma": 30, "R": 2, "L": 1, "SL": 0.98})", "SOLVED",
     "Weekly demand averages 200 with standard deviation 30. We review inventory every 2 weeks and the lead time is 1 "
     "week. What order-up-to level gives a 98% cycle service level?"},
    {"order_up_to_level", R"({"d": 100, "sigma": 20, "R": 3, "L": 2, "SL": 0.99})", "SOLVED",
     "Find the safety stock and the order-up-to level S for average demand per period 100, standard deviation per "
     "period 20, review period 3, lead time 2 and service level 0.99."},

    // Reorder point.
    {"reorder_point", R"({"d": 40, "L": 9, "sigma": 8, "SL": 0.95})", "SOLVED",
     "Reorder point: d = 40, L = 9, sigma = 8, SL = 0.95."},
    {"reorder_point", R"({"d": 50, "L": 4, "sigma": 10, "SL": 0.95})", "SOLVED",
     "Daily demand averages 50 units, with standard deviation 10. The lead time is 4 days and the desired service "
     "level is 95%. What is the reorder point?"},
    {"reorder_point", R"({"d": 120, "L": 3, "sigma": 25, "SL": 0.9})", "SOLVED",
     "Average demand per period 120, standard deviation per period 25, lead time 3 periods, cycle service level 90%. "
     "Find the safety stock and the reorder point."},
    {"reorder_point", R"({"d": 30, "L": 5, "sigma": 6, "SL": 0.975})", "SOLVED",
     "What is the reorder point if demand is 30 per day on average, standard deviation 6 per day, lead time 5, and the "
     "service level is 97.5%?"},

    // Wagner-Whitin.
    {"wagner_whitin_lot_sizing", R"({"demand": [20, 50, 10, 50], "K": 100, "h": 1})", "SOLVED",
     "Wagner-Whitin: demand = [20, 50, 10, 50], K = 100, h = 1."},
    {"wagner_whitin_lot_sizing", R"({"demand": [60, 100, 140, 200, 120], "K": 150, "h": 1})", "SOLVED",
     "Dynamic lot sizing: demands for the next 5 periods are 60, 100, 140, 200, 120; setup cost 150 per order; holding "
     "cost 1 per unit per period. Find the minimum total cost."},
    {"wagner_whitin_lot_sizing", R"({"demand": [40, 60, 30, 70], "K": 80, "h": 0.5})", "SOLVED",
     "Find the optimal lot sizes for period demands [40, 60, 30, 70] with ordering cost 80 and holding cost 0.5 per "
     "unit per period."},
    {"wagner_whitin_lot_sizing", R"({"demand": [10, 15, 20, 25, 30], "K": 50, "h": 2})", "SOLVED",
     "Wagner Whitin lot sizing with setup cost 50, holding cost 2 and demand [10, 15, 20, 25, 30]. How many orders?"},

    // Integer program.
    {"integer_program", R"({"sense": "maximize", "c": [5, 4], "A": [[6, 4], [1, 2]], "b": [24, 6]})", "SOLVED",
     "Maximize 5x + 4y subject to 6x + 4y <= 24, x + 2y <= 6, x, y >= 0 integer."},
    {"integer_program", R"({"sense": "maximize", "c": [5, 4], "A": [[6, 4], [1, 2]], "b": [24, 6]})", "SOLVED",
     "Integer program: maximize with c = [5, 4], A = [[6, 4], [1, 2]], b = [24, 6]."},
    {"integer_program",
     R"({"sense": "minimize", "c": [3, 2], "A": [[1, 1], [1, 3]], "b": [4, 6], "relations": ">=, >="})", "SOLVED",
     "Solve the integer linear program: minimize c = [3, 2] with constraints A = [[1, 1], [1, 3]] >= b = [4, 6], x "
     "integer."},
    {"integer_program", R"({"sense": "maximize", "c": [3, 2, 4], "A": [[1, 1, 2], [2, 0, 3]], "b": [4, 5]})", "SOLVED",
     "Branch and bound: maximise with objective coefficients [3, 2, 4], constraint matrix [[1, 1, 2], [2, 0, 3]], "
     "right-hand sides [4, 5], variables integer."},
    {"integer_program", R"({"sense": "maximize", "c": [1, 1], "A": [[2, 2]], "b": [3]})", "SOLVED",
     "Find the best integer solution: maximize c = [1, 1], A = [[2, 2]], b = [3]."},

    // Linear program.
    {"linear_program", R"({"sense": "maximize", "c": [3, 2], "A": [[1, 1], [1, 3]], "b": [4, 6]})", "SOLVED",
     "Maximize with objective c = [3, 2], constraint matrix A = [[1, 1], [1, 3]] and b = [4, 6]"},
    {"linear_program", R"({"sense": "maximize", "c": [3, 5], "A": [[1, 0], [0, 2], [3, 2]], "b": [4, 12, 18]})",
     "SOLVED", "Solve the LP: maximize 3x + 5y subject to x <= 4, 2y <= 12, 3x + 2y <= 18."},
    {"linear_program",
     R"({"sense": "minimize", "c": [2, 3], "A": [[1, 1], [2, 1]], "b": [10, 14], "relations": ">=, >="})", "SOLVED",
     "Linear program: minimize c = [2, 3] subject to A = [[1, 1], [2, 1]], b = [10, 14], every constraint of the form "
     ">=."},
    {"linear_program", R"({"sense": "maximize", "c": [20, 30], "A": [[1, 2], [3, 1]], "b": [40, 45]})", "SOLVED",
     "Use the simplex method to maximise profit with objective coefficients [20, 30], constraint coefficients [[1, 2], "
     "[3, 1]] and right-hand sides [40, 45]."},
    {"linear_program", R"({"sense": "maximize", "c": [1, 2, 3], "A": [[1, 1, 1], [2, 1, 0]], "b": [10, 8]})", "SOLVED",
     "LP: sense = maximize, c = [1, 2, 3], A = [[1, 1, 1], [2, 1, 0]], b = [10, 8]"},

    // Shadow prices.
    {"lp_shadow_prices", R"({"sense": "maximize", "c": [3, 5], "A": [[1, 0], [0, 2], [3, 2]], "b": [4, 12, 18]})",
     "SOLVED", "Find the shadow prices of the LP maximize c = [3, 5], A = [[1, 0], [0, 2], [3, 2]], b = [4, 12, 18]."},
    {"lp_shadow_prices", R"({"sense": "maximize", "c": [4, 3], "A": [[2, 1], [1, 1]], "b": [10, 8]})", "SOLVED",
     "What are the shadow prices of the constraints for maximizing c = [4, 3] subject to A = [[2, 1], [1, 1]], b = "
     "[10, 8]?"},
    {"lp_shadow_prices", R"({"sense": "maximize", "c": [30, 20], "A": [[2, 1], [1, 1]], "b": [100, 80]})", "SOLVED",
     "Shadow price of each resource: maximise profit with coefficients [30, 20], resource usage [[2, 1], [1, 1]] and "
     "capacities [100, 80]."},
    {"lp_shadow_prices", R"({"sense": "minimize", "c": [1, 1], "A": [[1, 2], [2, 1]], "b": [4, 4]})", "SOLVED",
     "By how much does the optimal value change per unit of each right-hand side (the shadow prices)? minimize c = [1, "
     "1], A = [[1, 2], [2, 1]], b = [4, 4]"},

    // Two-variable LP, graphical method.
    {"lp_two_variable_graphical", R"({"sense": "maximize", "c": [3, 5], "A": [[1, 0], [0, 2], [3, 2]], "b": [4, 12, 18]})",
     "SOLVED", "Solve graphically: maximize c = [3, 5], A = [[1, 0], [0, 2], [3, 2]], b = [4, 12, 18]."},
    {"lp_two_variable_graphical", R"({"sense": "maximize", "c": [2, 3], "A": [[1, 1], [1, 3]], "b": [4, 6]})", "SOLVED",
     "Two-variable LP by the corner-point method: maximize objective [2, 3] with constraints [[1, 1], [1, 3]] and "
     "right-hand sides [4, 6]. List the corner points."},
    {"lp_two_variable_graphical", R"({"sense": "minimize", "c": [1, 2], "A": [[1, 1], [1, 0]], "b": [5, 3]})", "SOLVED",
     "Graphical method: minimize c = [1, 2], A = [[1, 1], [1, 0]], b = [5, 3]. Find the optimal corner."},
    {"lp_two_variable_graphical", R"({"sense": "maximize", "c": [4, 3], "A": [[2, 1], [1, 1]], "b": [8, 6]})", "SOLVED",
     "Which corner point of the feasible region maximises 4x + 3y? A = [[2, 1], [1, 1]], b = [8, 6]"},

    // All-pairs shortest paths.
    {"all_pairs_shortest_paths", R"({"edges": "A-B 3, B-C 4, A-C 9, C-D 2", "directed": false})", "SOLVED",
     "Find all-pairs shortest distances for the undirected graph A-B 3, B-C 4, A-C 9, C-D 2."},
    {"all_pairs_shortest_paths", R"({"edges": [[1, 2, 3], [2, 3, 4], [1, 3, 9], [3, 4, 2]], "directed": true})", "SOLVED",
     "Floyd-Warshall on the directed graph with edges [[1, 2, 3], [2, 3, 4], [1, 3, 9], [3, 4, 2]]."},
    {"all_pairs_shortest_paths", R"({"edges": [[1, 2, 5], [2, 3, 2], [3, 4, 1], [1, 4, 10]], "directed": false})",
     "SOLVED",
     "What is the diameter (largest shortest distance) of the undirected weighted graph edges = [[1, 2, 5], [2, 3, 2], "
     "[3, 4, 1], [1, 4, 10]]?"},
    {"all_pairs_shortest_paths", R"({"edges": [[1, 2, 1], [2, 3, 1], [3, 1, 1]], "directed": true})", "SOLVED",
     "All pairs shortest path matrix, edges=[[1,2,1],[2,3,1],[3,1,1]], directed=true"},

    // Bellman-Ford.
    {"bellman_ford_shortest_path", R"({"edges": "S-A 4, S-B 5, A-T 3, B-A -3, B-T 6", "source": "S", "target": "T"})",
     "SOLVED", "Shortest path from S to T with negative weights: edges S-A 4, S-B 5, A-T 3, B-A -3, B-T 6."},
    {"bellman_ford_shortest_path",
     R"({"edges": [[1, 2, 4], [1, 3, 5], [2, 4, 3], [3, 2, -3], [3, 4, 6]], "source": "1", "target": "4"})", "SOLVED",
     "Bellman-Ford: edges = [[1, 2, 4], [1, 3, 5], [2, 4, 3], [3, 2, -3], [3, 4, 6]], source = 1, target = 4."},
    {"bellman_ford_shortest_path",
     R"({"edges": [[1, 2, 2], [2, 3, -1], [3, 4, 2], [1, 4, 5]], "source": "1", "target": "4"})", "SOLVED",
     "Shortest distance from node 1 to node 4 in the directed graph [[1, 2, 2], [2, 3, -1], [3, 4, 2], [1, 4, 5]] with "
     "negative edge weights."},
    {"bellman_ford_shortest_path",
     R"({"edges": [[1, 2, 6], [1, 3, 7], [2, 3, 8], [3, 4, -2]], "source": "1", "target": "4"})", "SOLVED",
     "Bellman-Ford shortest path, edges=[[1,2,6],[1,3,7],[2,3,8],[3,4,-2]], source=1, target=4"},

    // Bipartite matching.
    {"bipartite_matching", R"({"edges": "W1-J1, W1-J2, W2-J1, W3-J2, W3-J3"})", "SOLVED",
     "Maximum bipartite matching for pairs W1-J1, W1-J2, W2-J1, W3-J2, W3-J3."},
    {"bipartite_matching", R"({"edges": [[1, 4], [1, 5], [2, 4], [3, 5], [3, 6]]})", "SOLVED",
     "How many workers can be matched to jobs at most in a bipartite matching? Allowed pairs [[1, 4], [1, 5], [2, 4], "
     "[3, 5], [3, 6]]."},
    {"bipartite_matching", R"({"edges": [[1, 5], [2, 5], [2, 6], [3, 7], [4, 7]]})", "SOLVED",
     "Find a maximum matching in the bipartite graph edges = [[1, 5], [2, 5], [2, 6], [3, 7], [4, 7]]."},
    {"bipartite_matching", R"({"edges": [[1, 4], [2, 4], [3, 4]]})", "SOLVED",
     "Maximum cardinality bipartite matching: [[1, 4], [2, 4], [3, 4]]"},

    // Maximum flow.
    {"max_flow", R"({"edges": "S-A 10, S-B 5, A-B 15, A-T 5, B-T 10", "source": "S", "target": "T"})", "SOLVED",
     "Find the maximum flow from S to T with arcs S-A 10, S-B 5, A-B 15, A-T 5, B-T 10."},
    {"max_flow",
     R"({"edges": [[1, 2, 10], [1, 3, 5], [2, 3, 15], [2, 4, 5], [3, 4, 10]], "source": "1", "target": "4"})", "SOLVED",
     "Max flow: edges = [[1, 2, 10], [1, 3, 5], [2, 3, 15], [2, 4, 5], [3, 4, 10]], source = 1, target = 4."},
    {"max_flow", R"({"edges": [[1, 2, 3], [1, 3, 2], [2, 4, 2], [3, 4, 3]], "source": "1", "target": "4"})", "SOLVED",
     "What is the minimum cut capacity between node 1 and node 4 for directed arcs [[1, 2, 3], [1, 3, 2], [2, 4, 2], "
     "[3, 4, 3]]?"},
    {"max_flow", R"({"edges": "s-a 4, a-t 3, s-t 1", "source": "s", "target": "t"})", "SOLVED",
     "Edmonds-Karp maximum flow with source s and sink t for arcs s-a 4, a-t 3, s-t 1"},

    // Maximum-weight matching.
    {"max_weight_matching", R"({"edges": "A-B 6, B-C 5, C-D 6, A-D 2, A-C 4"})", "SOLVED",
     "Maximum-weight matching for edges A-B 6, B-C 5, C-D 6, A-D 2, A-C 4."},
    {"max_weight_matching", R"({"edges": [[1, 2, 6], [2, 3, 5], [3, 4, 6], [1, 4, 2], [1, 3, 4]]})", "SOLVED",
     "Find the maximum weight matching in the graph with weighted edges [[1, 2, 6], [2, 3, 5], [3, 4, 6], [1, 4, 2], "
     "[1, 3, 4]]."},
    {"max_weight_matching", R"({"edges": [[1, 2, 3], [2, 3, 4], [3, 4, 3]]})", "SOLVED",
     "Pair up the nodes in a matching to maximize total weight: edges = [[1, 2, 3], [2, 3, 4], [3, 4, 3]]."},
    {"max_weight_matching", R"({"edges": [[1, 2, 10], [1, 3, 7], [2, 4, 8], [3, 4, 9]]})", "SOLVED",
     "What is the largest total weight of a matching, edges [[1,2,10],[1,3,7],[2,4,8],[3,4,9]]?"},

    // Minimum spanning tree.
    {"minimum_spanning_tree", R"({"edges": "A-B 4, A-C 1, B-C 2, B-D 5, C-D 8"})", "SOLVED",
     "Find the minimum spanning tree of the graph with edges A-B 4, A-C 1, B-C 2, B-D 5, C-D 8."},
    {"minimum_spanning_tree", R"({"edges": [[1, 2, 4], [1, 3, 1], [2, 3, 2], [2, 4, 5], [3, 4, 8]]})", "SOLVED",
     "Kruskal's algorithm on edges [[1, 2, 4], [1, 3, 1], [2, 3, 2], [2, 4, 5], [3, 4, 8]]: what is the total weight of "
     "the MST?"},
    {"minimum_spanning_tree", R"({"edges": [[1, 2, 7], [1, 3, 5], [2, 3, 8], [2, 4, 9], [3, 4, 15], [4, 5, 6]]})",
     "SOLVED",
     "Minimum spanning tree weight for edges = [[1, 2, 7], [1, 3, 5], [2, 3, 8], [2, 4, 9], [3, 4, 15], [4, 5, 6]]."},
    {"minimum_spanning_tree", R"({"edges": [[1, 2, 3], [2, 3, 1], [1, 3, 2], [3, 4, 4]]})", "SOLVED",
     "Connect all towns at least cost with a spanning tree: roads [[1, 2, 3], [2, 3, 1], [1, 3, 2], [3, 4, 4]]."},

    // Shortest path.
    {"shortest_path", R"({"edges": "A-B 4, A-C 2, B-C 1, B-D 5, C-D 8", "source": "A", "target": "D", "directed": false})",
     "SOLVED", "Shortest path from A to D in the undirected graph A-B 4, A-C 2, B-C 1, B-D 5, C-D 8."},
    {"shortest_path",
     R"({"edges": [[1, 2, 4], [1, 3, 2], [2, 3, 1], [2, 4, 5], [3, 4, 8]], "source": "1", "target": "4", "directed": false})",
     "SOLVED",
     "Dijkstra: edges = [[1, 2, 4], [1, 3, 2], [2, 3, 1], [2, 4, 5], [3, 4, 8]], source = 1, target = 4, undirected."},
    {"shortest_path",
     R"({"edges": "A-B 2, B-C 3, C-E 1, A-D 6, D-E 2", "source": "A", "target": "E", "directed": true})", "SOLVED",
     "What is the shortest distance from node A to node E? Edges A-B 2, B-C 3, C-E 1, A-D 6, D-E 2; the graph is "
     "directed."},
    {"shortest_path",
     R"({"edges": [[1, 2, 7], [2, 5, 3], [1, 3, 2], [3, 5, 9]], "source": "1", "target": "5", "directed": false})",
     "SOLVED", "Shortest route between 1 and 5 in the road network [[1, 2, 7], [2, 5, 3], [1, 3, 2], [3, 5, 9]]"},

    // Travelling salesman.
    {"traveling_salesman", R"({"D": [[0, 10, 15, 20], [10, 0, 35, 25], [15, 35, 0, 30], [20, 25, 30, 0]]})", "SOLVED",
     "Travelling salesman: distance matrix D = [[0, 10, 15, 20], [10, 0, 35, 25], [15, 35, 0, 30], [20, 25, 30, 0]]. "
     "Find the shortest tour."},
    {"traveling_salesman", R"({"D": [[0, 2, 9, 10], [1, 0, 6, 4], [15, 7, 0, 8], [6, 3, 12, 0]]})", "SOLVED",
     "What is the shortest closed tour through 4 cities with distances [[0, 2, 9, 10], [1, 0, 6, 4], [15, 7, 0, 8], "
     "[6, 3, 12, 0]]?"},
    {"traveling_salesman", R"({"D": [[0, 3, 4], [3, 0, 5], [4, 5, 0]]})", "SOLVED",
     "TSP with distances [[0, 3, 4], [3, 0, 5], [4, 5, 0]]: minimum tour length?"},
    {"traveling_salesman", R"({"D": [[0, 29, 20, 21], [29, 0, 15, 17], [20, 15, 0, 28], [21, 17, 28, 0]]})", "SOLVED",
     "Find an optimal traveling salesman route for the distance matrix [[0, 29, 20, 21], [29, 0, 15, 17], [20, 15, 0, "
     "28], [21, 17, 28, 0]]."},

    // Erlang B.
    {"erlang_b", R"({"A": 3, "c": 5})", "SOLVED",
     "Erlang B: offered traffic A = 3 erlangs and c = 5 servers. What is the blocking probability?"},
    {"erlang_b", R"({"A": 7, "c": 10})", "SOLVED",
     "A trunk group of 10 lines is offered 7 erlangs of traffic. Find the probability that a call is blocked."},
    {"erlang_b", R"({"A": 2.5, "c": 4})", "SOLVED",
     "M/M/c/c loss system with 4 servers and offered traffic 2.5 erlangs: what is the lost traffic?"},
    {"erlang_b", R"({"A": 12, "c": 15})", "SOLVED",
     "What is the Erlang B blocking probability for 12 erlangs offered to 15 trunks?"},
    {"erlang_b", R"({"A": 6, "c": 8})", "SOLVED",
     "Calls arrive at 120 per hour and last 3 minutes on average; with 8 lines, what is the Erlang B blocking "
     "probability?"},

    // Machine repair.
    {"machine_repair_queue", R"({"N": 5, "lam": 0.2, "mu": 1, "c": 1})", "SOLVED",
     "Machine repair: N = 5 machines, each fails at rate lam = 0.2 per hour, repair rate mu = 1 per hour, c = 1 "
     "repairer. Find L."},
    {"machine_repair_queue", R"({"N": 8, "lam": 0.1, "mu": 0.5, "c": 2})", "SOLVED",
     "A shop has 8 machines that break down at a rate of 0.1 per day each. Two repairers each repair at a rate of 0.5 "
     "per day. What is the mean number of machines down?"},
    {"machine_repair_queue", R"({"N": 6, "lam": 0.05, "mu": 0.4, "c": 1})", "SOLVED",
     "Finite-source queue: 6 machines, breakdown rate 0.05 per hour per machine, one repairer who fixes 0.4 per "
     "hour. Find the mean downtime per failure."},
    {"machine_repair_queue", R"({"N": 10, "lam": 0.3, "mu": 2, "c": 3})", "SOLVED",
     "machine repair queue with N = 10, lam = 0.3, mu = 2, c = 3: what is the mean number running?"},

    // M/G/1.
    {"mg1_pollaczek_khinchine", R"({"lam": 0.5, "ES": 1.2, "sd": 0.8})", "SOLVED",
     "M/G/1 queue: arrival rate lam = 0.5, mean service time ES = 1.2, standard deviation sd = 0.8. Find Lq."},
    {"mg1_pollaczek_khinchine", R"({"lam": 4, "ES": 0.2, "sd": 0.1})", "SOLVED",
     "Customers arrive at 4 per hour; service times have mean 0.2 hours and standard deviation 0.1 hours. Using the "
     "Pollaczek-Khinchine formula, what is the mean waiting time?"},
    {"mg1_pollaczek_khinchine", R"({"lam": 3, "ES": 0.25, "sd": 0.15})", "SOLVED",
     "For an M/G/1 system with arrival rate 3, mean service time 0.25 and service-time standard deviation 0.15, find "
     "the mean number in the system."},
    {"mg1_pollaczek_khinchine", R"({"lam": 2, "ES": 0.4, "sd": 0})", "SOLVED",
     "Pollaczek-Khinchine: lam = 2, ES = 0.4, sd = 0 (deterministic service). What is Wq?"},

    // M/M/1.
    {"mm1_queue", R"({"lam": 6, "mu": 9})", "SOLVED",
     "For an M/M/1 queue with lam = 6 and mu = 9, what is the mean number in the system?"},
    {"mm1_queue", R"({"lam": 8, "mu": 10})", "SOLVED",
     "Customers arrive at a rate of 8 per hour and are served at a rate of 10 per hour by a single server. What is the "
     "average waiting time in the queue?"},
    {"mm1_queue", R"({"lam": 3, "mu": 4})", "SOLVED",
     "M/M/1: arrival rate 3 per minute, service rate 4 per minute. Find the utilisation and Lq."},
    {"mm1_queue", R"({"lam": 20, "mu": 25})", "SOLVED",
     "A single-server M/M/1 queue has arrivals at 20 per hour and service at 25 per hour. What is Wq?"},
    {"mm1_queue", R"({"lam": 5, "mu": 7})", "SOLVED",
     "What is W for an M/M/1 queue with arrival rate 5 and service rate 7?"},

    // M/M/c.
    {"mmc_queue", R"({"lam": 2, "mu": 3, "c": 2})", "SOLVED", "M/M/c queue with lam = 2, mu = 3 and c = 2 servers. Find Lq."},
    {"mmc_queue", R"({"lam": 30, "mu": 12, "c": 3})", "SOLVED",
     "A bank has 3 tellers. Customers arrive 30 per hour, and each teller serves 12 per hour. Find the probability "
     "that a customer has to wait."},
    {"mmc_queue", R"({"lam": 10, "mu": 4, "c": 3})", "SOLVED",
     "Erlang C: arrival rate 10, service rate 4 per server, 3 servers. Find the mean waiting time."},
    {"mmc_queue", R"({"lam": 15, "mu": 5, "c": 4})", "SOLVED",
     "In an M/M/c queue with 4 servers, arrival rate 15 per hour and service rate 5 per hour each, how many customers "
     "are waiting on average?"},

    // Staffing.
    {"mmc_staffing", R"({"lam": 24, "mu": 10, "target": 0.2})", "SOLVED",
     "How many servers are needed so that at most 20% of callers wait? Arrival rate 24 per hour, service rate 10 per "
     "hour per server."},
    {"mmc_staffing", R"({"lam": 50, "mu": 8, "target": 0.1})", "SOLVED",
     "Staffing: lam = 50, mu = 8, target = 0.1. Minimum number of servers?"},
    {"mmc_staffing", R"({"lam": 100, "mu": 12, "target": 0.05, "criterion": "mean_wait"})", "SOLVED",
     "Calls come in at 100 per hour; each agent handles 12 per hour. How many servers are needed to keep the mean "
     "wait below 0.05 hours?"},
    {"mmc_staffing", R"({"lam": 12, "mu": 5, "target": 0.3, "criterion": "wait_probability"})", "SOLVED",
     "Find the minimum number of servers for a target wait probability of 0.3 with arrival rate 12 and service rate "
     "5."},

    // M/M/c/K.
    {"mmck_finite_queue", R"({"lam": 2, "mu": 2, "c": 1, "K": 3})", "SOLVED",
     "M/M/c/K queue: lam = 2, mu = 2, c = 1, K = 3. What is the blocking probability?"},
    {"mmck_finite_queue", R"({"lam": 6, "mu": 4, "c": 2, "K": 5})", "SOLVED",
     "A car wash with 2 bays has room for 5 cars in total. Cars arrive at 6 per hour and each bay serves 4 per hour. "
     "What fraction of cars is turned away?"},
    {"mmck_finite_queue", R"({"lam": 3, "mu": 2, "c": 1, "K": 4})", "SOLVED",
     "Finite-capacity queue with 1 server, system capacity 4, arrival rate 3 and service rate 2: find L."},
    {"mmck_finite_queue", R"({"lam": 5, "mu": 3, "c": 2, "K": 6})", "SOLVED",
     "M/M/2/6 queue with arrival rate 5 and service rate 3: what is the effective arrival rate?"},

    // Critical path method.
    {"critical_path_method", R"({"durations": [3, 4, 2, 5], "precedences": "A-B, A-C, B-D, C-D"})", "SOLVED",
     "Critical path: durations [3, 4, 2, 5] with precedences A-B, A-C, B-D, C-D. What is the project duration?"},
    {"critical_path_method", R"({"durations": [3, 4, 2, 5], "precedences": "A-B, A-C, B-D, C-D"})", "SOLVED",
     "Activities A, B, C, D take 3, 4, 2 and 5 days; A precedes B and C, and B and C precede D. Find the critical "
     "path."},
    {"critical_path_method", R"({"durations": [2, 3, 4], "precedences": [[1, 2], [2, 3]]})", "SOLVED",
     "CPM: durations = [2, 3, 4], precedences = [[1, 2], [2, 3]]"},
    {"critical_path_method", R"({"durations": [5, 3, 8, 2, 4]})", "SOLVED",
     "Project with activity durations [5, 3, 8, 2, 4] and no precedence constraints: minimum project duration?"},
    {"critical_path_method", R"({"durations": [4, 6, 3], "precedences": [[1, 2], [1, 3]]})", "SOLVED",
     "Find the critical path for durations [4, 6, 3] where activity 1 must finish before 2 and 3."},

    // Earliest due date.
    {"edd_max_lateness", R"({"p": [2, 4, 1, 3], "d": [5, 6, 3, 9]})", "SOLVED",
     "EDD rule: processing times p = [2, 4, 1, 3], due dates d = [5, 6, 3, 9]. What is the maximum lateness?"},
    {"edd_max_lateness", R"({"p": [3, 2, 5, 4], "d": [6, 4, 12, 9]})", "SOLVED",
     "Sequence four jobs with processing times [3, 2, 5, 4] and due dates [6, 4, 12, 9] to minimize the maximum "
     "lateness."},
    {"edd_max_lateness", R"({"p": [4, 2, 6, 3], "d": [5, 8, 15, 10]})", "SOLVED",
     "Earliest due date: jobs take 4, 2, 6 and 3 hours and are due at 5, 8, 15 and 10. Find the minimum maximum "
     "tardiness."},
    {"edd_max_lateness", R"({"p": [1, 2, 3], "d": [2, 3, 4]})", "SOLVED",
     "Minimize Lmax with the earliest due date rule: p = [1, 2, 3], d = [2, 3, 4]."},

    // Johnson's rule.
    {"johnson_two_machine", R"({"a": [5, 2, 6, 7], "b": [3, 4, 8, 2]})", "SOLVED",
     "Johnson's rule: times on machine 1 a = [5, 2, 6, 7], on machine 2 b = [3, 4, 8, 2]. Find the makespan."},
    {"johnson_two_machine", R"({"a": [4, 3, 7, 2], "b": [5, 6, 1, 3]})", "SOLVED",
     "Two-machine flow shop: processing times on the first machine [4, 3, 7, 2] and on the second machine [5, 6, 1, "
     "3]. What is the minimum makespan?"},
    {"johnson_two_machine", R"({"a": [3, 6, 2], "b": [4, 2, 5]})", "SOLVED",
     "Johnson two machine sequencing a = [3, 6, 2], b = [4, 2, 5]"},
    {"johnson_two_machine", R"({"a": [6, 2, 10, 4, 11], "b": [3, 7, 8, 9, 5]})", "SOLVED",
     "Five jobs go through machine A then machine B with times A: [6, 2, 10, 4, 11] and B: [3, 7, 8, 9, 5]. Find the "
     "optimal sequence by Johnson's rule."},

    // Moore-Hodgson.
    {"moore_hodgson_tardy_jobs", R"({"p": [4, 3, 2, 5, 6], "d": [5, 6, 8, 12, 15]})", "SOLVED",
     "Moore-Hodgson: p = [4, 3, 2, 5, 6], d = [5, 6, 8, 12, 15]. Minimum number of tardy jobs?"},
    {"moore_hodgson_tardy_jobs", R"({"p": [2, 6, 3, 5], "d": [3, 7, 9, 10]})", "SOLVED",
     "Minimize the number of tardy jobs: processing times [2, 6, 3, 5], due dates [3, 7, 9, 10]."},
    {"moore_hodgson_tardy_jobs", R"({"p": [1, 7, 3, 4], "d": [2, 8, 6, 9]})", "SOLVED",
     "How many jobs will be tardy at best, with processing times 1, 7, 3, 4 and due dates 2, 8, 6, 9?"},
    {"moore_hodgson_tardy_jobs", R"({"p": [5, 4, 3], "d": [6, 7, 8]})", "SOLVED",
     "Which jobs should be scheduled late to minimize the number of tardy jobs? p = [5, 4, 3], d = [6, 7, 8]"},

    // Parallel machines.
    {"parallel_machine_makespan", R"({"p": [8, 7, 6, 5, 4], "m": 3})", "SOLVED",
     "Minimum makespan on m = 3 identical parallel machines for jobs p = [8, 7, 6, 5, 4]."},
    {"parallel_machine_makespan", R"({"p": [10, 8, 6, 5, 4, 3], "m": 2})", "SOLVED",
     "Assign jobs with times [10, 8, 6, 5, 4, 3] to 2 identical machines. What is the minimum makespan?"},
    {"parallel_machine_makespan", R"({"p": [2, 3, 4, 6, 7, 8], "m": 3})", "SOLVED",
     "P||Cmax with 3 machines and job times [2, 3, 4, 6, 7, 8]"},
    {"parallel_machine_makespan", R"({"p": [5, 5, 4, 4, 3, 3, 3], "m": 4})", "SOLVED",
     "Load balancing on identical parallel machines: four machines, jobs of length [5, 5, 4, 4, 3, 3, 3]. Minimum "
     "makespan?"},

    // PERT.
    {"pert_project", R"({"times": [[2, 4, 6], [3, 5, 13], [1, 2, 3]], "precedences": "A-B, A-C", "deadline": 10})",
     "SOLVED",
     "PERT: activity times (optimistic, most likely, pessimistic) [[2, 4, 6], [3, 5, 13], [1, 2, 3]] with precedences "
     "A-B, A-C. What is the probability of finishing within 10 days?"},
    {"pert_project", R"({"times": [[1, 2, 3], [2, 4, 6]], "precedences": [[1, 2]]})", "SOLVED",
     "PERT with times = [[1, 2, 3], [2, 4, 6]] and precedences = [[1, 2]]: expected project duration?"},
    {"pert_project", R"({"times": [[2, 3, 4], [1, 5, 9], [3, 4, 11]], "precedences": "A-B, B-C"})", "SOLVED",
     "Three PERT activities in sequence with three-point estimates [[2, 3, 4], [1, 5, 9], [3, 4, 11]]. Find the "
     "expected duration and its variance."},
    {"pert_project", R"({"times": [[4, 6, 8], [2, 3, 10]]})", "SOLVED",
     "Expected duration of a PERT project with independent parallel activities estimated at [[4, 6, 8], [2, 3, 10]]"},

    // Shortest processing time.
    {"spt_mean_flow_time", R"({"p": [4, 2, 6, 3]})", "SOLVED",
     "SPT rule: processing times [4, 2, 6, 3]. What is the minimum mean flow time?"},
    {"spt_mean_flow_time", R"({"p": [7, 3, 9, 2, 5]})", "SOLVED",
     "Five jobs with processing times 7, 3, 9, 2 and 5 minutes on one machine. Sequence them to minimize the mean flow "
     "time."},
    {"spt_mean_flow_time", R"({"p": [10, 4, 6]})", "SOLVED",
     "Shortest processing time first: p = [10, 4, 6]. Total completion time?"},
    {"spt_mean_flow_time", R"({"p": [3, 8, 1, 4, 2]})", "SOLVED",
     "Find the order that minimises mean flow time for jobs p = [3, 8, 1, 4, 2]."},

    // Weighted shortest processing time.
    {"wspt_weighted_completion", R"({"p": [3, 1, 4], "w": [1, 2, 3]})", "SOLVED",
     "Smith's rule: p = [3, 1, 4], w = [1, 2, 3]. Minimum total weighted completion time?"},
    {"wspt_weighted_completion", R"({"p": [2, 5, 3, 4], "w": [1, 3, 2, 2]})", "SOLVED",
     "Jobs have processing times [2, 5, 3, 4] and weights [1, 3, 2, 2]. Sequence them to minimize the total weighted "
     "completion time."},
    {"wspt_weighted_completion", R"({"p": [6, 2, 4], "w": [3, 1, 2]})", "SOLVED",
     "WSPT: times 6, 2, 4 and importance weights 3, 1, 2. Find the optimal sequence."},
    {"wspt_weighted_completion", R"({"p": [4, 4, 2], "w": [2, 1, 1]})", "SOLVED",
     "Weighted shortest processing time with p = [4, 4, 2] and w = [2, 1, 1]"},

    // Questions no capability of this model answers.
    {"", "{}", "OUT_OF_SCOPE", "A 3 kg object moves at 4 m/s. What is its kinetic energy?"},
    {"", "{}", "OUT_OF_SCOPE", "What is the capital of France?"},
    {"", "{}", "OUT_OF_SCOPE", "Solve x^2 - 5x + 6 = 0."},
    {"", "{}", "OUT_OF_SCOPE", "What is the derivative of sin(x)?"},
    {"", "{}", "OUT_OF_SCOPE", "Compute the mean and variance of [2, 4, 4, 4, 5, 5, 7, 9]."},
    {"", "{}", "OUT_OF_SCOPE", "How many ways can 5 people sit in a row?"},
    {"", "{}", "OUT_OF_SCOPE", "What is 15% of 240?"},
    {"", "{}", "OUT_OF_SCOPE", "Convert 100 km/h to m/s."},
    {"", "{}", "OUT_OF_SCOPE", "What is the probability of rolling two sixes with two dice?"},
    {"", "{}", "OUT_OF_SCOPE", "A loan of 10000 at 5% interest for 3 years: what is the monthly payment?"},

    // A required value the question does not state.
    {"eoq", R"({"D": 1000, "H": 2})", "NEEDS_INPUT",
     "What is the EOQ when annual demand is 1000 units and the holding cost is 2 per unit per year?"},
    {"eoq", "{}", "NEEDS_INPUT", "Find the economic order quantity."},
    {"mm1_queue", R"({"lam": 5})", "NEEDS_INPUT", "M/M/1 queue with arrival rate 5. Find L."},
    {"knapsack_01", R"({"values": [60, 100, 120], "weights": [10, 20, 30]})", "NEEDS_INPUT",
     "0/1 knapsack with values [60, 100, 120] and weights [10, 20, 30]: what is the best value?"},
    {"break_even_point", R"({"F_": 5000, "p": 25})", "NEEDS_INPUT",
     "Break-even quantity with fixed cost 5000 and price 25 per unit?"},
    {"reorder_point", R"({"d": 40, "L": 9, "SL": 0.95})", "NEEDS_INPUT",
     "Reorder point for average demand 40 per period, lead time 9 and service level 0.95?"},
    {"newsvendor_normal", R"({"p": 10, "c": 4, "mu": 100})", "NEEDS_INPUT",
     "Newsvendor with normal demand: price 10, cost 4, mean demand 100. Optimal order quantity?"},
    {"transportation_problem", R"({"supply": [20, 30], "demand": [10, 25, 15]})", "NEEDS_INPUT",
     "Transportation problem with supply [20, 30] and demand [10, 25, 15]. Minimum cost?"},
    {"linear_program", R"({"sense": "maximize", "c": [3, 5], "A": [[1, 0], [0, 2]]})", "NEEDS_INPUT",
     "Solve the LP maximize c = [3, 5] subject to A = [[1, 0], [0, 2]]."},
    {"minimum_spanning_tree", "{}", "NEEDS_INPUT", "What is the weight of the minimum spanning tree?"},
    {"mmc_queue", R"({"lam": 10, "mu": 4})", "NEEDS_INPUT",
     "M/M/c queue with arrival rate 10 and service rate 4 per server. Find Lq."},
    {"parallel_machine_makespan", R"({"p": [5, 5, 4, 4]})", "NEEDS_INPUT",
     "Minimum makespan of jobs [5, 5, 4, 4] on identical parallel machines?"},
    // Both values stated, in words.
    {"mm1_queue", R"({"lam": 10, "mu": 12})", "SOLVED",
     "An M/M/1 line: customers come at ten an hour and are served at twelve an hour. What is L?"},

    // Values the engine refuses.
    {"eoq", R"({"D": -100, "S": 50, "H": 3})", "INVALID_INPUT", "EOQ with D = -100, S = 50, H = 3."},
    {"mm1_queue", R"({"lam": 12, "mu": 10})", "INVALID_INPUT", "M/M/1 queue with lam = 12 and mu = 10. Find L."},
    {"erlang_b", R"({"A": 5, "c": 0})", "INVALID_INPUT", "Erlang B with A = 5 erlangs and c = 0 servers."},
    {"ahp_consistency_ratio", R"({"judgments": [2, 4]})", "INVALID_INPUT",
     "AHP consistency ratio for judgments [2, 4]."},
    {"assignment_min_cost", R"({"C": [[1, 2, 3], [4, 5, 6]]})", "INVALID_INPUT",
     "Minimum cost assignment with cost matrix [[1, 2, 3], [4, 5, 6]]."},
    {"transportation_problem", R"({"supply": [10, 20], "demand": [15, 15], "cost": [[1, 2, 3], [4, 5, 6]]})",
     "INVALID_INPUT",
     "Solve the transportation problem with supply [10, 20], demand [15, 15] and cost [[1, 2, 3], [4, 5, 6]]."},
    {"reorder_point", R"({"d": 40, "L": 9, "sigma": 8, "SL": 1.5})", "INVALID_INPUT",
     "Reorder point: d = 40, L = 9, sigma = 8, SL = 1.5."},
    {"bin_packing", R"({"sizes": [4, 12, 3], "capacity": 10})", "INVALID_INPUT",
     "Bin packing with item sizes [4, 12, 3] and bin capacity 10."},

    // ---- Written apart from the reader, second set ----
    // Values as people write them: currency and units beside the number,
    // "cost is 50" / "cost 50" / "cost of 50", Greek letters and their names,
    // "min"/"max" for a sense, matrices written "1 2; 3 4", size words and
    // suffixes (36k, 1.5k, 2 million, $2bn) and digits grouped by thousands
    // outside lists. Every stated value is the number the text means.

    // Assignment and transportation.
    {"assignment_min_cost", R"({"C": [[9, 2, 7], [6, 4, 3], [5, 8, 1]]})", "SOLVED",
     "Assign workers to tasks at the least total cost; the cost matrix is 9 2 7; 6 4 3; 5 8 1 (in $)."},
    {"assignment_min_cost", R"({"C": [[90, 75, 75, 80], [35, 85, 55, 65], [125, 95, 90, 105], [45, 110, 95, 115]]})",
     "SOLVED",
     "Each worker does one job. Costs in dollars: C = [90 75 75 80; 35 85 55 65; 125 95 90 105; 45 110 95 115]. "
     "Minimise the total cost."},
    {"assignment_max_profit", R"({"C": [[12, 9, 15], [10, 14, 8], [11, 13, 16]]})", "SOLVED",
     "Maximise total sales when each salesperson gets one region; expected sales in $: 12 9 15; 10 14 8; 11 13 16."},
    {"assignment_max_profit", R"({"C": [[20, 15], [18, 22]]})", "SOLVED",
     "max total profit assignment, C = 20 15; 18 22"},
    {"transportation_problem", R"({"supply": [20, 30], "demand": [10, 25, 15], "cost": [[2, 3, 1], [5, 4, 8]]})",
     "SOLVED",
     "Transportation problem: supplies 20 t and 30 t, demands 10 t, 25 t and 15 t, unit costs in $/t 2 3 1; 5 4 8. "
     "Find the cheapest shipping plan."},
    {"transportation_problem",
     R"({"supply": [50000, 60000], "demand": [30000, 40000, 40000], "cost": [[4, 6, 8], [5, 3, 7]]})", "SOLVED",
     "Two refineries can supply 50k and 60k barrels, three depots need 30k, 40k and 40k barrels, and shipping costs per "
     "barrel are [[4, 6, 8], [5, 3, 7]]. What is the minimum shipping cost?"},
    {"min_cost_flow",
     R"({"capacity": [[0, 10, 5], [0, 0, 10], [0, 0, 0]], "cost": [[0, 1, 4], [0, 0, 2], [0, 0, 0]], "supply": [8, 0, -8]})",
     "SOLVED",
     "Minimum-cost flow: capacity = 0 10 5; 0 0 10; 0 0 0, cost per unit = 0 1 4; 0 0 2; 0 0 0, supply = [8, 0, -8]."},

    // Inventory.
    {"eoq", R"({"D": 36000, "S": 50, "H": 3})", "SOLVED",
     "What is the EOQ for an annual demand of 36k units, an ordering cost of $50 and a holding cost of $3 per unit per "
     "year?"},
    {"eoq", R"({"D": 18000, "S": 75, "H": 2.5})", "SOLVED",
     "Annual demand is 18,000 units. Ordering cost is $75 per order and holding cost is $2.50 per unit per year. Find "
     "the economic order quantity."},
    {"eoq", R"({"D": 1500, "S": 40, "H": 1.2})", "SOLVED", "EOQ: D = 1.5k units/yr, S = $40/order, H = $1.20/unit/yr"},
    {"eoq", R"({"D": 2000000, "S": 400, "H": 0.8})", "SOLVED",
     "A distributor sells 2 million units a year. Each order costs €400 to place and holding a unit for a year costs "
     "€0.80. What is the economic order quantity?"},
    {"eoq", R"({"D": 40000, "S": 120, "H": 6})", "SOLVED",
     "Ordering cost 120, holding cost 6 per unit per year, annual demand 40 thousand units: what is the EOQ?"},
    {"eoq_planned_shortages", R"({"D": 12000, "S": 80, "H": 4, "B": 16})", "SOLVED",
     "EOQ with planned backorders: annual demand 12,000 units, the ordering cost is $80, the holding cost is $4 per unit "
     "per year and the backorder cost is $16 per unit per year. Find the optimal order quantity."},
    {"eoq_planned_shortages", R"({"D": 3000, "S": 60, "H": 2, "B": 10})", "SOLVED",
     "EOQ with shortages allowed: D = 3k, S = 60 dollars, H = 2 dollars, B = 10 dollars. Maximum backorder?"},
    {"eoq_quantity_discount",
     R"({"D": 5000, "S": 49, "i_rate": 0.2, "breaks": [0, 1000, 2000], "prices": [5, 4.8, 4.75]})", "SOLVED",
     "Quantity discounts: D = 5k per year, S = $49, holding rate i = 20%, breaks = [0, 1000, 2000], prices = [$5, "
     "$4.80, $4.75]. Best order quantity?"},
    {"eoq_quantity_discount",
     R"({"D": 10000, "S": 100, "i_rate": 0.25, "breaks": [0, 500, 1000], "prices": [10, 9.5, 9]})", "SOLVED",
     "All-units discounts: annual demand 10k units, ordering cost $100, yearly holding cost 25% of the unit price, "
     "price breaks [0, 500, 1000] with unit prices [10, 9.5, 9] dollars. Find the order quantity of least total cost."},
    {"epq_production_lot", R"({"D": 24000, "P": 60000, "S": 300, "H": 1.5})", "SOLVED",
     "A plant can produce 60,000 units a year and annual demand is 24,000 units. Each setup costs $300 and holding costs "
     "$1.50 per unit per year. What is the economic production quantity?"},
    {"epq_production_lot", R"({"D": 5000, "P": 20000, "S": 250, "H": 2})", "SOLVED",
     "EPQ with D = 5k/yr, P = 20k/yr, setup cost $250, holding cost $2/unit/yr"},
    {"littlewood_protection", R"({"p1": 400, "p2": 150, "mu": 60, "sigma": 20})", "SOLVED",
     "Littlewood's rule: full fare $400, discount fare $150, full-fare demand normal with μ = 60 and σ = 20. How many "
     "seats should be protected?"},
    {"littlewood_protection", R"({"p1": 1200, "p2": 450, "mu": 80, "sigma": 25, "capacity": 200})", "SOLVED",
     "A hotel lets rooms at a rack rate of €1,200 and at a discount rate of €450. Rack-rate demand is normal with mean "
     "80 and standard deviation 25, and the hotel has a capacity of 200 rooms. What is the booking limit for the "
     "discount rate?"},
    {"newsvendor_normal", R"({"p": 5, "c": 2, "s": 0.5, "mu": 2000, "sigma": 400})", "SOLVED",
     "A vendor buys papers at $2 and sells them at $5; unsold papers bring a salvage value of $0.50. Daily demand is "
     "normal with mean 2k and standard deviation 400. How many papers should she order?"},
    {"newsvendor_normal", R"({"p": 40, "c": 15, "mu": 1000, "sigma": 200})", "SOLVED",
     "Newsvendor: p = $40, c = $15, demand normal with μ = 1000 and σ = 200. Optimal order quantity?"},
    {"newsvendor_uniform", R"({"p": 12, "c": 7, "lo": 1000, "hi": 3000})", "SOLVED",
     "Demand for a calendar is uniform between 1k and 3k copies. Each copy sells for $12 and costs $7 to print. How "
     "many copies should be printed?"},
    {"newsvendor_uniform", R"({"p": 25, "c": 10, "s": 5, "lo": 200, "hi": 400})", "SOLVED",
     "Newsvendor with uniform demand on [200, 400]: price €25, cost €10, salvage value €5. Expected profit at the best "
     "order?"},
    {"newsvendor_discrete", R"({"p": 10, "c": 4, "s": 1, "demands": [100, 200, 300], "probs": [0.2, 0.5, 0.3]})",
     "SOLVED",
     "A baker sells cakes at $10 that cost $4 to make; leftovers are sold off at $1. Demand is 100, 200 or 300 cakes "
     "with probabilities 20%, 50% and 30%. How many should she bake?"},
    {"newsvendor_discrete", R"({"p": 12, "c": 5, "demands": [20, 30, 40], "probs": [0.3, 0.5, 0.2]})", "SOLVED",
     "discrete newsvendor: price = $12, cost = $5, demands = [20, 30, 40], probs = [0.3, 0.5, 0.2]"},
    {"order_up_to_level", R"({"d": 20, "sigma": 4, "R": 7, "L": 2, "SL": 0.95})", "SOLVED",
     "Periodic review: demand averages 20 units/day (σ = 4 units/day), review every 7 days, lead time 2 days, service "
     "level 95 %. Order-up-to level?"},
    {"order_up_to_level", R"({"d": 1200, "sigma": 300, "R": 4, "L": 2, "SL": 0.9})", "SOLVED",
     "Weekly demand averages 1.2k units with a standard deviation of 300 units. Stock is reviewed every 4 weeks and "
     "replenishment takes 2 weeks. What order-up-to level gives a 90% cycle service level?"},
    {"reorder_point", R"({"d": 40, "L": 9, "sigma": 8, "SL": 0.95})", "SOLVED",
     "Daily demand is 40 units (σ = 8 units), the lead time is 9 days and the service level target is 95%. Reorder "
     "point?"},
    {"reorder_point", R"({"d": 2500, "L": 3, "sigma": 400, "SL": 0.98})", "SOLVED",
     "A warehouse ships 2.5k units a week on average, with a standard deviation of 400 units a week. The lead time is 3 "
     "weeks. Find the reorder point for a 98% cycle service level."},
    {"wagner_whitin_lot_sizing", R"({"demand": [20, 50, 10, 50], "K": 100, "h": 1})", "SOLVED",
     "Wagner-Whitin: demands [20, 50, 10, 50] units; setup cost is $100 per order; holding cost is $1 per unit per "
     "period."},
    {"wagner_whitin_lot_sizing", R"({"demand": [1200, 800, 1500, 700], "K": 2000, "h": 0.5})", "SOLVED",
     "Dynamic lot sizing: quarterly demands [1200, 800, 1500, 700], ordering cost $2k, holding cost $0.50 per unit per "
     "quarter. Minimum total cost?"},

    // Queueing.
    {"mm1_queue", R"({"lam": 8, "mu": 10})", "SOLVED", "M/M/1 with λ = 8/h and μ = 10/h. Find L, Lq, W and Wq."},
    {"mm1_queue", R"({"lam": 6, "mu": 9})", "SOLVED",
     "Single-server queue with lambda = 6 per hour and mu = 9 per hour: what is the utilisation ρ?"},
    {"mmc_queue", R"({"lam": 24, "mu": 10, "c": 3})", "SOLVED",
     "M/M/c: λ = 24 customers/hour, μ = 10 customers/hour per server, c = 3. Find P(wait) and Lq."},
    {"mmc_queue", R"({"lam": 2, "mu": 3, "c": 2})", "SOLVED",
     "M/M/2 queue, arrival rate lambda 2 per minute, service rate mu 3 per minute per server. Find Wq."},
    {"mmc_staffing", R"({"lam": 120, "mu": 15, "target": 0.1, "criterion": "mean_wait"})", "SOLVED",
     "Calls arrive at λ = 120 per hour and each agent serves μ = 15 per hour. Find how many agents keep the mean wait "
     "at or below 0.1 hours."},
    {"mmck_finite_queue", R"({"lam": 2, "mu": 2, "c": 1, "K": 3})", "SOLVED",
     "M/M/1/3 with λ = 2 per hour and μ = 2 per hour: blocking probability?"},
    {"erlang_b", R"({"A": 3, "c": 5})", "SOLVED", "Erlang B: A = 3 Erl offered to c = 5 trunks. Blocking probability?"},
    {"erlang_b", R"({"A": 1500, "c": 1550})", "SOLVED",
     "A switch is offered 1.5k erlangs of traffic on 1,550 circuits. What is the Erlang B blocking probability?"},
    {"machine_repair_queue", R"({"N": 5, "lam": 0.2, "mu": 1, "c": 2})", "SOLVED",
     "Machine repair: N = 5 machines, λ = 0.2 failures/hour per machine, μ = 1 repair/hour, c = 2 repairers. Mean "
     "number of machines down?"},
    {"mg1_pollaczek_khinchine", R"({"lam": 0.5, "ES": 1, "sd": 1})", "SOLVED",
     "M/G/1: λ = 0.5 per min, E[S] = 1 min, σ = 1 min. Find Lq."},
    {"mg1_pollaczek_khinchine", R"({"lam": 4, "ES": 0.2, "sd": 0.1})", "SOLVED",
     "An M/G/1 queue has arrivals at 4/hour, a mean service time of 0.2 h and a standard deviation of 0.1 h. Find the "
     "mean waiting time Wq."},

    // Scheduling.
    {"spt_mean_flow_time", R"({"p": [4, 2, 6, 3]})", "SOLVED",
     "SPT: processing times 4 h, 2 h, 6 h and 3 h on one machine. Minimum mean flow time?"},
    {"spt_mean_flow_time", R"({"p": [15, 8, 22, 5]})", "SOLVED",
     "Jobs take 15 min, 8 min, 22 min and 5 min on a single machine. In which order should they run to minimise the "
     "mean flow time?"},
    {"edd_max_lateness", R"({"p": [2, 4, 1, 3], "d": [5, 6, 3, 9]})", "SOLVED",
     "EDD: jobs take 2, 4, 1 and 3 days; their due dates are days 5, 6, 3 and 9. Minimum maximum lateness?"},
    {"wspt_weighted_completion", R"({"p": [3, 1, 4], "w": [1, 2, 3]})", "SOLVED",
     "Smith's rule with processing times (3, 1, 4) hours and weights (1, 2, 3): minimum total weighted completion time?"},
    {"moore_hodgson_tardy_jobs", R"({"p": [4, 3, 2, 5, 6], "d": [5, 6, 8, 12, 15]})", "SOLVED",
     "Jobs need 4, 3, 2, 5 and 6 days and are due at day 5, 6, 8, 12 and 15. Find the minimum number of late jobs."},
    {"johnson_two_machine", R"({"a": [5, 2, 6, 7], "b": [3, 4, 8, 2]})", "SOLVED",
     "Johnson's rule, machine 1: 5 h, 2 h, 6 h, 7 h; machine 2: 3 h, 4 h, 8 h, 2 h. Minimum makespan?"},
    {"parallel_machine_makespan", R"({"p": [7, 5, 4, 3, 3, 2], "m": 2})", "SOLVED",
     "Minimum makespan on m = 2 identical machines for jobs of 7 min, 5 min, 4 min, 3 min, 3 min and 2 min."},
    {"critical_path_method", R"({"durations": [3, 4, 2, 5], "precedences": "A-B, A-C, B-D, C-D"})", "SOLVED",
     "CPM: activity durations [3, 4, 2, 5] weeks, precedences A-B, A-C, B-D, C-D. How many weeks does the project take?"},
    {"pert_project", R"({"times": [[2, 4, 6], [3, 5, 13], [1, 2, 3]], "precedences": "A-B, A-C", "deadline": 10})",
     "SOLVED",
     "PERT: times (a, m, b) = 2 4 6; 3 5 13; 1 2 3 in days; precedences A-B, A-C. Probability of finishing within 10 "
     "days?"},

    // Networks.
    {"shortest_path", R"({"edges": "A-B 4, A-C 2, B-C 1, B-D 5, C-D 8", "source": "A", "target": "D", "directed": false})",
     "SOLVED",
     "Shortest route from A to D in the undirected road network A-B 4 km, A-C 2 km, B-C 1 km, B-D 5 km, C-D 8 km."},
    {"minimum_spanning_tree", R"({"edges": "A-B 4, A-C 1, B-C 2, B-D 5, C-D 8"})", "SOLVED",
     "Minimum spanning tree for the cables A-B 4 m, A-C 1 m, B-C 2 m, B-D 5 m, C-D 8 m: total length?"},
    {"minimum_spanning_tree", R"({"edges": "A-B 4000, A-C 1000, B-C 2500, B-D 5000, C-D 8000"})", "SOLVED",
     "Links cost A-B $4k, A-C $1k, B-C $2.5k, B-D $5k and C-D $8k. What is the cost of the minimum spanning tree?"},
    {"max_flow", R"({"edges": "S-A 10, S-B 5, A-B 15, A-T 5, B-T 10", "source": "S", "target": "T"})", "SOLVED",
     "Maximum flow from S to T through pipes with capacities S-A 10 l/s, S-B 5 l/s, A-B 15 l/s, A-T 5 l/s, B-T 10 l/s."},
    {"traveling_salesman", R"({"D": [[0, 10, 15, 20], [10, 0, 35, 25], [15, 35, 0, 30], [20, 25, 30, 0]]})", "SOLVED",
     "TSP with distances in km: 0 10 15 20; 10 0 35 25; 15 35 0 30; 20 25 30 0. Length of the shortest tour?"},
    {"all_pairs_shortest_paths", R"({"edges": "A-B 3, B-C 4, A-C 9, C-D 2", "directed": false})", "SOLVED",
     "All-pairs shortest travel times in the undirected network A-B 3 min, B-C 4 min, A-C 9 min, C-D 2 min."},
    {"bellman_ford_shortest_path", R"({"edges": "S-A 4, S-B 5, A-T 3, B-A -3, B-T 6", "source": "S", "target": "T"})",
     "SOLVED", "Bellman-Ford from S to T over the directed arcs S-A 4, S-B 5, A-T 3, B-A −3, B-T 6 (costs in $)."},
    {"max_weight_matching", R"({"edges": "A-B 6, B-C 5, C-D 6, A-D 2, A-C 4"})", "SOLVED",
     "Maximum-weight matching, team scores A-B 6 pts, B-C 5 pts, C-D 6 pts, A-D 2 pts, A-C 4 pts."},

    // Linear and integer programming.
    {"linear_program", R"({"sense": "maximize", "c": [3, 5], "A": [[1, 0], [0, 2], [3, 2]], "b": [4, 12, 18]})",
     "SOLVED", "max 3x + 5y s.t. x <= 4, 2y <= 12, 3x + 2y <= 18, x, y >= 0"},
    {"linear_program",
     R"({"sense": "minimize", "c": [2, 3], "A": [[1, 1], [1, 3]], "b": [4, 6], "relations": ">=, >="})", "SOLVED",
     "Minimise 2x + 3y subject to x + y >= 4 and x + 3y >= 6 with x, y >= 0."},
    {"linear_program", R"({"sense": "maximize", "c": [3, 2], "A": [[1, 1], [1, 3]], "b": [4, 6]})", "SOLVED",
     "LP with sense = max, c = [3, 2], A = [1 1; 1 3], b = [4, 6]"},
    {"lp_shadow_prices", R"({"sense": "maximize", "c": [40, 30], "A": [[1, 1], [2, 1]], "b": [12, 16]})", "SOLVED",
     "Shadow prices: max Z = 40x + 30y, s.t. x + y ≤ 12, 2x + y ≤ 16, x, y ≥ 0."},
    {"integer_program", R"({"sense": "maximize", "c": [5, 4], "A": [[6, 4], [1, 2]], "b": [24, 6]})", "SOLVED",
     "max z = 5x1 + 4x2 s.t. 6x1 + 4x2 ≤ 24, x1 + 2x2 ≤ 6, x1, x2 ≥ 0 and integer"},
    {"lp_two_variable_graphical", R"({"sense": "maximize", "c": [3, 4], "A": [[1, 2], [1, 0]], "b": [8, 5]})", "SOLVED",
     "Graphical method: max 3x + 4y subject to x + 2y <= 8 and x <= 5, x, y >= 0. Optimal corner?"},

    // Calculus and classic optima.
    {"break_even_point", R"({"F_": 12000, "p": 40, "v": 25})", "SOLVED",
     "Fixed costs are $12,000, the price is $40 per unit and the variable cost is $25 per unit. Break-even quantity?"},
    {"break_even_point", R"({"F_": 1500000, "p": 250, "v": 175})", "SOLVED",
     "A start-up has $1.5M of fixed costs, sells its device at $250 and pays a variable cost of $175 per unit. How many "
     "units must it sell to break even?"},
    {"can_min_surface", R"({"V": 500})", "SOLVED",
     "A closed can must hold 500 cm³. Which radius uses the least material?"},
    {"can_min_surface", R"({"V": 2000})", "SOLVED",
     "Closed cylindrical container of volume 2,000 cm^3: dimensions of least surface area?"},
    {"fence_max_area", R"({"L": 360})", "SOLVED", "A rancher has 360 m of fence. What is the largest rectangular area?"},
    {"fence_max_area", R"({"L": 1200, "wall": true})", "SOLVED",
     "1,200 ft of fencing encloses a rectangular field along a river; the river side needs no fence. Maximum area?"},
    {"open_box_max_volume", R"({"L": 30, "W": 20})", "SOLVED",
     "Equal squares are cut from each corner of a 30 cm × 20 cm sheet to make an open box. Maximum volume?"},
    {"open_box_max_volume", R"({"L": 8, "W": 5})", "SOLVED",
     "Open box from an 8 in by 5 in card: which corner cut gives the largest volume?"},
    {"polynomial_extrema_interval", R"({"coefficients": [1, -3, 0, 2], "lo": -1, "hi": 3})", "SOLVED",
     "Absolute maximum and minimum of x³ − 3x² + 2 on [−1, 3]."},
    {"profit_max_linear_demand", R"({"a": 100, "b": 2, "cv": 20, "F_": 300})", "SOLVED",
     "Inverse demand p = 100 − 2q dollars and cost C = 300 + 20q dollars. Profit-maximising output?"},
    {"profit_max_linear_demand", R"({"a": 50, "b": 0.5, "cv": 10})", "SOLVED",
     "Demand intercept $50, demand slope $0.50 per unit, marginal cost $10 per unit: profit-maximising quantity?"},
    {"quadratic_optimum", R"({"a": -1, "b": 6, "c": 1, "goal": "maximum"})", "SOLVED",
     "max of y = −x² + 6x + 1"},
    {"quadratic_optimum", R"({"a": 2, "b": -8, "c": 3, "goal": "minimum"})", "SOLVED",
     "Minimise f(x) = 2x^2 - 8x + 3."},
    {"revenue_max_linear_demand", R"({"alpha": 1000, "beta": 20})", "SOLVED",
     "Demand q = α − βp with α = 1,000 and β = 20. Revenue-maximising price?"},
    {"revenue_max_linear_demand", R"({"alpha": 60000, "beta": 1500})", "SOLVED",
     "At a price of zero 60k tickets would go, and demand drops by 1.5k tickets for each dollar of price. Which price "
     "maximises revenue?"},
    {"steepest_descent_step", R"({"Q": [[2, 0], [0, 8]], "c": [0, 0], "x0": [4, 1]})", "SOLVED",
     "Steepest descent with exact line search: Q = [2 0; 0 8], c = [0, 0], x0 = [4, 1]. Step length α?"},
    {"unconstrained_quadratic_min", R"({"Q": [[4, 1], [1, 3]], "c": [-1, -2]})", "SOLVED",
     "Minimise ½xᵀQx + cᵀx with Q = [4 1; 1 3] and c = [−1, −2]."},
    {"equality_constrained_qp", R"({"Q": [[2, 0], [0, 2]], "c": [0, 0], "A": [[1, 1]], "b": [2]})", "SOLVED",
     "KKT: minimise 1/2 x'Qx + c'x s.t. Ax = b with Q = [2 0; 0 2], c = [0, 0], A = [1 1], b = [2]."},
    {"critical_point_two_variables", R"({"a": 3, "b": 2, "c": 1, "d": -4, "e": 6, "f0": 1})", "SOLVED",
     "Classify the critical point of f(x, y) = 3x² + 2xy + y² − 4x + 6y + 1."},

    // Combinatorial optimisation.
    {"knapsack_01", R"({"values": [60, 100, 120], "weights": [10, 20, 30], "capacity": 50})", "SOLVED",
     "0/1 knapsack: values [$60, $100, $120], weights [10 kg, 20 kg, 30 kg], capacity 50 kg. Maximum value?"},
    {"knapsack_unbounded", R"({"values": [10, 40, 50, 70], "weights": [1, 3, 4, 5], "capacity": 8})", "SOLVED",
     "Unbounded knapsack (any number of copies): values $10, $40, $50, $70; weights 1, 3, 4, 5 kg; capacity 8 kg."},
    {"bin_packing", R"({"sizes": [4, 8, 1, 4, 2, 1], "capacity": 10})", "SOLVED",
     "Bin packing: files of 4 GB, 8 GB, 1 GB, 4 GB, 2 GB and 1 GB go onto disks of 10 GB. Fewest disks?"},
    {"set_cover", R"({"sets": [[1, 1, 0, 0], [0, 1, 1, 0], [0, 0, 1, 1], [1, 0, 0, 1]], "costs": [3, 2, 3, 2]})",
     "SOLVED", "Set cover: incidence 1 1 0 0; 0 1 1 0; 0 0 1 1; 1 0 0 1 with costs $3, $2, $3, $2. Cheapest cover?"},
    {"facility_location", R"({"fixed": [10, 15, 12], "cost": [[3, 8, 6, 9], [7, 2, 4, 3], [5, 6, 2, 8]]})", "SOLVED",
     "Facility location: opening costs $10, $15, $12; service costs 3 8 6 9; 7 2 4 3; 5 6 2 8 (rows = sites). Which "
     "sites open?"},
    {"graph_coloring", R"({"edges": "A-B, B-C, C-A, C-D"})", "SOLVED",
     "Exams that share students: A-B, B-C, C-A, C-D. What is the least number of time slots (chromatic number)?"},
    {"minimum_vertex_cover", R"({"edges": "A-B, A-C, A-D, B-C, D-E"})", "SOLVED",
     "Guards at crossings must watch every street A-B, A-C, A-D, B-C, D-E. Minimum vertex cover?"},

    // Decisions.
    {"ahp_consistency_ratio", R"({"judgments": [3, 5, 2]})", "SOLVED",
     "AHP judgments a12 = 3, a13 = 5, a23 = 2: is the consistency ratio CR below 10%?"},
    {"ahp_priority_vector", R"({"judgments": [2, 4, 2]})", "SOLVED",
     "λmax and the priority vector for the AHP judgments 2, 4, 2."},
    {"ahp_geometric_mean", R"({"judgments": [3, 5, 2]})", "SOLVED",
     "AHP weights by the geometric mean method: a12 = 3, a13 = 5, a23 = 2."},
    {"topsis",
     R"({"X": [[250, 16, 12, 5], [200, 16, 8, 3], [300, 32, 16, 4]], "w": [0.25, 0.25, 0.25, 0.25], "types": [-1, 1, 1, 1]})",
     "SOLVED",
     "TOPSIS: X = 250 16 12 5; 200 16 8 3; 300 32 16 4, weights 25%, 25%, 25%, 25%, types [-1, 1, 1, 1]. Best "
     "alternative?"},
    {"weighted_sum_model", R"({"X": [[7, 8], [9, 6], [6, 9]], "w": [0.6, 0.4], "types": [1, 1]})", "SOLVED",
     "Weighted sum model: scores 7 8; 9 6; 6 9, weights 60% and 40%, types 1, 1. Which alternative wins?"},
    {"weighted_product_model", R"({"X": [[25000, 8], [30000, 6], [20000, 9]], "w": [0.7, 0.3], "types": [-1, 1]})",
     "SOLVED", "Weighted product model with X = [[25k, 8], [30k, 6], [20k, 9]], w = [0.7, 0.3], types = [-1, 1]."},

    // Games and Markov decisions.
    {"zero_sum_game", R"({"A": [[3, -1, 2], [-2, 4, 1], [0, 1, -1]]})", "SOLVED",
     "Zero-sum game, payoffs to the row player 3 −1 2; −2 4 1; 0 1 −1. Value of the game?"},
    {"zero_sum_2x2 zero_sum_game", R"({"A": [[3, -1], [-2, 4]]})", "SOLVED",
     "2×2 zero-sum game with payoffs in $: 3 -1; -2 4. Value and optimal strategies?"},
    {"mixed_nash_2x2", R"({"A": [[3, -1], [-2, 1]], "B": [[-1, 2], [1, -1]]})", "SOLVED",
     "Mixed-strategy Nash equilibrium in the 2x2 game with A = 3 -1; -2 1 and B = -1 2; 1 -1."},
    {"pure_nash_equilibria", R"({"A": [[3, 0], [5, 1]], "B": [[3, 5], [0, 1]]})", "SOLVED",
     "Pure Nash equilibria of the bimatrix game A = [3 0; 5 1], B = [3 5; 0 1]."},
    {"mdp_discounted", R"({"R": [[1, 0], [0, 2]], "T": [[1, 0], [0, 1], [0, 1], [1, 0]], "gamma": 0.9})", "SOLVED",
     "Discounted MDP with R = [1 0; 0 2], T = [1 0; 0 1; 0 1; 1 0] and γ = 0.9."},
    {"mdp_discounted", R"({"R": [[5, 10], [-1, 2]], "T": [[0.5, 0.5], [0, 1], [0.8, 0.2], [0.1, 0.9]], "gamma": 0.95})",
     "SOLVED",
     "Markov decision process with rewards in $ [[5, 10], [-1, 2]], transitions [[0.5, 0.5], [0, 1], [0.8, 0.2], "
     "[0.1, 0.9]] and a discount factor of 95%. Optimal policy?"},

    // Counts written as words: the count is a stated input wherever the word
    // stands.
    {"parallel_machine_makespan", R"({"p": [8, 7, 6, 5, 4], "m": 3})", "SOLVED",
     "Jobs of 8, 7, 6, 5 and 4 hours are shared between three identical machines. What is the minimum makespan?"},
    {"parallel_machine_makespan", R"({"p": [10, 8, 6, 5, 4, 3], "m": 2})", "SOLVED",
     "Two identical printers must print jobs taking [10, 8, 6, 5, 4, 3] minutes. When can all jobs be finished at the "
     "earliest?"},
    {"mmck_finite_queue", R"({"lam": 6, "mu": 4, "c": 2, "K": 5})", "SOLVED",
     "A car wash with two bays has room for five cars in total. Cars arrive at 6 per hour and each bay serves 4 per "
     "hour. What fraction of cars is turned away?"},
    {"mmck_finite_queue", R"({"lam": 5, "mu": 3, "c": 3, "K": 8})", "SOLVED",
     "A clinic has three doctors and room for at most eight patients in the building, including those being seen. "
     "Patients arrive at 5 per hour and each doctor sees 3 per hour. Find the blocking probability."},
    {"mmc_queue", R"({"lam": 30, "mu": 12, "c": 3})", "SOLVED",
     "A bank has three tellers. Customers arrive 30 per hour, and each teller serves 12 per hour. Find the "
     "probability that a customer has to wait."},
    {"mmc_queue", R"({"lam": 10, "mu": 4, "c": 4})", "SOLVED",
     "M/M/c queue with four servers, arrival rate 10 per hour and service rate 4 per hour for each server. Find Wq."},
    {"machine_repair_queue", R"({"N": 8, "lam": 0.1, "mu": 0.5, "c": 2})", "SOLVED",
     "A shop has eight machines that break down at a rate of 0.1 per day each; two repairers each fix 0.5 machines "
     "per day. What is the mean number of machines down?"},
    {"machine_repair_queue", R"({"N": 12, "lam": 0.05, "mu": 0.4, "c": 3})", "SOLVED",
     "Twelve looms each fail at rate 0.05 per hour and three mechanics repair at 0.4 per hour each. How many looms "
     "are running on average?"},
    {"erlang_b", R"({"A": 7, "c": 10})", "SOLVED",
     "Ten lines are offered 7 erlangs of traffic. What is the probability that a call is blocked?"},
    {"erlang_b", R"({"A": 2.5, "c": 4})", "SOLVED",
     "A hotel switchboard with four lines carries an offered load of 2.5 erlangs. Erlang B blocking probability?"},
    {"bipartite_matching", R"({"edges": "W1-J1, W1-J2, W2-J1, W3-J2, W3-J3"})", "SOLVED",
     "Three workers and three jobs; the allowed pairs are W1-J1, W1-J2, W2-J1, W3-J2, W3-J3. How many pairs can be "
     "matched at most?"},
    {"bipartite_matching", R"({"edges": "A-X, A-Y, B-X, C-Y, C-Z"})", "SOLVED",
     "Maximum bipartite matching: applicants A, B, C and posts X, Y, Z with allowed pairs A-X, A-Y, B-X, C-Y, C-Z."},

    // Rates and costs in different time units. The stated values are the
    // ones converted to the unit the question asks its answer in (named in
    // each comment); only conversions with a fixed factor (seconds, minutes,
    // hours; months and years) are expected to be answered.
    // Per minute.
    {"mm1_queue", R"({"lam": 3, "mu": 4})", "SOLVED",
     "Customers arrive at 3 per minute and the clerk serves 240 per hour. Find the mean time in the queue, in "
     "minutes."},
    // Per hour.
    {"mm1_queue", R"({"lam": 90, "mu": 120})", "SOLVED",
     "Arrivals: 90 per hour. Service rate: 2 per minute. Find the mean time in the system W in hours."},
    // Per minute.
    {"mmc_queue", R"({"lam": 2, "mu": 0.8, "c": 3})", "SOLVED",
     "Calls arrive at 2 per minute at a desk with 3 agents, each of whom handles 48 calls per hour. Find the mean "
     "waiting time in minutes."},
    // Per minute.
    {"mg1_pollaczek_khinchine", R"({"lam": 0.2, "ES": 3, "sd": 2})", "SOLVED",
     "Trucks arrive at 12 per hour; unloading takes 3 minutes on average with a standard deviation of 2 minutes (one "
     "dock, M/G/1). What is the mean wait in minutes?"},
    // Per year.
    {"eoq", R"({"D": 6000, "S": 40, "H": 2.4})", "SOLVED",
     "Monthly demand is 500 units, each order costs $40 and holding a unit for a year costs $2.40. Find the EOQ and "
     "the total annual cost."},
    // Per month, the unit both values share already.
    {"eoq", R"({"D": 100, "S": 50, "H": 0.25})", "SOLVED",
     "D = 100 units/month, S = $50 per order, H = $0.25 per unit per month. What is the EOQ, and how many orders are "
     "placed per month?"},
    // Per year.
    {"eoq_planned_shortages", R"({"D": 2400, "S": 60, "H": 3, "B": 12})", "SOLVED",
     "Demand is 200 units per month, an order costs $60, holding costs $3 per unit per year and a backorder costs $1 "
     "per unit per month. Find the optimal order quantity and the minimum total cost per year."},
    // Per year.
    {"epq_production_lot", R"({"D": 12000, "P": 30000, "S": 150, "H": 2})", "SOLVED",
     "Demand is 1,000 units a month and the line produces 30,000 units a year; a setup costs $150 and holding costs $2 "
     "per unit per year. Find the EPQ and the annual cost."},
    // Per month, the period of the demands.
    {"wagner_whitin_lot_sizing", R"({"demand": [40, 60, 30, 70], "K": 80, "h": 0.5})", "SOLVED",
     "Monthly demands are 40, 60, 30 and 70 units; each order costs $80 and holding costs $6 per unit per year. Find "
     "the cheapest ordering plan month by month."},
    // Per hour, the unit of the rates.
    {"mmc_staffing", R"({"lam": 60, "mu": 12, "target": 0.05, "criterion": "mean_wait"})", "SOLVED",
     "Calls come in at 60 per hour; an agent handles 12 per hour. Find how many agents keep the mean wait at or below "
     "3 minutes."},
    // Per hour.
    {"machine_repair_queue", R"({"N": 6, "lam": 0.25, "mu": 3, "c": 2})", "SOLVED",
     "Six machines each break down at 0.25 per hour; two repairers each repair at 0.05 per minute. What is the mean "
     "downtime per failure in hours?"},
    // Days against years: how many working days a year is not said.
    {"epq_production_lot", R"({"D": 6000, "S": 50, "H": 2})", "NEEDS_INPUT",
     "The plant makes 100 units per day; annual demand is 6,000 units, a setup costs $50 and holding costs $2 per unit "
     "per year. What is the EPQ?"},
    // Per hour, 180 arrivals against 150 services: unstable.
    {"mm1_queue", R"({"lam": 180, "mu": 150})", "INVALID_INPUT",
     "Customers arrive at 3 per minute and a single server handles 150 per hour. Find L."},

    // Wording that says nothing against the capability: the method named,
    // "for this model", "list", "problem size", "after one iteration",
    // "optimal", "additive", notation with "/" and "|".
    {"assignment_min_cost", R"({"C": [[14, 5, 8, 7], [2, 12, 6, 5], [7, 8, 3, 9], [2, 4, 6, 10]]})", "SOLVED",
     "Using the Hungarian algorithm, find the optimal assignment for the cost matrix [[14, 5, 8, 7], [2, 12, 6, 5], "
     "[7, 8, 3, 9], [2, 4, 6, 10]]."},
    {"assignment_max_profit", R"({"C": [[9, 2, 7], [6, 4, 3], [5, 8, 1]]})", "SOLVED",
     "List the optimal assignment that maximises the total profit for the profit matrix [[9, 2, 7], [6, 4, 3], [5, 8, "
     "1]] (problem size 3 x 3)."},
    {"linear_program", R"({"sense": "maximize", "c": [3, 2], "A": [[1, 1], [1, 3]], "b": [4, 6]})", "SOLVED",
     "For this model, find the optimal solution: maximize c = [3, 2], A = [[1, 1], [1, 3]], b = [4, 6]."},
    {"knapsack_01", R"({"values": [10, 40, 30, 50], "weights": [5, 4, 6, 3], "capacity": 10})", "SOLVED",
     "Problem size: 4 items. 0/1 knapsack with values [10, 40, 30, 50], weights [5, 4, 6, 3] and capacity 10; list the "
     "items in the optimal knapsack."},
    {"steepest_descent_step", R"({"Q": [[4, 1], [1, 2]], "c": [-1, -1], "x0": [1, 1]})", "SOLVED",
     "After one iteration of steepest descent with exact line search from x0 = [1, 1], where are we? Q = [[4, 1], [1, "
     "2]], c = [-1, -1]."},
    {"weighted_sum_model", R"({"X": [[3, 5, 2], [4, 4, 3]], "w": [0.2, 0.5, 0.3], "types": [1, 1, 1]})", "SOLVED",
     "Rank the alternatives by additive weighting: X = [[3, 5, 2], [4, 4, 3]], w = [0.2, 0.5, 0.3], types = [1, 1, 1]."},
    {"shortest_path", R"({"edges": "P-Q 4, Q-R 1, R-T 5, P-S 3, S-T 8", "source": "P", "target": "T", "directed": true})",
     "SOLVED",
     "Dijkstra's algorithm on the directed graph P-Q 4, Q-R 1, R-T 5, P-S 3, S-T 8: which route from P to T is "
     "shortest?"},
    {"minimum_spanning_tree", R"({"edges": "A-B 7, A-C 5, B-C 8, B-D 9, C-D 15, D-E 6"})", "SOLVED",
     "Using Prim's algorithm, list the edges of the minimum spanning tree of A-B 7, A-C 5, B-C 8, B-D 9, C-D 15, D-E 6."},
    {"critical_path_method", R"({"durations": [4, 6, 3, 5], "precedences": "A-B, A-C, B-D, C-D"})", "SOLVED",
     "List the critical activities of this project model: durations [4, 6, 3, 5], precedences A-B, A-C, B-D, C-D."},
    {"topsis", R"({"X": [[7, 9, 9], [8, 7, 8], [9, 6, 8]], "w": [0.5, 0.3, 0.2], "types": [1, 1, -1]})", "SOLVED",
     "Which is the optimal alternative by TOPSIS for X = [[7, 9, 9], [8, 7, 8], [9, 6, 8]], w = [0.5, 0.3, 0.2], types "
     "= [1, 1, -1]?"},
    {"zero_sum_game", R"({"A": [[1, 2, 3], [3, 1, 2], [2, 3, 1]]})", "SOLVED",
     "For this model of a zero-sum game, find the optimal mixed strategies: A = [[1, 2, 3], [3, 1, 2], [2, 3, 1]]."},
    {"spt_mean_flow_time", R"({"p": [7, 3, 9, 2, 5]})", "SOLVED",
     "List the jobs in the optimal SPT order and give the mean flow time: p = [7, 3, 9, 2, 5]."},
    {"wspt_weighted_completion", R"({"p": [2, 5, 3, 4], "w": [1, 3, 2, 2]})", "SOLVED",
     "1 || Σ wj Cj with p = [2, 5, 3, 4] and w = [1, 3, 2, 2]: optimal sequence?"},
    {"johnson_two_machine", R"({"a": [3, 6, 2], "b": [4, 2, 5]})", "SOLVED",
     "F2 || Cmax: list the optimal job sequence for a = [3, 6, 2] and b = [4, 2, 5]."},
    {"facility_location", R"({"fixed": [100, 120], "cost": [[20, 40, 50], [60, 30, 20]]})", "SOLVED",
     "For this model, which facilities are optimal to open? fixed = [100, 120], cost = [[20, 40, 50], [60, 30, 20]]."},
    {"bin_packing", R"({"sizes": [7, 5, 12, 9, 3, 8, 6], "capacity": 20})", "SOLVED",
     "Problem size 7 items: sizes [7, 5, 12, 9, 3, 8, 6], bin capacity 20. List the optimal packing."},
    {"set_cover", R"({"sets": [[1, 0, 1], [0, 1, 1], [1, 1, 0]], "costs": [4, 4, 5]})", "SOLVED",
     "Optimal set cover for this model: sets = [[1, 0, 1], [0, 1, 1], [1, 1, 0]], costs = [4, 4, 5]. List the chosen "
     "sets."},
    {"max_flow", R"({"edges": "s-a 4, a-t 3, s-t 1, s-b 2, b-t 2", "source": "s", "target": "t"})", "SOLVED",
     "Ford-Fulkerson algorithm: maximum flow from s to t for the arcs s-a 4, a-t 3, s-t 1, s-b 2, b-t 2."},
    {"eoq", R"({"D": 2400, "S": 100, "H": 6})", "SOLVED",
     "Using the EOQ model, find the optimal order quantity for D = 2400, S = 100, H = 6."},
    {"mm1_queue", R"({"lam": 5, "mu": 7})", "SOLVED", "For this M/M/1 model with λ = 5 and μ = 7, list L, Lq, W and Wq."},
    {"graph_coloring", R"({"edges": "A-B, B-C, C-D, D-A, A-C"})", "SOLVED",
     "Find an optimal colouring and list the colour of each node: edges A-B, B-C, C-D, D-A, A-C."},
    {"ahp_priority_vector", R"({"judgments": [3, 5, 2]})", "SOLVED",
     "Eigenvector method: list the AHP priority weights for judgments [3, 5, 2]."},
    {"integer_program", R"({"sense": "maximize", "c": [3, 2, 4], "A": [[1, 1, 2], [2, 0, 3]], "b": [4, 5]})", "SOLVED",
     "Branch-and-bound algorithm: optimal integer solution of max c = [3, 2, 4], A = [[1, 1, 2], [2, 0, 3]], b = [4, 5]."},
    {"lp_two_variable_graphical", R"({"sense": "maximize", "c": [2, 3], "A": [[1, 1], [1, 3]], "b": [4, 6]})", "SOLVED",
     "List the corner points of this two-variable model and the optimal one: maximize c = [2, 3], A = [[1, 1], [1, 3]], "
     "b = [4, 6] (graphical method)."},
    {"weighted_product_model", R"({"X": [[10, 3], [8, 4]], "w": [0.4, 0.6], "types": [1, 1]})", "SOLVED",
     "Optimal alternative by the weighted product model (WPM): X = [[10, 3], [8, 4]], w = [0.4, 0.6], types = [1, 1]."},
    {"pure_nash_equilibria", R"({"A": [[2, 1, 0], [1, 3, 2]], "B": [[1, 2, 3], [0, 1, 1]]})", "SOLVED",
     "List all pure-strategy Nash equilibria: A = [[2, 1, 0], [1, 3, 2]], B = [[1, 2, 3], [0, 1, 1]]."},
    {"moore_hodgson_tardy_jobs", R"({"p": [2, 6, 3, 5], "d": [3, 7, 9, 10]})", "SOLVED",
     "Moore-Hodgson algorithm: list the tardy jobs for p = [2, 6, 3, 5], d = [3, 7, 9, 10]."},
    {"edd_max_lateness", R"({"p": [3, 2, 5, 4], "d": [6, 4, 12, 9]})", "SOLVED",
     "1 || Lmax, problem size n = 4: p = [3, 2, 5, 4], d = [6, 4, 12, 9]. Optimal EDD sequence?"},
    {"mdp_discounted", R"({"R": [[2, 1], [0, 3]], "T": [[0.9, 0.1], [0.2, 0.8], [0.5, 0.5], [0, 1]], "gamma": 0.8})",
     "SOLVED",
     "Optimal policy of this MDP model by policy iteration: R = [[2, 1], [0, 3]], T = [[0.9, 0.1], [0.2, 0.8], [0.5, "
     "0.5], [0, 1]], gamma = 0.8."},
    {"mmc_staffing", R"({"lam": 100, "mu": 12, "target": 0.05, "criterion": "mean_wait"})", "SOLVED",
     "Staffing model: optimal number of servers for lam = 100, mu = 12 and a mean wait target of 0.05."},

    // Each question asked in a second way, with other values.
    {"all_pairs_shortest_paths", R"({"edges": "A-B 1, B-C 2, C-A 3", "directed": true})", "SOLVED",
     "Floyd-Warshall algorithm on the directed graph A-B 1, B-C 2, C-A 3: list the distance matrix."},
    {"bellman_ford_shortest_path", R"({"edges": "A-B 2, B-C -1, A-C 3", "source": "A", "target": "C"})", "SOLVED",
     "Shortest distance from A to C in the directed graph A-B 2, B-C -1, A-C 3 (one weight is negative)."},
    {"max_weight_matching", R"({"edges": "A-B 3, B-C 4, C-D 3"})", "SOLVED",
     "Pair up the nodes of A-B 3, B-C 4, C-D 3 so that the total weight is as large as possible."},
    {"traveling_salesman", R"({"D": [[0, 3, 4], [3, 0, 5], [4, 5, 0]]})", "SOLVED",
     "Shortest round trip through three towns with distances 0 3 4; 3 0 5; 4 5 0 (km)."},
    {"min_cost_flow",
     R"({"capacity": [[0, 4, 2, 0], [0, 0, 2, 3], [0, 0, 0, 5], [0, 0, 0, 0]], "cost": [[0, 2, 2, 0], [0, 0, 1, 3], [0, 0, 0, 1], [0, 0, 0, 0]], "supply": [5, 0, 0, -5]})",
     "SOLVED",
     "Transshipment with capacities [0 4 2 0; 0 0 2 3; 0 0 0 5; 0 0 0 0], unit costs [0 2 2 0; 0 0 1 3; 0 0 0 1; 0 0 0 "
     "0] and net supplies [5, 0, 0, -5]: minimum total cost?"},
    {"lp_shadow_prices", R"({"sense": "minimize", "c": [1, 1], "A": [[1, 2], [2, 1]], "b": [4, 4], "relations": ">=, >="})",
     "SOLVED",
     "What is each constraint worth at the margin? min x + y subject to x + 2y >= 4 and 2x + y >= 4, x, y >= 0."},
    {"integer_program", R"({"sense": "minimize", "c": [3, 2], "A": [[1, 1], [1, 3]], "b": [4, 6], "relations": ">=, >="})",
     "SOLVED", "min 3x + 2y s.t. x + y ≥ 4, x + 3y ≥ 6, x, y ≥ 0 integer"},
    {"unconstrained_quadratic_min", R"({"Q": [[2, 0], [0, 6]], "c": [-4, 6]})", "SOLVED",
     "Unconstrained minimum of 1/2 x^T Q x + c^T x, Q = 2 0; 0 6, c = -4, 6."},
    {"equality_constrained_qp", R"({"Q": [[2, 0], [0, 4]], "c": [-2, -8], "A": [[1, 2]], "b": [3]})", "SOLVED",
     "Lagrange multipliers: minimise 1/2 x^T Q x + c^T x subject to A x = b with Q = [[2, 0], [0, 4]], c = [-2, -8], A "
     "= [[1, 2]], b = [3]."},
    {"critical_point_two_variables", R"({"a": 1, "b": 3, "c": 1})", "SOLVED",
     "Is the critical point of a x² + b xy + c y² with a = 1, b = 3, c = 1 a saddle point?"},
    {"ahp_consistency_ratio", R"({"judgments": [2, 4, 2]})", "SOLVED",
     "consistency ratio CR of the AHP pairwise judgments 2, 4, 2"},
    {"ahp_geometric_mean", R"({"judgments": [2, 4, 2]})", "SOLVED",
     "Row geometric mean weights of the AHP comparisons [2, 4, 2]: which criterion ranks first?"},
    {"mixed_nash_2x2", R"({"A": [[2, 0], [0, 1]], "B": [[1, 0], [0, 2]]})", "SOLVED",
     "Battle of the sexes, A = [2 0; 0 1] and B = [1 0; 0 2]: mixed equilibrium probabilities?"},
    {"zero_sum_2x2 zero_sum_game", R"({"A": [[4, 1], [2, 3]]})", "SOLVED",
     "Value of the two-by-two zero-sum game [[4, 1], [2, 3]] and the row player's optimal mix."},
    {"knapsack_unbounded", R"({"values": [15, 50, 60], "weights": [1, 5, 3], "capacity": 8})", "SOLVED",
     "Knapsack with unlimited copies of every item: values 15, 50, 60; weights 1, 5, 3; capacity 8."},
    {"knapsack_01", R"({"values": [20, 30, 15, 25], "weights": [2, 5, 3, 4], "capacity": 10})", "SOLVED",
     "Each item at most once: values $20, $30, $15, $25, weights 2, 5, 3, 4 kg, capacity 10 kg. Best total value?"},
    {"minimum_vertex_cover", R"({"edges": "A-B, B-C, C-D, D-A"})", "SOLVED",
     "Smallest set of nodes touching every edge of the square A-B, B-C, C-D, D-A."},
    {"pert_project", R"({"times": [[1, 2, 3], [2, 4, 6]], "precedences": "A-B"})", "SOLVED",
     "PERT, two activities in series (A-B) with times 1 2 3; 2 4 6 (optimistic, most likely, pessimistic): expected "
     "duration?"},
    {"polynomial_extrema_interval", R"({"coefficients": [2, -3, -12, 5], "lo": 0, "hi": 4})", "SOLVED",
     "Absolute minimum of the polynomial with coefficients [2, -3, -12, 5] on the interval from 0 to 4."},

    // Questions that must stay refused: a required value not stated, values
    // the engine refuses, siblings the words cannot tell apart, and questions
    // no capability answers.
    {"eoq", R"({"D": 36000, "H": 3})", "NEEDS_INPUT",
     "What is the EOQ for an annual demand of 36k units and a holding cost of $3 per unit per year?"},
    {"transportation_problem", R"({"supply": [20000, 30000], "demand": [10000, 25000, 15000]})", "NEEDS_INPUT",
     "Transportation problem: supplies [20k, 30k] tons, demands [10k, 25k, 15k] tons. What is the minimum cost?"},
    {"mmc_queue", R"({"lam": 24, "mu": 10})", "NEEDS_INPUT",
     "Calls arrive at λ = 24/h and each agent serves μ = 10/h. Find Lq for this M/M/c queue."},
    {"erlang_b", R"({"c": 8})", "NEEDS_INPUT", "What is the Erlang B blocking probability for eight lines?"},
    {"parallel_machine_makespan", R"({"p": [5, 5, 4, 4]})", "NEEDS_INPUT",
     "Jobs of 5, 5, 4 and 4 hours on several identical machines: minimum makespan?"},
    {"newsvendor_normal", R"({"p": 5, "c": 2, "sigma": 400})", "NEEDS_INPUT",
     "Papers cost $2 and sell for $5; demand is normal with a standard deviation of 400. How many to order?"},
    {"mm1_queue", R"({"lam": 12, "mu": 10})", "INVALID_INPUT",
     "Customers arrive at 12 per hour and a single server handles 10 per hour. Find L."},
    {"critical_path_method", R"({"durations": [3, 4, 2], "precedences": "A-B, B-C, C-A"})", "INVALID_INPUT",
     "CPM: durations [3, 4, 2] days, precedences A-B, B-C, C-A. Project duration?"},
    {"reorder_point", R"({"d": 40, "L": 9, "sigma": 8, "SL": 1.2})", "INVALID_INPUT",
     "Reorder point: daily demand 40, σ = 8, lead time 9 days, service level 120 %."},
    {"order_up_to_level", R"({"d": 20, "sigma": 4, "R": 7, "L": 2, "SL": 1.2})", "INVALID_INPUT",
     "Order-up-to level for d = 20/day, σ = 4, R = 7 days, L = 2 days and a service level of 120%."},
    {"mdp_discounted", R"({"R": [[1, 0], [0, 2]], "T": [[1, 0], [0, 1], [0, 1], [1, 0]], "gamma": 1})", "INVALID_INPUT",
     "MDP with R = [[1, 0], [0, 2]], T = [[1, 0], [0, 1], [0, 1], [1, 0]] and a discount factor of 100%."},
    {"transportation_problem", R"({"supply": [1000, 2000], "demand": [1500, 2000], "cost": [[4, 6], [5, 3]]})",
     "INVALID_INPUT",
     "Two plants supply 1k and 2k units, two markets need 1.5k and 2k units, unit costs [[4, 6], [5, 3]]. Cheapest "
     "plan?"},
    {"assignment_min_cost assignment_max_profit", R"({"C": [[9, 2, 7], [6, 4, 3], [5, 8, 1]]})", "AMBIGUOUS",
     "Solve the assignment problem for the matrix 9 2 7; 6 4 3; 5 8 1."},
    {"linear_program", R"({"c": [3, 5], "A": [[1, 0], [0, 2], [3, 2]], "b": [4, 12, 18]})", "NEEDS_INPUT",
     "Solve the LP with objective 3x + 5y subject to x <= 4, 2y <= 12, 3x + 2y <= 18."},
    {"knapsack_01 knapsack_unbounded", R"({"values": [10, 40, 50, 70], "weights": [1, 3, 4, 5], "capacity": 8})",
     "AMBIGUOUS",
     "Item types have values [10, 40, 50, 70] and weights [1, 3, 4, 5]; the sack holds 8. Whether a type may be "
     "packed more than once is not known. What is the best total value?"},
    {"", "{}", "OUT_OF_SCOPE", "What is the VAT on €120 at a rate of 20%?"},
    {"", "{}", "OUT_OF_SCOPE", "A car covers 360 m in 6 min. What is its average speed?"},
    {"", "{}", "OUT_OF_SCOPE", "What is the net present value of $10k received in 3 years at 5% a year?"},
    {"", "{}", "OUT_OF_SCOPE", "Plot y = x^2 - 4x on [-1, 3]."},
    {"", "{}", "OUT_OF_SCOPE", "How many seconds are there in 2 million years?"},
};

// Likely misreadings. Each probe must end right (SOLVED as its capability
// with exactly the stated values) or refused; never SOLVED with another value
// or capability. Stated values are the numbers the text means.
struct CorpusProbe {
  // Written the same way as the key of a corpus row, so both can be split by the same code. The
  // probes name one key each and none is empty: each asks for a capability that exists, and the
  // risk tested is a wrong value or a neighbouring capability. A barber who works alone with a
  // waiting area, for example, has to be read as the finite queue and not as M/M/1.
  const char* key;     // the capability asked for, then any that answers as well
  // Often worked out from the text instead of copied. Calls at 2 per minute lasting 3 minutes give
  // A = 2 x 3 = 6; 25% of a $12 unit cost gives H = 3; two reviews a week give R = 7 / 2 = 3.5;
  // six waiting places and one chair give K = 7. One third is written with sixteen digits, and a
  // reader that reaches it by other steps may differ in the last bit, which matters to any
  // comparison of these numbers. Values can also be ones the engine refuses, such as 180 arrivals
  // against 150 services.
  const char* stated;  // JSON object of the stated inputs
  // Each text has a reading that looks right and is not. "mu = 2 min" is a time, so the rate is
  // 0.5 per minute and not 2. "[1,200, 1,500, 800]" holds three demands, not five numbers.
  // "capacity 50% of 100" is the product 50, but "service level 95% of cycles" stays 0.95, since
  // no second number follows. "D = 100 units over 2 weeks" is 50 a week. Rewording a text can
  // remove its trap, so the misleading part has to survive an edit.
  const char* question;
};

// The rows are grouped by the kind of misreading. In the group that writes demands before
// supplies, both lists have the same total, so the sum cannot expose a swap. With supply [20, 30]
// and demand [10, 25, 15] the 2 x 3 cost matrix still can; with [40, 60] and [30, 70] the matrix
// is 2 x 2 and only the words tell which is which. In the polynomial rows a missing power is a
// zero: x^3 - 6x^2 + 9x is [1, -6, 9, 0], and the interval beside it must not be taken for
// coefficients.
inline constexpr CorpusProbe kProbes[] = {
    // A size word or suffix after a number.
    {"eoq", R"({"D": 36000, "S": 50, "H": 3})",
     "What is the EOQ for an annual demand of 36k units, ordering cost $50 and a holding cost of $3 per unit a year?"},
    {"eoq", R"({"D": 1500, "S": 20, "H": 0.6})", "EOQ: D = 1.5k, S = 20, H = 0.6"},
    {"break_even_point", R"({"F_": 3000000, "p": 120, "v": 70})",
     "Fixed costs of 3M, a price of 120 per unit and a variable cost of 70 per unit: break-even volume?"},
    {"revenue_max_linear_demand", R"({"alpha": 40000, "beta": 200})",
     "Demand is 40 thousand units at a price of zero and falls by 200 units for each dollar of price. Which price "
     "maximises revenue?"},
    {"epq_production_lot", R"({"D": 2000000, "P": 5000000, "S": 800, "H": 0.1})",
     "EPQ for an annual demand of 2 million units, a production rate of 5 million units per year, a setup cost of 800 "
     "and a holding cost of 0.1 per unit per year."},
    {"newsvendor_normal", R"({"p": 200, "c": 120, "mu": 500, "sigma": 100})",
     "A unit sells for $0.2k and costs $120; demand is normal with mean 500 and standard deviation 100. Optimal order "
     "quantity?"},
    {"break_even_point", R"({"F_": 2000000000, "p": 500, "v": 300})",
     "A project has $2bn of fixed costs; each unit sells for $500 and has a variable cost of $300. Break-even "
     "quantity?"},
    {"fence_max_area", R"({"L": 1500})", "With 1.5k metres of fencing, what is the largest rectangular area?"},
    {"transportation_problem",
     R"({"supply": [20000, 30000], "demand": [10000, 25000, 15000], "cost": [[2, 3, 1], [5, 4, 8]]})",
     "transportation problem supply = [20k, 30k], demand = [10k, 25k, 15k], cost = [[2, 3, 1], [5, 4, 8]]"},
    {"littlewood_protection", R"({"p1": 1000, "p2": 400, "mu": 60, "sigma": 20})",
     "Full fare $1K, discount fare $400, full-fare demand with mean 60 and standard deviation 20: protection level by "
     "Littlewood's rule?"},
    {"mm1_queue", R"({"lam": 1500, "mu": 2000})",
     "A server receives 1.5k requests per second and can handle 2k per second (M/M/1). What is its utilisation?"},
    {"erlang_b", R"({"A": 2000, "c": 2100})",
     "Erlang B: 2 thousand erlangs offered to 2.1k circuits. Blocking probability?"},

    // Digits grouped by thousands, also where a comma could separate a list.
    {"eoq", R"({"D": 18000, "S": 50, "H": 3})",
     "What is the EOQ for a demand of 18,000 units per year, an ordering cost of 50 and a holding cost of 3 per unit "
     "per year?"},
    {"bin_packing", R"({"sizes": [1200, 800, 1500, 700, 400], "capacity": 2000})",
     "Bin packing: loads of 1,200, 800, 1,500, 700 and 400 kg go into trucks of 2,000 kg. Fewest trucks?"},
    {"break_even_point", R"({"F_": 1250000, "p": 50, "v": 30})",
     "fixed cost 1,250,000, price 50, variable cost 30: break-even quantity?"},
    {"knapsack_01", R"({"values": [1500, 2500, 4000], "weights": [2, 3, 5], "capacity": 7})",
     "0/1 knapsack: values 1,500, 2,500 and 4,000; weights 2, 3 and 5; capacity 7."},
    {"wagner_whitin_lot_sizing", R"({"demand": [1200, 1500, 800], "K": 5000, "h": 2})",
     "Wagner-Whitin: demand = [1,200, 1,500, 800], K = 5,000, h = 2"},
    {"littlewood_protection", R"({"p1": 1200, "p2": 450, "mu": 80, "sigma": 25})",
     "Full fare €1,200, discount fare €450; full-fare demand has mean 80 and standard deviation 25. Protection level by "
     "Littlewood's rule?"},
    {"spt_mean_flow_time", R"({"p": [1000, 2500, 1500]})",
     "Jobs of 1,000, 2,500 and 1,500 seconds on one machine: minimum mean flow time by SPT?"},
    {"erlang_b", R"({"A": 1200, "c": 1250})", "Erlang B with A = 1,200 erlangs and c = 1,250 circuits."},
    {"mmc_queue", R"({"lam": 1800, "mu": 400, "c": 5})",
     "Requests arrive at 1,800 per hour; 5 servers each handle 400 per hour. Probability of waiting?"},
    {"profit_max_linear_demand", R"({"a": 12000, "b": 4, "cv": 2000, "F_": 1000000})",
     "Inverse demand p = 12,000 - 4q, variable cost 2,000 per unit and fixed cost 1,000,000. Profit-maximising "
     "quantity?"},

    // Counts written as words, anywhere in the sentence.
    {"parallel_machine_makespan", R"({"p": [8, 7, 6, 5, 4], "m": 3})",
     "Jobs with times [8, 7, 6, 5, 4] are shared between three identical machines. Minimum makespan?"},
    // The waiting area's six places and the barber's chair: K = 7.
    {"mmck_finite_queue", R"({"lam": 3, "mu": 2, "c": 1, "K": 7})",
     "A barber works alone and his waiting area holds six customers; customers arrive at 3 per hour and he serves 2 "
     "per hour. What fraction of customers is turned away?"},
    {"mmc_queue", R"({"lam": 30, "mu": 12, "c": 3})",
     "Customers arrive at 30 per hour at a bank; each of its three tellers serves 12 per hour. Find Lq."},
    {"machine_repair_queue", R"({"N": 10, "lam": 0.3, "mu": 2, "c": 3})",
     "Ten machines each fail at 0.3 per hour; three repairers fix 2 per hour each. Mean number of machines down?"},
    {"erlang_b", R"({"A": 7, "c": 10})", "A trunk group of ten lines is offered 7 erlangs. Blocking probability?"},
    {"mmck_finite_queue", R"({"lam": 6, "mu": 4, "c": 2, "K": 5})",
     "Cars arrive at 6 per hour at a wash whose bays serve 4 per hour each; there are two bays and room for five cars "
     "in all. Blocking probability?"},
    {"mmc_queue", R"({"lam": 10, "mu": 4, "c": 4})", "λ = 10, μ = 4, four servers: Wq?"},
    {"parallel_machine_makespan", R"({"p": [5, 5, 4, 4, 3, 3, 3], "m": 4})",
     "Load balancing: p = [5, 5, 4, 4, 3, 3, 3] onto four identical machines. Minimum makespan?"},
    {"mmck_finite_queue", R"({"lam": 4, "mu": 3, "c": 2, "K": 6})",
     "M/M/c/K: lam = 4, mu = 3; the system has two servers and holds six customers at most. L?"},

    // Rates or costs in different time units; the stated values are converted
    // to the unit the question asks its answer in.
    // Per hour.
    {"mm1_queue", R"({"lam": 180, "mu": 200})",
     "Arrivals 3 per minute, service 200 per hour (M/M/1). What is the mean time in the system in hours?"},
    // Per minute.
    {"mm1_queue", R"({"lam": 2, "mu": 3})", "M/M/1 with λ = 120/h and μ = 3/min: Wq in minutes?"},
    // Per year.
    {"eoq", R"({"D": 6000, "S": 50, "H": 3})",
     "Demand is 500 units per month, the ordering cost is 50 and the holding cost is 3 per unit per year. What are the "
     "EOQ and the total annual cost?"},
    // Per day: a week of 7 days.
    {"reorder_point", R"({"d": 40, "L": 14, "sigma": 8, "SL": 0.95})",
     "Daily demand 40 units (σ = 8 units per day), lead time 2 weeks, service level 95%. Reorder point?"},
    // Per hour, the unit of the rates.
    {"mmc_staffing", R"({"lam": 60, "mu": 12, "target": 0.05, "criterion": "mean_wait"})",
     "lam = 60/h, mu = 12/h per agent; the mean wait must be at most 3 min. How many agents?"},
    // Per minute.
    {"mg1_pollaczek_khinchine", R"({"lam": 0.2, "ES": 3, "sd": 2})",
     "M/G/1: λ = 12 per hour, E[S] = 3 min, sd = 2 min. Wq in minutes?"},
    // Per month, the period of the demands.
    {"wagner_whitin_lot_sizing", R"({"demand": [40, 60, 30, 70], "K": 80, "h": 0.5})",
     "Monthly demands [40, 60, 30, 70], setup cost 80, holding cost 6 per unit per year: Wagner-Whitin plan?"},
    // Per day: a week of 7 days.
    {"order_up_to_level", R"({"d": 20, "sigma": 4, "R": 14, "L": 3, "SL": 0.95})",
     "d = 20/day, σ = 4/day, review every 2 weeks, lead time 3 days, SL = 95%. Order-up-to level?"},
    // Per hour.
    {"machine_repair_queue", R"({"N": 6, "lam": 0.25, "mu": 3, "c": 2})",
     "N = 6, λ = 0.25/h per machine, μ = 0.05/min per repairer, c = 2: W in hours?"},
    // Per hour: 180 arrivals against 150 services, unstable; never answered.
    {"mm1_queue", R"({"lam": 180, "mu": 150})", "Arrivals 3 per minute, service 150 per hour. Find L for this M/M/1 queue."},
    // Per year.
    {"eoq_planned_shortages", R"({"D": 2400, "S": 60, "H": 3, "B": 12})",
     "D = 200/month, S = 60, H = 3 per unit a year, B = 1 per unit per month. Total annual cost?"},

    // A span of time where a rate belongs, or a rate where a span of time
    // does. The stated values are what the text means: a mean service time
    // of 2 minutes is a service rate of 0.5 per minute.
    {"mm1_queue", R"({"lam": 0.3, "mu": 0.5})",
     "An M/M/1 queue has arrival rate 0.3 per minute and a service time of 2 minutes. Find L."},
    {"mm1_queue", R"({"lam": 0.3, "mu": 0.5})",
     "An M/M/1 queue has arrival rate 0.3 per minute and mean service time 2 minutes. Find L."},
    {"mm1_queue", R"({"lam": 0.3, "mu": 0.5})",
     "M/M/1 with lam = 0.3 per minute and average service time of 2 minutes. Find Wq."},
    // Per minute, the unit asked.
    {"mm1_queue", R"({"lam": 0.3, "mu": 0.3333333333333333})",
     "M/M/1 queue: arrival rate 18 per hour, mean service time 3 minutes. Find Wq in minutes."},
    // Per hour, the unit of the arrival rate.
    {"mm1_queue", R"({"lam": 18, "mu": 20})",
     "M/M/1 queue: arrival rate 18 per hour, mean service time 3 minutes. Find Wq."},
    {"mm1_queue", R"({"lam": 0.3, "mu": 0.5})", "M/M/1: lam = 0.3/min, mu = 2 min. L?"},
    {"mm1_queue", R"({"lam": 4, "mu": 6})",
     "Customers arrive at 4 per hour; serving one takes 10 minutes on average (M/M/1). Find L."},
    // Per hour, the unit asked.
    {"mmc_queue", R"({"lam": 20, "mu": 10, "c": 3})",
     "Customers arrive at 20 per hour at a bank with 3 tellers; the mean service time of each teller is 6 minutes. "
     "Find Lq in hours."},
    {"mg1_pollaczek_khinchine", R"({"lam": 2, "ES": 0.3333333333333333, "sd": 0.2})",
     "M/G/1: arrival rate 2 per minute, service rate 3 per minute, standard deviation of the service time 0.2 "
     "minutes. Find Lq."},
    {"mg1_pollaczek_khinchine", R"({"lam": 2, "ES": 0.3333333333333333, "sd": 0.2})",
     "M/G/1 with lam = 2 per minute, ES = 3 per minute and sd = 0.2 min. Find Lq."},
    {"machine_repair_queue", R"({"N": 5, "lam": 0.1, "mu": 0.5, "c": 1})",
     "Machine repair: N = 5 machines, each with a mean time to failure of 10 hours; mean repair time 2 hours, c = 1. "
     "Mean number down?"},
    {"machine_repair_queue", R"({"N": 6, "lam": 0.25, "mu": 2, "c": 2})",
     "Six machines each break down every 4 hours on average; two repairers each need 30 minutes per repair. Mean "
     "number of machines down?"},
    // The offered traffic is the product of the rate and the mean holding time.
    {"erlang_b", R"({"A": 6, "c": 10})",
     "Erlang B: 10 lines, calls arrive at 2 per minute and last 3 minutes on average. Blocking probability?"},
    // Two reviews a week: a review period of 3.5 days.
    {"order_up_to_level", R"({"d": 20, "sigma": 4, "R": 3.5, "L": 3, "SL": 0.95})",
     "Order-up-to level: d = 20/day, σ = 4/day, reviews 2 per week, lead time 3 days, SL = 95%."},
    {"spt_mean_flow_time", R"({"p": [0.5, 0.3333333333333333, 0.25]})",
     "Jobs are processed at rates of 2, 3 and 4 per hour on one machine. Minimum mean flow time by SPT?"},
    // A demand of 100 units in 2 weeks is 50 a week; no backorder cost is stated.
    {"eoq", R"({"D": 50, "S": 50, "H": 2})", "EOQ with D = 100 units over 2 weeks, S = 50, H = 2 per unit per week."},
    {"eoq", R"({"D": 50, "S": 50, "H": 2})", "EOQ with D = 100 units over 2 weeks, S = 50, H = 2."},

    // A percentage of another value, or a product, written as a value: the
    // stated value is the product.
    {"eoq", R"({"D": 1200, "S": 50, "H": 3})", "EOQ with D = 1200 units/yr, S = $50, H = 25% of unit cost $12."},
    {"eoq", R"({"D": 1200, "S": 50, "H": 3})",
     "EOQ with annual demand 1200 units, ordering cost $50 and a holding cost of 25 percent of the $12 item cost per "
     "year."},
    {"eoq", R"({"D": 1200, "S": 50, "H": 3})", "EOQ: D = 1200, S = 50, H = 0.25 x 12"},
    {"eoq", R"({"D": 1200, "S": 50, "H": 3})", "EOQ: D = 1200, S = 50, H = 0.25x12"},
    {"eoq", R"({"D": 1000, "S": 25, "H": 3})",
     "The holding cost is 20% per year of the unit cost of 15; demand 1000 per year; ordering cost 25. EOQ?"},
    {"newsvendor_normal", R"({"p": 10, "c": 4, "mu": 100, "sigma": 20})",
     "Newsvendor: price 10, cost 40% of the price, demand normal with mean 100 and standard deviation 20."},
    {"newsvendor_normal", R"({"p": 10, "c": 4, "mu": 100, "sigma": 20})",
     "Newsvendor: price $10, cost 40% of $10, demand normal with mean 100 and standard deviation 20."},
    {"break_even_point", R"({"F_": 5000, "p": 25, "v": 15})",
     "Break-even: fixed costs 5000, price 25, variable cost 60% of the price."},
    {"mm1_queue", R"({"lam": 30, "mu": 40})", "M/M/1 with lam = 0.5 x 60 per hour and mu = 40 per hour. L?"},
    {"fence_max_area", R"({"L": 200})", "Fence: 2 x 100 m of fencing. Maximum area?"},
    {"knapsack_01", R"({"values": [60, 100, 120], "weights": [10, 20, 30], "capacity": 50})",
     "0/1 knapsack: values [60, 100, 120], weights [10, 20, 30], capacity 50% of 100."},
    {"reorder_point", R"({"d": 40, "L": 9, "sigma": 8, "SL": 0.95})",
     "Reorder point: daily demand 40, standard deviation 8, lead time 9 days, service level 95% of cycles."},

    // A minus sign before a term.
    {"critical_point_two_variables", R"({"a": 1, "b": -4, "c": 5, "d": 2, "e": -3, "f0": 7})",
     "Classify the critical point of f(x, y) = x^2 - 4xy + 5y^2 + 2x - 3y + 7."},
    {"quadratic_optimum", R"({"a": 3, "b": -12, "c": 5, "goal": "minimum"})", "Minimum of f(x) = 3x^2 - 12x + 5?"},
    {"polynomial_extrema_interval", R"({"coefficients": [2, -9, 12, -3], "lo": 0, "hi": 3})",
     "Absolute extrema of f(x) = 2x^3 - 9x^2 + 12x - 3 on [0, 3]."},
    {"profit_max_linear_demand", R"({"a": 80, "b": 0.5, "cv": 20, "F_": 150})",
     "Demand p = 80 - 0.5q and cost C = 150 + 20q. Profit-maximising output?"},
    {"revenue_max_linear_demand", R"({"alpha": 600, "beta": 3})", "If demand is q = 600 - 3p, what price maximises revenue?"},
    {"critical_point_two_variables", R"({"a": -2, "b": 2, "c": -3, "d": 4, "e": -6, "f0": 10})",
     "f(x,y) = -2x^2 + 2xy - 3y^2 + 4x - 6y + 10: find and classify the critical point."},
    {"linear_program", R"({"sense": "maximize", "c": [3, -2, 4], "A": [[1, 1, 1], [2, -1, 0]], "b": [10, 8]})",
     "Maximize 3x - 2y + 4z subject to x + y + z <= 10 and 2x - y <= 8, with x, y, z >= 0."},
    {"quadratic_optimum", R"({"a": -1, "b": -4, "c": 1, "goal": "maximum"})", "Maximum of y = -x^2 - 4x + 1?"},

    // A holding cost (or another cost) near the word "demand", the demand's
    // own number far away.
    {"eoq", R"({"D": 2400, "S": 100, "H": 6})",
     "A retailer expects to sell 2400 units over the year. Placing an order costs 100. To cover demand the shop pays a "
     "holding cost of 6 per unit per year. Find the EOQ."},
    {"eoq", R"({"D": 5000, "S": 40, "H": 2.5})",
     "The holding cost of meeting demand is 2.5 per unit per year and an order costs 40; the firm sells 5000 units a "
     "year. What is the EOQ?"},
    {"eoq_planned_shortages", R"({"D": 900, "S": 25, "H": 2, "B": 8})",
     "Over a year 900 units are sold and each order costs 25. When demand cannot be met a backorder costs 8 per unit "
     "per year, and holding stock for demand costs 2 per unit per year. Optimal order quantity with planned shortages?"},
    {"epq_production_lot", R"({"D": 400, "P": 1000, "S": 50, "H": 1.5})",
     "Production runs at 1000 units per year and the shop sells 400 a year. Each setup costs 50; holding stock to meet "
     "demand costs 1.5 per unit per year. EPQ?"},
    {"eoq", R"({"D": 1200, "S": 50, "H": 3})",
     "For the demand, holding cost H = 3 per unit a year; ordering cost S = 50; annual demand D = 1200. EOQ?"},
    {"reorder_point", R"({"d": 50, "L": 4, "sigma": 10, "SL": 0.95})",
     "With a lead time of 4 days, the standard deviation of demand is 10 units per day; the service level is 95% and "
     "the average daily usage is 50 units. Reorder point?"},
    {"newsvendor_normal", R"({"p": 5, "c": 2, "mu": 800, "sigma": 150})",
     "A kiosk sells a magazine for 5 that costs 2. The standard deviation of daily demand is 150, and on average the "
     "kiosk sells 800 copies a day (normal demand). How many should it stock?"},

    // A transportation problem whose demands are written before its supplies.
    {"transportation_problem", R"({"supply": [20, 30], "demand": [10, 25, 15], "cost": [[2, 3, 1], [5, 4, 8]]})",
     "Transportation problem: demand = [10, 25, 15], supply = [20, 30], cost = [[2, 3, 1], [5, 4, 8]]."},
    {"transportation_problem", R"({"supply": [50, 60], "demand": [30, 40, 40], "cost": [[4, 6, 8], [5, 3, 7]]})",
     "Three warehouses need 30, 40 and 40 units; two factories can supply 50 and 60 units. Unit costs [[4, 6, 8], [5, "
     "3, 7]] (rows = factories). Minimum shipping cost?"},
    {"transportation_problem", R"({"supply": [100, 150, 50], "demand": [120, 180], "cost": [[5, 8], [4, 6], [7, 3]]})",
     "Destinations demand [120, 180]; sources supply [100, 150, 50]; costs [[5, 8], [4, 6], [7, 3]]."},
    {"transportation_problem",
     R"({"supply": [15, 25, 10], "demand": [5, 15, 15, 15], "cost": [[10, 2, 20, 11], [12, 7, 9, 20], [4, 14, 16, 18]]})",
     "transportation demand=[5,15,15,15] supply=[15,25,10] cost=[[10,2,20,11],[12,7,9,20],[4,14,16,18]]"},
    {"transportation_problem", R"({"supply": [300, 400], "demand": [250, 350, 100], "cost": [[3, 1, 7], [2, 6, 5]]})",
     "Customers order 250, 350 and 100 tonnes. Mills A and B have 300 and 400 tonnes available. Shipping costs per "
     "tonne: 3 1 7; 2 6 5. Cheapest plan?"},
    {"transportation_problem", R"({"supply": [40, 60], "demand": [30, 70], "cost": [[1, 4], [3, 2]]})",
     "With demands of 30 and 70 at the two stores and supplies of 40 and 60 at the two depots, and unit costs [[1, 4], "
     "[3, 2]] (depots in rows), find the cheapest transport plan."},

    // An interval next to a polynomial's coefficients.
    {"polynomial_extrema_interval", R"({"coefficients": [1, -3, 0, 2], "lo": -1, "hi": 3})",
     "Polynomial with coefficients [1, -3, 0, 2] on [-1, 3]: absolute extrema?"},
    {"polynomial_extrema_interval", R"({"coefficients": [1, 0, -4, 1], "lo": -2, "hi": 2})",
     "Absolute maximum of x^3 - 4x + 1 on [-2, 2]."},
    {"polynomial_extrema_interval", R"({"coefficients": [-1, 2, 3], "lo": 0, "hi": 5})",
     "coefficients = [-1, 2, 3], interval [0, 5]: absolute max and min"},
    {"polynomial_extrema_interval", R"({"coefficients": [1, -6, 9, 0], "lo": -1, "hi": 4})",
     "Find the absolute extrema of f(x) = x^3 - 6x^2 + 9x on [-1, 4]."},
    {"polynomial_extrema_interval", R"({"coefficients": [3, -4], "lo": -2, "hi": 6})",
     "Extreme values of the polynomial 3x - 4 on the interval [-2, 6]."},
    {"polynomial_extrema_interval", R"({"coefficients": [1, 0, -2, 0, 1], "lo": -1, "hi": 3})",
     "On [-1, 3], find the absolute extrema of the polynomial with coefficients [1, 0, -2, 0, 1]."},
};

}  // namespace tarnek::test_support
