#pragma once

#include "imagewriter.h"

#include <QImage>
#include <functional>

// Writes every picture of the game, at normal and at double density, and the
// application icon in the sizes a Linux desktop asks for.
class Generator {
public:
    explicit Generator(const ImageWriter& writer);

    // False, with a message on stderr, when any file could not be made.
    bool WriteAll() const;

private:
    using Render = std::function<QImage(int scale)>;

    bool WritePicture(int id, const Render& render) const;
    bool WriteIcons() const;

    const ImageWriter& out;
};
