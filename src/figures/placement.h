#pragma once
// Where a label may go: the marks already drawn (lines, discs, other labels)
// that a label placed later must not cover.
#include <cstddef>
#include <vector>

#include "figures/measure.h"

namespace tarnek::figures {

struct Segment {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
struct Disc {
  double cx = 0, cy = 0, r = 0;
};

// Whether a straight segment passes through a box (edges included).
bool segment_meets(const Segment& s, const Box& b);
// Whether a disc and a box share a point.
bool disc_meets(const Disc& d, const Box& b);

class Obstacles {
 public:
  void add(const Segment& s) { segments_.push_back(s); }
  void add(const Disc& d) { discs_.push_back(d); }
  void add(const Box& b) { boxes_.push_back(b); }
  // Marks the box meets; 0 when it is free.
  std::size_t hits(const Box& b) const;

 private:
  std::vector<Segment> segments_;
  std::vector<Disc> discs_;
  std::vector<Box> boxes_;
};

// A box grown by `pad` on every side.
inline Box padded(const Box& b, double pad) { return Box{b.x0 - pad, b.y0 - pad, b.x1 + pad, b.y1 + pad}; }

}  // namespace tarnek::figures
