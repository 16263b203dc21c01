/*
 * Produces the whole set of picture files by pairing each image id with a function that renders it
 * at a given scale. WritePicture calls that function for both densities and hands the results to
 * the writer, and the icons follow in their own folders. A failure is reported and remembered, but
 * the remaining pictures are still attempted.
 */
#include "generator.h"

#include "aboutpainter.h"
#include "digitpainter.h"
#include "emblempainter.h"
#include "iconpainter.h"
#include "sheetpainter.h"
#include "titlepainter.h"

#include "resources/imageids.h"

#include <cstdio>

namespace {

// One fully transparent pixel at scale 1, and 2 by 2 at scale 2, so it covers the same area at
// both densities.
QImage Placeholder(int scale)
{
    QImage image(scale, scale, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// Returning false lets callers report and fail in a single expression.
bool Complain(const QString& what)
{
    std::fprintf(stderr, "tessera-imagegen: cannot make %s\n", qPrintable(what));
    return false;
}

}  // namespace

// Only a reference is kept, so the writer must outlive the generator.
Generator::Generator(const ImageWriter& writer) : out(writer) {}

bool Generator::WritePicture(int id, const Render& render, const QString& folder) const
{
    for (const int scale : {1, 2}) {
        const QString name = QStringLiteral("%1/%2%3.png").arg(folder).arg(id).arg(scale == 1 ? "" : "@2x");
        const QImage image = render(scale);
        if (image.isNull() || !out.Write(image, name))
            return Complain(out.Path(name));
    }
    return true;
}

bool Generator::WriteIcons() const
{
    const IconPainter icon;
    for (const int size : ImageIds::ICON_SIZES) {
        const QString name = QStringLiteral("icons/hicolor/%1x%1/apps/tessera.png").arg(size);
        if (!out.Write(icon.Render(size), name))
            return Complain(out.Path(name));
    }
    return out.WriteText(icon.Svg(), "icons/tessera.svg") || Complain(out.Path("icons/tessera.svg"));
}

bool Generator::WriteAll() const
{
    bool ok = true;
    // The call stands to the left of && on purpose: with ok first, one failure would skip all
    // later pictures.
    for (const SkinStyle& style : SkinStyle::All())
        ok = WritePicture(style.imageId, [&](int scale) { return SheetPainter(style, scale).Sheet(); }) && ok;
    for (int digit = 1; digit <= int(ImageIds::DIGITS.size()); ++digit) {
        const auto render = [&](int scale) { return DigitPainter().Render(digit, scale); };
        ok = WritePicture(ImageIds::DIGITS[std::size_t(digit - 1)], render) && ok;
    }
    ok = WritePicture(
             ImageIds::ABOUT_BOARD, [](int scale) { return AboutPainter().Render(scale); }) &&
         ok;
    ok = WritePicture(
             ImageIds::TITLE, [](int scale) { return TitlePainter().Render(scale); }) &&
         ok;
    // The English title reuses the same id; only the folder tells the two editions apart.
    ok = WritePicture(
             ImageIds::TITLE, [](int scale) { return TitlePainter(TitlePainter::ENGLISH).Render(scale); },
             QStringLiteral("images/en")) &&
         ok;
    ok = WritePicture(ImageIds::EMBLEM, [](int scale) { return EmblemPainter().Render(scale); }) && ok;
    ok = WritePicture(ImageIds::PLACEHOLDER, Placeholder) && ok;
    return WriteIcons() && ok;
}
