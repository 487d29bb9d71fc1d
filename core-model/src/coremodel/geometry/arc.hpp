#pragma once
// The parameter sweep of a DrawingML arc: how far the ellipse parameter turns
// from theta1 (the parameter of the start point) for a sweep given in
// degrees. A sweep of a full turn or more is one full turn with its sign; a
// zero or NaN sweep is none.

namespace dravo {

double arc_parameter_sweep(double theta1, double wr, double hr, double start_rad, double sweep_deg);

}  // namespace dravo
