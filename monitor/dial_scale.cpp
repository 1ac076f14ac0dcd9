#include "monitor/dial_scale.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace zavo {

int DialTickBudget(int width, int height) {
    int n = ((width + height) / 2 * 4) / 5;
    if (n > 10) n = (n - 10) / 2 + 10;
    return std::min(n, kDialMaxTicks);
}

double DialTickFactor(double span, int budget) {
    // A span that is not a positive finite number would keep the loops below running for ever.
    if (!(span > 0.0) || !std::isfinite(span)) return 0.0;
    double f = span;
    double g = 1.0;
    const double n = budget;
    while (n * 0.1 > f) {
        f *= 10.0;
        g *= 10.0;
    }
    while (n * 0.2 > f) {
        f *= 5.0;
        g *= 5.0;
    }
    while (f > n) {
        f *= 0.1;
        g *= 0.1;
    }
    if (f > n * 0.5) {
        f *= 0.5;
        g *= 0.5;
    }
    if (!(g > 0.0) || !std::isfinite(g)) return 0.0;
    return g;
}

double DialAngle(double fraction) {
    return kDialAngleStart - fraction * kDialAngleSweep;
}

int TruncToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

std::string DialNumberText(double value, double g) {
    const char* format = g > 10.0 ? "%.2f" : (g > 1.0 ? "%.1f" : "%.0f");
    char text[48];
    const int length = std::snprintf(text, sizeof text, format, value);
    if (length < 0) return {};
    return std::string(text, std::min<std::size_t>(static_cast<std::size_t>(length), sizeof text - 1));
}

DialTextOffset DialNumberOffset(double angle, int textWidth, int textHeight) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double t = std::tan(angle);
    if (std::fabs(t) < 0.01) {
        const int half = textWidth / 2 + 2;
        return {TruncToInt(-c * half), TruncToInt(-s * half)};
    }
    if (std::fabs(t) > 100.0) {
        const int half = textHeight / 2 + 2;
        return {TruncToInt(-c * half), TruncToInt(-s * half)};
    }
    // Push the text inwards until one of its edges touches the tick's end: either its side (A, B) or
    // its top or bottom (E, C), whichever the direction of the tick meets first.
    int a = textWidth / 2 + 4;
    if (c > 0) a = -a;
    const int b = TruncToInt(a * t);
    int cc = textHeight / 2 + 1;
    if (s > 0) cc = -cc;
    const int e = TruncToInt(cc / t);
    if (std::abs(e) < std::abs(a) || std::abs(cc) < std::abs(b)) return {e, cc};
    return {a, b};
}

} // namespace zavo
