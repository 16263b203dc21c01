#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QListWidget;

// Chooses a network table to join: one found on the local network, or an
// address or an invite typed or pasted. A table joined by its address alone
// is watched; a seat needs its invite.
class CJoinGameDlg : public QDialog {
    Q_OBJECT

public:
    explicit CJoinGameDlg(QWidget* parent = nullptr);

    // A table found: `name` as players read it, `link` its address.
    void AddTable(const QString& name, const QString& link);
    void RemoveTable(const QString& link);
    // What was chosen or typed, trimmed.
    QString Link() const;

    QListWidget& Tables() const { return *tables; }
    QLineEdit& LinkField() const { return *field; }

private:
    QListWidget* tables;
    QLineEdit* field;
};
