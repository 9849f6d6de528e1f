/*
 * Holds a compile-time table of word problems, each paired with the reading expected of it. There
 * are no functions: an entry pairs the text of a problem with the capability that should be
 * picked, the values that should be read from it and, for some, the reason no answer is given. The
 * fields of an entry depend on each other: the key fixes which names may stand in the inputs, and
 * the held reason decides whether those inputs are a whole set or a partial one. Changing a
 * number, a unit or a phrase in a question therefore means checking the other fields of the same
 * entry.
 */
#pragma once
// Two questions for every row of the phrase table, each a whole question a
// capability answers, in which the row's writing occurs: stories, nouns,
// numbers and word orders of their own, so that a row is judged on writings
// it was not fitted to. Each names the capability that answers it and the
// inputs it states, in the capability's units. Where the row's writing is
// no value as written (a product, a share of a number not given), the
// question is held back: the reason names that writing, and the form holds
// only the values the question does state.

namespace tarnek::test_support {

// A plain aggregate of pointers to string literals, which live as long as the program, so nothing
// here is owned or freed. The entries are filled by position, and all five fields have the same
// type, so swapping two members, or two strings in an entry, still compiles and quietly changes
// what is expected. Leaving out the last value also compiles: the pointer becomes null and the
// entry counts as solved. That is why nullptr is written out in the solved entries.
struct RowQuestion {
  // The name is not unique, since two neighbouring entries carry the same one: a lookup that stops
  // at the first match misses the second question. Names can also begin alike, as "product",
  // "product glued", "product line" and "product mix" do, so they have to be compared whole and by
  // content. Comparing the pointers with == compares addresses, and equal literals need not share
  // one.
  const char* row;  // the phrase row whose writing the question holds
  const char* question;
  // The same input name means different things under different keys, so the inputs can't be read
  // without this field. "c" is the number of servers in mmc_queue, the unit cost in
  // newsvendor_uniform and the list of objective coefficients in linear_program; "K" is the limit
  // on customers in mmck_finite_queue but the setup cost in wagner_whitin_lot_sizing; "p" is a
  // price in break_even_point and a list of times in spt_mean_flow_time. One word in the question
  // can decide the key: the product mix to be solved "graphically" expects
  // lp_two_variable_graphical, while the one naming the simplex method expects linear_program.
  const char* key;     // the capability that answers it
  // Written as a raw string so the JSON quotes need no escaping; the literal ends at the first
  // closing parenthesis followed by a quote, so that pair can't occur inside the JSON. Graphs are
  // one string in a single spelling whatever the question uses: "Dock to Yard costs 6", "(A, B,
  // 7)" and "Hub->Park 6" become "Dock-Yard 6", "A-B 7" and "Hub-Park 6". In precedences the
  // earlier activity comes first, so "C needs B" is "B-C". A name the question gives no value for
  // is left out, as "s" is in newsvendor_uniform unless leftovers have a price.
  const char* inputs;  // JSON object: the stated inputs, or the form's when held
  // Null and an empty string are not the same here: an empty string is part of any reason, so it
  // would mark the entry as held while checking nothing about why. The text must match a stretch
  // of the reason character for character, including the single quotes around a quoted writing.
  // "'85 (in $000'" therefore stops before the closing parenthesis, and tidying it up would change
  // what is matched. Other entries use a phrase instead of a quotation, such as "a multiple of
  // another amount".
  const char* held;    // part of the reason it is held back; null when SOLVED
};

// The size is deduced, so an entry can be added without updating a count, and inline lets several
// source files include the header and share one array. Many expected values are worked out, not
// copied: one server with room for 2 more gives K = 1 + 2 = 3, a 4% chance of a stockout gives SL
// = 1 - 0.04 = 0.96, and 180 sacks a day over 250 days gives P = 45000. In linear programs a
// missing variable gets a 0, so x <= 6 becomes [1, 0], while a, b >= 0 adds no row. Relations are
// left out when all are <=.
inline constexpr RowQuestion kRowQuestions[] = {
    {"nonnegative variables",
     "Solve the linear program: maximise 7a + 4b subject to 2a + b <= 20 and a + 3b <= 15, with a, b >= 0.",
     "linear_program", R"({"sense": "maximize", "c": [7, 4], "A": [[2, 1], [1, 3]], "b": [20, 15]})", nullptr},
    {"nonnegative variables",
     "A bakery solves a linear program to minimise 3p + 5q subject to p + q >= 12 and p + 4q >= 18, where p, q >= 0.",
     "linear_program",
     R"({"sense": "minimize", "c": [3, 5], "A": [[1, 1], [1, 4]], "b": [12, 18], "relations": ">=, >="})", nullptr},

    {"nonnegative in words",
     "Linear program for a dye works: maximise 6r + 3s + 4t subject to r + s + t <= 15 and 3r + s <= 20; the amounts "
     "r, s and t cannot be negative.",
     "linear_program", R"({"sense": "maximize", "c": [6, 3, 4], "A": [[1, 1, 1], [3, 1, 0]], "b": [15, 20]})", nullptr},
    {"nonnegative in words",
     "Using the simplex method, minimise 4u + 6w subject to u + w >= 8 and u + 3w >= 12, where u and w are never "
     "negative.",
     "linear_program",
     R"({"sense": "minimize", "c": [4, 6], "A": [[1, 1], [1, 3]], "b": [8, 12], "relations": ">=, >="})", nullptr},

    {"indivisible in words",
     "A camper's pack holds 12 kg; a tent weighs 5 kg (value 9), a stove 4 kg (value 6) and a lamp 3 kg (value 4). "
     "Each is taken at most once and cannot be split. Best value to carry?",
     "knapsack_01", R"({"values": [9, 6, 4], "weights": [5, 4, 3], "capacity": 12})", nullptr},
    {"indivisible in words",
     "Five jobs take 6, 5, 4, 3 and 2 hours on 2 identical machines; a job cannot be split between machines. Minimum "
     "makespan?",
     "parallel_machine_makespan", R"({"p": [6, 5, 4, 3, 2], "m": 2})", nullptr},

    {"apart by sharing",
     "Chromatic number: two choirs with a common singer can't share a slot; the clashes are P-Q, Q-R, R-S, P-S. "
     "How many slots at least?",
     "graph_coloring", R"({"edges": "P-Q, Q-R, R-S, P-S"})", nullptr},
    {"apart by sharing",
     "Graph colouring: classes taught by one teacher cannot use the same room; conflicts X-Y, Y-Z, X-Z. "
     "Fewest rooms (chromatic number)?",
     "graph_coloring", R"({"edges": "X-Y, Y-Z, X-Z"})", nullptr},
    {"apart in words",
     "Chromatic number: recitals that share a pupil cannot be at the same time; the clashes are K-L, K-M, L-M, M-N. "
     "How many time slots at least?",
     "graph_coloring", R"({"edges": "K-L, K-M, L-M, M-N"})", nullptr},
    {"apart in words",
     "Graph colouring for the committee meetings: meetings with a common member must not be on the same day. "
     "Conflicts: K-L, L-M, M-N, N-K, K-M. Fewest days (chromatic number)?",
     "graph_coloring", R"({"edges": "K-L, L-M, M-N, N-K, K-M"})", nullptr},

    {"unsure in words",
     "Not sure which tool fits: yearly demand 2000 units, ordering cost 25, and keeping a unit for a year costs 2. "
     "What is the EOQ?",
     "eoq", R"({"D": 2000, "S": 25, "H": 2})", nullptr},
    {"unsure in words",
     "We have no idea how to start: an M/M/1 queue where 3 customers arrive each hour and 4 can be served each hour. "
     "Average number in the system?",
     "mm1_queue", R"({"lam": 3, "mu": 4})", nullptr},

    {"function", "Find and classify the critical point of g(u, v) = 2u^2 + uv + 3v^2 - 10u + 4v.",
     "critical_point_two_variables", R"({"a": 2, "b": 1, "c": 3, "d": -10, "e": 4})", nullptr},
    {"function", "For h(t) = 5t^2 - 30t + 12, find the minimum.", "quadratic_optimum",
     R"({"a": 5, "b": -30, "c": 12, "goal": "minimum"})", nullptr},

    {"objective", "Using the simplex method, maximise 6x + 11y subject to x + 2y <= 40 and 3x + y <= 45.",
     "linear_program", R"({"sense": "maximize", "c": [6, 11], "A": [[1, 2], [3, 1]], "b": [40, 45]})", nullptr},
    {"objective", "Kiln firing plan as a linear program: min z = 9x + 7y subject to 2x + y >= 16 and x + 3y >= 21.",
     "linear_program",
     R"({"sense": "minimize", "c": [9, 7], "A": [[2, 1], [1, 3]], "b": [16, 21], "relations": ">=, >="})", nullptr},

    {"constraint", "Linear program for a ferry deck: maximise 40c + 90t where c + 3t <= 60 and 2c + 5t <= 110.",
     "linear_program", R"({"sense": "maximize", "c": [40, 90], "A": [[1, 3], [2, 5]], "b": [60, 110]})", nullptr},
    {"constraint", "Minimize 5x + 8y subject to x + y >= 9 and 3x + 7y >= 42, a linear program.", "linear_program",
     R"({"sense": "minimize", "c": [5, 8], "A": [[1, 1], [3, 7]], "b": [9, 42], "relations": ">=, >="})", nullptr},

    {"bound of one variable", "Solve the linear program: maximize 4x + 3y subject to x <= 6, y <= 8 and x + y <= 11.",
     "linear_program", R"({"sense": "maximize", "c": [4, 3], "A": [[1, 0], [0, 1], [1, 1]], "b": [6, 8, 11]})",
     nullptr},
    {"bound of one variable", "Linear program: maximise 2p + 9q subject to q <= 5 and 4p + 3q <= 36.", "linear_program",
     R"({"sense": "maximize", "c": [2, 9], "A": [[0, 1], [4, 3]], "b": [5, 36]})", nullptr},

    {"relations",
     "Solve the linear program: maximise c·x with c = [5, 3], A = [[1, 1], [2, 1]], b = [8, 10] and relations <=, >=.",
     "linear_program",
     R"({"sense": "maximize", "c": [5, 3], "A": [[1, 1], [2, 1]], "b": [8, 10], "relations": "<=, >="})", nullptr},
    {"relations", "Linear program: minimize with c = [4, 6], A = [[1, 2], [3, 1]], b = [14, 12], relations >= and >=.",
     "linear_program",
     R"({"sense": "minimize", "c": [4, 6], "A": [[1, 2], [3, 1]], "b": [14, 12], "relations": ">=, >="})", nullptr},

    {"every relation",
     "Linear program: minimise with objective coefficients [6, 2], constraint matrix [[1, 1], [3, 1]], right-hand "
     "sides [5, 9]; every constraint is >=.",
     "linear_program",
     R"({"sense": "minimize", "c": [6, 2], "A": [[1, 1], [3, 1]], "b": [5, 9], "relations": ">=, >="})", nullptr},
    {"every relation",
     "Linear program: minimise with c = [8, 5], A = [[2, 1], [1, 3]], b = [10, 12], and all constraints are >=.",
     "linear_program",
     R"({"sense": "minimize", "c": [8, 5], "A": [[2, 1], [1, 3]], "b": [10, 12], "relations": ">=, >="})", nullptr},

    {"definition",
     "Solve the linear program: profit P = 12x + 15y is to be maximized subject to 2x + 3y <= 30 and 4x + y <= 28.",
     "linear_program", R"({"sense": "maximize", "c": [12, 15], "A": [[2, 3], [4, 1]], "b": [30, 28]})", nullptr},
    {"definition",
     "Linear program for a camera maker: cost C = 20a + 35b, minimise it subject to a + b >= 10 and a + 2b >= 14.",
     "linear_program",
     R"({"sense": "minimize", "c": [20, 35], "A": [[1, 1], [1, 2]], "b": [10, 14], "relations": ">=, >="})", nullptr},

    {"expression", "Find the maximum of -2x^2 + 16x - 5.", "quadratic_optimum",
     R"({"a": -2, "b": 16, "c": -5, "goal": "maximum"})", nullptr},
    {"expression", "A kiln's fuel use is 0.5x^2 - 7x + 40 litres at x pallets. Find the minimum.", "quadratic_optimum",
     R"({"a": 0.5, "b": -7, "c": 40, "goal": "minimum"})", nullptr},

    {"assigned rows", "Find the shortest tour through 4 towns, D: 0 14 9 21; 14 0 11 8; 9 11 0 13; 21 8 13 0.",
     "traveling_salesman", R"({"D": [[0, 14, 9, 21], [14, 0, 11, 8], [9, 11, 0, 13], [21, 8, 13, 0]]})", nullptr},
    {"assigned rows", "Minimum cost assignment of cleaners to floors with cost matrix C: 7 4 9; 5 8 3; 6 2 10.",
     "assignment_min_cost", R"({"C": [[7, 4, 9], [5, 8, 3], [6, 2, 10]]})", nullptr},

    {"assigned list", "0/1 knapsack: values: 12, 9, 20 and 15; weights: 4, 3, 7 and 5; capacity 14.", "knapsack_01",
     R"({"values": [12, 9, 20, 15], "weights": [4, 3, 7, 5], "capacity": 14})", nullptr},
    {"assigned list", "Schedule by shortest processing time: p = 6, 2, 9, 4, 3. Minimise mean flow time.",
     "spt_mean_flow_time", R"({"p": [6, 2, 9, 4, 3]})", nullptr},

    {"assignment", "EOQ with D = 2400, S = 75 and H = 4.", "eoq", R"({"D": 2400, "S": 75, "H": 4})", nullptr},
    {"assignment", "M/M/1 queue with lam = 6 per hour and mu = 9 per hour. Find Lq.", "mm1_queue",
     R"({"lam": 6, "mu": 9})", nullptr},

    {"room to wait",
     "A valet bay with one server has room for 2 more vehicles to wait; vehicles arrive at 5 per hour and the service "
     "rate is 6 per hour. Find the blocking probability of this finite queue.",
     "mmck_finite_queue", R"({"lam": 5, "mu": 6, "c": 1, "K": 3})", nullptr},
    {"room to wait",
     "A print shop runs 2 servers with room for four more customers waiting; customers arrive at 7 per hour and each "
     "server's service rate is 4 per hour. Find L.",
     "mmck_finite_queue", R"({"lam": 7, "mu": 4, "c": 2, "K": 6})", nullptr},

    {"can wait",
     "In a finite-capacity queue with one server, 2 more vans can wait; the arrival rate is 9 per hour and the service "
     "rate 12 per hour. Find the blocking probability.",
     "mmck_finite_queue", R"({"lam": 9, "mu": 12, "c": 1, "K": 3})", nullptr},
    {"can wait",
     "A ticket window has one server and three people can wait; arrival rate 11 per hour, service rate 15 per hour. "
     "Find the blocking probability.",
     "mmck_finite_queue", R"({"lam": 11, "mu": 15, "c": 1, "K": 4})", nullptr},

    {"waiting places",
     "A kiosk with one clerk has 4 waiting places; customers come at 10 per hour and are served at 12 per hour. Find "
     "L.",
     "mmck_finite_queue", R"({"lam": 10, "mu": 12, "c": 1, "K": 5})", nullptr},
    {"waiting places",
     "A repair desk with 2 technicians and 3 extra chairs gets 5 customers per hour; each technician serves 3 per "
     "hour. Find the blocking probability.",
     "mmck_finite_queue", R"({"lam": 5, "mu": 3, "c": 2, "K": 5})", nullptr},

    {"waiting places labelled",
     "Ferry ticket desk, M/M/c/K.\nclerks (servers): 3\nwaiting places: 5\narrival rate: 20 per hour\nservice rate per "
     "clerk: 8 per hour\nFind the blocking probability.",
     "mmck_finite_queue", R"({"lam": 20, "mu": 8, "c": 3, "K": 8})", nullptr},
    {"waiting places labelled",
     "Tyre shop as an M/M/c/K queue: servers = 2, spaces for waiting cars = 3, lam = 5 per hour, mu = 3 per hour. "
     "Find L.",
     "mmck_finite_queue", R"({"lam": 5, "mu": 3, "c": 2, "K": 5})", nullptr},

    {"waiting area holds",
     "A tyre fitter with 2 servers; the waiting area holds 5 cars. Cars arrive at 6 per hour and each server handles 4 "
     "per hour. Find L.",
     "mmck_finite_queue", R"({"lam": 6, "mu": 4, "c": 2, "K": 7})", nullptr},
    {"waiting area holds",
     "A vet clinic with one server; its waiting room has room for 3 pets. The arrival rate is 4 per hour and the "
     "service rate 5 per hour. Find L.",
     "mmck_finite_queue", R"({"lam": 4, "mu": 5, "c": 1, "K": 4})", nullptr},

    {"percent of a number",
     "Find the economic order quantity when yearly demand is 2500 lamps, each order costs 55 and the holding cost per "
     "year is 20% of 40.",
     "eoq", R"({"D": 2500, "S": 55})", "'20% of 40'"},
    {"percent of a number",
     "A camera shop sells 2400 lenses a year; each order costs 65 and holding a lens costs 30% of 20 per year. Find "
     "the EOQ.",
     "eoq", R"({"D": 2400, "S": 65})", "'30% of 20'"},

    {"dimensions of wholes",
     "An open box is folded from a 40 by 25 cm sheet of tin by cutting equal squares from the corners. Find the "
     "largest volume.",
     "open_box_max_volume", R"({"L": 40, "W": 25})", nullptr},
    {"dimensions of wholes",
     "An 18 x 30 inch card has squares removed at its corners and is folded into an open box. What is the maximum "
     "volume?",
     "open_box_max_volume", R"({"L": 18, "W": 30})", nullptr},

    {"dimensions of wholes glued",
     "From a 16x10 sheet of card, squares are cut at each corner and the sides folded up into an open box. Find its "
     "maximum volume.",
     "open_box_max_volume", R"({"L": 16, "W": 10})", nullptr},
    {"dimensions of wholes glued",
     "An open box is made from a 60x36 plate by removing equal corner squares. Find the maximum volume.",
     "open_box_max_volume", R"({"L": 60, "W": 36})", nullptr},

    {"dimensions in units",
     "An open-top tray is formed from a 1.2 m by 0.8 m metal sheet by cutting out equal corner squares. Find the "
     "maximum volume.",
     "open_box_max_volume", R"({"L": 1.2, "W": 0.8})", nullptr},
    {"dimensions in units",
     "A 35 cm x 20 cm piece of cardboard has equal squares cut from its corners to form an open box; find the greatest "
     "volume.",
     "open_box_max_volume", R"({"L": 35, "W": 20})", nullptr},

    {"dimensions hyphenated",
     "A 24-by-15 inch sheet becomes an open box once equal squares are removed from each corner. Find the maximum "
     "volume.",
     "open_box_max_volume", R"({"L": 24, "W": 15})", nullptr},
    {"dimensions hyphenated",
     "Cut equal squares from the corners of a 50-by-32 cm sheet and fold it into an open box; maximise the volume.",
     "open_box_max_volume", R"({"L": 50, "W": 32})", nullptr},

    {"product", "Kiln bricks: yearly demand 12 * 150, each order costs 45, holding 3 per brick per year. Find the EOQ.",
     "eoq", R"({"S": 45, "H": 3})", "'12 * 150'"},
    {"product",
     "Erlang B: a switchboard with 4 lines is offered 2 x 1.5 erlangs of traffic. Find the blocking probability.",
     "erlang_b", R"({"c": 4})", "'2 x 1.5'"},

    {"product of measures",
     "Erlang B: a help desk of 9 agents gets 30 calls per hour x 0.2 hours each. Find the blocking probability.",
     "erlang_b", R"({"c": 9})", "'30 calls per hour x 0.2'"},
    {"product of measures",
     "EOQ: demand 40 crates per week x 52 weeks, ordering cost 75, holding cost 3 per crate per year.", "eoq",
     R"({"S": 75})", "'40 crates per week x 52'"},

    {"product glued", "Erlang B: 7 lines are offered 4x2 erlangs. Find the blocking probability.", "erlang_b",
     R"({"c": 7})", "'4x2'"},
    {"product glued",
     "A warehouse ships 12x40 crates a year; ordering costs 60 and holding costs 2 per crate per year. Find the EOQ.",
     "eoq", R"({"S": 60, "H": 2})", "'12x40'"},

    {"amount and its scale",
     "Find the break-even quantity when fixed costs are 3 in millions of euros, the price is 50 and the variable cost "
     "20.",
     "break_even_point", R"({"p": 50, "v": 20})", "counted in thousands or millions"},
    {"amount and its scale",
     "Break-even: the studio's overheads are 85 (in $000) a year; each print sells for 14 and its paper and ink cost "
     "6. Find the break-even quantity.",
     "break_even_point", R"({"p": 14})", "'85 (in $000'"},

    {"scale and its amounts", "Break-even quantity: fixed cost ($000) 72, unit price 30, unit cost 18.",
     "break_even_point", R"({"p": 30, "v": 18})", "counted in thousands or millions"},
    {"scale and its amounts", "Break-even: overheads (in £000s): 96; a lamp sells for 40 and costs 25 to make.",
     "break_even_point", R"({"p": 40})", "'£000s): 96'"},

    {"percent of a quantity",
     "Quantity discounts: annual demand 4000 lenses, ordering cost 70, holding cost 22% of the unit price, price "
     "breaks at [0, 600, 1800] with prices [8, 7.6, 7.3]. Find the best order quantity.",
     "eoq_quantity_discount",
     R"({"D": 4000, "S": 70, "i_rate": 0.22, "breaks": [0, 600, 1800], "prices": [8, 7.6, 7.3]})", nullptr},
    {"percent of a quantity",
     "A bakery has an annual demand of 6000 bags of flour; each order costs 40 and holding costs 18% of the price per "
     "year. Price breaks [0, 800, 2000] with prices [12, 11.5, 11]. Find the best order quantity with quantity "
     "discounts.",
     "eoq_quantity_discount",
     R"({"D": 6000, "S": 40, "i_rate": 0.18, "breaks": [0, 800, 2000], "prices": [12, 11.5, 11]})", nullptr},

    {"year of a date",
     "Since 2019 a ferry operator has had fixed costs of 84000, a selling price of 35 per ticket and a variable cost "
     "of 14 per "
     "ticket. Find the break-even point.",
     "break_even_point", R"({"F_": 84000, "p": 35, "v": 14})", nullptr},
    {"year of a date",
     "In 2026 a kiln workshop expects annual demand of 900 bricks batches, an ordering cost of 120 and a holding cost "
     "of 6 per batch per year. Find the EOQ.",
     "eoq", R"({"D": 900, "S": 120, "H": 6})", nullptr},

    {"year in brackets",
     "A camera shop (opened in 2011) sells 1800 tripods a year; the ordering cost is 40 and the holding cost 5 per "
     "tripod per year. Find the EOQ.",
     "eoq", R"({"D": 1800, "S": 40, "H": 5})", nullptr},
    {"year in brackets",
     "Break-even point for a cider press (figures for 2025): fixed costs of 12000, price 6 per bottle, variable cost "
     "2.5 per bottle.",
     "break_even_point", R"({"F_": 12000, "p": 6, "v": 2.5})", nullptr},

    {"day of a date",
     "A bakery order placed on 12 October 2025: newsvendor problem, a loaf sells for 3 and costs 1.2, with uniform "
     "demand between 80 and 140. Find the best order quantity.",
     "newsvendor_uniform", R"({"p": 3, "c": 1.2, "lo": 80, "hi": 140})", nullptr},

    {"day of a date",
     "Counts taken 14-20 April at the ferry desk, one clerk: arrivals 9 per hour, service rate 12 per hour. Find Wq "
     "for this M/M/1 queue.",
     "mm1_queue", R"({"lam": 9, "mu": 12})", nullptr},

    {"range of a scale",
     "Judges rated the stalls on a scale of 1-10 and then compared three criteria with the AHP: taste vs price 3, "
     "taste vs look 5, price vs look 2. Find the consistency ratio.",
     "ahp_consistency_ratio", R"({"judgments": [3, 5, 2]})", nullptr},
    {"range of a scale",
     "Pairwise AHP judgments on the usual 1-9 scale: speed vs cost 2, speed vs comfort 4, cost vs comfort 3. Find the "
     "priority vector.",
     "ahp_priority_vector", R"({"judgments": [2, 4, 3]})", nullptr},

    {"month and day",
     "On June 4 the kiln shop solved its M/M/1 queue: arrival rate 3 per hour, service rate 7 per hour. Find W.",
     "mm1_queue", R"({"lam": 3, "mu": 7})", nullptr},
    {"month and day",
     "As of January 9, 2026, the print room has fixed costs of 4500, a price of 9 per poster and a variable cost of 4 "
     "per poster. Find the break-even point.",
     "break_even_point", R"({"F_": 4500, "p": 9, "v": 4})", nullptr},

    {"around the clock", "A 24/7 pharmacy counter works as M/M/1: λ = 12 customers per hour, μ = 15 per hour. Find Wq.",
     "mm1_queue", R"({"lam": 12, "mu": 15})", nullptr},
    {"around the clock",
     "A 24/7 ferry kiosk: customers arrive at 26 per hour, 4 servers each serve 9 per hour. Find the probability of "
     "waiting for this M/M/c queue.",
     "mmc_queue", R"({"lam": 26, "mu": 9, "c": 4})", nullptr},

    {"time of day",
     "From 9 am, buses reach a single-bay depot at an arrival rate of 6 per hour and are refuelled at a service rate "
     "of 10 per hour. Find L for the M/M/1 queue.",
     "mm1_queue", R"({"lam": 6, "mu": 10})", nullptr},
    {"time of day",
     "Between 2:30 pm and closing, the bakery till (M/M/1) sees 20 arrivals per hour and can serve 24 per hour. Find "
     "Lq.",
     "mm1_queue", R"({"lam": 20, "mu": 24})", nullptr},

    {"clock time",
     "After 14:30 the camera repair desk works as an M/M/1 queue: arrival rate 2 per hour, service rate 5 per hour. "
     "Find W.",
     "mm1_queue", R"({"lam": 2, "mu": 5})", nullptr},
    {"clock time",
     "The exam office opens at 08:15; students arrive at 18 per hour and each of 3 servers serves 8 per hour. Find Lq "
     "of this M/M/c queue.",
     "mmc_queue", R"({"lam": 18, "mu": 8, "c": 3})", nullptr},

    {"road number",
     "A lorry depot on the NH-48 has an annual demand of 4000 pallets, an ordering cost of 70 and a holding cost of 3 "
     "per pallet per year. Find the EOQ.",
     "eoq", R"({"D": 4000, "S": 70, "H": 3})", nullptr},
    {"road number",
     "A ferry terminal off the US-101 is an M/M/1 queue: cars arrive at 40 per hour and are served at 50 per hour. "
     "Find Lq.",
     "mm1_queue", R"({"lam": 40, "mu": 50})", nullptr},

    {"risk of running out",
     "A pharmacy sees daily demand of 45 boxes, standard deviation 8, with a lead time of 3 days; it accepts a 4% "
     "chance of a stockout per cycle. Reorder point?",
     "reorder_point", R"({"d": 45, "sigma": 8, "L": 3, "SL": 0.96})", nullptr},
    {"risk of running out",
     "Weekly sales of printer ink average 30 with standard deviation 6, lead time 2 weeks, and a 2% risk of running "
     "out. Reorder point?",
     "reorder_point", R"({"d": 30, "sigma": 6, "L": 2, "SL": 0.98})", nullptr},

    {"running out has a risk",
     "Reorder point for bolts: mean daily use 120, standard deviation 25, lead time 5 days; the probability of a "
     "stockout in a cycle is 10%.",
     "reorder_point", R"({"d": 120, "sigma": 25, "L": 5, "SL": 0.9})", nullptr},
    {"running out has a risk",
     "Reorder point: mean daily demand 60, standard deviation 15, lead time 4 days, and the chance of running out "
     "at 5%.",
     "reorder_point", R"({"d": 60, "sigma": 15, "L": 4, "SL": 0.95})", nullptr},

    {"multiple of an amount",
     "Newsvendor with uniform demand between 40 and 90: a florist pays $5 a bouquet and sells it at 4 times its cost. "
     "How many to stock?",
     "newsvendor_uniform", R"({"c": 5, "lo": 40, "hi": 90})", "a multiple of another amount"},
    {"multiple of an amount",
     "Break-even: fixed costs 12000, a lamp sells for 2 times the variable cost of 30. Break-even quantity?",
     "break_even_point", R"({"F_": 12000, "v": 30})", "a multiple of another amount"},

    {"number sign",
     "Order #7781 for the paint shop: annual demand 3600 tins, ordering cost 45 and holding cost 2 per tin per year. "
     "What is the EOQ?",
     "eoq", R"({"D": 3600, "S": 45, "H": 2})", nullptr},
    {"number sign",
     "Dock #12 works as an M/M/1 queue: barges arrive at 3 per day and are served at 5 per day. Find Wq.", "mm1_queue",
     R"({"lam": 3, "mu": 5})", nullptr},

    {"numbered reference",
     "Work order ref. 4/17 for the press shop: yearly demand 2500 dies, ordering cost 60, holding cost 5 per die per "
     "year. EOQ?",
     "eoq", R"({"D": 2500, "S": 60, "H": 5})", nullptr},
    {"numbered reference",
     "Ticket 88/3 at the pharmacy counter: an M/M/1 queue, customers arrive at 10 per hour and are served at 12 per "
     "hour. Find W.",
     "mm1_queue", R"({"lam": 10, "mu": 12})", nullptr},
    {"numbered things",
     "Clinics 1-4 share the stock: yearly demand 3600 boxes, ordering cost 45, holding cost 4 per box per year. EOQ?",
     "eoq", R"({"D": 3600, "S": 45, "H": 4})", nullptr},
    {"numbered things",
     "Rooms 2-5 of the lab send samples to one analyser: an M/M/1 queue, samples arrive at 6 per hour and are served "
     "at 9 per hour. Find L.",
     "mm1_queue", R"({"lam": 6, "mu": 9})", nullptr},

    {"ways of a road", "Lanes in the estate are two way: H-J 5, J-K 2, H-K 8, K-L 6. Shortest path from H to L?",
     "shortest_path", R"({"edges": "H-J 5, J-K 2, H-K 8, K-L 6", "source": "H", "target": "L", "directed": false})",
     nullptr},
    {"ways of a road",
     "Footpaths between the huts run two way: A-B 4, B-C 7, A-C 9, C-D 3. Find the cheapest spanning tree.",
     "minimum_spanning_tree", R"({"edges": "A-B 4, B-C 7, A-C 9, C-D 3"})", nullptr},

    {"day and month in digits",
     "Printing costs from the proof of 03/11: fixed costs 4200, each booklet sells for 9 and costs 3.50 to print. "
     "How many booklets to break even?",
     "break_even_point", R"({"F_": 4200, "p": 9, "v": 3.5})", nullptr},
    {"day and month in digits",
     "Rota for 07/09: an M/M/1 desk where people come at 5 per hour; one clerk handles 8 per hour. Average wait "
     "in the queue?",
     "mm1_queue", R"({"lam": 5, "mu": 8})", nullptr},

    {"edges to",
     "Lanes are one way. Dock to Yard costs 6, Yard to Gate 4, Dock to Gate 11, Gate to Shed 3 and Yard to Shed 9. "
     "Shortest path from Dock to Shed?",
     "shortest_path",
     R"({"edges": "Dock-Yard 6, Yard-Gate 4, Dock-Gate 11, Gate-Shed 3, Yard-Shed 9", "source": "Dock", "target": "Shed", "directed": true})",
     nullptr},
    {"edges to",
     "Bellman-Ford, directed graph, one cost negative: P to Q 4, P to R 2, R to Q -1, Q to S 3, R to S 6. Cheapest "
     "path from P to S?",
     "bellman_ford_shortest_path", R"({"edges": "P-Q 4, P-R 2, R-Q -1, Q-S 3, R-S 6", "source": "P", "target": "S"})",
     nullptr},

    {"edges to, small",
     "One-way canals carry boats per hour: lock to mill 40, lock to quay 30, mill to quay 10, mill to dock 25, quay "
     "to dock 35. Maximum flow from the lock to the dock?",
     "max_flow",
     R"({"edges": "lock-mill 40, lock-quay 30, mill-quay 10, mill-dock 25, quay-dock 35", "source": "lock", "target": "dock"})",
     nullptr},
    {"edges to, small",
     "Walking minutes, paths two-way: gate to pond 6, gate to barn 9, pond to barn 2, barn to hill 5, pond to hill 8. "
     "Shortest path from the gate to the hill?",
     "shortest_path",
     R"({"edges": "gate-pond 6, gate-barn 9, pond-barn 2, barn-hill 5, pond-hill 8", "source": "gate", "target": "hill", "directed": false})",
     nullptr},

    {"unit of a rate",
     "A fitted cost curve for the boiler, c(x) = 3x^2 - 18x + 40 (pounds per 1000 litres): which x gives the least "
     "cost, and what is it?",
     "quadratic_optimum", R"({"a": 3, "b": -18, "c": 40, "goal": "minimum"})", nullptr},
    {"unit of a rate",
     "Errors per page follow e(t) = -t^3 + 6t^2 + 15 (per 100 pages) for 0 <= t <= 5. Find the absolute maximum and "
     "minimum on that interval.",
     "polynomial_extrema_interval", R"({"coefficients": [-1, 6, 0, 15], "lo": 0, "hi": 5})", nullptr},
    {"mark of a grid",
     "Each ambulance base covers the villages marked 1 (yearly cost in k\u20ac):\n\nBase\tV1\tV2\tV3\tCost\nB1\t1\t1\t0\t7\n"
     "B2\t0\t1\t1\t5\nB3\t1\t0\t1\t6\n\nWhich bases should we keep so every village is covered, at the least total "
     "cost?",
     "set_cover", R"({"sets": [[1, 1, 0], [0, 1, 1], [1, 0, 1]], "costs": [7, 5, 6]})", nullptr},
    {"mark of a grid",
     "Each fire station reaches the streets flagged 1 (running cost in k\u20ac):\n\nStation\tS1\tS2\tS3\tCost\n"
     "F1\t0\t0\t1\t9\nF2\t0\t1\t0\t4\nF3\t0\t1\t1\t8\nF4\t1\t0\t1\t3\nF5\t1\t1\t0\t6\n\nWhich stations should "
     "we keep so every street is covered, at the least total cost?",
     "set_cover", R"({"sets": [[0, 0, 1], [0, 1, 0], [0, 1, 1], [1, 0, 1], [1, 1, 0]], "costs": [9, 4, 8, 3, 6]})",
     nullptr},
    {"ratio of time units",
     "The shop opens 6 days a week. Customers arrive 12 per hour and one clerk serves 15 per hour. M/M/1: what is "
     "Wq?",
     "mm1_queue", R"({"lam": 12, "mu": 15})", nullptr},
    {"ratio of time units",
     "Our mill makes 180 sacks per working day and works 250 working days a year. Annual demand is 27 000 sacks, a "
     "setup costs 300 per run and holding a sack costs 0.8 per year. EPQ?",
     "epq_production_lot", R"({"D": 27000, "P": 45000, "S": 300, "H": 0.8})", nullptr},
    {"top of a scale",
     "Maximise the total score of assigning chefs to stations, with scores (out of 10) C = [[7, 5, 9], [6, 8, 4], "
     "[8, 6, 7]].",
     "assignment_max_profit", R"({"C": [[7, 5, 9], [6, 8, 4], [8, 6, 7]]})", nullptr},
    {"top of a scale",
     "Pick projects to maximise the total value, each scored out of 100 by the board: values [60, 45, 80], weights "
     "[3, 2, 4], capacity 6; each project at most once.",
     "knapsack_01", R"({"values": [60, 45, 80], "weights": [3, 2, 4], "capacity": 6})", nullptr},
    {"places of a total",
     "We sell 12 000 bags a year across the three shops; each order costs 40 and holding a bag for a year costs 2. "
     "What is the EOQ?",
     "eoq", R"({"D": 12000, "S": 40, "H": 2})", nullptr},
    {"places of a total",
     "Demand is 900 units a month across all 5 depots, the ordering cost is 60 per order and holding costs 0.5 per "
     "unit per month. Find the economic order quantity.",
     "eoq", R"({"D": 900, "S": 60, "H": 0.5})", nullptr},
    {"marks of a task",
     "Exam question (8 marks): find the EOQ when yearly demand is 2400 units, ordering cost is 60 per order and "
     "holding cost is 3 per unit per year.",
     "eoq", R"({"D": 2400, "S": 60, "H": 3})", nullptr},
    {"marks of a task",
     "Tutorial task (5 points): at a one-clerk M/M/1 desk people come 6 an hour and are served 9 an hour. Find Lq.",
     "mm1_queue", R"({"lam": 6, "mu": 9})", nullptr},
    {"page",
     "From the course notes, p. 42: break-even point for fixed costs of 9000, a price of 25 and a variable cost of 16 "
     "per unit.",
     "break_even_point", R"({"F_": 9000, "p": 25, "v": 16})", nullptr},
    {"page",
     "See p. 7 of the handout: in an M/M/1 line, callers come at 10 an hour and one agent serves 15 an hour; find W.",
     "mm1_queue", R"({"lam": 10, "mu": 15})", nullptr},
    {"problem set",
     "Problem set 4: find the EOQ with annual demand 3600, setup cost 80 per order and holding cost 4 per unit per "
     "year.",
     "eoq", R"({"D": 3600, "S": 80, "H": 4})", nullptr},
    {"problem set",
     "Exercise sheet 9 asks for the break-even point with fixed costs 12000, price 40 and variable cost 25 per unit.",
     "break_even_point", R"({"F_": 12000, "p": 40, "v": 25})", nullptr},
    {"size of a container",
     "Malt for the brewery comes in 50 kg sacks. We use 2600 sacks a year, each delivery costs 90 and holding a sack "
     "for a year costs 3.2. EOQ?",
     "eoq", R"({"D": 2600, "S": 90, "H": 3.2})", nullptr},
    {"size of a container",
     "Cooking oil in 20 kg drums: a drum costs 60 and sells for 110, unsold drums go back for 40; weekly demand is "
     "normal with mean 300 and sd 60. How many drums should the canteen stock?",
     "newsvendor_normal", R"({"p": 110, "c": 60, "s": 40, "mu": 300, "sigma": 60})", nullptr},
    {"size of a pack",
     "Screws come in a box of 200. We use 4800 boxes a year, ordering costs 35 per order and holding a box costs 1.5 "
     "per year. What is the EOQ?",
     "eoq", R"({"D": 4800, "S": 35, "H": 1.5})", nullptr},
    {"size of a pack",
     "Rolls are baked in trays (12 per tray) and sold for 9 a tray; a tray costs 3.5 to bake. Daily demand is uniform "
     "between 30 and 50 trays. Newsvendor: how many trays to bake?",
     "newsvendor_uniform", R"({"p": 9, "c": 3.5, "lo": 30, "hi": 50})", nullptr},
    {"working in brackets",
     "Offered load is 6 erlang (120 calls/h * 3 min) on 9 lines, and blocked calls are lost. Erlang B blocking "
     "probability?",
     "erlang_b", R"({"A": 6, "c": 9})", nullptr},
    {"working in brackets",
     "Yearly demand is 6000 units (500 a month times 12); each order costs 45 and a unit held for a year costs 2.5. "
     "EOQ?",
     "eoq", R"({"D": 6000, "S": 45, "H": 2.5})", nullptr},
    {"form of a quadratic",
     "Minimise f(x) = 1/2 x^T Q x + c^T x where Q = [[2, 0], [0, 4]] and c = [-2, -8].",
     "unconstrained_quadratic_min", R"({"Q": [[2, 0], [0, 4]], "c": [-2, -8]})", nullptr},
    {"form of a quadratic",
     "For f = 1/2 x^T Q x + c^T x with Q = [[5, 1], [1, 3]] and c = [-2, 1], do one steepest descent step from x0 = "
     "[1, 1].",
     "steepest_descent_step", R"({"Q": [[5, 1], [1, 3]], "c": [-2, 1], "x0": [1, 1]})", nullptr},

    {"order in brackets",
     "Please check the shipment (order 5521): annual demand 3000 units, each order costs 45 and holding one unit for "
     "a year costs 6. What is the EOQ?",
     "eoq", R"({"D": 3000, "S": 45, "H": 6})", nullptr},
    {"order in brackets",
     "A question on the kiln (batch 77): customers arrive at 6 per hour to one kiln operator who serves 9 per hour. "
     "What is the utilisation?",
     "mm1_queue", R"({"lam": 6, "mu": 9})", nullptr},

    {"key of a code",
     "Coverage grid for the sensor posts (1 = post sees the gate), costs in hundreds:\npost;G1;G2;G3;cost\n"
     "P1;1;0;1;4\nP2;0;1;1;3\nP3;1;1;0;5\nCheapest set of posts that sees every gate?",
     "set_cover", R"({"sets": [[1, 0, 1], [0, 1, 1], [1, 1, 0]], "costs": [4, 3, 5]})", nullptr},
    {"key of a code",
     "Shift cover sheet (1 = shift is covered by that pattern), cost per pattern in euros:\n"
     "pattern | early | late | night | cost\nA | 1 | 1 | 0 | 30\nB | 0 | 1 | 1 | 28\nC | 1 | 0 | 1 | 33\n"
     "Which patterns cover all three shifts at least cost?",
     "set_cover", R"({"sets": [[1, 1, 0], [0, 1, 1], [1, 0, 1]], "costs": [30, 28, 33]})", nullptr},

    {"tables counted",
     "Two tables below give the payoffs of a pricing game (rows: us, columns: rival).\nOurs:\n4 1\n5 2\n"
     "Rival's:\n3 2\n0 1\nFind the pure Nash equilibria.",
     "pure_nash_equilibria", R"({"A": [[4, 1], [5, 2]], "B": [[3, 2], [0, 1]]})", nullptr},
    {"tables counted",
     "2 matrices follow, the firms' payoffs in a bimatrix game.\nFirm A:\n6 2\n7 1\nFirm B:\n5 8\n3 4\n"
     "Find the pure Nash equilibria.",
     "pure_nash_equilibria", R"({"A": [[6, 2], [7, 1]], "B": [[5, 8], [3, 4]]})", nullptr},

    {"corners of a sheet",
     "A tin sheet measures 60 cm by 36 cm. Equal squares come off all four corners and the flaps fold up into an open "
     "tray. What cut gives the largest volume?",
     "open_box_max_volume", R"({"L": 60, "W": 36})", nullptr},
    {"corners of a sheet",
     "Workshop note: sheet 80 cm x 50 cm, notch the 4 corners with equal squares, fold the edges up, no lid. Best "
     "square size for the most volume?",
     "open_box_max_volume", R"({"L": 80, "W": 50})", nullptr},

    {"thing numbered in words",
     "Four jobs go through machine one, then machine two. Times on machine one: 5, 3, 8, 6; on machine two: 4, 7, 2, "
     "5. Which order finishes all jobs soonest?",
     "johnson_two_machine", R"({"a": [5, 3, 8, 6], "b": [4, 7, 2, 5]})", nullptr},
    {"thing numbered in words",
     "2 matrices follow, the firms' payoffs in a bimatrix game.\nFirm one:\n6 2\n7 1\nFirm two:\n5 8\n3 4\n"
     "Find the pure Nash equilibria.",
     "pure_nash_equilibria", R"({"A": [[6, 2], [7, 1]], "B": [[5, 8], [3, 4]]})", nullptr},

    {"year in a name",
     "For the Harbour Regatta 2026 we sell caps: each costs 6 to make and sells for 15, leftovers go for 2, and "
     "demand is uniform between 200 and 500. How many caps should we order?",
     "newsvendor_uniform", R"({"p": 15, "c": 6, "lo": 200, "hi": 500, "s": 2})", nullptr},
    {"year in a name",
     "Stall plan for Spring Market 2027: fixed costs 1800, each jar sells for 9 and costs 4 to make. How many jars to "
     "break even?",
     "break_even_point", R"({"F_": 1800, "p": 9, "v": 4})", nullptr},

    {"number abbreviated",
     "Claim no. 5512 from the loading dock: an M/M/1 queue where trucks arrive at 4 per hour and are served at 6 per "
     "hour. Mean time in the system?",
     "mm1_queue", R"({"lam": 4, "mu": 6})", nullptr},
    {"number abbreviated", "Break-even for kit nr. 88/3: fixed costs 9000, price 25 per kit, variable cost 16 per kit.",
     "break_even_point", R"({"F_": 9000, "p": 25, "v": 16})", nullptr},

    {"date in digits",
     "From 14/09/2026 the bakery needs 5200 sacks of flour a year; each order costs 80 and a sack costs 4 a year to "
     "store. Find the EOQ.",
     "eoq", R"({"D": 5200, "S": 80, "H": 4})", nullptr},
    {"date in digits",
     "Break-even check dated 03.11.2026: fixed costs 9000, price 30 per lamp, variable cost 12 per lamp.",
     "break_even_point", R"({"F_": 9000, "p": 30, "v": 12})", nullptr},

    {"date by its year",
     "Log dated 2026-05-20: the ferry ticket booth works as an M/M/1 queue; travellers come at 6 per hour, "
     "served at a rate of 9 per hour. Find Lq.",
     "mm1_queue", R"({"lam": 6, "mu": 9})", nullptr},
    {"date by its year",
     "Plan revised 2027-01-08: yearly demand 8000 filters, ordering cost 120, holding cost 6 per filter per year. "
     "EOQ?",
     "eoq", R"({"D": 8000, "S": 120, "H": 6})", nullptr},

    {"day and month",
     "Queue at the tram kiosk, counted on Friday (06.03.): riders come at 14 per hour, one vendor handles 18 per "
     "hour. M/M/1: find Lq.",
     "mm1_queue", R"({"lam": 14, "mu": 18})", nullptr},
    {"day and month",
     "Break-even for the stall from 21.08. on: fixed costs 1.200, price 7,50 per jar, variable cost 3,10 per jar.",
     "break_even_point", R"({"F_": 1200, "p": 7.5, "v": 3.1})", nullptr},

    {"thousands of money",
     "Break-even point (all amounts in $000): fixed costs 250, price 9 per unit and variable cost 5 per unit.",
     "break_even_point", R"({"F_": 250, "p": 9, "v": 5})", nullptr},
    {"thousands of money",
     "Find the break-even point for a kiln maker (in $000): fixed costs 80, a selling price of 1.2 per kiln and a "
     "variable cost of 0.7 per kiln.",
     "break_even_point", R"({"F_": 80, "p": 1.2, "v": 0.7})", nullptr},

    {"how many to show",
     "List the top 3 sequences: jobs have processing times [5, 2, 8, 3] and due dates [9, 4, 16, 7]. Minimise the "
     "maximum lateness.",
     "edd_max_lateness", R"({"p": [5, 2, 8, 3], "d": [9, 4, 16, 7]})", nullptr},
    {"how many to show",
     "Rank with TOPSIS and show the top 2: decision matrix [[3, 8], [5, 6], [4, 7]], weights [0.6, 0.4] and criteria "
     "types [1, -1].",
     "topsis", R"({"X": [[3, 8], [5, 6], [4, 7]], "w": [0.6, 0.4], "types": [1, -1]})", nullptr},

    {"range of numbered things",
     "Jobs 1 to 4 have processing times [6, 3, 7, 2] on one machine. Find the sequence that minimises mean flow time.",
     "spt_mean_flow_time", R"({"p": [6, 3, 7, 2]})", nullptr},
    {"range of numbered things",
     "Machines 1 to 3 are identical; jobs take [9, 4, 6, 5, 3, 7] hours. Find the minimum makespan on 3 identical "
     "machines.",
     "parallel_machine_makespan", R"({"p": [9, 4, 6, 5, 3, 7], "m": 3})", nullptr},

    {"numbered name",
     "A 2-stage kiln line uses Johnson's rule: stage 1 times [7, 4, 9] and stage 2 times [5, 8, 3]. Find the minimum "
     "makespan.",
     "johnson_two_machine", R"({"a": [7, 4, 9], "b": [5, 8, 3]})", nullptr},
    {"numbered name",
     "A 5-seat taxi rank is M/M/1: passengers arrive at 9 per hour and the service rate is 11 per hour. Find L.",
     "mm1_queue", R"({"lam": 9, "mu": 11})", nullptr},

    {"numbered header", "Jobs: 1 2 3 4; processing times 5 9 2 6; due dates 8 20 4 15. Minimise the maximum lateness.",
     "edd_max_lateness", R"({"p": [5, 9, 2, 6], "d": [8, 20, 4, 15]})", nullptr},
    {"numbered header",
     "Johnson's rule with machines 1 and 2: jobs 1, 2, 3, 4; machine 1 times [5, 9, 2, 8], machine 2 times [6, 3, 7, "
     "4]. Find the minimum makespan.",
     "johnson_two_machine", R"({"a": [5, 9, 2, 8], "b": [6, 3, 7, 4]})", nullptr},

    {"numbered thing",
     "On machine 1 a kiln batch takes [5, 8, 3, 6] hours and on machine 2 [7, 2, 4, 9] hours. Use Johnson's rule for "
     "the minimum makespan.",
     "johnson_two_machine", R"({"a": [5, 8, 3, 6], "b": [7, 2, 4, 9]})", nullptr},
    {"numbered thing",
     "Site 2 of a bakery chain has an annual demand of 7300 sacks, an ordering cost of 85 and a holding cost of 2.5 "
     "per sack per year. Find the EOQ.",
     "eoq", R"({"D": 7300, "S": 85, "H": 2.5})", nullptr},

    {"machine field",
     "P 3||Cmax: kiln firings of [8, 5, 7, 3, 6] hours on 3 identical machines. Find the minimum makespan.",
     "parallel_machine_makespan", R"({"p": [8, 5, 7, 3, 6], "m": 3})", nullptr},
    {"machine field",
     "For P 2||Cmax the camera repairs take 4, 9, 2, 6 and 5 hours on 2 identical machines. Find the minimum makespan.",
     "parallel_machine_makespan", R"({"p": [4, 9, 2, 6, 5], "m": 2})", nullptr},

    {"numbered things listed",
     "Plant 1, 2 and 3 supply 40, 50 and 60 units; markets need 70 and 80 units; costs [[4, 6], [5, 3], [7, 2]]. "
     "Cheapest plan?",
     "transportation_problem", R"({"supply": [40, 50, 60], "demand": [70, 80], "cost": [[4, 6], [5, 3], [7, 2]]})",
     nullptr},
    {"numbered things listed",
     "Drone starts at site 1, visit site 2, 3 and 4 and fly back to site 1. Distances (row from, column to): 0 3 8 6; "
     "3 0 4 7; 8 4 0 2; 6 7 2 0. Shortest tour?",
     "traveling_salesman", R"({"D": [[0, 3, 8, 6], [3, 0, 4, 7], [8, 4, 0, 2], [6, 7, 2, 0]]})", nullptr},

    {"groups of two",
     "Split our 4 chefs into teams of two. How well each pair cooks together: A-B 6, A-C 9, A-D 4, B-C 5, B-D 8, "
     "C-D 7. Which teams give the highest total score?",
     "max_weight_matching", R"({"edges": "A-B 6, A-C 9, A-D 4, B-C 5, B-D 8, C-D 7"})", nullptr},
    {"groups of two",
     "Six swimmers train in pairs of 2; the benefit of each possible pair: S1-S2 3, S1-S3 5, S2-S3 4, S3-S4 6, S4-S5 2, "
     "S5-S6 7, S1-S6 1. Choose the pairs so the summed benefit is largest.",
     "max_weight_matching", R"({"edges": "S1-S2 3, S1-S3 5, S2-S3 4, S3-S4 6, S4-S5 2, S5-S6 7, S1-S6 1"})", nullptr},

    {"thing named before its value",
     "Yearly usage of gasket 4410 is 7 200 pieces; raising an order costs $35 and a gasket costs $0.80 a year to "
     "store. How much should each order be?",
     "eoq", R"({"D": 7200, "S": 35, "H": 0.8})", nullptr},
    {"thing named before its value",
     "Fixed costs of lamp 208 are $9 000; each one sells for $45 and costs $30 to make. How many lamps must be sold "
     "to break even?",
     "break_even_point", R"({"F_": 9000, "p": 45, "v": 30})", nullptr},

    {"labeled number past a name",
     "Weekly usage of resin 12 is 140 kg, a purchase order costs $25 to place and keeping a kilogram costs $0.10 a week. "
     "Best order size?",
     "eoq", R"({"D": 140, "S": 25, "H": 0.1})", nullptr},
    {"labeled number past a name",
     "Our M/M/1 counter: the arrival rate for desk 3 is 18 per hour and its service rate is 24 per hour. Mean time in "
     "the system?",
     "mm1_queue", R"({"lam": 18, "mu": 24})", nullptr},

    {"product line",
     "Product: steel rod 12 mm\nDemand per year: 24 000 rods\nOrder cost: $90\nHolding cost per rod per year: $0.60\nEOQ?",
     "eoq", R"({"D": 24000, "S": 90, "H": 0.6})", nullptr},
    {"product line",
     "Material: copper wire 2.5 mm2 (code CW-25)\nAnnual demand: 3 000 reels\nCost per order: $40\nHolding cost: $1.50 per reel "
     "per year\nWhat order quantity is cheapest?",
     "eoq", R"({"D": 3000, "S": 40, "H": 1.5})", nullptr},

    {"exponent",
     "A closed cylindrical can must hold 750 cm^3 of soup. Find the radius and height that minimize the surface area.",
     "can_min_surface", R"({"V": 750})", nullptr},
    {"exponent",
     "A closed cylindrical drum must hold 4 m^3 of oil. Find the dimensions that minimise the surface area.",
     "can_min_surface", R"({"V": 4})", nullptr},

    {"between",
     "Newsvendor: a bouquet sells for 15 and costs 6, and demand is uniform between 40 and 110. Find the optimal order "
     "quantity.",
     "newsvendor_uniform", R"({"p": 15, "c": 6, "lo": 40, "hi": 110})", nullptr},
    {"between",
     "A kiosk orders calendars that cost 4 and sell for 11; the demand is uniformly distributed between 200 and 500. "
     "Find the newsvendor order quantity.",
     "newsvendor_uniform", R"({"p": 11, "c": 4, "lo": 200, "hi": 500})", nullptr},

    {"from to numbers",
     "Newsvendor: a memory card costs 7 and sells for 19; demand is uniform from 30 to 90. Find the optimal order.",
     "newsvendor_uniform", R"({"p": 19, "c": 7, "lo": 30, "hi": 90})", nullptr},
    {"from to numbers", "Find the absolute extrema of the polynomial with coefficients [2, -9, 12, 1] from -1 to 4.",
     "polynomial_extrema_interval", R"({"coefficients": [2, -9, 12, 1], "lo": -1, "hi": 4})", nullptr},

    {"bounds around a variable", "Find the absolute maximum and minimum of x^3 - 6x^2 + 9x + 2 for 0 <= x <= 5.",
     "polynomial_extrema_interval", R"({"coefficients": [1, -6, 9, 2], "lo": 0, "hi": 5})", nullptr},
    {"bounds around a variable",
     "Absolute extrema of the polynomial with coefficients [1, 0, -12, 4] where -3 <= t <= 3.",
     "polynomial_extrema_interval", R"({"coefficients": [1, 0, -12, 4], "lo": -3, "hi": 3})", nullptr},

    {"variable from value to value", "Absolute extrema of s(t) = t^3 - 3t^2 + 1 on the stretch t = -1 to t = 3.",
     "polynomial_extrema_interval", R"({"coefficients": [1, -3, 0, 1], "lo": -1, "hi": 3})", nullptr},
    {"variable from value to value",
     "Span: x = 0 until x = 6\nCurve: y = 2x^3 - 15x^2 + 24x\nWhere is y largest and smallest on the span?",
     "polynomial_extrema_interval", R"({"coefficients": [2, -15, 24, 0], "lo": 0, "hi": 6})", nullptr},

    {"variable in a range", "Find the absolute minimum and maximum of t^3 - 12t + 3 for t in [-3, 1].",
     "polynomial_extrema_interval", R"({"coefficients": [1, 0, -12, 3], "lo": -3, "hi": 1})", nullptr},
    {"variable in a range", "Absolute extrema of the polynomial with coefficients [-1, 6, 0, 3] with x on [0, 5].",
     "polynomial_extrema_interval", R"({"coefficients": [-1, 6, 0, 3], "lo": 0, "hi": 5})", nullptr},

    {"range after on", "Find the global extrema of 2x^3 + 3x^2 - 36x + 5 on the closed interval [-4, 3].",
     "polynomial_extrema_interval", R"({"coefficients": [2, 3, -36, 5], "lo": -4, "hi": 3})", nullptr},
    {"range after on",
     "What are the absolute maximum and minimum of the polynomial with coefficients [1, -2, -4, 8] over [-3, 3]?",
     "polynomial_extrema_interval", R"({"coefficients": [1, -2, -4, 8], "lo": -3, "hi": 3})", nullptr},

    {"uniform", "Newsvendor: a pastry sells for 5 and costs 2; demand ~ U[60, 180]. Find the best order quantity.",
     "newsvendor_uniform", R"({"p": 5, "c": 2, "lo": 60, "hi": 180})", nullptr},
    {"uniform",
     "A florist buys roses at 1.5 and sells them at 4 with demand U(100, 250). Find the newsvendor order quantity.",
     "newsvendor_uniform", R"({"p": 4, "c": 1.5, "lo": 100, "hi": 250})", nullptr},

    {"edge words", "Find the minimum spanning tree of the graph with edges P-Q 6, P-R 2, Q-R 3, Q-S 8, R-S 5.",
     "minimum_spanning_tree", R"({"edges": "P-Q 6, P-R 2, Q-R 3, Q-S 8, R-S 5"})", nullptr},
    {"edge words", "Ferry routes link harbours: H-K 12, H-M 7, K-M 4, K-N 9, M-N 11. Find the minimum spanning tree.",
     "minimum_spanning_tree", R"({"edges": "H-K 12, H-M 7, K-M 4, K-N 9, M-N 11"})", nullptr},

    {"edge arrows",
     "Critical path: activities A, B, C, D have durations [3, 5, 4, 2] and precedences A -> B, B -> C, A -> D, D -> C. "
     "Find the project duration.",
     "critical_path_method", R"({"durations": [3, 5, 4, 2], "precedences": "A-B, B-C, A-D, D-C"})", nullptr},
    {"edge arrows",
     "Maximum matching of nurses to shifts where the allowed pairs are N1 -> S1, N1 -> S2, N2 -> S1, N3 -> S3.",
     "bipartite_matching", R"({"edges": "N1-S1, N1-S2, N2-S1, N3-S3"})", nullptr},

    {"edge triples",
     "Find the minimum spanning tree for the edges (A, B, 7), (A, C, 3), (B, C, 2), (B, D, 6), (C, D, 4).",
     "minimum_spanning_tree", R"({"edges": "A-B 7, A-C 3, B-C 2, B-D 6, C-D 4"})", nullptr},
    {"edge triples", "Maximum-weight matching with edges (K, L, 5), (L, M, 8), (M, N, 3), (K, N, 6).",
     "max_weight_matching", R"({"edges": "K-L 5, L-M 8, M-N 3, K-N 6"})", nullptr},

    {"edge from to",
     "Find the shortest path from Depot to Mill in the directed graph: from Depot to Farm 7, from Farm to Mill 4, from "
     "Depot to Mill 13.",
     "shortest_path",
     R"({"edges": "Depot-Farm 7, Farm-Mill 4, Depot-Mill 13", "source": "Depot", "target": "Mill", "directed": true})", nullptr},
    {"edge from to",
     "The ferry runs from Ayr to Brodick 14 km, from Brodick to Lochranza 9 km and from Ayr to Lochranza 25 km. Find "
     "the minimum spanning tree.",
     "minimum_spanning_tree", R"({"edges": "Ayr-Brodick 14, Brodick-Lochranza 9, Ayr-Lochranza 25"})", nullptr},

    {"edge apart",
     "Exams Algebra and Biology cannot be on the same day, Biology and Chemistry cannot be on the same day, Chemistry "
     "and Algebra cannot be on the same day. Find the chromatic number.",
     "graph_coloring", R"({"edges": "Algebra-Biology, Biology-Chemistry, Chemistry-Algebra"})", nullptr},
    {"edge apart",
     "Graph colouring: Ana and Ben must not sit together, Ben and Cal must not sit together, and Cal and Dee must not "
     "sit together. Find the chromatic number.",
     "graph_coloring", R"({"edges": "Ana-Ben, Ben-Cal, Cal-Dee"})", nullptr},

    {"before",
     "Activities A, B, C, D take [6, 2, 5, 3] days; A before B, B before D, and A and C before D. Find the critical "
     "path.",
     "critical_path_method", R"({"durations": [6, 2, 5, 3], "precedences": "A-B, B-D, A-D, C-D"})", nullptr},
    {"before",
     "Critical path: activities A, B, C, D with durations [2, 7, 4, 3]; A precedes B and D, and B precedes C.",
     "critical_path_method", R"({"durations": [2, 7, 4, 3], "precedences": "A-B, A-D, B-C"})", nullptr},

    {"after",
     "Activities A, B, C, D have durations [4, 7, 3, 5]; C needs B, D needs A and C. Find the project duration.",
     "critical_path_method", R"({"durations": [4, 7, 3, 5], "precedences": "B-C, A-D, C-D"})", nullptr},
    {"after",
     "Activities A, B, C, D, E have durations [6, 3, 9, 2, 4]; B follows A, D follows A, C follows B and E follows C "
     "and D. Find the critical path.",
     "critical_path_method", R"({"durations": [6, 3, 9, 2, 4], "precedences": "A-B, A-D, B-C, C-E, D-E"})", nullptr},

    {"source and target", "Find the maximum flow from S to T with capacities S-A 9, S-B 4, A-B 6, A-T 3, B-T 8.",
     "max_flow", R"({"edges": "S-A 9, S-B 4, A-B 6, A-T 3, B-T 8", "source": "S", "target": "T"})", nullptr},
    {"source and target",
     "How much water can flow from R to K through pipes R-A 11, R-B 7, A-K 6, B-A 4, B-K 9? Find the maximum flow.",
     "max_flow", R"({"edges": "R-A 11, R-B 7, A-K 6, B-A 4, B-K 9", "source": "R", "target": "K"})", nullptr},
    {"source and target after a path",
     "Quickest path Dock to Tower over the two-way lanes Dock-Yard 4, Dock-Gate 7, Yard-Gate 2, Gate-Tower 3?",
     "shortest_path",
     R"({"edges": "Dock-Yard 4, Dock-Gate 7, Yard-Gate 2, Gate-Tower 3", "source": "Dock", "target": "Tower", "directed": false})",
     nullptr},
    {"source and target after a path",
     "Cycle lanes, one-way, in minutes: Hub->Park 6, Hub->Quay 2, Quay->Park 3, Park->Mall 4, Quay->Mall 9. Fastest "
     "route Hub to Mall?",
     "shortest_path",
     R"({"edges": "Hub-Park 6, Hub-Quay 2, Quay-Park 3, Park-Mall 4, Quay-Mall 9", "source": "Hub", "target": "Mall", "directed": true})",
     nullptr},

    {"named rows", "Assign three bakers to three ovens at minimum total cost: Ivo 6, 9, 4; Lena 8, 3, 7; Omar 5, 7, 9.",
     "assignment_min_cost", R"({"C": [[6, 9, 4], [8, 3, 7], [5, 7, 9]]})", nullptr},
    {"named rows", "Assignment for maximum total profit: Kira 12, 7, 10; Tom 9, 11, 6; Yusuf 8, 10, 13.",
     "assignment_max_profit", R"({"C": [[12, 7, 10], [9, 11, 6], [8, 10, 13]]})", nullptr},

    {"semicolon rows", "Solve the zero-sum game with payoff matrix 2 -3 1; -1 4 0; 3 -2 -1.", "zero_sum_game",
     R"({"A": [[2, -3, 1], [-1, 4, 0], [3, -2, -1]]})", nullptr},
    {"semicolon rows", "Shortest tour through the towns with distances 0 12 7 15; 12 0 9 6; 7 9 0 11; 15 6 11 0.",
     "traveling_salesman", R"({"D": [[0, 12, 7, 15], [12, 0, 9, 6], [7, 9, 0, 11], [15, 6, 11, 0]]})", nullptr},

    {"bracketed list",
     "Bin packing: crates of sizes [6, 3, 7, 2, 5, 4] go into vans of capacity 12. Find the minimum number of bins.",
     "bin_packing", R"({"sizes": [6, 3, 7, 2, 5, 4], "capacity": 12})", nullptr},
    {"bracketed list",
     "Wagner-Whitin: demands [40, 0, 70, 30, 55], setup cost 90, holding cost 1.5 per unit per period.",
     "wagner_whitin_lot_sizing", R"({"demand": [40, 0, 70, 30, 55], "K": 90, "h": 1.5})", nullptr},

    {"list of numbers",
     "Wagner-Whitin lot sizing: demands 25, 60, 15 and 45, a setup cost of 80 and a holding cost of 2 per unit per "
     "period.",
     "wagner_whitin_lot_sizing", R"({"demand": [25, 60, 15, 45], "K": 80, "h": 2})", nullptr},
    {"list of numbers",
     "Jobs with processing times 3, 9, 5, 2 and 7 are run on one machine. Find the sequence that minimises mean flow "
     "time.",
     "spt_mean_flow_time", R"({"p": [3, 9, 5, 2, 7]})", nullptr},

    {"fraction", "Single-server M/M/1 desk: arrivals 1/3 per minute, service 1/2 per minute. Find W.", "mm1_queue",
     R"({"lam": 0.3333333333333333, "mu": 0.5})", nullptr},
    {"fraction",
     "Newsvendor: a wreath sells for 12 and costs 7/2; demand is uniform between 20 and 60. Find the optimal order "
     "quantity.",
     "newsvendor_uniform", R"({"p": 12, "c": 3.5, "lo": 20, "hi": 60})", nullptr},

    {"labeled number",
     "A workshop has 6 machines; each fails at a rate of 0.1 per hour and one repairer fixes machines at a rate of 0.8 "
     "per hour. Find the mean number of machines down.",
     "machine_repair_queue", R"({"N": 6, "lam": 0.1, "mu": 0.8, "c": 1})", nullptr},
    {"labeled number",
     "Reorder point: daily demand averages 35 units, standard deviation 6, lead time 4 days, service level 97%.",
     "reorder_point", R"({"d": 35, "L": 4, "sigma": 6, "SL": 0.97})", nullptr},

    {"number", "A trunk group of 8 lines is offered 5 erlangs. What is the Erlang B blocking probability?", "erlang_b",
     R"({"A": 5, "c": 8})", nullptr},
    {"number", "Bin packing with bin capacity 15 and items [9, 6, 4, 8, 3, 5]. Find the minimum number of bins.",
     "bin_packing", R"({"sizes": [9, 6, 4, 8, 3, 5], "capacity": 15})", nullptr},

    {"count in words",
     "Jobs with processing times [7, 3, 5, 6, 2] are scheduled on two identical machines. Find the minimum makespan.",
     "parallel_machine_makespan", R"({"p": [7, 3, 5, 6, 2], "m": 2})", nullptr},
    {"count in words",
     "A call centre with four agents receives 20 calls per hour; each agent serves 6 per hour. Find Lq for this M/M/c "
     "queue.",
     "mmc_queue", R"({"lam": 20, "mu": 6, "c": 4})", nullptr},

    // Writings that span clauses: the story rows.
    {"judgments",
     "Find the AHP priority vector when a buyer compares lenses: zoom vs prime 3, zoom vs macro 5, prime vs macro 2.",
     "ahp_priority_vector", R"({"judgments": [3, 5, 2]})", nullptr},
    {"judgments",
     "For choosing a kiln, efficiency is three times as important as size and five times as important as noise, and "
     "size is twice as important as noise. Give the AHP priority vector.",
     "ahp_priority_vector", R"({"judgments": [3, 5, 2]})", nullptr},

    {"payoffs by pairs",
     "Find the pure Nash equilibria of the game with payoffs Rush/Rush (2, -2), Rush/Wait (0, 1), Wait/Rush (3, 0), "
     "Wait/Wait (-1, 4).",
     "pure_nash_equilibria", R"({"A": [[2, 0], [3, -1]], "B": [[-2, 1], [0, 4]]})", nullptr},
    {"payoffs by pairs",
     "Two ferry firms choose High or Low fares. Payoffs: High/High (5, 5), High/Low (1, 8), Low/High (8, 1), Low/Low "
     "(3, 3). Find every pure Nash equilibrium.",
     "pure_nash_equilibria", R"({"A": [[5, 1], [8, 3]], "B": [[5, 8], [1, 3]]})", nullptr},

    {"payoffs case by case",
     "Two bakeries each pick Open or Shut on Sundays. Bakery 1 gains 6 if both stay Open, 2 if Bakery 1 stays Open and "
     "Bakery 2 Shut, 7 if Bakery 1 stays Shut and Bakery 2 Open, and 3 if both stay Shut. Bakery 2 gains 5, 4, 1 and 2 "
     "in the same four cases. Find the pure Nash equilibria.",
     "pure_nash_equilibria", R"({"A": [[6, 2], [7, 3]], "B": [[5, 4], [1, 2]]})", nullptr},
    {"payoffs case by case",
     "Drivers choose a Swerve or a Straight line. Driver 1 scores 0 if both Swerve, -1 if Driver 1 plays Swerve and "
     "Driver 2 Straight, 1 if Driver 1 plays Straight and Driver 2 Swerve, and -10 if both go Straight. Driver 2 "
     "scores "
     "0, 1, -1 and -10 in the same four cases. Find the pure Nash equilibria.",
     "pure_nash_equilibria", R"({"A": [[0, -1], [1, -10]], "B": [[0, 1], [-1, -10]]})", nullptr},

    {"choices",
     "Exam clashes aside, Nia can sit Physics or Latin, Omar only Latin, and Pia Physics or Chemistry. Find a maximum "
     "bipartite matching.",
     "bipartite_matching", R"({"edges": "Nia-Physics, Nia-Latin, Omar-Latin, Pia-Physics, Pia-Chemistry"})", nullptr},
    {"choices",
     "Find the largest matching of drivers to vans: Tess can take Van1 or Van3, Uri only Van2, Vic Van3 or Van2.",
     "bipartite_matching", R"({"edges": "Tess-Van1, Tess-Van3, Uri-Van2, Vic-Van3, Vic-Van2"})", nullptr},

    {"price tiers",
     "Memory cards cost $12 each for fewer than 50 cards, $10.50 for 50 to 199 and $9 for 200 or more. Annual demand "
     "is 1200 cards, each order costs $30 and each card held a year costs 20% of its price. What is the best order "
     "quantity?",
     "eoq_quantity_discount", R"({"D": 1200, "S": 30, "i_rate": 0.2, "breaks": [0, 50, 200], "prices": [12, 10.5, 9]})",
     nullptr},
    {"price tiers",
     "A print shop buys toner at 80 euros a cartridge up to 99 cartridges and 72 euros from 100 cartridges on. It uses "
     "600 cartridges a year, an order costs 45 euros and holding costs 25% of the price a year. What order quantity "
     "minimises total cost with the discount?",
     "eoq_quantity_discount", R"({"D": 600, "S": 45, "i_rate": 0.25, "breaks": [0, 100], "prices": [80, 72]})",
     nullptr},
    {"price tiers, sizes first",
     "Our bakery buys flour sacks: below 40 sacks the price is 30, from 40 sacks the price is 28 and from 120 sacks "
     "it is 26. We use 900 sacks a year, an order costs 50 and holding a sack costs 24% of its price a year. Best "
     "order quantity?",
     "eoq_quantity_discount", R"({"D": 900, "S": 50, "i_rate": 0.24, "breaks": [0, 40, 120], "prices": [30, 28, 26]})",
     nullptr},
    {"price tiers, sizes first",
     "Glass jars: up to 499 jars 0.80 EUR per jar; 500 jars and more 0.72 EUR. Yearly use is 12000 jars, ordering "
     "costs 35 EUR and holding is 15% of the jar price yearly. What quantity per order?",
     "eoq_quantity_discount", R"({"D": 12000, "S": 35, "i_rate": 0.15, "breaks": [0, 500], "prices": [0.8, 0.72]})",
     nullptr},

    {"records",
     "A camera bag holds 10 kg. A tripod (4 kg, value 30), a lens (2 kg, value 25), a flash (1 kg, value 12) and a "
     "drone (6 kg, value 50) are candidates. Solve the 0/1 knapsack.",
     "knapsack_01", R"({"values": [30, 25, 12, 50], "weights": [4, 2, 1, 6], "capacity": 10})", nullptr},
    {"records",
     "Pack a kiln cart of capacity 15 as a 0/1 knapsack: a kiln shelf (value 40, 6 kg), a glaze kit (value 18, "
     "3 kg), a wheel (value 55, 9 kg) and a stool (value 9, 2 kg).",
     "knapsack_01", R"({"values": [40, 18, 55, 9], "weights": [6, 3, 9, 2], "capacity": 15})", nullptr},
    {"records by sentences",
     "Choose a bike with the weighted sum model. Bike A: price 500, autonomy 60 km, mass 20 kg. Bike B: price 650, autonomy "
     "80 km, mass 18 kg. Bike C: price 420, autonomy 45 km, mass 24 kg. Weights: price 0.45, autonomy 0.3, mass 0.25. "
     "Price and mass: lower is better; autonomy: higher is better.",
     "weighted_sum_model", R"({"X": [[500, 60, 20], [650, 80, 18], [420, 45, 24]], "w": [0.45, 0.3, 0.25], "types": [-1, 1, -1]})",
     nullptr},
    {"records by sentences",
     "Rank three suppliers by TOPSIS. Supplier North has quality 8, delivery time 6 days and price 120. Supplier "
     "South has quality 6, delivery time 4 days and price 100. Supplier West has quality 9, delivery time 7 days and "
     "price 135. Weights: quality 0.4, delivery 0.25, price 0.35. Quality is a benefit, delivery and price are costs.",
     "topsis", R"({"X": [[8, 6, 120], [6, 4, 100], [9, 7, 135]], "w": [0.4, 0.25, 0.35], "types": [1, -1, -1]})", nullptr},

    {"activities",
     "Find the critical path. Firing the kiln (A) takes 5 hours; glazing (B) takes 2 hours once the kiln is fired; "
     "packing (C) takes 1 hour after B.",
     "critical_path_method", R"({"durations": [5, 2, 1], "precedences": "A-B, B-C"})", nullptr},
    {"activities",
     "Critical path method: Activity A takes 4 days. B takes 6 days and starts after A. C takes 3 days and starts "
     "after B. D takes 2 days and needs A and C.",
     "critical_path_method", R"({"durations": [4, 6, 3, 2], "precedences": "A-B, B-C, A-D, C-D"})", nullptr},

    {"product mix",
     "A feed mill blends oats and barley. A sack of oats costs $4 and gives 2 kg of protein and 5 kg of fibre; a sack "
     "of barley costs $3 and gives 3 kg of protein and 1 kg of fibre. The blend needs at least 24 kg of protein and at "
     "least 20 kg of fibre. Use the simplex method to minimise cost.",
     "linear_program",
     R"({"sense": "minimize", "c": [4, 3], "A": [[2, 3], [5, 1]], "b": [24, 20], "relations": ">=, >="})", nullptr},
    {"product mix",
     "A print shop makes posters and flyers. Each poster earns $6 and needs 2 minutes of printing and 3 minutes of "
     "trimming; each flyer earns $4 and needs 1 minute of printing and 1 minute of trimming. There are 120 minutes of "
     "printing and 150 minutes of trimming. Solve it graphically: how many of each maximise profit?",
     "lp_two_variable_graphical", R"({"sense": "maximize", "c": [6, 4], "A": [[2, 1], [3, 1]], "b": [120, 150]})",
     nullptr},
};

}  // namespace tarnek::test_support
