#pragma once

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

// The chat of a network table, below the board: the lines said so far and a
// field for one's own, sent with Return. Hidden until the player opens it.
class ChatPane : public QWidget {
    Q_OBJECT

public:
    static constexpr int SHOWN_LINES = 4;

    explicit ChatPane(QWidget* parent = nullptr);

    // A line said at the table by `seat`, 0 for a spectator.
    void Add(int seat, const QString& text);
    void Clear();
    // Whether a line can be sent now: only at a table.
    void SetOpen(bool open);
    QSize sizeHint() const override;

    QLineEdit& Field() const { return *field; }
    QPlainTextEdit& Lines() const { return *lines; }

signals:
    void Said(const QString& text);

private:
    QPlainTextEdit* lines;
    QLineEdit* field;
};
