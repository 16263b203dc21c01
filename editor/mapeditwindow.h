#pragma once

#include "engine/gamemap.h"
#include "engine/mapedit.h"

#include <QMainWindow>
#include <QUndoStack>

#include <functional>
#include <vector>

class MapCanvas;
class Speaker;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QSpinBox;

// A window of its own in which a map is drawn, checked all the while, tried
// in the main window and kept among the player's own maps. The main window's
// game goes on untouched until a try.
class MapEditWindow : public QMainWindow {
    Q_OBJECT

public:
    // Starts a game on a map that is not saved, with the seats as they are set.
    using TryHandler = std::function<void(const GameMap&)>;

    // The controls beside the canvas, by object name.
    static constexpr const char* NAME_BOX = "name";
    static constexpr const char* PLAYERS_BOX = "players";
    static constexpr const char* PIECES_BOX = "pieces";
    static constexpr const char* TRY_BUTTON = "try";

    explicit MapEditWindow(TryHandler onTry);

    // Edits a map file; false, with the map drawn so far kept, when the loader refuses it.
    bool Open(const QString& path);
    // A new map of empty squares.
    void StartNew(const QString& name, std::int32_t width, std::int32_t height, std::int32_t players,
                  std::int32_t pieces);
    bool SaveAs(const QString& path);
    // The program ends with nobody to ask (a signal, a logout): changes not
    // saved go to a draft among the player's own maps instead of a question.
    void CloseUnattended();
    // Where that draft goes: beside nothing the player saved, named after the map's file.
    QString DraftPath() const;

    const GameMap& Map() const { return map; }
    const QString& FilePath() const { return filePath; }
    QUndoStack& Changes() { return changes; }
    MapCanvas& Canvas() { return *canvas; }
    // Where the square painted by keys and the tool chosen by its key are
    // said; a label a screen reader speaks, unless a test listens instead.
    void SetSpeaker(Speaker* to);
    // The tools in their menu order, and the one in use.
    static std::vector<MapBrush> Brushes();
    void SelectBrush(const MapBrush& brush);
    MapBrush Brush() const;
    void Mirror(MapSymmetry symmetry);
    void Resize(std::int32_t width, std::int32_t height);
    void SetZoom(int percent);
    // One size up or down the zoom's list, or back to 100 % for 0.
    void StepZoom(int step);
    // The checks as the window shows them.
    QStringList CheckLines() const;
    bool CanTry() const;
    void Try();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    QWidget* BuildPanel();
    void Show(const GameMap& shown);
    void Change(const QString& text, const GameMap& after, int stroke = 0);
    void PaintAt(CellPos square, bool newStroke);
    void OnNew();
    void OnOpen();
    bool OnSave();
    bool OnSaveAs();
    void OnResize();
    void TakeName();
    void UpdateTitle();
    // Room for the whole canvas, as far as the screen allows.
    void FitCanvas();
    bool MayDropChanges();

    TryHandler onTry;
    GameMap map;
    QString filePath;
    bool unattended = false;
    QUndoStack changes;
    MapCanvas* canvas = nullptr;
    Speaker* speaker = nullptr;
    QScrollArea* scroll = nullptr;
    QLineEdit* nameBox = nullptr;
    QSpinBox* playersBox = nullptr;
    QSpinBox* piecesBox = nullptr;
    QLabel* sizeLabel = nullptr;
    QComboBox* toolBox = nullptr;
    QListWidget* checkList = nullptr;
    QPushButton* tryButton = nullptr;
    std::vector<QAction*> toolActions;
    std::vector<QAction*> zoomActions;
    int strokes = 0;
    bool canTry = false;
};
