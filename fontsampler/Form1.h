#pragma once

#include "fontsampler/FontSampleReport.h"

#include <QWidget>

#include <functional>
#include <memory>

class QFontComboBox;
class QPlainTextEdit;
class QPushButton;

// Shows the report in a print preview, from which it can be printed or saved as PDF.
void ShowReportPreview(QWidget *parent, const TFontSampleReport &report);

// The sampler's window: a box of the installed fonts whose choices are noted in a memo, and a
// button that builds the sample report of every font in the box and previews it.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    using TPreview = std::function<void(QWidget *parent, const TFontSampleReport &report)>;

    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // How the report is shown; ShowReportPreview unless replaced (tests keep the report instead).
    void SetPreview(TPreview preview) { m_preview = std::move(preview); }

    void FontBoxChange();
    void BitBtn1Click();

private:
    QFontComboBox *FontBox;
    QPushButton *BitBtn1;
    QPlainTextEdit *Memo1;
    std::unique_ptr<TFontSampleReport> test_report;
    TPreview m_preview = ShowReportPreview;
};
