#pragma once

#include "platform/dialogunits.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QShowEvent;

// Standard button ids of a dialog template: 1 confirms, 2 cancels.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// A modal dialog built from a template: a fixed size and control rectangles
// in dialog units. Controls that have an id carry it as their object name.
// The controls are filled from the dialog's data when it is first shown and
// read back when it is confirmed; Cancel, Escape and the close box read
// nothing.
class TemplateDialog : public QDialog {
public:
    enum class CloseBox { Shown, Hidden };

    TemplateDialog(QWidget* parent, const QString& title, int widthDlu, int heightDlu, CloseBox closeBox);

    static QString ControlName(int id);

    void accept() override;

protected:
    // Moves the data into the controls (save false) or out of them (save true).
    virtual void DoDataExchange(bool save);
    // Runs once, at the first showing, after the data exchange into the controls.
    virtual void OnInitDialog();

    void showEvent(QShowEvent* event) override;

    // Places a control made with this dialog as its parent at a rectangle in
    // dialog units; an id of 0 means the control has none.
    template <typename Control>
    Control* Place(Control* control, int id, int x, int y, int width, int height);

    QPushButton* AddButton(int id, const QString& text, int x, int y, int width, int height);
    QLabel* AddText(const QString& text, int x, int y, int width, int height);
    // A picture shown at the size of its image, its top-left at (x, y) dialog units.
    QLabel* AddPicture(int id, int imageId, int x, int y);
    QGroupBox* AddFrame(const QString& title, int x, int y, int width, int height);

private:
    void PlaceRect(QWidget* control, int id, int x, int y, int width, int height);

    DialogUnits units;
    bool initialised = false;
};

template <typename Control>
Control* TemplateDialog::Place(Control* control, int id, int x, int y, int width, int height)
{
    PlaceRect(control, id, x, y, width, height);
    return control;
}
