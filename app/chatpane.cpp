/*
 * Stacks a read-only log over an entry field; Return only emits the trimmed text, so the player's
 * own line appears in the log only once the owner calls Add with it.
 */
#include "chatpane.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

ChatPane::ChatPane(QWidget* parent) : QWidget(parent), lines(new QPlainTextEdit(this)), field(new QLineEdit(this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    lines->setReadOnly(true);
    lines->setAccessibleName(tr("Чат"));
    field->setAccessibleName(tr("Сказать в чат"));
    field->setPlaceholderText(tr("Сказать в чат"));
    column->addWidget(lines);
    column->addWidget(field);
    connect(field, &QLineEdit::returnPressed, this, [this] {
        const QString text = field->text().trimmed();
        if (text.isEmpty())
            return;
        emit Said(text);
        field->clear();
    });
}

void ChatPane::Add(int seat, const QString& text)
{
    const QString who = seat > 0 ? tr("Игрок %1").arg(seat) : tr("Зритель");
    // Both places are filled in one pass, so a %1 typed in the chat stays as typed.
    lines->appendPlainText(QStringLiteral("%1: %2").arg(who, text));
}

void ChatPane::Clear()
{
    lines->clear();
}

void ChatPane::SetOpen(bool open)
{
    field->setEnabled(open);
}

QSize ChatPane::sizeHint() const
{
    const int lineHeight = lines->fontMetrics().lineSpacing();
    // With 16-pixel lines and a 1-pixel frame this is 4 * 16 + 2 + 8 = 74; the 2 added below is
    // the column's spacing.
    const int text = lineHeight * SHOWN_LINES + 2 * lines->frameWidth() + 8;
    return {QWidget::sizeHint().width(), text + 2 + field->sizeHint().height()};
}
