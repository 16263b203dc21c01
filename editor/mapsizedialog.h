#pragma once

#include <QDialog>

#include <cstdint>

class QLineEdit;
class QSpinBox;

// Asks for a new map's name, size, players and pieces each, or for a new size
// alone; the sizes within the board's limits.
class MapSizeDialog : public QDialog {
    Q_OBJECT

public:
    enum class Asks { NEW_MAP, SIZE };

    MapSizeDialog(Asks asks, QWidget* parent);

    QLineEdit* name = nullptr;
    QSpinBox* width = nullptr;
    QSpinBox* height = nullptr;
    QSpinBox* players = nullptr;
    QSpinBox* pieces = nullptr;
};
