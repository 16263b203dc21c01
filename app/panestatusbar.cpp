/*
 * Lays out text labels side by side in a status bar by computing their rectangles directly. The
 * constructor makes one label for each right edge, and the same placement runs then and after
 * every resize, so clipping follows the bar's current width.
 */
#include "panestatusbar.h"

#include <QLabel>
#include <algorithm>

namespace {

constexpr int BAR_BORDER = 2;    // above and below the panes
constexpr int PANE_GAP = 2;      // between two panes
constexpr int PANE_PADDING = 1;  // between a pane's edge and its text

}  // namespace

PaneStatusBar::PaneStatusBar(std::vector<int> rightEdges, QWidget* parent)
    : QStatusBar(parent), edges(std::move(rightEdges))
{
    setSizeGripEnabled(false);
    for (std::size_t i = 0; i < edges.size(); ++i) {
        auto* pane = new QLabel(this);
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pane->setTextFormat(Qt::PlainText);
        panes.push_back(pane);
    }
    PlacePanes();
}

void PaneStatusBar::SetPaneText(int pane, const QString& text)
{
    panes.at(pane)->setText(text);
}

QString PaneStatusBar::PaneText(int pane) const
{
    return panes.at(pane)->text();
}

QRect PaneStatusBar::PaneRect(int pane) const
{
    // With edges 100 and 250, pane 1 starts at 102; in a bar 200 wide it ends at 200, and in one
    // 90 wide its width of -12 is raised to 0.
    const int left = pane == 0 ? 0 : edges[pane - 1] + PANE_GAP;
    const int right = std::min(edges[pane], width());
    return QRect(left, BAR_BORDER, std::max(right - left, 0), height() - 2 * BAR_BORDER);
}

QSize PaneStatusBar::sizeHint() const
{
    // Frame and padding count twice, for top and bottom; front() requires at least one pane.
    const int paneHeight = fontMetrics().height() + 2 * (panes.front()->frameWidth() + PANE_PADDING);
    return QSize(edges.front(), paneHeight + 2 * BAR_BORDER);
}

QSize PaneStatusBar::minimumSizeHint() const
{
    return sizeHint();
}

void PaneStatusBar::resizeEvent(QResizeEvent* event)
{
    QStatusBar::resizeEvent(event);
    PlacePanes();
}

void PaneStatusBar::PlacePanes()
{
    for (std::size_t i = 0; i < panes.size(); ++i)
        panes[i]->setGeometry(PaneRect(static_cast<int>(i)));
}
