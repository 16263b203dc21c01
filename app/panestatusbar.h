#pragma once

#include <QStatusBar>
#include <vector>

class QLabel;

// A status bar of sunken text panes, each given by the x of its right edge;
// a pane whose edge lies beyond the bar runs to the bar's right end.
class PaneStatusBar : public QStatusBar {
public:
    PaneStatusBar(std::vector<int> rightEdges, QWidget* parent);

    void SetPaneText(int pane, const QString& text);
    QString PaneText(int pane) const;
    QRect PaneRect(int pane) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlacePanes();

    std::vector<int> edges;
    std::vector<QLabel*> panes;
};
