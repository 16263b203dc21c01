/*
 * Lays out a grid with the text of `where` on top, then a row for each invite with its seat, its
 * link in a read-only field and a copy button, and a close button below. The fields are kept in
 * the order of the invites, so InviteField counts by that order and not by seat number.
 */
#include "cinvitesdlg.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int INVITE_CHARACTERS = 60;  // the field's width; a longer link scrolls

}  // namespace

CInvitesDlg::CInvitesDlg(QWidget* parent, const QString& where, const std::vector<std::pair<int, QString>>& invites)
    : QDialog(parent)
{
    setWindowTitle(tr("Приглашения"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(where, this), 0, 0, 1, 3);
    int row = 1;
    if (invites.empty())
        grid->addWidget(new QLabel(tr("За столом нет игроков по сети."), this), row++, 0, 1, 3);
    for (const auto& [seat, link] : invites) {
        grid->addWidget(new QLabel(tr("Игрок %1:").arg(seat), this), row, 0);
        auto* field = new QLineEdit(link, this);
        field->setReadOnly(true);
        field->setMinimumWidth(field->fontMetrics().averageCharWidth() * INVITE_CHARACTERS);
        // A new text leaves the cursor at its end, which would show the tail of a long link; this
        // shows its start.
        field->setCursorPosition(0);
        grid->addWidget(field, row, 1);
        auto* copy = new QPushButton(tr("Копировать"), this);
        copy->setAutoDefault(false);
        connect(copy, &QPushButton::clicked, this, [field] { QGuiApplication::clipboard()->setText(field->text()); });
        grid->addWidget(copy, row, 2);
        fields.push_back(field);
        ++row;
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(tr("Закрыть"));
    // A Close button has the reject role, so its click arrives as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::accept);
    grid->addWidget(buttons, row, 0, 1, 3);
}
