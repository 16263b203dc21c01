#pragma once

#include "speaker.h"

#include <QLabel>

// A label never shown whose text a screen reader speaks whenever it changes:
// assistive technology sees it as a notification named by its text, shown
// anew with every message. Screen readers drop renamed cells and labels, but
// speak a notification that appears.
class SpokenLabel : public QLabel, public Speaker {
public:
    explicit SpokenLabel(QWidget* parent);

    void Say(const QString& text) override;
};
