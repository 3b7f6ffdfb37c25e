#pragma once
// Statistics for --benchmark_repetitions: "min" is the run least disturbed by
// other work on the machine, "max" the most.
#include <algorithm>
#include <vector>

inline double Fastest(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }
inline double Slowest(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); }
