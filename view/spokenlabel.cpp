/*
 * Stores each message before announcing it, so that a client handling the event reads the new
 * text.
 */
#include "spokenlabel.h"

#include <QAccessible>

SpokenLabel::SpokenLabel(QWidget* parent) : QLabel(parent)
{
    hide();
}

void SpokenLabel::Say(const QString& text)
{
    setText(text);
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
