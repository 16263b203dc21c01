/*
 * Runs the map editor's window: menus, side panel, undo history, files and checks around one
 * canvas. An edit copies the current map, alters the copy and gives it to Change, which pushes it
 * on the undo stack; the push calls Show at once, and Show brings the map, canvas, boxes, tools
 * and checks into step. StartNew and Open clear the history and call Show directly. Brushes(), the
 * rows of toolBox and toolActions share one order, so an index into one serves for all three.
 */
#include "mapeditwindow.h"

#include "checktexts.h"
#include "mapcanvas.h"
#include "mapchange.h"
#include "mapsizedialog.h"

#include "engine/mapcheck.h"
#include "platform/cp1251.h"
#include "platform/textdecode.h"
#include "platform/textfile.h"
#include "platform/usermaps.h"
#include "view/spokenlabel.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

constexpr std::int32_t MIN_PLAYERS = 2;
// The most pieces two players could have if they filled the largest board between them: 300
// squares would give 150.
constexpr std::int32_t MOST_PIECES = MAX_BOARD_WIDTH * MAX_BOARD_HEIGHT / MIN_PLAYERS;
constexpr std::int32_t NEW_SIZE = 8;
constexpr std::int32_t NEW_PIECES = 9;
constexpr std::array<int, 4> ZOOM_PERCENTS = {100, 150, 200, 300};
constexpr int NORMAL_ZOOM = 100;
constexpr int PANEL_WIDTH = 260;
const QString MAP_SUFFIX = QStringLiteral("map");
// The macro only marks the text for translation; tr() looks it up when a dialog opens.
constexpr const char* MAP_FILTER = QT_TRANSLATE_NOOP("MapEditWindow", "Поля (*.map *.MAP)");

struct SymmetryItem {
    const char* text;
    MapSymmetry symmetry;
};

constexpr std::array<SymmetryItem, 4> SYMMETRIES = {{
    {QT_TRANSLATE_NOOP("MapEditWindow", "Отразить слева направо"), MapSymmetry::LEFT_RIGHT},
    {QT_TRANSLATE_NOOP("MapEditWindow", "Отразить сверху вниз"), MapSymmetry::TOP_BOTTOM},
    {QT_TRANSLATE_NOOP("MapEditWindow", "Отразить в обе стороны"), MapSymmetry::BOTH},
    {QT_TRANSLATE_NOOP("MapEditWindow", "Повернуть на пол-оборота"), MapSymmetry::HALF_TURN},
}};

// A name as a map file keeps it: Windows-1251, what it cannot write left out.
std::string NameBytes(const QString& text)
{
    std::string bytes;
    for (const QChar c : text) {
        const std::optional<std::string> one = Utf8ToCp1251(QString(c).toStdString());
        // The limit is counted in bytes of the encoded name, so a character that no longer fits is
        // left out and the result never passes MAP_NAME_MAX.
        if (one && bytes.size() + one->size() <= std::size_t(MAP_NAME_MAX))
            bytes += *one;
    }
    return bytes;
}

}  // namespace

MapEditWindow::MapEditWindow(TryHandler tryHandler)
    : onTry(std::move(tryHandler)),
      canvas(new MapCanvas([this](CellPos square, bool newStroke) { PaintAt(square, newStroke); }))
{
    // An accepted close deletes the window, so it must live on the heap and its owner must not use
    // the pointer afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    scroll = new QScrollArea(central);
    scroll->setBackgroundRole(QPalette::Dark);
    canvas->Create(scroll);
    scroll->setWidget(canvas);
    scroll->setAlignment(Qt::AlignCenter);
    layout->addWidget(scroll, 1);
    layout->addWidget(BuildPanel());
    setCentralWidget(central);
    // The menus take the tools' names from toolBox, so the panel has to be built first.
    BuildMenus();
    SetSpeaker(new SpokenLabel(central));
    // An undo command runs Show before the stack has moved its index, so the title set there can
    // still carry the old mark; this signal sets it again once the clean state has changed.
    connect(&changes, &QUndoStack::cleanChanged, this, [this] { UpdateTitle(); });
    // Show touches the panel's boxes and the tool actions, so the first map can come only after
    // both are built.
    StartNew(tr("Новое поле"), NEW_SIZE, NEW_SIZE, MIN_PLAYERS, NEW_PIECES);
    canvas->setFocus();
}

void MapEditWindow::SetSpeaker(Speaker* to)
{
    // The tool actions read this member when they fire, so a later speaker takes effect at once.
    // They use it unchecked: it must not be null, though the canvas accepts null.
    speaker = to;
    canvas->SetSpeaker(to);
}

std::vector<MapBrush> MapEditWindow::Brushes()
{
    // Three tools without a player come first, then the starts, then the targets: the start of
    // player 2 has index 4. A change of order has to be matched by nothing else, as long as the
    // panel and menus both build from this list.
    std::vector<MapBrush> brushes = {{MapBrush::EMPTY}, {MapBrush::NO_SQUARE}, {MapBrush::STONE}};
    for (std::int32_t p = 1; p <= MAX_PLAYERS; ++p)
        brushes.push_back({MapBrush::START, p});
    for (std::int32_t p = 1; p <= MAX_PLAYERS; ++p)
        brushes.push_back({MapBrush::TARGET, p});
    return brushes;
}

void MapEditWindow::BuildMenus()
{
    QMenu* file = menuBar()->addMenu(tr("Поле"));
    file->addAction(
        tr("Новое…"), QKeySequence::New, this, [this] { OnNew(); });
    file->addAction(
        tr("Открыть…"), QKeySequence::Open, this, [this] { OnOpen(); });
    file->addAction(
        tr("Сохранить"), QKeySequence::Save, this, [this] { OnSave(); });
    file->addAction(tr("Сохранить как…"), QKeySequence::SaveAs, this, [this] { OnSaveAs(); });
    file->addSeparator();
    file->addAction(tr("Попробовать"), QKeySequence(Qt::Key_F5), this, [this] { Try(); });
    file->addSeparator();
    file->addAction(tr("Закрыть"), QKeySequence::Close, this, [this] { close(); });

    QMenu* edit = menuBar()->addMenu(tr("Правка"));
    // The stack itself enables and disables these two actions as the history changes.
    QAction* undo = changes.createUndoAction(this, tr("Отменить"));
    undo->setShortcuts(QKeySequence::Undo);
    QAction* redo = changes.createRedoAction(this, tr("Повторить"));
    redo->setShortcuts(QKeySequence::Redo);
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
    edit->addAction(tr("Размер…"), this, [this] { OnResize(); });
    edit->addSeparator();
    for (const SymmetryItem& item : SYMMETRIES) {
        QAction* action = edit->addAction(tr(item.text), this, [this, item] { Mirror(item.symmetry); });
        action->setStatusTip(tr("Старты и цели игрока инструмента — остальным игрокам"));
    }

    QMenu* tools = menuBar()->addMenu(tr("Инструмент"));
    auto* toolGroup = new QActionGroup(tools);
    const std::vector<MapBrush> brushes = Brushes();
    for (std::size_t i = 0; i < brushes.size(); ++i) {
        QAction* action = tools->addAction(toolBox->itemText(int(i)));
        action->setCheckable(true);
        toolGroup->addAction(action);
        const MapBrush& brush = brushes[i];
        // Digits for the starts, with Ctrl for the targets; letters for the rest.
        if (brush.kind == MapBrush::START)
            action->setShortcut(QKeySequence(Qt::Key_0 + brush.player));
        else if (brush.kind == MapBrush::TARGET)
            action->setShortcut(QKeySequence(Qt::CTRL | (Qt::Key_0 + brush.player)));
        else
            action->setShortcut(QKeySequence(brush.kind == MapBrush::EMPTY       ? Qt::Key_E
                                             : brush.kind == MapBrush::NO_SQUARE ? Qt::Key_X
                                                                                 : Qt::Key_K));
        // `triggered` comes from the user's choice and not from setChecked, so the box can tick an
        // action below without the two calling each other in a circle.
        connect(action, &QAction::triggered, this, [this, i] {
            toolBox->setCurrentIndex(int(i));
            speaker->Say(toolBox->itemText(int(i)));
        });
        toolActions.push_back(action);
    }
    connect(toolBox, &QComboBox::currentIndexChanged, this,
            [this](int index) { toolActions[std::size_t(index)]->setChecked(true); });
    // The box already stands on its first row, so no change signal will come to tick the first
    // action.
    toolActions.front()->setChecked(true);

    QMenu* view = menuBar()->addMenu(tr("Вид"));
    auto* zoomGroup = new QActionGroup(view);
    for (int percent : ZOOM_PERCENTS) {
        QAction* action = view->addAction(QStringLiteral("%1 %").arg(percent), this,
                                          [this, percent] { SetZoom(percent); });
        action->setCheckable(true);
        action->setChecked(percent == NORMAL_ZOOM);
        zoomGroup->addAction(action);
        zoomActions.push_back(action);
    }
    // The board's keys for the next size up and down and back to the pictures' own.
    const auto zoomKey = [this](const QList<QKeySequence>& keys, int step) {
        auto* action = new QAction(this);
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, [this, step] { StepZoom(step); });
        // These actions are in no menu; adding them to the window is what makes their shortcuts
        // work.
        addAction(action);
    };
    zoomKey({QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(QKeySequence::ZoomIn)}, 1);
    zoomKey({QKeySequence(Qt::CTRL | Qt::Key_Minus)}, -1);
    zoomKey({QKeySequence(Qt::CTRL | Qt::Key_0)}, 0);
}

void MapEditWindow::StepZoom(int step)
{
    const auto* at = std::find(ZOOM_PERCENTS.begin(), ZOOM_PERCENTS.end(), canvas->sprites.Zoom());
    // At 150 a step of 1 goes from index 1 to 2, which is 200; at 300 index 4 is clamped back to 3
    // and the zoom stays. A step of 0 ignores the index.
    const auto index = std::clamp(int(at - ZOOM_PERCENTS.begin()) + step, 0, int(ZOOM_PERCENTS.size()) - 1);
    SetZoom(step == 0 ? NORMAL_ZOOM : ZOOM_PERCENTS[std::size_t(index)]);
}

QWidget* MapEditWindow::BuildPanel()
{
    auto* panel = new QWidget(this);
    panel->setFixedWidth(PANEL_WIDTH);
    auto* column = new QVBoxLayout(panel);
    auto* form = new QFormLayout;
    nameBox = new QLineEdit(panel);
    nameBox->setObjectName(NAME_BOX);
    nameBox->setMaxLength(MAP_NAME_MAX);
    form->addRow(tr("Название:"), nameBox);
    // This comes on Return or when the box loses focus, not at each letter, so a rename is one
    // undo step. Saving, trying and closing call TakeName themselves, for a name still being
    // typed.
    connect(nameBox, &QLineEdit::editingFinished, this, [this] { TakeName(); });
    playersBox = new QSpinBox(panel);
    playersBox->setObjectName(PLAYERS_BOX);
    playersBox->setRange(MIN_PLAYERS, MAX_PLAYERS);
    form->addRow(tr("Игроков:"), playersBox);
    // Connected only after setRange, which lifts the box from 0 to its minimum: a handler already
    // in place could reach Show before toolBox exists.
    connect(playersBox, &QSpinBox::valueChanged, this, [this](int players) {
        GameMap after = map;
        // Only the count changes. With the count lowered from 3 to 2, the squares of player 3 stay
        // in the layout, and they are that player's again when it goes back up.
        after.playerCount = players;
        Change(tr("Число игроков"), after);
    });
    piecesBox = new QSpinBox(panel);
    piecesBox->setObjectName(PIECES_BOX);
    piecesBox->setRange(1, MOST_PIECES);
    form->addRow(tr("Фишек у каждого:"), piecesBox);
    connect(piecesBox, &QSpinBox::valueChanged, this, [this](int pieces) {
        GameMap after = map;
        after.piecesPerPlayer = pieces;
        Change(tr("Число фишек"), after);
    });
    sizeLabel = new QLabel(panel);
    form->addRow(tr("Размер:"), sizeLabel);
    toolBox = new QComboBox(panel);
    for (const MapBrush& brush : Brushes()) {
        switch (brush.kind) {
        case MapBrush::EMPTY: toolBox->addItem(tr("Пустая клетка")); break;
        case MapBrush::NO_SQUARE: toolBox->addItem(tr("Нет клетки")); break;
        case MapBrush::STONE: toolBox->addItem(tr("Камень")); break;
        case MapBrush::START: toolBox->addItem(tr("Старт игрока %1").arg(brush.player)); break;
        case MapBrush::TARGET: toolBox->addItem(tr("Цель игрока %1").arg(brush.player)); break;
        }
    }
    form->addRow(tr("Инструмент:"), toolBox);
    column->addLayout(form);
    auto* checkTitle = new QLabel(tr("Проверка:"), panel);
    column->addWidget(checkTitle);
    checkList = new QListWidget(panel);
    checkList->setWordWrap(true);
    checkList->setAccessibleName(tr("Проверка"));
    checkTitle->setBuddy(checkList);
    column->addWidget(checkList, 1);
    tryButton = new QPushButton(tr("Попробовать"), panel);
    tryButton->setObjectName(TRY_BUTTON);
    tryButton->setAutoDefault(false);
    connect(tryButton, &QPushButton::clicked, this, [this] { Try(); });
    column->addWidget(tryButton);
    return panel;
}

void MapEditWindow::StartNew(const QString& name, std::int32_t width, std::int32_t height, std::int32_t players,
                             std::int32_t pieces)
{
    GameMap fresh = EmptyMap(width, height, players, pieces);
    fresh.name = NameBytes(name);
    // The old commands hold copies of the previous map, and an undo would bring it back. Clearing
    // also leaves the stack clean, so a new map starts with nothing to save.
    changes.clear();
    filePath.clear();
    Show(fresh);
    UpdateTitle();
}

bool MapEditWindow::Open(const QString& path)
{
    // Read into a map of its own, so a refused file leaves the current map, its path and its
    // history as they were.
    GameMap read;
    const std::string why = read.Read(NativePath(QFile::encodeName(path).toStdString()));
    if (!why.empty()) {
        QMessageBox::warning(
            this, windowTitle(),
            tr("Не удалось открыть поле %1:\n%2").arg(QDir::toNativeSeparators(path), DecodeText(why)));
        return false;
    }
    changes.clear();
    filePath = path;
    Show(read);
    UpdateTitle();
    return true;
}

bool MapEditWindow::SaveAs(const QString& path)
{
    // The name may still be in the box only; it has to reach the map before the text is written.
    TakeName();
    QString why;
    if (!UserMaps::Write(path, map.Text(), why)) {
        QMessageBox::warning(this, windowTitle(),
                             tr("Не удалось сохранить поле %1:\n%2").arg(QDir::toNativeSeparators(path), why));
        return false;
    }
    // The path and the clean mark move only after a successful write, so after a failure the map
    // still counts as changed.
    filePath = path;
    changes.setClean();
    UpdateTitle();
    return true;
}

void MapEditWindow::Show(const GameMap& shown)
{
    map = shown;
    // Compared before ShowMap replaces the canvas's copy. The window is fitted only on a new size,
    // so painting a square does not undo a size the user gave the window.
    const bool resized = canvas->Map().Width() != map.Width() || canvas->Map().Height() != map.Height();
    canvas->ShowMap(map);
    if (resized)
        FitCanvas();
    // A box clamps a value outside its range: 0 pieces from a file would become 1. Unblocked, its
    // signal would pass that to Change and push a new command in the middle of an open, undo or
    // redo.
    const QSignalBlocker quietPlayers(playersBox);
    const QSignalBlocker quietPieces(piecesBox);
    playersBox->setValue(map.playerCount);
    piecesBox->setValue(map.piecesPerPlayer);
    // Compared in the file's encoding, so text that differs only in characters a file cannot hold
    // is left alone.
    if (NameBytes(nameBox->text()) != map.name)
        nameBox->setText(DecodeText(map.name));
    sizeLabel->setText(tr("%1 × %2").arg(map.Width()).arg(map.Height()));
    // Only the map's players have tools; a hidden tool in use gives way to the first.
    const std::vector<MapBrush> brushes = Brushes();
    auto* toolList = qobject_cast<QListView*>(toolBox->view());
    for (std::size_t i = 0; i < toolActions.size(); ++i) {
        const bool shownTool = brushes[i].player <= map.playerCount;
        toolActions[i]->setVisible(shownTool);
        toolList->setRowHidden(int(i), !shownTool);
    }
    if (brushes[std::size_t(toolBox->currentIndex())].player > map.playerCount)
        toolBox->setCurrentIndex(0);
    const MapCheck check = CheckMap(map);
    checkList->clear();
    checkList->addItems(CheckTexts::Lines(check));
    // Only a fault that makes the loader refuse the map forbids a try; the others are merely
    // listed.
    canTry = std::none_of(check.faults.begin(), check.faults.end(),
                          [](const MapCheck::Fault& f) { return f.kind == MapCheck::Fault::LOADER_REFUSES; });
    tryButton->setEnabled(canTry);
    UpdateTitle();
}

void MapEditWindow::Change(const QString& text, const GameMap& after, int stroke)
{
    // An edit that alters nothing adds no undo step and leaves the clean state alone. That is why
    // TakeName can be called freely and a square painted twice alike counts once.
    if (after == map)
        return;
    // The stack owns the command and runs its redo during the push, so `map` is already the new
    // one on return. Commands with the same nonzero stroke are then merged.
    changes.push(new MapChange(
        text, map, after, [this](const GameMap& shown) { Show(shown); }, stroke));
}

MapBrush MapEditWindow::Brush() const
{
    return Brushes()[std::size_t(toolBox->currentIndex())];
}

void MapEditWindow::SelectBrush(const MapBrush& brush)
{
    const std::vector<MapBrush> brushes = Brushes();
    const auto at = std::find(brushes.begin(), brushes.end(), brush);
    if (at != brushes.end())
        toolBox->setCurrentIndex(int(at - brushes.begin()));
}

void MapEditWindow::PaintAt(CellPos square, bool newStroke)
{
    // Counted up before use, so the first stroke is 1 and never 0, the number that forbids
    // merging. A press and the squares dragged over after it share one number; the next press or
    // key takes another.
    if (newStroke)
        ++strokes;
    GameMap after = map;
    PaintSquare(after, square, Brush());
    Change(tr("Рисование"), after, strokes);
}

void MapEditWindow::Mirror(MapSymmetry symmetry)
{
    const MapBrush brush = Brush();
    GameMap after = map;
    // A tool that belongs to no player mirrors player 1.
    MirrorPlayer(after, brush.player > 0 ? brush.player : 1, symmetry);
    Change(tr("Отражение"), after);
}

void MapEditWindow::Resize(std::int32_t width, std::int32_t height)
{
    Change(tr("Размер"), ResizedMap(map, width, height));
}

void MapEditWindow::SetZoom(int percent)
{
    canvas->SetZoom(percent);
    FitCanvas();
    // The zoom keys do not go through the menu's actions, so the ticks are set here, in the order
    // of ZOOM_PERCENTS.
    for (std::size_t i = 0; i < zoomActions.size(); ++i)
        zoomActions[i]->setChecked(ZOOM_PERCENTS[i] == percent);
}

QStringList MapEditWindow::CheckLines() const
{
    QStringList lines;
    for (int i = 0; i < checkList->count(); ++i)
        lines << checkList->item(i)->text();
    return lines;
}

bool MapEditWindow::CanTry() const
{
    return canTry;
}

void MapEditWindow::Try()
{
    // Taking the name can run Show and work out canTry afresh, so the test comes after it. The
    // test is needed although the button is disabled, because the F5 action stays enabled.
    TakeName();
    if (canTry && onTry)
        onTry(map);
}

void MapEditWindow::TakeName()
{
    GameMap after = map;
    after.name = NameBytes(nameBox->text());
    Change(tr("Название"), after);
}

void MapEditWindow::OnNew()
{
    // Consent alone clears nothing: if the size dialog is then cancelled, the map and its history
    // remain.
    if (!MayDropChanges())
        return;
    MapSizeDialog dialog(MapSizeDialog::Asks::NEW_MAP, this);
    dialog.name->setText(tr("Новое поле"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    StartNew(dialog.name->text(), dialog.width->value(), dialog.height->value(), dialog.players->value(),
             dialog.pieces->value());
}

void MapEditWindow::OnOpen()
{
    if (!MayDropChanges())
        return;
    // Starts among the player's own maps, or in `map` under the current directory while that
    // folder does not exist yet.
    const QString folder = QDir(UserMaps::Folder()).exists() ? UserMaps::Folder() : QDir::current().filePath("map");
    const QString path = QFileDialog::getOpenFileName(this, tr("Открыть поле"), folder, tr(MAP_FILTER));
    if (!path.isEmpty())
        Open(path);
}

bool MapEditWindow::OnSave()
{
    return filePath.isEmpty() ? OnSaveAs() : SaveAs(filePath);
}

bool MapEditWindow::OnSaveAs()
{
    QDir().mkpath(UserMaps::Folder());
    QFileDialog dialog(this, tr("Сохранить поле"), UserMaps::Folder(), tr(MAP_FILTER));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(MAP_SUFFIX);
    // A cancelled dialog counts as not saved, which also stops a close or a new map that was
    // waiting for the save.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    return SaveAs(dialog.selectedFiles().front());
}

void MapEditWindow::OnResize()
{
    MapSizeDialog dialog(MapSizeDialog::Asks::SIZE, this);
    dialog.width->setValue(map.Width());
    dialog.height->setValue(map.Height());
    if (dialog.exec() == QDialog::Accepted)
        Resize(dialog.width->value(), dialog.height->value());
}

void MapEditWindow::FitCanvas()
{
    const QSize frame(2 * scroll->frameWidth(), 2 * scroll->frameWidth());
    // At most three quarters of the free screen, each side by itself: 1920 × 1040 allows 1440 ×
    // 780. A larger canvas is scrolled.
    const QSize most = screen()->availableSize() * 3 / 4;
    scroll->setMinimumSize((canvas->size() + frame).boundedTo(most));
    adjustSize();
}

void MapEditWindow::UpdateTitle()
{
    const QString shown = filePath.isEmpty() ? DecodeText(map.name) : QFileInfo(filePath).fileName();
    // Qt shows the [*] as a mark only while the window is flagged as modified; setWindowModified
    // needs it in the title.
    setWindowTitle(tr("Редактор полей — %1[*]").arg(shown));
    setWindowModified(!changes.isClean());
}

void MapEditWindow::CloseUnattended()
{
    // Set before close(), which reaches MayDropChanges through closeEvent before it returns.
    unattended = true;
    close();
}

QString MapEditWindow::DraftPath() const
{
    // `lake.map` gives `lake-draft.map`, and a map never saved gives `draft.map`; either goes to
    // the player's folder, wherever the file itself lies.
    const QString base = filePath.isEmpty() ? QStringLiteral("draft")
                                            : QFileInfo(filePath).completeBaseName() + "-draft";
    return QDir(UserMaps::Folder()).filePath(base + "." + MAP_SUFFIX);
}

bool MapEditWindow::MayDropChanges()
{
    // A name typed but not yet taken is a change too, so it is taken before the stack is asked
    // whether it is clean.
    TakeName();
    if (changes.isClean())
        return true;
    if (unattended) {
        QString why;
        UserMaps::Write(DraftPath(), map.Text(), why);
        // The close goes on whatever the write returns, as nobody is there to answer.
        return true;
    }
    const auto answer = QMessageBox::question(this, windowTitle(), tr("Сохранить изменения поля?"),
                                              QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    // Saving permits the drop only if it succeeds; a failed or cancelled save keeps the map open,
    // as does Cancel.
    if (answer == QMessageBox::Save)
        return OnSave();
    return answer == QMessageBox::Discard;
}

void MapEditWindow::closeEvent(QCloseEvent* event)
{
    // The menu's close, the window's own button and CloseUnattended all pass here, so the question
    // is asked in one place.
    if (MayDropChanges())
        event->accept();
    else
        event->ignore();
}
