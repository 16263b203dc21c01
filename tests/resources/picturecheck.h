#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// Whether a fresh run of the picture generator still draws the committed
// pictures. Antialiasing rounds a little differently on other processors, so
// pictures are compared pixel by pixel with a tolerance for that rounding and
// for nothing more; every other file must match byte for byte.
class PictureCheck {
public:
    // Rounding moves a channel by at most this many levels of 255...
    static constexpr int ROUNDING_LEVELS = 2;
    // ...in at most one pixel of this many, or this many pixels in a small picture.
    static constexpr int ROUNDED_SHARE = 100;
    static constexpr int ROUNDED_PIXELS = 16;

    // Empty when `fresh` is `committed` up to rounding; else what differs.
    static QString compare(const QImage& committed, const QImage& fresh);

    // Compares the files under the given subfolders of the two roots: the same
    // names on both sides, pictures (".png") up to rounding, the rest exactly.
    // One line per file that fails, empty when all pass.
    static QStringList compareFolders(const QString& committedRoot, const QString& freshRoot,
                                      const QStringList& subfolders);
};
