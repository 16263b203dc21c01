#pragma once

#include <QDialog>
#include <QString>

#include <utility>
#include <vector>

class QLineEdit;

// The invites of a hosted table, one a remote seat, each with a button that
// copies it for sending; the table stays open when the dialog closes.
class CInvitesDlg : public QDialog {
    Q_OBJECT

public:
    // `invites`: seat from 1 and its link.
    CInvitesDlg(QWidget* parent, const QString& where, const std::vector<std::pair<int, QString>>& invites);

    // The field of the `index`-th invite, and its copy button.
    QLineEdit& InviteField(int index) const { return *fields[std::size_t(index)]; }

private:
    std::vector<QLineEdit*> fields;
};
