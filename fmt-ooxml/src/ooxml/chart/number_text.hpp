#pragma once
// The text of a number written into a chart part (cache values, error-bar
// amounts, layout fractions) and into a chart's data cache.

#include <string>

namespace dravo::ooxml {

// An integral value below 10^15 in magnitude as a signed integer without a
// decimal point (negative zero gives "0"); any other value as the shortest
// decimal digits that read back as the same double, in positional notation
// without an exponent (1e15 gives "1000000000000000", 0.1 gives "0.1").
// Infinities and NaN give "inf", "-inf" and "nan".
std::string chart_number_text(double v);

}  // namespace dravo::ooxml
