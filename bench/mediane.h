#pragma once

#include <algorithm>
#include <vector>

// The median of a run of timings (0 for none): a busy moment of the machine spoils a few rounds,
// not the median.
inline double Mediane(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}
