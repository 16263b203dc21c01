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

QImage Placeholder(int scale)
{
    QImage image(scale, scale, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

bool Complain(const QString& what)
{
    std::fprintf(stderr, "tessera-imagegen: cannot make %s\n", qPrintable(what));
    return false;
}

}  // namespace

Generator::Generator(const ImageWriter& writer) : out(writer) {}

bool Generator::WritePicture(int id, const Render& render) const
{
    for (const int scale : {1, 2}) {
        const QString name = QStringLiteral("images/%1%2.png").arg(id).arg(scale == 1 ? "" : "@2x");
        const QImage image = render(scale);
        if (image.isNull() || !out.Write(image, name))
            return Complain(out.Path(name));
    }
    return true;
}

bool Generator::WriteIcons() const
{
    const IconPainter icon;
    for (const int size : ICON_SIZES) {
        const QString name = QStringLiteral("icons/hicolor/%1x%1/apps/tessera.png").arg(size);
        if (!out.Write(icon.Render(size), name))
            return Complain(out.Path(name));
    }
    return out.WriteText(icon.Svg(), "icons/tessera.svg") || Complain(out.Path("icons/tessera.svg"));
}

bool Generator::WriteAll() const
{
    bool ok = true;
    for (const SkinStyle& style : SkinStyle::All())
        ok = WritePicture(style.imageId, [&](int scale) { return SheetPainter(style, scale).Sheet(); }) && ok;
    for (int digit = 1; digit <= 4; ++digit) {
        const auto render = [&](int scale) { return DigitPainter().Render(digit, scale); };
        ok = WritePicture(FIRST_DIGIT_ID + digit - 1, render) && ok;
    }
    ok = WritePicture(ABOUT_ID, [](int scale) { return AboutPainter().Render(scale); }) && ok;
    ok = WritePicture(TITLE_ID, [](int scale) { return TitlePainter().Render(scale); }) && ok;
    ok = WritePicture(EMBLEM_ID, [](int scale) { return EmblemPainter().Render(scale); }) && ok;
    ok = WritePicture(PLACEHOLDER_ID, Placeholder) && ok;
    return WriteIcons() && ok;
}
