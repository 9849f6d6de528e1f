// The network capabilities as whole requests through the engine (the request
// read, the procedure, its check and the answer), each beside its anchor: the
// same algorithm written plainly in GMP rationals (mpq_class), or in 64-bit
// integers for the matching's subset search, run on the same instance in the
// same loop. Each benchmark prints the engine's time per request, the
// anchor's and their ratio.
//
// Inputs are the largest the pack admits (300 edges; 200 for the shortest
// paths, 120 for the weighted matching), weights decimals of two places, so
// the exact rationals carry denominators as on real input. Every iteration
// takes the next of 256 instances, so no iteration answers a request an
// earlier one has just answered.
//
// `bench_network --first` answers one request of each case in a fresh
// process (five processes per case) and prints the medians: the first
// request of a process, a second one in the same process, a third on a
// thread of its own started after them (as the desktop answers each
// request), and the anchor run first in its own process.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <numeric>
#include <optional>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

#include <gmpxx.h>

#include "engine/engine.h"
#include "json/json.h"
#include "model/model_static.h"
#include "request_timing.h"

namespace tarnek {
namespace {

// ---------------------------------------------------------------------------
// Instances

// A fixed linear congruential sequence.
struct Sequence {
  std::uint32_t state;
  explicit Sequence(std::uint32_t seed) : state(seed * 2654435761u + 12345u) {}
  int next(int range) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) % static_cast<std::uint32_t>(range));
  }
};

struct Edge {
  int u, v;
  int hundredths;  // the weight times 100
};

struct Instance {
  int n = 0;
  std::vector<Edge> edges;
  int source = 0, target = 0;
  bool directed = false;
  JsonValue request;
};

std::string weight_text(int hundredths) {
  const int size = hundredths < 0 ? -hundredths : hundredths;
  std::string text = (hundredths < 0 ? "-" : "") + std::to_string(size / 100);
  if (const int cents = size % 100; cents != 0)
    text += cents % 10 == 0 ? "." + std::to_string(cents / 10) : (cents < 10 ? ".0" : ".") + std::to_string(cents);
  return text;
}

std::string node(int i) { return "N" + std::to_string(i); }

// "N0-N1 4.5, ..."; `dash` goes between the names.
std::string edge_text(const std::vector<Edge>& edges, std::string_view dash = "-") {
  std::string text;
  for (const Edge& e : edges)
    text += (text.empty() ? "" : ", ") + node(e.u) + std::string(dash) + node(e.v) + " " + weight_text(e.hundredths);
  return text;
}

// A ring through the n nodes (so every node reaches every other, either
// way round), then edges between random distinct nodes up to m; weights
// 0.01 .. 25.00.
std::vector<Edge> ring_and_random(int n, int m, Sequence& seq) {
  std::vector<Edge> edges;
  for (int i = 0; i < n; ++i) edges.push_back({i, (i + 1) % n, 1 + seq.next(2500)});
  while (static_cast<int>(edges.size()) < m) {
    const int u = seq.next(n), v = seq.next(n);
    if (u != v) edges.push_back({u, v, 1 + seq.next(2500)});
  }
  return edges;
}

JsonValue request(const std::string& key, const std::string& inputs) {
  return *parse_json(R"({"key": ")" + key + R"(", "inputs": )" + inputs + "}");
}

Instance shortest_path_instance(std::uint32_t seed) {
  Sequence seq(seed);
  Instance in;
  in.n = 60;
  in.edges = ring_and_random(60, 200, seq);
  in.source = 0;
  in.target = 30;
  in.request = request("shortest_path", R"({"edges": ")" + edge_text(in.edges) +
                                            R"(", "source": "N0", "target": "N30", "directed": false})");
  return in;
}

// The same with the names joined by en dashes, as text pasted from a
// document often has them: pieces the hand reader leaves to the patterns.
Instance shortest_path_en_dash_instance(std::uint32_t seed) {
  Instance in = shortest_path_instance(seed);
  in.request = request("shortest_path", R"({"edges": ")" + edge_text(in.edges, "\u2013") +
                                            R"(", "source": "N0", "target": "N30", "directed": false})");
  return in;
}

Instance worked_shortest_path(std::uint32_t) {
  Instance in;
  in.n = 4;  // A B C D
  in.edges = {{0, 1, 400}, {0, 2, 200}, {1, 2, 100}, {1, 3, 500}, {2, 3, 800}};
  in.source = 0;
  in.target = 3;
  in.request =
      request("shortest_path",
              R"({"edges": "A-B 4, A-C 2, B-C 1, B-D 5, C-D 8", "source": "A", "target": "D", "directed": false})");
  return in;
}

template <bool Directed>
Instance all_pairs_instance(std::uint32_t seed) {
  Sequence seq(seed);
  Instance in;
  in.n = 40;
  in.edges = ring_and_random(40, 300, seq);
  in.directed = Directed;
  in.request = request("all_pairs_shortest_paths", R"({"edges": ")" + edge_text(in.edges) + R"(", "directed": )" +
                                                       (Directed ? "true" : "false") + "}");
  return in;
}

Instance max_flow_instance(std::uint32_t seed) {
  Sequence seq(seed);
  Instance in;
  in.n = 50;
  in.edges = ring_and_random(50, 300, seq);
  in.source = 0;
  in.target = 25;
  in.directed = true;
  in.request = request("max_flow", R"({"edges": ")" + edge_text(in.edges) + R"(", "source": "N0", "target": "N25"})");
  return in;
}

Instance spanning_tree_instance(std::uint32_t seed) {
  Sequence seq(seed);
  Instance in;
  in.n = 80;
  in.edges = ring_and_random(80, 300, seq);
  in.request = request("minimum_spanning_tree", R"({"edges": ")" + edge_text(in.edges) + R"("})");
  return in;
}

Instance matching_instance(std::uint32_t seed) {
  // Every pair of 16 nodes: 120 edges.
  Sequence seq(seed);
  Instance in;
  in.n = 16;
  for (int i = 0; i < 16; ++i)
    for (int j = i + 1; j < 16; ++j) in.edges.push_back({i, j, 1 + seq.next(2500)});
  in.request = request("max_weight_matching", R"({"edges": ")" + edge_text(in.edges) + R"("})");
  return in;
}

Instance bellman_ford_instance(std::uint32_t seed) {
  // A directed ring whose closing arc weighs 1000, and chords that run
  // forward only, some of them negative: every cycle takes the closing arc
  // and at most 59 chords of -9 or more, so none is negative.
  Sequence seq(seed);
  Instance in;
  in.n = 60;
  for (int i = 0; i < 60; ++i) in.edges.push_back({i, (i + 1) % 60, i == 59 ? 100000 : 1000 + seq.next(1500)});
  while (in.edges.size() < 200) {
    const int u = seq.next(60), v = seq.next(60);
    if (u < v) in.edges.push_back({u, v, seq.next(2500) - 900});
  }
  in.request = request("bellman_ford_shortest_path",
                       R"({"edges": ")" + edge_text(in.edges) + R"(", "source": "N0", "target": "N30"})");
  return in;
}

Instance bipartite_instance(std::uint32_t seed) {
  Sequence seq(seed);
  std::string text;
  for (int k = 0; k < 300; ++k)
    text += (k ? ", L" : "L") + std::to_string(seq.next(150)) + "-R" + std::to_string(seq.next(150));
  Instance in;
  in.request = request("bipartite_matching", R"({"edges": ")" + text + R"("})");
  return in;
}

Instance salesman_instance(std::uint32_t seed) {
  Sequence seq(seed);
  std::string rows;
  for (int i = 0; i < 11; ++i) {
    rows += i ? ", [" : "[";
    for (int j = 0; j < 11; ++j)
      rows += (j ? ", " : "") + (i == j ? std::string("0") : weight_text(1 + seq.next(2500)));
    rows += "]";
  }
  Instance in;
  in.request = request("traveling_salesman", R"({"D": [)" + rows + "]}");
  return in;
}

// ---------------------------------------------------------------------------
// Anchors: the algorithm alone, plainly, on the instance's numbered nodes.

std::vector<mpq_class> rationals(const std::vector<Edge>& edges) {
  std::vector<mpq_class> w;
  w.reserve(edges.size());
  for (const Edge& e : edges) {
    mpq_class q(e.hundredths, 100);
    q.canonicalize();
    w.push_back(std::move(q));
  }
  return w;
}

// Dijkstra from the source, the route read back by predecessors.
std::size_t anchor_dijkstra(const Instance& in) {
  const std::vector<mpq_class> w = rationals(in.edges);
  std::vector<std::vector<std::pair<int, const mpq_class*>>> adj(in.n);
  for (std::size_t k = 0; k < in.edges.size(); ++k) {
    adj[in.edges[k].u].push_back({in.edges[k].v, &w[k]});
    if (!in.directed) adj[in.edges[k].v].push_back({in.edges[k].u, &w[k]});
  }
  struct Entry {
    mpq_class d;
    std::uint64_t push;
    int node;
  };
  const auto later = [](const Entry& a, const Entry& b) {
    const int c = cmp(a.d, b.d);
    return c != 0 ? c > 0 : a.push > b.push;
  };
  std::priority_queue<Entry, std::vector<Entry>, decltype(later)> heap(later);
  std::vector<std::optional<mpq_class>> dist(in.n);
  std::vector<int> before(in.n, -1);
  std::vector<bool> done(in.n);
  dist[in.source] = 0;
  heap.push({mpq_class(0), 0, in.source});
  std::uint64_t pushes = 1;
  mpq_class candidate;
  while (!heap.empty()) {
    const Entry top = heap.top();
    heap.pop();
    if (done[top.node]) continue;
    done[top.node] = true;
    for (const auto& [v, wv] : adj[top.node]) {
      candidate = top.d + *wv;
      if (!dist[v] || candidate < *dist[v]) {
        dist[v] = candidate;
        before[v] = top.node;
        heap.push({candidate, pushes++, v});
      }
    }
  }
  std::size_t hops = 0;
  for (int x = in.target; x != in.source && x >= 0; x = before[x]) ++hops;
  return hops + static_cast<std::size_t>(dist[in.target]->get_d());
}

std::size_t anchor_floyd_warshall(const Instance& in) {
  const std::vector<mpq_class> w = rationals(in.edges);
  const int n = in.n;
  std::vector<mpq_class> d(static_cast<std::size_t>(n * n));
  std::vector<char> known(static_cast<std::size_t>(n * n));
  for (int i = 0; i < n; ++i) known[i * n + i] = 1;
  const auto enter = [&](int i, int j, const mpq_class& x) {
    if (!known[i * n + j] || x < d[i * n + j]) d[i * n + j] = x, known[i * n + j] = 1;
  };
  for (std::size_t k = 0; k < in.edges.size(); ++k) {
    enter(in.edges[k].u, in.edges[k].v, w[k]);
    if (!in.directed) enter(in.edges[k].v, in.edges[k].u, w[k]);
  }
  mpq_class through;
  for (int k = 0; k < n; ++k)
    for (int i = 0; i < n; ++i) {
      if (!known[i * n + k]) continue;
      for (int j = 0; j < n; ++j) {
        if (!known[k * n + j]) continue;
        through = d[i * n + k] + d[k * n + j];
        if (!known[i * n + j] || through < d[i * n + j]) d[i * n + j] = through, known[i * n + j] = 1;
      }
    }
  return static_cast<std::size_t>(std::count(known.begin(), known.end(), 1));
}

std::size_t anchor_edmonds_karp(const Instance& in) {
  const std::vector<mpq_class> w = rationals(in.edges);
  const int n = in.n;
  std::vector<mpq_class> residual(static_cast<std::size_t>(n * n));
  std::vector<std::vector<int>> adj(n);
  for (std::size_t k = 0; k < in.edges.size(); ++k) {
    const int u = in.edges[k].u, v = in.edges[k].v;
    if (sgn(residual[u * n + v]) == 0 && sgn(residual[v * n + u]) == 0) {
      adj[u].push_back(v);
      adj[v].push_back(u);
    }
    residual[u * n + v] += w[k];
  }
  mpq_class total = 0, bottleneck;
  std::vector<int> parent(n);
  for (;;) {
    std::fill(parent.begin(), parent.end(), -1);
    parent[in.source] = in.source;
    std::vector<int> queue{in.source};
    for (std::size_t i = 0; i < queue.size(); ++i)
      for (int v : adj[queue[i]])
        if (parent[v] < 0 && sgn(residual[queue[i] * n + v]) > 0) {
          parent[v] = queue[i];
          queue.push_back(v);
        }
    if (parent[in.target] < 0) break;
    bottleneck = residual[parent[in.target] * n + in.target];
    for (int x = in.target; x != in.source; x = parent[x])
      if (residual[parent[x] * n + x] < bottleneck) bottleneck = residual[parent[x] * n + x];
    for (int x = in.target; x != in.source; x = parent[x]) {
      residual[parent[x] * n + x] -= bottleneck;
      residual[x * n + parent[x]] += bottleneck;
    }
    total += bottleneck;
  }
  return static_cast<std::size_t>(total.get_d());
}

std::size_t anchor_kruskal(const Instance& in) {
  const std::vector<mpq_class> w = rationals(in.edges);
  std::vector<std::size_t> order(in.edges.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&w](std::size_t a, std::size_t b) { return w[a] < w[b]; });
  std::vector<int> parent(in.n);
  std::iota(parent.begin(), parent.end(), 0);
  const auto root = [&parent](int x) {
    while (parent[x] != x) x = parent[x] = parent[parent[x]];
    return x;
  };
  mpq_class total = 0;
  std::size_t joined = 0;
  for (std::size_t k : order) {
    const int a = root(in.edges[k].u), b = root(in.edges[k].v);
    if (a == b) continue;
    parent[a] = b;
    total += w[k];
    ++joined;
  }
  return joined + static_cast<std::size_t>(total.get_d());
}

// The subset search: the lowest undecided node left single or paired with a
// higher neighbour of positive weight, one memo entry per subset.
class MatchingAnchor {
 public:
  explicit MatchingAnchor(const Instance& in)
      : n_(in.n),
        weight_(static_cast<std::size_t>(in.n * in.n), 0),
        total_(std::size_t{1} << in.n),
        done_(std::size_t{1} << in.n) {
    for (const Edge& e : in.edges) {
      std::int64_t& w = weight_[std::min(e.u, e.v) * n_ + std::max(e.u, e.v)];
      w = std::max<std::int64_t>(w, e.hundredths);
    }
  }
  std::int64_t best(std::uint32_t mask) {
    if (mask == (std::uint32_t{1} << n_) - 1) return 0;
    if (done_[mask]) return total_[mask];
    int i = 0;
    while ((mask >> i) & 1u) ++i;
    const std::uint32_t single = mask | (std::uint32_t{1} << i);
    std::int64_t top = best(single);
    for (int j = i + 1; j < n_; ++j) {
      const std::int64_t w = weight_[i * n_ + j];
      if ((mask >> j) & 1u || w <= 0) continue;
      top = std::max(top, w + best(single | (std::uint32_t{1} << j)));
    }
    done_[mask] = 1;
    return total_[mask] = top;
  }

 private:
  int n_;
  std::vector<std::int64_t> weight_, total_;
  std::vector<char> done_;
};

std::size_t anchor_matching(const Instance& in) { return static_cast<std::size_t>(MatchingAnchor(in).best(0)); }

// ---------------------------------------------------------------------------
// The cases

using Case = request_timing::Case<Instance, std::size_t>;

const Case kCases[] = {
    {"shortest_path", shortest_path_instance, anchor_dijkstra},
    {"shortest_path_en_dash", shortest_path_en_dash_instance, anchor_dijkstra},
    {"shortest_path_worked_example", worked_shortest_path, anchor_dijkstra},
    {"all_pairs_undirected", all_pairs_instance<false>, anchor_floyd_warshall},
    {"all_pairs_directed", all_pairs_instance<true>, anchor_floyd_warshall},
    {"max_flow", max_flow_instance, anchor_edmonds_karp},
    {"minimum_spanning_tree", spanning_tree_instance, anchor_kruskal},
    {"max_weight_matching", matching_instance, anchor_matching},
    {"bellman_ford_shortest_path", bellman_ford_instance, nullptr},
    {"bipartite_matching", bipartite_instance, nullptr},
    {"traveling_salesman", salesman_instance, nullptr},
};

}  // namespace
}  // namespace tarnek

int main(int argc, char** argv) { return tarnek::request_timing::cases_main(argc, argv, tarnek::kCases); }
