#include "view/cboardview.h"
#include "view/mapview.h"

#include "testmaps.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

// A map view shows a map exactly as a board view shows a new game on it, and
// its target layout as that board would show it: in every skin, holes and
// pieces of no player included.
TEST(MapView, DrawsBothLayoutsPixelForPixelAsABoardViewDoes)
{
    QWidget parent;
    parent.resize(1400, 520);
    parent.show();
    CBoardView board;
    ASSERT_TRUE(board.Create(0, 0, &parent));
    MapView picture;
    picture.Create(700, 0, &parent);
    for (const std::string& path : ShippedMaps()) {
        ASSERT_TRUE(board.LoadMap(path));
        for (std::size_t skin = 0; skin < SpriteSheet::SkinBitmapIds.size(); ++skin) {
            SCOPED_TRACE(path + " skin " + std::to_string(skin));
            board.SetSkin(int(skin));
            picture.SetSkin(int(skin));
            picture.ShowMap(board.Map());
            // Double-size sheets on a screen of pixel ratio 2.
            EXPECT_EQ(picture.sprites.Scale(), picture.devicePixelRatioF() > 1 ? 2 : 1);
            EXPECT_EQ(picture.geometry().size(), board.geometry().size());
            EXPECT_EQ(picture.grab().toImage(), board.grab().toImage());
            board.board.Assign(board.targetLayout);
            board.RedrawAll();
            picture.ShowTarget(true);
            EXPECT_EQ(picture.grab().toImage(), board.grab().toImage());
            board.board.Assign(board.startLayout);
            board.RedrawAll();
        }
    }
}

TEST(MapView, TakesNoFocusAndAClickChangesNothing)
{
    QWidget parent;
    parent.show();
    MapView picture;
    picture.Create(0, 0, &parent);
    picture.SetSkin(1);
    GameMap map;
    ASSERT_EQ(map.Read(ShippedMaps().front()), "");
    picture.ShowMap(map);
    const QImage shown = picture.grab().toImage();
    QTest::mouseClick(&picture, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(picture.focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(picture.hasFocus());
    EXPECT_EQ(picture.grab().toImage(), shown);
    EXPECT_TRUE(picture.Map() == map);
}
