#pragma once

#include <QAccessibleWidget>

class SpokenLabel;

// The spoken label as assistive technology sees it: a notification whose
// name is the message.
class NotificationAccessible : public QAccessibleWidget {
public:
    explicit NotificationAccessible(SpokenLabel* label);

    // Installed once the application exists, as the board's is.
    static QAccessibleInterface* Factory(const QString& className, QObject* object);

    QString text(QAccessible::Text t) const override;
};
