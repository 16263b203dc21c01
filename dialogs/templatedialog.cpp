/*
 * Builds dialogs of a fixed size from rectangles in dialog units and moves their data at set
 * moments. A derived constructor makes the controls; the first showEvent calls
 * DoDataExchange(false) and then OnInitDialog, and accept calls DoDataExchange(true). The filling
 * waits for the showing because virtual calls made in this constructor would not reach the derived
 * class.
 */
#include "templatedialog.h"

#include "platform/images.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

Qt::WindowFlags FrameFlags(TemplateDialog::CloseBox closeBox)
{
    // CustomizeWindowHint turns off the default title bar hints, so the close box appears only
    // where its flag is added.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closeBox == TemplateDialog::CloseBox::Shown)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    return flags;
}

}  // namespace

TemplateDialog::TemplateDialog(QWidget* parent, const QString& title, int widthDlu, int heightDlu, CloseBox closeBox)
    : QDialog(parent, FrameFlags(closeBox)), units(DialogFont())
{
    setFont(DialogFont());
    setWindowTitle(title);
    setFixedSize(units.Size(widthDlu, heightDlu));
}

QString TemplateDialog::ControlName(int id)
{
    return QString::number(id);
}

// The data is read before the base class closes the dialog, so the caller finds it ready when
// `exec` returns.
void TemplateDialog::accept()
{
    DoDataExchange(true);
    QDialog::accept();
}

void TemplateDialog::DoDataExchange(bool) {}

void TemplateDialog::OnInitDialog() {}

void TemplateDialog::showEvent(QShowEvent* event)
{
    // A dialog hidden and shown again keeps what the user entered, as the controls are not filled
    // a second time.
    if (!initialised) {
        initialised = true;
        DoDataExchange(false);
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void TemplateDialog::PlaceRect(QWidget* control, int id, int x, int y, int width, int height)
{
    if (id != 0)
        control->setObjectName(ControlName(id));
    control->setGeometry(units.Rect(x, y, width, height));
}

QPushButton* TemplateDialog::AddButton(int id, const QString& text, int x, int y, int width, int height)
{
    auto* button = Place(new QPushButton(text, this), id, x, y, width, height);
    // Only OK and Cancel are connected here; a button with another id does nothing until the
    // derived class connects it.
    if (id == IDOK) {
        button->setDefault(true);
        connect(button, &QPushButton::clicked, this, &TemplateDialog::accept);
    } else if (id == IDCANCEL) {
        connect(button, &QPushButton::clicked, this, &TemplateDialog::reject);
    }
    return button;
}

QLabel* TemplateDialog::AddText(const QString& text, int x, int y, int width, int height)
{
    return Place(new QLabel(text, this), 0, x, y, width, height);
}

QLabel* TemplateDialog::AddPicture(int id, int imageId, int x, int y)
{
    const QPixmap image = LoadImageById(imageId);
    auto* picture = new QLabel(this);
    if (id != 0)
        picture->setObjectName(ControlName(id));
    picture->setPixmap(image);
    picture->setGeometry(QRect(QPoint(units.X(x), units.Y(y)), image.size()));
    return picture;
}

// A frame only draws around controls: it lies below every one of them and lets
// clicks through, whichever was placed first.
QGroupBox* TemplateDialog::AddFrame(const QString& title, int x, int y, int width, int height)
{
    auto* frame = Place(new QGroupBox(title, this), 0, x, y, width, height);
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->lower();
    return frame;
}
