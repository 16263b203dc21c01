#pragma once

#include <QtGlobal>

// Seeded value noise that repeats after one unit in x and y, so a texture
// built from it joins seamlessly with copies of itself on every side.
class PeriodicNoise
{
public:
    PeriodicNoise(quint32 seed, int lattice);

    // Smooth noise in [0, 1] at (x, y), both measured in tile units.
    double at(double x, double y) const;
    // Sum of octaves of halving amplitude, normalised to [0, 1].
    double fractal(double x, double y, int octaves) const;
    // Thin bright ridges where the noise crosses its middle value.
    double ridge(double x, double y, int octaves) const;

private:
    double octave(double x, double y, int level) const;
    double lattice(int ix, int iy, int period, int level) const;

    quint32 seed;
    int baseLattice;
};
