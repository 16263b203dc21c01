#include "crulesdlg.h"

#include "platform/textdecode.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <fstream>
#include <iterator>

namespace {

constexpr const char* MISSING_RULES = QT_TRANSLATE_NOOP("CRulesDlg", "Ошибка: не найден файл Tessera.txt");
constexpr const char* LINE_END = "\r\n";

// Every line, the last and empty ones too, ends with CR LF, whatever the file
// used; a final line without a line end counts as a line.
std::string WithWindowsLineEnds(const std::string& content)
{
    std::string text;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos)
            end = content.size();
        std::size_t lineEnd = end;
        if (lineEnd > start && content[lineEnd - 1] == '\r')
            --lineEnd;
        text.append(content, start, lineEnd - start).append(LINE_END);
        start = end + 1;
    }
    return text;
}

}  // namespace

CRulesDlg::CRulesDlg(QWidget* parent) : TemplateDialog(parent, tr("Помощь"), 266, 178, CloseBox::Hidden)
{
    AddButton(IDOK, tr("OK"), 107, 157, 50, 14);
    rulesBox = Place(new QPlainTextEdit(this), IDC_RULES, 7, 7, 252, 142);
    rulesBox->setReadOnly(true);
    rulesBox->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    rulesBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    rulesBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    rulesBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void CRulesDlg::OnInitDialog()
{
    LoadRules();
}

// A fixed-pitch face whose character cell, leading included, is 12 pixels
// high. Qt's pixel size sets the glyph height, and faces reach only some cell
// heights, so the system's monospaced face is tried first, then every other
// fixed-pitch face; failing all, the monospaced face at the largest cell that fits.
QFont CRulesDlg::RulesFont()
{
    QStringList faces = {QStringLiteral("Monospace")};
    for (const QString& family : QFontDatabase::families())
        if (QFontDatabase::isFixedPitch(family))
            faces.append(family);
    for (const QString& face : faces) {
        for (int pixelSize = CELL_HEIGHT; pixelSize > 1; --pixelSize) {
            const QFont candidate = FixedPitchFont(face, pixelSize);
            if (QFontMetrics(candidate).height() == CELL_HEIGHT)
                return candidate;
        }
    }
    int pixelSize = CELL_HEIGHT;
    while (pixelSize > 1 && QFontMetrics(FixedPitchFont(faces.front(), pixelSize)).height() > CELL_HEIGHT)
        --pixelSize;
    return FixedPitchFont(faces.front(), pixelSize);
}

QFont CRulesDlg::FixedPitchFont(const QString& family, int pixelSize)
{
    QFont fixed(family);
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    fixed.setWeight(QFont::Weight(FONT_WEIGHT));
    fixed.setPixelSize(pixelSize);
    return fixed;
}

bool CRulesDlg::LoadRules()
{
    font = RulesFont();
    rulesBox->setFont(font);
    rulesBox->update();
    std::ifstream file(QFile::encodeName(tr(RULES_FILE)).toStdString(), std::ios::binary);
    if (!file) {
        rulesBox->setPlainText(tr(MISSING_RULES));
        return false;
    }
    const std::string content{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    rulesBox->setPlainText(DecodeText(WithWindowsLineEnds(content)));
    return true;
}
