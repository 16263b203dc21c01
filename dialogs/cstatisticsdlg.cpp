/*
 * Reads the results file into a table and narrows it by two lists, the map and then the set-up of
 * seats, down to one tally shown as rows of figures and as a chart. Control runs one way: Load
 * fills the table and calls ShowMaps, which calls ShowSetups, which calls ShowTally; a change of
 * either list enters the same chain at its own step. An index in a list is also an index into
 * `maps` or `setups`, so each vector and its list have to be refilled together.
 */
#include "cstatisticsdlg.h"

#include "engine/seatkinds.h"
#include "platform/textdecode.h"
#include "resultchartview.h"
#include "view/spokenlabel.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

namespace {

constexpr int MILLISECONDS_PER_SECOND = 1000;
constexpr int SECONDS_PER_MINUTE = 60;
constexpr int DIGEST_SHOWN = 6;  // hex digits telling two maps of one name apart

}  // namespace

// Only places and connects the controls. Load fills them at the first showing, when the dialog is
// complete.
CStatisticsDlg::CStatisticsDlg(QWidget* parent, ResultMap inPlay, ResultsFile results, SeatColours colours)
    : TemplateDialog(parent, tr("Статистика"), 320, 292, CloseBox::Shown), file(std::move(results)),
      current(std::move(inPlay)), seatColours(colours)
{
    mapLabel = AddText(tr("Карта:"), 7, 9, 32, 8);
    mapBox = Place(new QComboBox(this), IDC_MAP, 42, 7, 271, 12);
    mapLabel->setBuddy(mapBox);
    setupLabel = AddText(tr("Игроки:"), 7, 25, 32, 8);
    setupBox = Place(new QComboBox(this), IDC_SETUP, 42, 23, 271, 12);
    setupLabel->setBuddy(setupBox);
    figures = Place(new QTreeWidget(this), IDC_FIGURES, 7, 41, 306, 100);
    figures->setColumnCount(2);
    figures->setHeaderLabels({tr("Показатель"), tr("Значение")});
    figures->setRootIsDecorated(false);
    figures->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    figures->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    figures->header()->setStretchLastSection(false);
    figures->setAccessibleName(tr("Итоги"));
    chart = Place(new ResultChartView(this), IDC_CHART, 7, 146, 306, 120);
    skippedText = Place(new QLabel(this), IDC_SKIPPED, 7, 271, 180, 16);
    skippedText->setWordWrap(true);
    resetButton = AddButton(IDC_RESET, tr("Сбросить"), 200, 271, 50, 14);
    AddButton(IDOK, tr("Закрыть"), 263, 271, 50, 14);
    connect(resetButton, &QPushButton::clicked, this, &CStatisticsDlg::Reset);
    connect(mapBox, &QComboBox::currentIndexChanged, this, &CStatisticsDlg::ShowSetups);
    connect(setupBox, &QComboBox::currentIndexChanged, this, &CStatisticsDlg::ShowTally);
    // A closed list changed by the arrows is silent in a screen reader; what it names is said.
    spoken = new SpokenLabel(this);
    // `activated` comes from the player's own choice alone, so refilling the lists from code says
    // nothing. Qt sends it after `currentIndexChanged`, by which time ShowTally has put the new
    // choice into the label's name.
    for (auto [label, box] : Choices())
        connect(box, &QComboBox::activated, this, [this, label] { spoken->Say(label->accessibleName()); });
}

void CStatisticsDlg::OnInitDialog()
{
    Load();
}

// Runs at the first showing and again after a reset, so each step below has to replace what was
// shown before, an empty table included.
void CStatisticsDlg::Load()
{
    table = ReadResults(file.Content());
    skippedText->setText(table.skipped > 0 ? tr("Не прочитано строк файла: %1").arg(table.skipped) : QString());
    // Lines that could not be read count too: a file with no results but 3 skipped lines can still
    // be cleared.
    resetButton->setEnabled(!table.lines.empty() || table.skipped > 0);
    ShowMaps();
}

// Counts the name over the whole of `maps`, so ShowMaps has to fill that vector before it makes
// the first item. A count of 1 is the map itself and gives the bare name; from 2 on, each namesake
// gets the start of its digest in brackets.
QString CStatisticsDlg::MapText(const ResultMap& map) const
{
    const QString name = DecodeText(map.name);
    const bool shared = std::count_if(maps.begin(), maps.end(),
                                      [&](const ResultMap& m) { return m.name == map.name; }) > 1;
    return shared ? QStringLiteral("%1 (%2)").arg(name, QString::fromStdString(map.digest.substr(0, DIGEST_SHOWN)))
                  : name;
}

// The map in play first when it has results, else the one played last.
void CStatisticsDlg::ShowMaps()
{
    maps = MapsWithResults(table.lines);
    // Clearing the list and adding its first item both change the current index. Unblocked, that
    // would run ShowSetups on a half-filled list; instead it is called once at the end.
    const QSignalBlocker quiet(mapBox);
    mapBox->clear();
    for (const ResultMap& map : maps)
        mapBox->addItem(MapText(map));
    auto shown = std::find(maps.begin(), maps.end(), current);
    // The last line of the table stands for the game played last. An empty table has no last line,
    // hence the test before `back()`.
    if (shown == maps.end() && !table.lines.empty())
        shown = std::find(maps.begin(), maps.end(), ResultMap{table.lines.back().mapName, table.lines.back().digest});
    // Without results the index is -1, which ShowSetups and ShowTally take as no map chosen.
    mapBox->setCurrentIndex(shown == maps.end() ? -1 : int(shown - maps.begin()));
    mapBox->setEnabled(!maps.empty());
    ShowSetups();
}

// Seats are numbered from 1 in the text though they are stored from 0. Only a set-up without
// diagonal moves is marked; one with them gets no addition.
QString CStatisticsDlg::SetupText(const ResultLine& setup) const
{
    QStringList seats;
    for (std::size_t seat = 0; seat < setup.seats.size(); ++seat)
        seats << QStringLiteral("%1 %2").arg(seat + 1).arg(tr(SeatChoiceOf(setup.seats[seat]).statisticsName));
    QString text = seats.join(QStringLiteral(", "));
    if (setup.diagonal == 0)
        text += tr(", без диагональных ходов");
    return text;
}

// Every set-up played on the map, then all of them together; the set-up of
// the game played last comes up first.
void CStatisticsDlg::ShowSetups()
{
    const int map = mapBox->currentIndex();
    // With no map chosen the set-ups are emptied too, so nothing of an earlier map stays behind
    // after a reset.
    setups = map >= 0 ? SetupsPlayed(table.lines, maps[std::size_t(map)]) : std::vector<ResultLine>();
    const QSignalBlocker quiet(setupBox);
    setupBox->clear();
    for (const ResultLine& setup : setups)
        setupBox->addItem(SetupText(setup));
    // With a single set-up this item would only repeat its figures. Its index equals
    // `setups.size()`, which is how ShowTally knows it: after 3 set-ups at 0 to 2, it stands at 3.
    if (setups.size() > 1)
        setupBox->addItem(tr("Все вместе"));
    int last = -1;
    // Runs to the end without stopping at a match, so the latest game on this map decides. With
    // set-ups A and B listed in that order and games played A, B, A, `last` goes 0, 1, 0 and A is
    // shown.
    for (const ResultLine& line : table.lines) {
        if (map >= 0 && ResultMap{line.mapName, line.digest} == maps[std::size_t(map)]) {
            const auto setup = std::find_if(setups.begin(), setups.end(),
                                            [&](const ResultLine& s) { return s.SetupKey() == line.SetupKey(); });
            last = int(setup - setups.begin());
        }
    }
    setupBox->setCurrentIndex(last);
    setupBox->setEnabled(!setups.empty());
    ShowTally();
}

void CStatisticsDlg::AddFigure(const QString& name, const QString& value)
{
    figures->addTopLevelItem(new QTreeWidgetItem(QStringList{name, value}));
}

// A screen reader takes a closed list's value from nowhere Qt gives it, but
// reads the label it is named by: the label carries the choice for it.
void CStatisticsDlg::TellChoices()
{
    for (auto [label, box] : Choices())
        label->setAccessibleName(box->currentIndex() < 0 ? QString()
                                                         : label->text() + QLatin1Char(' ') + box->currentText());
}

void CStatisticsDlg::ShowTally()
{
    // Done before the early return, so that the labels' names follow the lists also when there are
    // no results.
    TellChoices();
    figures->clear();
    const int map = mapBox->currentIndex();
    const int setup = setupBox->currentIndex();
    if (map < 0 || setup < 0) {
        AddFigure(tr("Результатов пока нет"), QString());
        chart->SetPicture({});
        chart->setAccessibleName(QString());
        return;
    }
    // An index past the set-ups is the item for all of them together. `shown` is null then and may
    // be read only where `one` holds.
    const bool one = std::size_t(setup) < setups.size();
    const ResultLine* shown = one ? &setups[std::size_t(setup)] : nullptr;
    const ResultTally tally = TallyOf(table.lines, maps[std::size_t(map)], one ? shown->SetupKey() : std::string());
    AddFigure(tr("Сыграно партий"), QString::number(tally.played));
    AddFigure(tr("Доиграно"), QString::number(tally.finished));
    AddFigure(tr("Брошено"), QString::number(tally.givenUp));
    // Only the seats the tally counts get a row. What sits in a seat is named for a single set-up
    // only, as it can differ from one set-up to another.
    for (std::int32_t seat = 0; seat < tally.seats; ++seat) {
        const QString who = one ? tr("Побед игрока %1 (%2)")
                                      .arg(seat + 1)
                                      .arg(tr(SeatChoiceOf(shown->seats[std::size_t(seat)]).statisticsName))
                                : tr("Побед игрока %1").arg(seat + 1);
        AddFigure(who, QString::number(tally.wins[std::size_t(seat)]));
    }
    for (const SeatChoice& against : SEAT_CHOICES) {
        const std::size_t level = std::size_t(against.level);
        // Choices other than the computer are passed over, and a level with no games gets no row
        // rather than a "0 of 0".
        if (against.kind == SEAT_COMPUTER && tally.gamesAgainst[level] > 0)
            AddFigure(tr(against.humanWinsText),
                      tr("%1 из %2").arg(tally.humanWinsAgainst[level]).arg(tally.gamesAgainst[level]));
    }
    if (tally.humanGames > 0) {
        AddFigure(tr("Побед людей подряд сейчас"), QString::number(tally.currentStreak));
        AddFigure(tr("Самая длинная серия побед людей"), QString::number(tally.longestStreak));
    }
    // Both best values are read after testing the first alone, which relies on TallyOf setting the
    // two together.
    if (tally.fewestMoves) {
        // Whole seconds, the rest cut off: 125900 ms give 125 s, shown as 2:05, the seconds padded
        // to two digits.
        const std::int64_t seconds = *tally.shortestMilliseconds / MILLISECONDS_PER_SECOND;
        AddFigure(tr("Победа человека за меньше всего ходов"), QString::number(*tally.fewestMoves));
        AddFigure(tr("Самая быстрая победа человека"), QStringLiteral("%1:%2")
                                                           .arg(seconds / SECONDS_PER_MINUTE)
                                                           .arg(seconds % SECONDS_PER_MINUTE, 2, 10, QLatin1Char('0')));
    }

    ChartData chartData;
    chartData.title = (mapBox->currentText() + QStringLiteral(": ") + setupBox->currentText()).toStdString();
    chartData.sharesCaption = tr("Доля побед, 95 % интервал").toStdString();
    chartData.lengthsCaption = tr("Длина партий в ходах").toStdString();
    // Cut to the seats in the tally, so that the chart gets no entry for a seat that was not
    // there.
    chartData.wins.assign(tally.wins.begin(), tally.wins.begin() + tally.seats);
    // The wins are set against the games finished, not all those played, here and in the
    // description below.
    chartData.games = tally.finished;
    chartData.gamesOfLength = CountByLength(tally.lengths);
    chartData.seatColours = seatColours;
    chart->SetPicture(DrawResultChart(chartData));
    // A screen reader cannot read the drawing, so its description carries the numbers: 3 and 4
    // wins in 7 finished games become "игрок 1: 3 из 7, игрок 2: 4 из 7".
    QStringList told;
    for (std::int32_t seat = 0; seat < tally.seats; ++seat)
        told << tr("игрок %1: %2 из %3").arg(seat + 1).arg(tally.wins[std::size_t(seat)]).arg(tally.finished);
    chart->setAccessibleName(tr("График: доли побед и длина партий"));
    chart->setAccessibleDescription(told.join(QStringLiteral(", ")));
}

QStringList CStatisticsDlg::Figures() const
{
    QStringList rows;
    for (int row = 0; row < figures->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = figures->topLevelItem(row);
        // A row without a value is a message, such as the one for no results, and gets no colon.
        rows << (item->text(1).isEmpty() ? item->text(0) : item->text(0) + QStringLiteral(": ") + item->text(1));
    }
    return rows;
}

void CStatisticsDlg::Reset()
{
    // "No" is the default button, so Enter alone deletes nothing.
    const auto answer = QMessageBox::question(this, tr("Статистика"), tr("Удалить результаты всех сыгранных партий?"),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    std::string why;
    if (!file.Clear(why))
        QMessageBox::warning(this, tr("Статистика"),
                             tr("Не удалось очистить файл результатов %1:\n%2")
                                 .arg(QDir::toNativeSeparators(file.Path()), QString::fromLocal8Bit(why)));
    // Reads the file again even after a failed clearing, so that the dialog shows what the file
    // now holds.
    Load();
}
