#pragma once

#include "platform/resultsfile.h"
#include "session/resultchart.h"
#include "session/resulttally.h"
#include "templatedialog.h"

#include <array>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class ResultChartView;
class SpokenLabel;

// The results of the games played, read from the results file: for a map and
// a set-up of seats, the counts, wins, streaks and best human wins, and a
// chart of the shares of the wins and the lengths of the games. "Сбросить"
// clears the file after asking.
class CStatisticsDlg : public TemplateDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 180;
    static constexpr int IDC_MAP = 1100;
    static constexpr int IDC_SETUP = 1101;
    static constexpr int IDC_FIGURES = 1102;
    static constexpr int IDC_CHART = 1103;
    static constexpr int IDC_RESET = 1104;
    static constexpr int IDC_SKIPPED = 1105;

    // Opens on `current`, the map in play, when it has results; the chart
    // shows the seats in `seatColours`.
    CStatisticsDlg(QWidget* parent, ResultMap current, ResultsFile file = ResultsFile(),
                   SeatColours seatColours = CHART_SEAT_COLOURS);

    // Each row of the figures as "name: value", in order.
    QStringList Figures() const;

protected:
    void OnInitDialog() override;

private:
    // Each choice with the label it is named by.
    std::array<std::pair<QLabel*, QComboBox*>, 2> Choices() const
    {
        return {{{mapLabel, mapBox}, {setupLabel, setupBox}}};
    }
    void Load();
    void ShowMaps();
    void ShowSetups();
    void ShowTally();
    void TellChoices();
    void Reset();
    QString SetupText(const ResultLine& setup) const;
    QString MapText(const ResultMap& map) const;
    void AddFigure(const QString& name, const QString& value);

    ResultsFile file;
    ResultMap current;
    SeatColours seatColours;
    ResultTable table;
    std::vector<ResultMap> maps;
    std::vector<ResultLine> setups;
    QLabel* mapLabel = nullptr;
    QLabel* setupLabel = nullptr;
    QComboBox* mapBox = nullptr;
    QComboBox* setupBox = nullptr;
    QTreeWidget* figures = nullptr;
    ResultChartView* chart = nullptr;
    QLabel* skippedText = nullptr;
    SpokenLabel* spoken = nullptr;  // says a choice the player changed, which a screen reader does not
    QPushButton* resetButton = nullptr;
};
