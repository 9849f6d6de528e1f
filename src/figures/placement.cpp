// Whether a label meets the lines, discs and labels already drawn.
#include "figures/placement.h"

#include <algorithm>
#include <cmath>

namespace tarnek::figures {

bool segment_meets(const Segment& s, const Box& b) {
  // Liang-Barsky: the part of the segment inside the box, if any.
  double t0 = 0, t1 = 1;
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {s.x1 - b.x0, b.x1 - s.x1, s.y1 - b.y0, b.y1 - s.y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

bool disc_meets(const Disc& d, const Box& b) {
  const double nx = std::clamp(d.cx, b.x0, b.x1), ny = std::clamp(d.cy, b.y0, b.y1);
  return std::hypot(d.cx - nx, d.cy - ny) < d.r;
}

std::size_t Obstacles::hits(const Box& b) const {
  std::size_t n = 0;
  for (const Segment& s : segments_) n += segment_meets(s, b);
  for (const Disc& d : discs_) n += disc_meets(d, b);
  for (const Box& o : boxes_) n += o.overlaps(b);
  return n;
}

}  // namespace tarnek::figures
