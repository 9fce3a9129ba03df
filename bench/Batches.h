#pragma once

// Two contenders measured side by side: small batches, alternating, so that
// load from elsewhere on the machine falls on both alike; medians of the
// batches, not one long run each, are reported.

#include <algorithm>
#include <functional>
#include <vector>

namespace rivo::bench {

// One batch of a contender: runs it a few times, returns the time per run.
using Batch = std::function<double()>;

struct SideBySide {
  double first = 0;   // median over the batches
  double second = 0;  // median over the batches
  double ratio = 0;   // median of the batches' first / second
};

[[nodiscard]] inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Batch k runs `first` then `second` for even k, `second` then `first` for
// odd k, so that neither always goes first.
[[nodiscard]] inline SideBySide Alternate(int batches, const Batch& first, const Batch& second) {
  std::vector<double> a;
  std::vector<double> b;
  std::vector<double> ratios;
  for (int k = 0; k < batches; ++k) {
    double x = 0;
    double y = 0;
    if (k % 2 == 0) {
      x = first();
      y = second();
    } else {
      y = second();
      x = first();
    }
    a.push_back(x);
    b.push_back(y);
    ratios.push_back(y > 0 ? x / y : 0);
  }
  return {Median(a), Median(b), Median(ratios)};
}

}  // namespace rivo::bench
