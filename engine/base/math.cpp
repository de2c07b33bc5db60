// Sine, cosine and arc tangent from additions, multiplications, divisions
// and exact steps only (rounding to an integer, sqrt-free), so every edition
// computes the same bits: C libraries' own sin, cos and atan2 differ in the
// last bit for some inputs, and a game is a long chain of such steps. The
// polynomials and constants are the classic fdlibm ones (within 1 ulp).
#include "engine/base/math.h"

#include <bit>
#include <cstdint>

namespace eng {

namespace {

// sin(x + y) for |x| <= pi/4, y the tail of a reduced argument.
double kernel_sin(double x, double y) {
  constexpr double S1 = -1.66666666666666324348e-01, S2 = 8.33333333332248946124e-03,
                   S3 = -1.98412698298579493134e-04, S4 = 2.75573137070700676789e-06,
                   S5 = -2.50507602534068634195e-08, S6 = 1.58969099521155010221e-10;
  const double z = x * x;
  const double v = z * x;
  const double r = S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)));
  return x - ((z * (0.5 * y - v * r) - y) - v * S1);
}

// cos(x + y) for |x| <= pi/4.
double kernel_cos(double x, double y) {
  constexpr double C1 = 4.16666666666666019037e-02, C2 = -1.38888888888741095749e-03,
                   C3 = 2.48015872894767294178e-05, C4 = -2.75573143513906633035e-07,
                   C5 = 2.08757232129817482790e-09, C6 = -1.13596475577881948265e-11;
  const double z = x * x;
  const double r = z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * C6)))));
  const double ax = x < 0 ? -x : x;
  if (ax < 0.3) return 1.0 - (0.5 * z - (z * r - x * y));
  // 1 - qx and z/2 - qx are exact for a qx of x/4 cut to its upper 32 bits.
  double qx = 0.28125;
  if (ax <= 0.78125)
    qx = std::bit_cast<double>((std::bit_cast<uint64_t>(ax) - (uint64_t{2} << 52)) &
                               0xFFFFFFFF00000000ull);
  const double hz = 0.5 * z - qx;
  const double a = 1.0 - qx;
  return a - (hz - (z * r - x * y));
}

// x = n * pi/2 + (y0 + y1), |y0 + y1| <= pi/4; exact enough for |x| < 2^20.
int reduce(double x, double& y0, double& y1) {
  constexpr double kTwoOverPi = 6.36619772367581382433e-01;
  constexpr double kPio2Hi = 1.57079632673412561417e+00;  // the first 33 bits of pi/2
  constexpr double kPio2Lo = 6.07710050650619224932e-11;  // pi/2 - kPio2Hi
  const double n = std::nearbyint(x * kTwoOverPi);
  const double r = x - n * kPio2Hi;
  const double w = n * kPio2Lo;
  y0 = r - w;
  y1 = (r - y0) - w;
  return static_cast<int>(static_cast<int64_t>(n) & 3);
}

double atan_positive(double x) {
  constexpr double kAtanHi[] = {4.63647609000806093515e-01, 7.85398163397448278999e-01,
                                9.82793723247329054082e-01, 1.57079632679489655800e+00};
  constexpr double kAtanLo[] = {2.26987774529616870924e-17, 3.06161699786838301793e-17,
                                1.39033110312309984516e-17, 6.12323399573676603587e-17};
  constexpr double aT[] = {3.33333333333329318027e-01,  -1.99999999998764832476e-01,
                           1.42857142725034663711e-01,  -1.11111104054623557880e-01,
                           9.09088713343650656196e-02,  -7.69187620504482999495e-02,
                           6.66107313738753120669e-02,  -5.83357013379057348645e-02,
                           4.97687799461593236017e-02,  -3.65315727442169155270e-02,
                           1.62858201153657823623e-02};
  if (x >= 7.3786976294838206464e19) return kAtanHi[3] + kAtanLo[3];  // 2^66
  int id = -1;
  if (x >= 0.4375) {
    if (x < 0.6875) {
      id = 0;
      x = (2.0 * x - 1.0) / (2.0 + x);
    } else if (x < 1.1875) {
      id = 1;
      x = (x - 1.0) / (x + 1.0);
    } else if (x < 2.4375) {
      id = 2;
      x = (x - 1.5) / (1.0 + 1.5 * x);
    } else {
      id = 3;
      x = -1.0 / x;
    }
  }
  const double z = x * x;
  const double w = z * z;
  const double s1 = z * (aT[0] + w * (aT[2] + w * (aT[4] + w * (aT[6] + w * (aT[8] + w * aT[10])))));
  const double s2 = w * (aT[1] + w * (aT[3] + w * (aT[5] + w * (aT[7] + w * aT[9]))));
  if (id < 0) return x - x * (s1 + s2);
  return kAtanHi[id] - ((x * (s1 + s2) - kAtanLo[id]) - x);
}

}  // namespace

double det_sin(double x) {
  double y0 = 0, y1 = 0;
  switch (reduce(x, y0, y1)) {
    case 0: return kernel_sin(y0, y1);
    case 1: return kernel_cos(y0, y1);
    case 2: return -kernel_sin(y0, y1);
    default: return -kernel_cos(y0, y1);
  }
}

double det_cos(double x) {
  double y0 = 0, y1 = 0;
  switch (reduce(x, y0, y1)) {
    case 0: return kernel_cos(y0, y1);
    case 1: return -kernel_sin(y0, y1);
    case 2: return -kernel_cos(y0, y1);
    default: return kernel_sin(y0, y1);
  }
}

double det_atan2(double y, double x) {
  constexpr double kPiLo = 1.2246467991473531772e-16;  // pi - kPi
  if (y == 0) return x > 0 || (x == 0 && !std::signbit(x)) ? y : std::copysign(kPi, y);
  if (x == 0) return std::copysign(kPi / 2, y);
  const double a = atan_positive(std::fabs(y / x));
  return std::copysign(x > 0 ? a : kPi - (a - kPiLo), y);
}

}  // namespace eng
