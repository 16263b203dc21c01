/*
 * Holds the table of skins that tells the painters the cell size, textures, colours and marks of
 * each sheet. The table is built on the first call and the same one is returned from then on, so
 * painters may keep references to its entries. Entries are filled by position and must follow the
 * order of the fields in SkinStyle.
 */
#include "skinstyle.h"

#include "resources/imageids.h"

const std::vector<SkinStyle>& SkinStyle::All()
{
    static const QColor blue(40, 92, 222);
    static const QColor red(214, 36, 36);
    static const QColor cyan(24, 196, 214);
    static const QColor yellow(246, 206, 28);
    // The players' colours; most skins share the usual ones.
    using Players = std::array<QColor, ROWS>;
    // Index 0 is player 1, matching the rows of the sheet.
    static const Players usual = {blue, red, cyan, yellow};
    static const Players water = {QColor(110, 180, 246), QColor(52, 170, 60), QColor(98, 82, 218),
                                  QColor(246, 136, 28)};
    // The usual four colours with those of players 1 and 3 exchanged.
    static const Players sand = {cyan, red, blue, yellow};
    static const Players tiny = {blue, red, QColor(40, 170, 60), cyan};
    // Converted from the shared palette, which must hold at least ROWS entries in player order.
    static const Players contrast = [] {
        Players colours;
        for (std::size_t i = 0; i < colours.size(); ++i) {
            const ContrastPalette::Rgb c = ContrastPalette::PLAYERS[i];
            colours[i] = QColor(c.red, c.green, c.blue);
        }
        return colours;
    }();
    // The number before the kind of pieces is the seed. TexturePainter also uses it plus 7, plus
    // 100 to 103 and plus 200 to 203; with seeds ten apart, none of these sums coincide between
    // skins.
    static const std::vector<SkinStyle> skins = {
        {ImageIds::SKINS[0], 32, Wall::Granite, Surface::Mottled, QColor(132, 96, 196), usual, Selection::Ring,
         Hint::FaintBall, 1351, Pieces::Balls},
        {ImageIds::SKINS[1], 32, Wall::Water, Surface::Marble, QColor(234, 233, 228), water, Selection::Larger,
         Hint::FaintBall, 1361, Pieces::Balls},
        {ImageIds::SKINS[2], 32, Wall::Blocks, Surface::Mottled, QColor(236, 160, 186), usual, Selection::Ring,
         Hint::FaintBall, 1371, Pieces::Balls},
        {ImageIds::SKINS[3], 24, Wall::Sand, Surface::Mottled, QColor(92, 170, 76), sand, Selection::Lifted,
         Hint::Cross, 1381, Pieces::Balls},
        {ImageIds::SKINS[4], 8, Wall::Flat, Surface::Mottled, QColor(240, 232, 206), tiny, Selection::Lifted,
         Hint::FaintBall, 1391, Pieces::Balls},
        {ImageIds::SKINS[ImageIds::CONTRAST_SKIN], 32, Wall::Night, Surface::Plain, QColor(246, 246, 242), contrast,
         Selection::Ring, Hint::Cross, 1401, Pieces::Shapes},
    };
    return skins;
}
