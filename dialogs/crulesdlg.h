#pragma once

#include "templatedialog.h"

#include <QFont>
#include <string>

class QPlainTextEdit;

// Shows the game's rules from the text file in the current directory.
class CRulesDlg : public TemplateDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 167;
    static constexpr int IDC_RULES = 1012;
    //: The rules file in this language, beside the Russian Tessera.txt.
    static constexpr const char* RULES_FILE = QT_TR_NOOP("Tessera.txt");
    static constexpr int CELL_HEIGHT = 12;  // pixels of the rules font's character cell
    static constexpr int FONT_WEIGHT = 500;

    explicit CRulesDlg(QWidget* parent = nullptr);

    // Reads the rules file afresh into the rules box; false when it cannot be opened.
    bool LoadRules();

protected:
    void OnInitDialog() override;

private:
    static QFont RulesFont();
    static QFont FixedPitchFont(const QString& family, int pixelSize);

    QPlainTextEdit* rulesBox = nullptr;
    QFont font;
};
