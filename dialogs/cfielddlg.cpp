#include "cfielddlg.h"

#include "dialoglog.h"
#include "platform/filelisting.h"
#include "platform/textdecode.h"
#include "platform/usermaps.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

namespace {

constexpr const char* MAP_FOLDER_PREFIX = "map\\";
constexpr const char* MAP_PATTERN = "map\\*.map";
constexpr const char* BAD_FILE = QT_TRANSLATE_NOOP("CFieldDlg", "Плохой файл");

}  // namespace

CFieldDlg::CFieldDlg(QWidget* parent) : TemplateDialog(parent, tr("Поле"), 257, 154, CloseBox::Shown)
{
    // Cyrillic "ОК" on purpose: this dialog's button is spelled so, unlike the others' Latin "OK".
    AddButton(IDOK, tr("ОК"), 121, 121, 50, 14);
    AddButton(IDCANCEL, tr("Отмена"), 187, 121, 50, 14);
    AddFrame(tr("Поле игры"), 7, 7, 243, 95);
    mapList = Place(new QListWidget(this), IDC_MAP_LIST, 17, 19, 73, 57);
    mapList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mapList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QScrollBar* scrollBar = mapList->verticalScrollBar();
    connect(scrollBar, &QScrollBar::rangeChanged, scrollBar,
            [scrollBar](int minimum, int maximum) { scrollBar->setEnabled(maximum > minimum); });
    scrollBar->setEnabled(false);
    mapList->setAccessibleName(tr("Поле игры"));
    diagonalBox = Place(new QCheckBox(tr("Дигональные ходы"), this), IDC_DIAGONAL, 17, 118, 81, 10);
    hintsBox = Place(new QCheckBox(tr("Подсказка ходов"), this), IDC_HINTS, 17, 131, 75, 10);
    AddFrame(tr("Опции игры"), 7, 107, 100, 40);
    previewPlace = AddPicture(IDC_PREVIEW_PLACE, IDB_PLACEHOLDER, 98, 19);
    targetButton = Place(new QPushButton(tr("Цель"), this), IDC_TARGET, 212, 19, 30, 14);
    targetButton->setCheckable(true);
    targetButton->setAutoDefault(false);
    nameBox = Place(new QLineEdit(this), IDC_MAP_NAME, 17, 80, 73, 12);
    nameBox->setReadOnly(true);

    connect(
        mapList, &QListWidget::currentRowChanged, this, [this] { OnSelChangeMapList(); });
    connect(targetButton, &QPushButton::clicked, this, [this] { OnTargetClicked(); });
}

void CFieldDlg::DoDataExchange(bool save)
{
    if (save) {
        diagonalOption = diagonalBox->isChecked() ? 1 : 0;
        hintsOption = hintsBox->isChecked() ? 1 : 0;
    } else {
        diagonalBox->setChecked(diagonalOption != 0);
        hintsBox->setChecked(hintsOption != 0);
    }
}

void CFieldDlg::OnInitDialog()
{
    FillMapList();
    const QPoint place = previewPlace->geometry().topLeft();
    preview.Create(place.x(), place.y(), this);
    preview.SetSkin(PREVIEW_SKIN);
    mapList->setFocus();
    if (mapList->count() == 0) {
        // No map file: nothing to preview and no entry to read; OK hands back the caller's path.
        HidePreview();
        return;
    }
    OnSelChangeMapList();
}

void CFieldDlg::FillMapList()
{
    const QSignalBlocker quiet(mapList);
    for (const QString& name : ListFiles(MAP_PATTERN)) {
        mapList->addItem(name);
        entryPaths.push_back(MAP_FOLDER_PREFIX + QFile::encodeName(name).toStdString());
    }
    // The player's own maps follow the game's, each with its folder on show.
    for (const QString& name : UserMaps::Names()) {
        auto* item = new QListWidgetItem(name, mapList);
        item->setToolTip(QDir::toNativeSeparators(QDir(UserMaps::Folder()).filePath(name)));
        entryPaths.push_back(UserMaps::PathOf(name));
    }
    if (mapList->count() > 0) {
        mapList->setCurrentRow(0);
        selectedPath = SelectedEntryPath();
    }
}

std::string CFieldDlg::SelectedEntryPath() const
{
    return entryPaths[std::size_t(mapList->currentRow())];
}

void CFieldDlg::OnSelChangeMapList()
{
    if (mapList->currentItem() == nullptr)
        return;
    selectedPath = SelectedEntryPath();
    // Number lines without a number keep those of the map shown, as a game's next map keeps its game's.
    GameMap map = preview.Map();
    const std::string why = map.Read(selectedPath);
    qCDebug(lcDialogs, "field: %s %s%s", selectedPath.c_str(), why.empty() ? "previewed" : "refused: ", why.c_str());
    if (why.empty()) {
        preview.ShowMap(map);
        targetButton->setChecked(false);
        nameBox->setText(DecodeText(map.name));
    } else {
        nameBox->setText(tr(BAD_FILE));
        HidePreview();
    }
}

// The preview vanishes at a size of nothing; the next load that succeeds
// refits it at its place.
void CFieldDlg::HidePreview()
{
    preview.setGeometry(0, 0, 0, 0);
}

void CFieldDlg::OnTargetClicked()
{
    preview.ShowTarget(targetButton->isChecked());
}
