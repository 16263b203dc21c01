#include "generator.h"

#include "aboutpainter.h"
#include "digitpainter.h"
#include "emblempainter.h"
#include "iconpainter.h"
#include "sheetpainter.h"
#include "titlepainter.h"

#include <array>
#include <cstdio>

namespace {

constexpr int ABOUT_ID = 141;
constexpr int TITLE_ID = 143;
constexpr int EMBLEM_ID = 147;
constexpr int FIRST_DIGIT_ID = 158;
constexpr int PLACEHOLDER_ID = 162;
constexpr std::array<int, 8> ICON_SIZES = {16, 22, 24, 32, 48, 64, 128, 256};

QImage placeholder(int scale)
{
    QImage image(scale, scale, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

bool complain(const QString& what)
{
    std::fprintf(stderr, "tessera-imagegen: cannot make %s\n", qPrintable(what));
    return false;
}

} // namespace

Generator::Generator(const ImageWriter& writer) : out(writer)
{
}

bool Generator::writePicture(int id, const Render& render) const
{
    for (const int scale : {1, 2}) {
        const QString name = QStringLiteral("images/%1%2.png").arg(id).arg(scale == 1 ? "" : "@2x");
        const QImage image = render(scale);
        if (image.isNull() || !out.write(image, name))
            return complain(out.path(name));
    }
    return true;
}

bool Generator::writeIcons() const
{
    const IconPainter icon;
    for (const int size : ICON_SIZES) {
        const QString name = QStringLiteral("icons/hicolor/%1x%1/apps/tessera.png").arg(size);
        if (!out.write(icon.render(size), name))
            return complain(out.path(name));
    }
    return out.writeText(icon.svg(), "icons/tessera.svg") || complain(out.path("icons/tessera.svg"));
}

bool Generator::writeAll() const
{
    bool ok = true;
    for (const SkinStyle& style : SkinStyle::all())
        ok = writePicture(style.imageId, [&](int scale) { return SheetPainter(style, scale).sheet(); }) && ok;
    for (int digit = 1; digit <= 4; ++digit) {
        ok = writePicture(FIRST_DIGIT_ID + digit - 1,
                          [&](int scale) { return DigitPainter().render(digit, scale); }) && ok;
    }
    ok = writePicture(ABOUT_ID, [](int scale) { return AboutPainter().render(scale); }) && ok;
    ok = writePicture(TITLE_ID, [](int scale) { return TitlePainter().render(scale); }) && ok;
    ok = writePicture(EMBLEM_ID, [](int scale) { return EmblemPainter().render(scale); }) && ok;
    ok = writePicture(PLACEHOLDER_ID, placeholder) && ok;
    return writeIcons() && ok;
}
