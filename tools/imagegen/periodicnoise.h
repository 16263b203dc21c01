#pragma once

#include <QtGlobal>

// Seeded value noise that repeats after one unit in x and y, so a texture
// built from it joins seamlessly with copies of itself on every side.
class PeriodicNoise {
public:
    PeriodicNoise(quint32 seed, int lattice);

    // Smooth noise in [0, 1] at (x, y), both in tile units: octaves of halving amplitude.
    double Fractal(double x, double y, int octaves) const;
    // Thin bright ridges where the noise crosses its middle value.
    double Ridge(double x, double y, int octaves) const;

private:
    double Octave(double x, double y, int level) const;
    double Lattice(int ix, int iy, int period, int level) const;

    quint32 seed;
    int baseLattice;
};
