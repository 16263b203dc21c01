/*
 * Builds smooth repeating noise from hashed lattice values. Each octave blends the four lattice
 * points around a position, and Fractal sums octaves of doubling frequency and halving weight.
 * Wrapping the lattice indices at each octave's period makes opposite edges meet, and the same
 * seed gives the same values.
 */
#include "periodicnoise.h"

#include <cmath>

namespace {

quint32 Mix(quint32 h)
{
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

// Runs from 0 to 1 with zero slope at both ends, so neighbouring cells join without a visible
// crease.
double Fade(double t)
{
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

int Wrap(int i, int period)
{
    // In C++ the remainder takes the sign of i: -1 with period 8 gives -1, which becomes 7.
    const int r = i % period;
    return r < 0 ? r + period : r;
}

}  // namespace

PeriodicNoise::PeriodicNoise(quint32 noiseSeed, int lattice) : seed(noiseSeed), baseLattice(lattice) {}

double PeriodicNoise::Lattice(int ix, int iy, int period, int level) const
{
    const quint32 x = static_cast<quint32>(Wrap(ix, period));
    const quint32 y = static_cast<quint32>(Wrap(iy, period));
    const quint32 h = Mix(seed ^ Mix(x * 0x8da6b343u + y * 0xd8163841u + static_cast<quint32>(level) * 0xcb1ab31fu));
    return static_cast<double>(h) / 4294967295.0;
}

double PeriodicNoise::Octave(double x, double y, int level) const
{
    // A base lattice of 4 has 16 cells at level 2. At x = 1 the index equals the period and wraps
    // to 0.
    const int period = baseLattice << level;
    const double fx = x * period;
    const double fy = y * period;
    const double cx = std::floor(fx);
    const double cy = std::floor(fy);
    const int ix = static_cast<int>(cx);
    const int iy = static_cast<int>(cy);
    const double tx = Fade(fx - cx);
    const double ty = Fade(fy - cy);
    const double top = Lattice(ix, iy, period, level) * (1 - tx) + Lattice(ix + 1, iy, period, level) * tx;
    const double bottom = Lattice(ix, iy + 1, period, level) * (1 - tx) + Lattice(ix + 1, iy + 1, period, level) * tx;
    return top * (1 - ty) + bottom * ty;
}

double PeriodicNoise::Fractal(double x, double y, int octaves) const
{
    double sum = 0;
    double weight = 1;
    double total = 0;
    for (int level = 0; level < octaves; ++level) {
        sum += Octave(x, y, level) * weight;
        total += weight;
        weight *= 0.5;
    }
    // Dividing by the summed weights, 1.75 for three octaves, keeps the result in 0 to 1. At least
    // one octave is needed, or the total stays 0.
    return sum / total;
}

double PeriodicNoise::Ridge(double x, double y, int octaves) const
{
    // Noise of 0.5 gives 1, 0.4 gives 0.8, and both extremes give 0.
    return 1.0 - std::abs(2.0 * Fractal(x, y, octaves) - 1.0);
}
