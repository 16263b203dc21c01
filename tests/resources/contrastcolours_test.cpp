// The contrast skin's players stay apart for colour-blind eyes: their colours
// as seen with each of the three kinds of dichromacy are compared by CIEDE2000.
#include "resources/contrastpalette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
using Vector = std::array<double, 3>;

// Dichromacy at severity 1.0, on linear RGB: G. M. Machado, M. M. Oliveira and
// L. A. F. Fernandes, "A Physiologically-based Model for Simulation of Color
// Vision Deficiency", IEEE Transactions on Visualization and Computer Graphics
// 15(6), 2009, table of matrices.
constexpr Matrix PROTANOPIA = {
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix DEUTERANOPIA = {
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix TRITANOPIA = {
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};
constexpr Matrix NORMAL = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

// Clear at a glance: CIEDE2000 counts about 1 as just noticeable.
constexpr double APART = 20.0;

struct Vision {
    const char* name;
    const Matrix* matrix;
};

constexpr std::array<Vision, 4> VISIONS = {
    {{"normal", &NORMAL}, {"protanopia", &PROTANOPIA}, {"deuteranopia", &DEUTERANOPIA}, {"tritanopia", &TRITANOPIA}}};

double Linear(std::uint8_t level)
{
    const double c = level / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Vector Times(const Matrix& m, const Vector& v)
{
    Vector out{};
    for (std::size_t i = 0; i < 3; ++i)
        out[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
    return out;
}

// CIELAB under D65 of an sRGB colour as seen through the simulation.
Vector Lab(ContrastPalette::Rgb colour, const Matrix& vision)
{
    Vector rgb = Times(vision, {Linear(colour.red), Linear(colour.green), Linear(colour.blue)});
    for (double& c : rgb)
        c = std::clamp(c, 0.0, 1.0);
    constexpr Matrix TO_XYZ = {
        {{0.4124564, 0.3575761, 0.1804375}, {0.2126729, 0.7151522, 0.0721750}, {0.0193339, 0.1191920, 0.9503041}}};
    constexpr Vector WHITE = {0.95047, 1.0, 1.08883};
    const Vector xyz = Times(TO_XYZ, rgb);
    const auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    const double fx = f(xyz[0] / WHITE[0]), fy = f(xyz[1] / WHITE[1]), fz = f(xyz[2] / WHITE[2]);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

// G. Sharma, W. Wu and E. N. Dalal, "The CIEDE2000 Color-Difference Formula:
// Implementation Notes, Supplementary Test Data, and Mathematical Observations", 2005.
double Ciede2000(const Vector& first, const Vector& second)
{
    const auto [l1, a1, b1] = first;
    const auto [l2, a2, b2] = second;
    const double pow25 = std::pow(25.0, 7);
    const double meanC = (std::hypot(a1, b1) + std::hypot(a2, b2)) / 2;
    const double g = 0.5 * (1 - std::sqrt(std::pow(meanC, 7) / (std::pow(meanC, 7) + pow25)));
    const double a1p = (1 + g) * a1, a2p = (1 + g) * a2;
    const double c1p = std::hypot(a1p, b1), c2p = std::hypot(a2p, b2);
    const auto hue = [](double b, double a) {
        const double h = std::atan2(b, a) * 180 / std::numbers::pi;
        return h < 0 ? h + 360 : h;
    };
    const double h1p = hue(b1, a1p), h2p = hue(b2, a2p);
    double dhp = 0;
    if (c1p * c2p != 0) {
        dhp = h2p - h1p;
        dhp += dhp > 180 ? -360 : dhp < -180 ? 360 : 0;
    }
    const double dLp = l2 - l1, dCp = c2p - c1p;
    const double dHp = 2 * std::sqrt(c1p * c2p) * std::sin(Radians(dhp / 2));
    const double meanL = (l1 + l2) / 2, meanCp = (c1p + c2p) / 2;
    double meanH = h1p + h2p;
    if (c1p * c2p != 0)
        meanH = std::abs(h1p - h2p) <= 180 ? meanH / 2 : meanH < 360 ? (meanH + 360) / 2 : (meanH - 360) / 2;
    const double t = 1 - 0.17 * std::cos(Radians(meanH - 30)) + 0.24 * std::cos(Radians(2 * meanH)) +
                     0.32 * std::cos(Radians(3 * meanH + 6)) - 0.20 * std::cos(Radians(4 * meanH - 63));
    const double dTheta = 30 * std::exp(-std::pow((meanH - 275) / 25, 2));
    const double rc = 2 * std::sqrt(std::pow(meanCp, 7) / (std::pow(meanCp, 7) + pow25));
    const double sl = 1 + 0.015 * std::pow(meanL - 50, 2) / std::sqrt(20 + std::pow(meanL - 50, 2));
    const double sc = 1 + 0.045 * meanCp, sh = 1 + 0.015 * meanCp * t;
    const double rt = -std::sin(Radians(2 * dTheta)) * rc;
    return std::sqrt(std::pow(dLp / sl, 2) + std::pow(dCp / sc, 2) + std::pow(dHp / sh, 2) +
                     rt * (dCp / sc) * (dHp / sh));
}

double Distance(ContrastPalette::Rgb a, ContrastPalette::Rgb b, const Matrix& vision)
{
    return Ciede2000(Lab(a, vision), Lab(b, vision));
}

}  // namespace

// Pairs from the formula's published test data, so that a slip in it shows here.
TEST(ContrastColours, TheColourDifferenceMatchesItsPublishedTestPairs)
{
    struct Pair {
        Vector first;
        Vector second;
        double distance;
    };
    for (const Pair& p :
         {Pair{{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425}, Pair{{50, 2.5, 0}, {73, 25, -18}, 27.1492},
          Pair{{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644}}) {
        EXPECT_NEAR(Ciede2000(p.first, p.second), p.distance, 1e-4);
        EXPECT_NEAR(Ciede2000(p.second, p.first), p.distance, 1e-4);
    }
}

// The simulations take away what each kind of eye cannot see: colours that
// stand far apart for normal vision fall together for the one that confuses them.
TEST(ContrastColours, EachSimulationJoinsTheColoursItsEyeConfuses)
{
    struct Confusion {
        const Matrix* vision;
        ContrastPalette::Rgb first;
        ContrastPalette::Rgb second;
    };
    for (const Confusion& c :
         {Confusion{&DEUTERANOPIA, {200, 40, 40}, {60, 160, 40}}, Confusion{&PROTANOPIA, {40, 80, 220}, {140, 60, 220}},
          Confusion{&TRITANOPIA, {0, 150, 200}, {60, 160, 110}}}) {
        EXPECT_GT(Distance(c.first, c.second, NORMAL), APART / 2);
        EXPECT_LT(Distance(c.first, c.second, *c.vision), APART / 2);
    }
}

TEST(ContrastColours, EveryTwoPlayersStayClearlyApartForEveryKindOfEye)
{
    const auto& players = ContrastPalette::PLAYERS;
    for (const Vision& vision : VISIONS) {
        for (std::size_t i = 0; i < players.size(); ++i) {
            for (std::size_t j = i + 1; j < players.size(); ++j) {
                EXPECT_GE(Distance(players[i], players[j], *vision.matrix), APART)
                    << vision.name << ": players " << i + 1 << " and " << j + 1;
            }
        }
    }
}
