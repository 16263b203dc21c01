/*
 * Presents the label to accessibility clients under the notification role, with its current text
 * as the name.
 */
#include "notificationaccessible.h"

#include "spokenlabel.h"

NotificationAccessible::NotificationAccessible(SpokenLabel* label) : QAccessibleWidget(label, QAccessible::Notification)
{
}

QAccessibleInterface* NotificationAccessible::Factory(const QString&, QObject* object)
{
    // Null for any other object leaves Qt free to ask the other installed factories.
    if (auto* label = dynamic_cast<SpokenLabel*>(object))
        return new NotificationAccessible(label);
    return nullptr;
}

QString NotificationAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return static_cast<const SpokenLabel*>(widget())->text();
    return QAccessibleWidget::text(t);
}
