/*
 * Offers a list of tables and a field for a link; the field alone holds the result, as choosing a
 * table copies its link there and Link reads it back. The box for taking a seat follows the last
 * of the two used: a table sets it by its free flag, typing clears it. AddTable and RemoveTable
 * know a table by its link.
 */
#include "cjoingamedlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int LINK_CHARACTERS = 50;  // the field's width; an invite is longer and scrolls
// Qt::UserRole itself holds the link, so the free flag takes the role after it.
constexpr int FREE_ROLE = Qt::UserRole + 1;

}  // namespace

CJoinGameDlg::CJoinGameDlg(QWidget* parent)
    : QDialog(parent), tables(new QListWidget(this)), field(new QLineEdit(this)),
      claim(new QCheckBox(tr("Занять свободное место"), this))
{
    setWindowTitle(tr("Присоединиться к сетевой игре"));
    auto* column = new QVBoxLayout(this);
    auto* found = new QLabel(tr("Столы в локальной сети:"), this);
    found->setBuddy(tables);
    column->addWidget(found);
    column->addWidget(tables);
    auto* typed = new QLabel(tr("Адрес или приглашение:"), this);
    typed->setBuddy(field);
    column->addWidget(typed);
    field->setPlaceholderText(QStringLiteral("tessera://HOST:PORT/TABLE"));
    field->setMinimumWidth(field->fontMetrics().averageCharWidth() * LINK_CHARACTERS);
    column->addWidget(field);
    claim->setEnabled(false);
    column->addWidget(claim);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* join = buttons->button(QDialogButtonBox::Ok);
    join->setText(tr("Присоединиться"));
    join->setEnabled(false);
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
    // Unlike textEdited, textChanged also follows setText, so choosing a table enables the button
    // too; a text of spaces alone keeps it off.
    connect(field, &QLineEdit::textChanged, this,
            [join](const QString& text) { join->setEnabled(!text.trimmed().isEmpty()); });
    connect(tables, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        // The current item is null once the list has lost its last one; the field then keeps its
        // text.
        if (item == nullptr)
            return;
        // setText emits no textEdited, so the handler below does not clear the box that the next
        // two lines set.
        field->setText(item->data(Qt::UserRole).toString());
        claim->setEnabled(item->data(FREE_ROLE).toBool());
        claim->setChecked(claim->isEnabled());
    });
    // A seat is taken only at a table of the list; an address typed is watched, an invite takes its own.
    connect(field, &QLineEdit::textEdited, this, [this] {
        claim->setChecked(false);
        claim->setEnabled(false);
    });
    connect(tables, &QListWidget::itemActivated, this, &QDialog::accept);
}

void CJoinGameDlg::AddTable(const QString& name, const QString& link, bool free)
{
    // A table announced again under the same link replaces its old row, so a changed name or free
    // flag shows and no link is listed twice.
    RemoveTable(link);
    auto* item = new QListWidgetItem(name, tables);
    item->setData(Qt::UserRole, link);
    item->setData(FREE_ROLE, free);
}

void CJoinGameDlg::RemoveTable(const QString& link)
{
    // Goes from the last row up, since taking a row moves those after it down by one; takeItem
    // hands the item over, so it is deleted here.
    for (int row = tables->count() - 1; row >= 0; --row)
        if (tables->item(row)->data(Qt::UserRole).toString() == link)
            delete tables->takeItem(row);
}

QString CJoinGameDlg::Link() const
{
    return field->text().trimmed();
}

bool CJoinGameDlg::ClaimSeat() const
{
    return claim->isEnabled() && claim->isChecked();
}
