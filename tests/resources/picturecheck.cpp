/*
 * Compares two folder trees of generated files and reports each difference as a line of text.
 * compareFolders lists both trees by relative path, reports names found on one side, then opens
 * the pairs found on both. Pairs ending in .png go through compare, which tolerates small channel
 * changes in a few pixels; the rest go through contents as raw bytes. An empty string or list
 * means a match, and nothing is kept between calls.
 */
#include "picturecheck.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>

#include <algorithm>
#include <cstdlib>

namespace {

// Premultiplied, so that fully transparent pixels compare equal whatever colour they keep.
QImage comparable(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The largest change among the four channels, not their sum, so a pixel that moves by 2 in red and
// 2 in blue counts as 2.
int channelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)),
                     std::abs(qAlpha(a) - qAlpha(b))});
}

// Paths are relative to the root, so the same file has the same name in both trees and the lists
// can be matched.
QStringList filesUnder(const QString& root, const QStringList& subfolders)
{
    QStringList names;
    const QDir base(root);
    for (const QString& subfolder : subfolders) {
        QDirIterator it(base.filePath(subfolder), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            names.append(base.relativeFilePath(it.next()));
    }
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    names.sort();
    return names;
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

QString PictureCheck::compare(const QImage& committed, const QImage& fresh)
{
    // This must come first: the loops below take their bounds from one picture and read both.
    if (committed.size() != fresh.size()) {
        return QStringLiteral("%1 x %2 pixels instead of %3 x %4")
            .arg(fresh.width())
            .arg(fresh.height())
            .arg(committed.width())
            .arg(committed.height());
    }
    const QImage a = comparable(committed);
    const QImage b = comparable(fresh);
    int differing = 0;
    int worst = 0;
    QPoint worstAt;
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int distance = channelDistance(rowA[x], rowB[x]);
            if (distance == 0)
                continue;
            ++differing;
            // Strictly greater, so the position reported is the first pixel, row by row, that
            // reaches the worst distance.
            if (distance > worst) {
                worst = distance;
                worstAt = QPoint(x, y);
            }
        }
    }
    const int pixels = a.width() * a.height();
    // A sheet of 160 x 128 has 20480 pixels and may differ in 204; a picture of 22 x 15 has 330,
    // whose hundredth is 3, so the floor of 16 applies.
    const int allowed = std::max(ROUNDED_PIXELS, pixels / ROUNDED_SHARE);
    if (worst <= ROUNDING_LEVELS && differing <= allowed)
        return QString();
    return QStringLiteral("%1 of %2 pixels differ, by up to %3 levels (at %4, %5)")
        .arg(differing)
        .arg(pixels)
        .arg(worst)
        .arg(worstAt.x())
        .arg(worstAt.y());
}

QStringList PictureCheck::compareFolders(const QString& committedRoot, const QString& freshRoot,
                                         const QStringList& subfolders)
{
    const QStringList committed = filesUnder(committedRoot, subfolders);
    const QStringList fresh = filesUnder(freshRoot, subfolders);
    const QSet<QString> freshSet(fresh.begin(), fresh.end());
    const QSet<QString> committedSet(committed.begin(), committed.end());
    QStringList faults;
    for (const QString& name : committed)
        if (!freshSet.contains(name))
            faults.append(name + QStringLiteral(": committed, but the generator no longer makes it"));
    for (const QString& name : fresh)
        if (!committedSet.contains(name))
            faults.append(name + QStringLiteral(": made by the generator, but not committed"));
    // Changed files come after the missing and extra ones, in sorted order.
    for (const QString& name : committed) {
        if (!freshSet.contains(name))
            continue;
        const QString before = QDir(committedRoot).filePath(name);
        const QString after = QDir(freshRoot).filePath(name);
        QString fault;
        if (name.endsWith(QStringLiteral(".png"))) {
            const QImage committedImage(before);
            const QImage freshImage(after);
            fault = committedImage.isNull() || freshImage.isNull() ? QStringLiteral("cannot be read as a picture")
                                                                   : compare(committedImage, freshImage);
        } else if (contents(before) != contents(after)) {
            fault = QStringLiteral("its text differs");
        }
        if (!fault.isEmpty())
            faults.append(name + QStringLiteral(": ") + fault);
    }
    return faults;
}
