#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

namespace vornet::bench {

// The p-th fraction (0..1) of frame times sorted in ascending order.
inline double Percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0.0;
    return sorted[std::min(sorted.size() - 1, std::size_t(p * double(sorted.size())))];
}

}  // namespace vornet::bench
