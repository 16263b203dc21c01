#pragma once

#include "templatedialog.h"

#include "resources/imageids.h"
#include "view/mapview.h"

#include <cstdint>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// Picks the map of the next games from the map folder, with a live preview,
// and the diagonal-moves and hints options. It changes nothing itself: the
// caller reads the choice after OK.
class CFieldDlg : public TemplateDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 145;
    static constexpr int IDC_MAP_LIST = 1000;
    static constexpr int IDC_DIAGONAL = 1003;
    static constexpr int IDC_HINTS = 1004;
    static constexpr int IDC_PREVIEW_PLACE = 1006;
    static constexpr int IDC_TARGET = 1008;
    static constexpr int IDC_MAP_NAME = 1009;
    static constexpr int IDB_PLACEHOLDER = ImageIds::PLACEHOLDER;
    static constexpr int PREVIEW_SKIN = 4;

    explicit CFieldDlg(QWidget* parent = nullptr);

    MapView preview;
    // "map\" and the chosen file, or the path of one of the player's own maps;
    // a map folder without maps leaves it as the caller set it.
    std::string selectedPath;
    std::int32_t diagonalOption = 1;
    std::int32_t hintsOption = 1;

protected:
    void DoDataExchange(bool save) override;
    void OnInitDialog() override;

private:
    void FillMapList();
    void OnSelChangeMapList();
    void OnTargetClicked();
    void HidePreview();
    std::string SelectedEntryPath() const;

    QListWidget* mapList = nullptr;
    QCheckBox* diagonalBox = nullptr;
    QCheckBox* hintsBox = nullptr;
    QLabel* previewPlace = nullptr;
    QPushButton* targetButton = nullptr;
    QLineEdit* nameBox = nullptr;
    std::vector<std::string> entryPaths;  // by row of the list
};
