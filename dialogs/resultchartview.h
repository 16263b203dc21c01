#pragma once

#include "session/resultchart.h"

#include <QWidget>

class QPainter;
class SpriteSheet;

// Shows a results chart scaled to fit, centred, keeping its proportions.
class ResultChartView : public QWidget {
public:
    explicit ResultChartView(QWidget* parent);

    void SetPicture(ChartPicture shown);
    const ChartPicture& Picture() const { return picture; }

    // Draws the chart's items at its own units; the painter's transform places them.
    static void Paint(QPainter& painter, const ChartPicture& picture);
    // The seats' colours of a chart shown beside a board in `skin`: its
    // players' pieces' colours, so that a seat looks the same in both; the
    // skin the game starts with keeps the chart's own colours.
    static SeatColours SeatColoursOf(const SpriteSheet& skin);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ChartPicture picture;
};
