#include "platform/ui/QtDialogService.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTranslator>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

struct ButtonText
{
    MsgButton button;
    QMessageBox::StandardButton standard;
    const char *text;
};

// Polish texts are set explicitly so that they are right even without Qt's translation.
const ButtonText kButtons[] = {
    {mbYes, QMessageBox::Yes, "Tak"},
    {mbNo, QMessageBox::No, "Nie"},
    {mbOK, QMessageBox::Ok, "OK"},
    {mbCancel, QMessageBox::Cancel, "Anuluj"},
    {mbAbort, QMessageBox::Abort, "Przerwij"},
    {mbRetry, QMessageBox::Retry, "Ponów"},
    {mbIgnore, QMessageBox::Ignore, "Ignoruj"},
};

QMessageBox::Icon ToQtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::Error:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// The widest a message box lays itself out on a screen: Qt's own limit, past which it cuts its
// text rather than widen.
int WidestMessageBox(const QScreen *screen)
{
    const int width = screen ? screen->availableGeometry().width() : 1024;
    return width <= 1024 ? width : std::min(width - 480, 1000);
}

// Qt wraps a message's text at about 500 pixels; the program's messages break their lines where
// they mean to, so the box is made as wide as its longest line, as far as the widest box leaves
// room for the text beside the icon and the margins; a longer line wraps inside it.
void KeepLinesWhole(QMessageBox &box)
{
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (!label || !box.layout())
        return;
    const QFontMetrics metrics(label->font());
    int widest = 0;
    for (const QString &line : label->text().split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // What the box takes beside the text, measured with the text at a width of one pixel.
    label->setMinimumWidth(1);
    box.layout()->activate();
    const int besides = box.layout()->totalMinimumSize().width() - 1;
    label->setMinimumWidth(std::max(1, std::min(widest + 4, WidestMessageBox(box.screen()) - besides)));
}

// The window a dialog opens over: the modal window being run, else the active one. Right after
// a message box over a modal window closes, no window is active yet.
QWidget *DialogParent()
{
    QWidget *modal = QApplication::activeModalWidget();
    return modal ? modal : QApplication::activeWindow();
}

} // namespace

ModalResult QtDialogService::MessageBox(const MessageRequest &request)
{
    QMessageBox box(DialogParent());
    box.setWindowTitle(request.caption);
    box.setText(DisplayLineBreaks(request.text));
    box.setIcon(ToQtIcon(request.icon));
    KeepLinesWhole(box);
    MsgButtons buttons = request.buttons ? request.buttons : mbOK;
    MsgButton escape = mbNone;
    QPushButton *escapeButton = nullptr;
    QPushButton *defaultButton = nullptr;
    for (const auto &b : kButtons) {
        if (!(buttons & b.button))
            continue;
        QPushButton *pushButton = box.addButton(b.standard);
        pushButton->setText(QString::fromUtf8(b.text));
        for (const auto &[button, text] : request.buttonTexts)
            if (button == b.button)
                pushButton->setText(text);
        // The requested default, or the first button when none is requested.
        if (b.button == request.defaultButton || (request.defaultButton == mbNone && !defaultButton))
            defaultButton = pushButton;
        // Escape answers as closing the window does: the requested button, else Cancel, else
        // No, else OK.
        if (request.escapeButton != mbNone ? b.button == request.escapeButton
                                           : b.button == mbCancel || (b.button == mbNo && !(buttons & mbCancel)) ||
                                                 (b.button == mbOK && !(buttons & (mbCancel | mbNo)))) {
            escape = b.button;
            escapeButton = pushButton;
        }
    }
    if (defaultButton)
        box.setDefaultButton(defaultButton);
    if (escapeButton)
        box.setEscapeButton(escapeButton);
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const auto &b : kButtons)
        if (b.standard == clicked)
            return b.button;
    return escape != mbNone ? escape : mbCancel;
}

std::optional<QString> QtDialogService::InputBox(const QString &caption, const QString &prompt,
                                                 const QString &defaultValue)
{
    QInputDialog dialog(DialogParent());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(DisplayLineBreaks(prompt));
    dialog.setTextValue(defaultValue);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Anuluj"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

QString QtDialogService::OpenFileName(const FileDialogRequest &request)
{
    return QFileDialog::getOpenFileName(DialogParent(), request.caption, request.directory, request.filter);
}

QString QtDialogService::SaveFileName(const FileDialogRequest &request)
{
    QString start = request.directory;
    if (!request.fileName.isEmpty())
        start = start.isEmpty() ? request.fileName : start + QLatin1Char('/') + request.fileName;
    return QFileDialog::getSaveFileName(DialogParent(), request.caption, start, request.filter);
}

bool InstallPolishQtTranslation()
{
    auto *app = QCoreApplication::instance();
    if (!app)
        return false;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    translator->setParent(app); // the application owns it from here on
    QCoreApplication::installTranslator(translator.release());
    return true;
}

int QtDialogService::ExecDialog(QDialog &dialog)
{
    return dialog.exec();
}
