/*
 * Writes images and text to paths below a root directory, creating parent folders as needed and
 * returning false when a folder or file cannot be written.
 */
#include "imagewriter.h"

#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <utility>

namespace {

constexpr int DOTS_PER_METRE = 3780;  // 96 dots per inch

bool MakeParent(const QString& file)
{
    return QDir().mkpath(QFileInfo(file).absolutePath());
}

}  // namespace

ImageWriter::ImageWriter(QString rootDirectory) : root(std::move(rootDirectory)) {}

QString ImageWriter::Path(const QString& relativePath) const
{
    return QDir(root).filePath(relativePath);
}

bool ImageWriter::Write(const QImage& image, const QString& relativePath) const
{
    const QString file = Path(relativePath);
    if (!MakeParent(file))
        return false;
    // The metadata is changed on a copy, so the caller's image keeps its own pixel ratio and
    // colour space.
    QImage plain = image;
    plain.setDevicePixelRatio(1.0);
    plain.setDotsPerMeterX(DOTS_PER_METRE);
    plain.setDotsPerMeterY(DOTS_PER_METRE);
    plain.setColorSpace(QColorSpace());
    QImageWriter writer(file, "png");
    return writer.write(plain);
}

bool ImageWriter::WriteText(const QByteArray& text, const QString& relativePath) const
{
    const QString file = Path(relativePath);
    QFile out(file);
    // The order matters: the folder must exist before the file can be opened. A short write counts
    // as failure, and an existing file is replaced.
    return MakeParent(file) && out.open(QIODevice::WriteOnly) && out.write(text) == text.size();
}
