#pragma once

#include "view/celltable.h"

#include <QCoreApplication>
#include <QString>

class MapCanvas;

// The map being drawn as assistive technology sees it: a table of one cell
// per square, each named by its coordinate and what it is painted as.
class CanvasAccessible : public CellTable {
    Q_DECLARE_TR_FUNCTIONS(CanvasAccessible)

public:
    explicit CanvasAccessible(MapCanvas* canvas);

    static QAccessibleInterface* Factory(const QString& className, QObject* object);

    QString CellName(int index) const override;
    QString CellDescription(int) const override { return {}; }
    QString text(QAccessible::Text t) const override;

protected:
    int Columns() const override;
    int Rows() const override;
    int CursorCell() const override;
    bool CellSelected(int) const override { return false; }
    QRect SquareRect(int column, int row) const override;

private:
    const MapCanvas& Canvas() const;
};
