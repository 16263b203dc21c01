#pragma once

#include "testsheet.h"
#include "view/cboardview.h"

#include "platform/messagebox.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// A board view in a window, loading maps written by the test and drawing from
// the test sheet, with what its tests look at: the squares shown and the sheet's cells.

inline constexpr int CELL = 32;

// A square's sheet cell: a column and a row.
struct Sprite {
    int column;
    int row;
};

class BoardViewTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    QWidget parent;
    CBoardView view;
    QPixmap sheet = MakeTestSheet(CELL, CELL);

    void SetUp() override
    {
        parent.resize(700, 520);
        parent.show();
        ASSERT_TRUE(view.Create(2, 2, &parent));
    }

    void TearDown() override { SetMessageBoxHook(nullptr); }

    std::string WriteMap(const char* name, std::string_view text) const
    {
        const QString path = folder.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), qint64(text.size()));
        return path.toStdString();
    }

    // Loads a map with the given players and path display, drawn from the test sheet.
    void Play(std::string_view text, std::array<std::int32_t, 4> kinds, std::int32_t showPath)
    {
        view.settings.playerKinds = kinds;
        view.settings.showPath = showPath;
        ASSERT_TRUE(view.LoadMap(WriteMap("play.map", text)));
        UseTestSheet(CELL);
    }

    void UseTestSheet(int cell)
    {
        sheet = MakeTestSheet(cell, cell);
        ASSERT_TRUE(view.sprites.TakeSheet(sheet, 5, 4));
        view.ResizeToBoard();
    }

    void Tick(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            view.OnTimer();
    }

    void Click(int x, int y)
    {
        const int cell = view.sprites.cellWidth;
        QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(x * cell + cell / 2, y * cell + cell / 2));
    }

    QImage Shown(int x, int y) const
    {
        const int cell = view.sprites.cellWidth;
        return Region(view.BackBuffer(), QRect(x * cell, y * cell, cell, cell));
    }

    QImage SheetSprite(Sprite sprite) const
    {
        const int cell = view.sprites.cellWidth;
        return SheetCell(sheet, sprite.column, sprite.row, cell, cell);
    }

    // What a full redraw shows for a cell code of a map without pieces of no player.
    static Sprite ForCode(std::uint8_t code)
    {
        if (code == CELL_NONE)
            return {KIND_NO_SQUARE, 0};
        if (code == CELL_EMPTY)
            return {KIND_EMPTY, 0};
        return {KIND_PIECE, code - 1};
    }

    void ExpectShown(int x, int y, Sprite sprite) const
    {
        EXPECT_EQ(Shown(x, y), SheetSprite(sprite))
            << "square (" << x << ", " << y << ") should show column " << sprite.column << " row " << sprite.row;
    }

    void ExpectNewDuelGame() const;
    void ExpectBoardShown() const
    {
        for (int y = 0; y < view.board.height; ++y)
            for (int x = 0; x < view.board.width; ++x)
                ExpectShown(x, y, ForCode(view.board.Get(x, y)));
    }
};

inline constexpr Sprite EMPTY{KIND_EMPTY, 0};
inline constexpr Sprite WALL{KIND_NO_SQUARE, 0};
inline constexpr Sprite FIRST_SELECTED{KIND_SELECTED, 0};
inline constexpr Sprite FIRST_PIECE{KIND_PIECE, 0};
inline constexpr Sprite FIRST_HINT{KIND_HINT, 0};

// After a refused load: the duel's start layout, drawn whole, player 1 to move.
inline void BoardViewTest::ExpectNewDuelGame() const
{
    EXPECT_EQ(view.size(), QSize(6 * CELL, 5 * CELL));
    EXPECT_EQ(view.active, 1);
    EXPECT_EQ(view.currentNumber, 1);
    EXPECT_EQ(view.board.Get(0, 0), 1);
    EXPECT_EQ(view.board.Get(1, 1), CELL_EMPTY);
    ExpectBoardShown();
}
