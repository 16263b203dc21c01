#pragma once

#include "imagewriter.h"

#include <QImage>
#include <functional>

// Writes every picture of the game, at normal and at double density, with
// images/en/ holding the English editions of those with words in them, and
// the application icon in the sizes a Linux desktop asks for.
class Generator {
public:
    explicit Generator(const ImageWriter& writer);

    // False, with a message on stderr, when any file could not be made.
    bool WriteAll() const;

private:
    using Render = std::function<QImage(int scale)>;

    // Into `folder`: images/, or a folder below it for the pictures of one language.
    bool WritePicture(int id, const Render& render, const QString& folder = QStringLiteral("images")) const;
    bool WriteIcons() const;

    const ImageWriter& out;
};
