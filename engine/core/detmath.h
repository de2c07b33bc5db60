// Sine, cosine, arctangent and hypotenuse computed by the game itself, with
// IEEE additions, multiplications, divisions and square roots only: those
// give the same bits on every machine, where each C library's own sin, cos,
// atan2 and hypot round their last bit their own way. The rules move with
// these, so a seed and an input give the same game on every edition.
#pragma once

namespace eng {

double det_sin(double radians);
double det_cos(double radians);
double det_atan2(double y, double x);
double det_hypot(double x, double y);

}  // namespace eng
