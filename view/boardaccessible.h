#pragma once

#include "celltable.h"

#include <QCoreApplication>
#include <QString>

class CBoardView;

// The board as assistive technology sees it: a table of one cell per square,
// each named by its coordinate and what stands there.
class BoardAccessible : public CellTable {
    Q_DECLARE_TR_FUNCTIONS(BoardAccessible)

public:
    explicit BoardAccessible(CBoardView* view);

    // Installed once the application exists: Qt never asks a factory installed before.
    static QAccessibleInterface* Factory(const QString& className, QObject* object);

    // What the cells show of the game, by row-major index.
    QString CellName(int index) const override;
    QString CellDescription(int index) const override;

    QString text(QAccessible::Text t) const override;

protected:
    int Columns() const override;
    int Rows() const override;
    int CursorCell() const override;
    bool CellSelected(int index) const override;
    QRect SquareRect(int column, int row) const override;

private:
    const CBoardView& View() const;
};
