#pragma once

#include "session/resultchart.h"

#include <QWidget>

class QPainter;

// Shows a results chart scaled to fit, centred, keeping its proportions.
class ResultChartView : public QWidget {
public:
    explicit ResultChartView(QWidget* parent);

    void SetPicture(ChartPicture shown);
    const ChartPicture& Picture() const { return picture; }

    // Draws the chart's items at its own units; the painter's transform places them.
    static void Paint(QPainter& painter, const ChartPicture& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ChartPicture picture;
};
