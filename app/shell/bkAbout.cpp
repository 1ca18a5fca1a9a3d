/*
 * The about dialog fills its fixed parts in the constructor and reads two text files from the
 * working folder on its first show only. ReadTextFile tells a missing file, which gives nothing
 * silently, from an unreadable one, which is reported. The licence is converted from RTF to plain
 * text, and the change log is decoded as UTF-8 or Windows-1250. All three link labels open the
 * maker's address, and the web label is underlined while the mouse is over it.
 */
#include "app/shell/bkAbout.h"

#include "app/common/bkGuard.h"
#include "app/shell/bkPictures.h"
#include "app/shell/bkRtfText.h"
#include "engine/util/bkConfig.h"
#include "platform/help/HelpService.h"
#include "platform/rtl/Windows1250.h"
#include "platform/ui/DialogService.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

// The bytes of a file in the working folder; nothing when it does not exist. A file that exists
// but cannot be read is reported and gives nothing.
std::optional<QByteArray> ReadTextFile(const QString &name)
{
    QFile file(name);
    // A folder or a missing path gives nothing, so its pane keeps the text of the form.
    if (!QFileInfo(file).isFile())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly)) {
        MessageDlg(ApplicationTitle(), QStringLiteral("Nie można odczytać pliku %1:\r%2").arg(name, file.errorString()),
                   MsgIcon::Error, mbOK);
        return std::nullopt;
    }
    // At most AboutFileMaxBytes are read; anything longer is cut without notice.
    return file.read(AboutFileMaxBytes);
}

} // namespace

TFormAbout::TFormAbout(QWidget *owner) : QDialog(owner, Qt::Tool)
{
    setupUi(this);
    Image1->setPixmap(EmblemPicture(72));
    QFont titleFont = LBralkor->font();
    // The title is 1.6 times the form's font size, in bold.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    LBralkor->setFont(titleFont);
    LabelWwwVelmarok->setText(
        QString::fromLatin1(MakerWebAddress).remove(QStringLiteral("https://")).remove(QLatin1Char('/')));

    ConnectGuarded(BOk, &QPushButton::clicked, this, [this](bool) { BOkClick(); });
    // All three labels open the same address.
    for (TLinkLabel *label : {LabelWwwVelmarok, LabelFirma, LabelAutorzy})
        ConnectGuarded(label, &TLinkLabel::clicked, this, [this] { LabelWwwVelmarokClick(); });
    ConnectGuarded(LabelWwwVelmarok, &TLinkLabel::mouseEntered, this, [this] { LabelWwwVelmarokMouseEnter(); });
    ConnectGuarded(LabelWwwVelmarok, &TLinkLabel::mouseLeft, this, [this] { LabelWwwVelmarokMouseLeave(); });
}

void TFormAbout::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Qt sends a show event each time the dialog is shown; the files are read only the first time.
    if (!m_shown) {
        m_shown = true;
        Guarded([this] { FormShow(); });
    }
}

void TFormAbout::FormShow()
{
    LBralkor->setText(ProgramTitle());
    Lwersja->setText(QStringLiteral("(wersja: %1)").arg(QString::fromUtf16(ProgramVersion)));
    // A file that is missing or unreadable leaves its pane unchanged, and the other file is still
    // read.
    if (const auto licence = ReadTextFile(QStringLiteral("lic.rtf")))
        RichEditLic->setPlainText(DisplayLineBreaks(RtfToText(*licence)));
    if (const auto changes = ReadTextFile(QStringLiteral("zmiany.txt")))
        RichEditZmiany->setPlainText(DisplayLineBreaks(DecodeUtf8OrWindows1250(*changes)));
}

void TFormAbout::BOkClick()
{
    // OK closes the dialog with the same result as closing its window.
    reject();
}

void TFormAbout::LabelWwwVelmarokClick()
{
    Help().OpenAddress(QString::fromLatin1(MakerWebAddress));
}

void TFormAbout::LabelWwwVelmarokMouseEnter()
{
    QFont font = LabelWwwVelmarok->font();
    font.setUnderline(true);
    LabelWwwVelmarok->setFont(font);
}

void TFormAbout::LabelWwwVelmarokMouseLeave()
{
    QFont font = LabelWwwVelmarok->font();
    font.setUnderline(false);
    LabelWwwVelmarok->setFont(font);
}
