/*
 * Checks what the about dialog shows and the ways it can be closed. The first test reads the child
 * labels of a dialog that is never shown. The second builds a new dialog for each way of closing,
 * hands the action to WhenModalOpens, and only then calls exec(), which blocks until the dialog is
 * done.
 */
#include "dialogs/caboutdlg.h"
#include "modaldriver.h"
#include "platform/images.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

TEST(AboutDialog, ShowsTheVersionAndThePicturesAtTheirOwnSize)
{
    CAboutDlg dialog;
    std::vector<QString> texts;
    std::vector<QSize> pictures;
    // A label counts as text only when it has no pixmap. The pictures keep the order of
    // findChildren, so the comparison below fixes their order as well as their sizes.
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (label->pixmap().isNull())
            texts.push_back(label->text());
        else
            pictures.push_back(label->size());
    EXPECT_NE(std::find(texts.begin(), texts.end(), QStringLiteral("Версия 1.03 от 27 февраля 2000 г.")), texts.end());
    const std::vector<QSize> expected = {LoadImageById(CAboutDlg::IDB_BOARD).size(),
                                         LoadImageById(CAboutDlg::IDB_TITLE).size(),
                                         LoadImageById(CAboutDlg::IDB_EMBLEM).size()};
    EXPECT_EQ(pictures, expected);
    EXPECT_FALSE(expected.front().isEmpty());
}

TEST(AboutDialog, ClosesWithOkEscapeAndTheCloseBox)
{
    const std::vector<std::function<void(QDialog&)>> ways = {
        [](QDialog& d) { QTest::mouseClick(ControlById<QPushButton>(d, IDOK), Qt::LeftButton); },
        [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); },
        [](QDialog& d) { d.close(); },
    };
    for (const auto& close : ways) {
        CAboutDlg dialog;
        bool closed = false;
        WhenModalOpens([&](QDialog& d) {
            close(d);
            closed = !d.isVisible();
        });
        dialog.exec();
        EXPECT_TRUE(closed);
    }
}
