#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;
class QListWidget;

// Chooses a network table to join: one found on the local network, or an
// address or an invite typed or pasted. A table joined by its address alone
// is watched, or, when found with free seats, one of them may be taken; an
// invite takes its own seat.
class CJoinGameDlg : public QDialog {
    Q_OBJECT

public:
    explicit CJoinGameDlg(QWidget* parent = nullptr);

    // A table found: `name` as players read it, `link` its address; `free` when a seat of it may be taken.
    void AddTable(const QString& name, const QString& link, bool free = false);
    void RemoveTable(const QString& link);
    // What was chosen or typed, trimmed.
    QString Link() const;
    // Whether a free seat of the table chosen in the list is to be taken, not watched.
    bool ClaimSeat() const;

    QListWidget& Tables() const { return *tables; }
    QLineEdit& LinkField() const { return *field; }
    QCheckBox& ClaimBox() const { return *claim; }

private:
    QListWidget* tables;
    QLineEdit* field;
    QCheckBox* claim;
};
