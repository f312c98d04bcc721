#pragma once
// Figures shared by the load modes.
#include <vector>

namespace q7::load {

// The value at `fraction` (0..1) of the sorted values, nearest rank; 0 when
// there are none.
double Percentile(std::vector<double> values, double fraction);

}  // namespace q7::load
