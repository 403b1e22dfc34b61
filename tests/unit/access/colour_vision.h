// How far apart two colours look to a player with colour blindness: the
// colours are simulated for protanopia, deuteranopia and tritanopia (the
// matrices of Machado, Oliveira and Fernandes for severity 1.0, applied in
// linear RGB) and compared with CIEDE2000 in CIELAB (D65).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace colours {

struct Rgb {
  double r = 0, g = 0, b = 0;  // sRGB, 0..255
};

// L runs from 0 for black to 100 for white; a and b are both zero for greys.
struct Lab {
  double L = 0, a = 0, b = 0;
};

using Matrix = std::array<std::array<double, 3>, 3>;

// Each row of m gives one output channel (red, green, blue) from the three linear inputs.
struct Deficiency {
  const char* name;
  Matrix m;
};

// The order matters to callers that index it: 0 protanopia, 1 deuteranopia, 2 tritanopia.
inline const std::array<Deficiency, 3>& deficiencies() {
  static const std::array<Deficiency, 3> d = {{
      {"protanopia",
       {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
      {"deuteranopia",
       {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
      {"tritanopia",
       {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
  }};
  return d;
}

// Undoes the sRGB curve, giving 0..1. 10 is 0.039 of full scale and takes the straight part, about
// 0.003; 128 takes the power curve, about 0.216.
inline double toLinear(double c255) {
  const double c = c255 / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Linear RGB (0..1) to CIELAB, D65 white.
inline Lab labOfLinear(double r, double g, double b) {
  const double X = 0.4124564 * r + 0.3575761 * g + 0.1804375 * b;
  const double Y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double Z = 0.0193339 * r + 0.1191920 * g + 0.9503041 * b;
  const auto f = [](double t) {
    constexpr double d = 6.0 / 29.0;
    return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29.0;
  };
  // The divisors are the row sums of the matrix above, so white gives f(1) three times: L = 100, a
  // = b = 0. Black gives f(0) = 4/29, and 116 * 4/29 - 16 = 0.
  const double fx = f(X / 0.95047), fy = f(Y / 1.0), fz = f(Z / 1.08883);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

inline Lab labOf(Rgb c) {
  return labOfLinear(toLinear(c.r), toLinear(c.g), toLinear(c.b));
}

// The colour as the deficiency shows it, in CIELAB.
inline Lab simulated(Rgb c, const Matrix& m) {
  const double in[3] = {toLinear(c.r), toLinear(c.g), toLinear(c.b)};
  double out[3];
  // The matrices can leave the 0..1 range: for protanopia pure green gives red 1.053, cut to 1,
  // and pure red gives blue -0.004, raised to 0.
  for (int i = 0; i < 3; ++i)
    out[i] = std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.0, 1.0);
  return labOfLinear(out[0], out[1], out[2]);
}

// CIEDE2000 colour difference (kL = kC = kH = 1).
inline double deltaE2000(Lab x, Lab y) {
  constexpr double kPi = 3.14159265358979323846;
  const auto rad = [](double deg) { return deg * kPi / 180.0; };
  const auto deg = [](double r) { return r * 180.0 / kPi; };
  const double c1 = std::hypot(x.a, x.b), c2 = std::hypot(y.a, y.b);
  const double cMean = (c1 + c2) / 2;
  const double c7 = std::pow(cMean, 7);
  // Stretches the a axis for dull colours: g is 0.5 at zero chroma and falls towards 0 as chroma
  // grows.
  const double g = 0.5 * (1 - std::sqrt(c7 / (c7 + std::pow(25.0, 7))));
  const double a1 = (1 + g) * x.a, a2 = (1 + g) * y.a;
  const double c1p = std::hypot(a1, x.b), c2p = std::hypot(a2, y.b);
  // Hue angle in degrees from 0 up to 360; a grey has no hue and gets 0.
  const auto hue = [&](double b, double a) {
    if (a == 0 && b == 0) return 0.0;
    double h = deg(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
  };
  const double h1 = hue(x.b, a1), h2 = hue(y.b, a2);
  const double dL = y.L - x.L, dC = c2p - c1p;
  // Takes the short way round the circle: hues 350 and 10 give -340, which becomes 20. If either
  // colour is grey it stays 0.
  double dh = 0;
  if (c1p * c2p != 0) {
    dh = h2 - h1;
    if (dh > 180)
      dh -= 360;
    else if (dh < -180)
      dh += 360;
  }
  const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(rad(dh / 2));
  const double lMean = (x.L + y.L) / 2, cpMean = (c1p + c2p) / 2;
  // With a grey in the pair, whose hue is 0, the sum is simply the other colour's hue. Otherwise
  // the mean lies on the shorter arc: 350 and 10 give 0, not 180.
  double hMean = h1 + h2;
  if (c1p * c2p != 0) {
    if (std::abs(h1 - h2) <= 180)
      hMean = (h1 + h2) / 2;
    else if (h1 + h2 < 360)
      hMean = (h1 + h2 + 360) / 2;
    else
      hMean = (h1 + h2 - 360) / 2;
  }
  const double t = 1 - 0.17 * std::cos(rad(hMean - 30)) + 0.24 * std::cos(rad(2 * hMean)) +
                   0.32 * std::cos(rad(3 * hMean + 6)) - 0.20 * std::cos(rad(4 * hMean - 63));
  // A bump centred on hue 275, in the blues: 30 there, about 11 at 250 or 300. Elsewhere the
  // rotation term all but vanishes.
  const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
  const double cp7 = std::pow(cpMean, 7);
  const double rc = 2 * std::sqrt(cp7 / (cp7 + std::pow(25.0, 7)));
  const double l50 = (lMean - 50) * (lMean - 50);
  const double sl = 1 + 0.015 * l50 / std::sqrt(20 + l50);
  const double sc = 1 + 0.045 * cpMean;
  const double sh = 1 + 0.015 * cpMean * t;
  const double rt = -std::sin(rad(2 * dTheta)) * rc;
  const double tl = dL / sl, tc = dC / sc, th = dH / sh;
  // Swapping x and y flips the signs of both tc and th, so their product, and the result, stay the
  // same.
  return std::sqrt(tl * tl + tc * tc + th * th + rt * tc * th);
}

}  // namespace colours
