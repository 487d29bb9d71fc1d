#pragma once
// Storing a computed floating-point value as an integer: round to nearest with
// halves away from zero, NaN gives 0, and values beyond the target type's
// range saturate at its limits. (A plain cast of an out-of-range double is
// undefined behaviour.)

#include <cmath>
#include <concepts>
#include <limits>

namespace dravo {

template <std::integral T>
T round_saturating(double v) {
  if (std::isnan(v)) return 0;
  // Exclusive upper bound max + 1 and inclusive lower bound min are powers of
  // two (or zero), so both are exact doubles.
  constexpr double upper = 2.0 * static_cast<double>(std::numeric_limits<T>::max() / 2 + 1);
  constexpr double lower = static_cast<double>(std::numeric_limits<T>::min());
  double r = std::round(v);
  if (r >= upper) return std::numeric_limits<T>::max();
  if (r <= lower) return std::numeric_limits<T>::min();
  return static_cast<T>(r);
}

// The EMU and adjust-value form used throughout the model.
inline long long round_to_i64(double v) { return round_saturating<long long>(v); }

}  // namespace dravo
