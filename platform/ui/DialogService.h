#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QDialog;

// Every message box, input box and file dialog of the program goes through the
// dialog service, so that windows and engine routines that ask or warn can be
// driven by tests. The program installs the service that shows Qt dialogs
// (QtDialogService); tests install a scripted one.

enum class MsgIcon { None, Information, Warning, Error, Question };

// Buttons of a message box; combine with |.
enum MsgButton : unsigned {
    mbNone = 0,
    mbOK = 1u << 0,
    mbCancel = 1u << 1,
    mbYes = 1u << 2,
    mbNo = 1u << 3,
    mbAbort = 1u << 4,
    mbRetry = 1u << 5,
    mbIgnore = 1u << 6,
};
using MsgButtons = unsigned;
constexpr MsgButtons mbOKCancel = mbOK | mbCancel;
constexpr MsgButtons mbYesNo = mbYes | mbNo;
constexpr MsgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;

// The answer of a message box: the button pressed (mbCancel when closed otherwise).
using ModalResult = MsgButton;

struct MessageRequest
{
    QString caption;
    QString text; // may hold "\r" line breaks
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = mbOK;
    MsgButton defaultButton = mbNone; // mbNone: the first of the buttons
    // The answer of Escape and of closing the box; mbNone: Cancel, else No, else OK.
    MsgButton escapeButton = mbNone;
    // Words of the box's own on some of its buttons in place of the usual ones.
    std::vector<std::pair<MsgButton, QString>> buttonTexts = {};
};

struct FileDialogRequest
{
    QString caption;
    QString directory;
    QString filter;   // Qt filter text, e.g. "Pliki XML (*.xml);;Wszystkie pliki (*)"
    QString fileName; // proposed name for saving
};

class IDialogService
{
public:
    virtual ~IDialogService() = default;

    virtual ModalResult MessageBox(const MessageRequest &request) = 0;
    // Returns the text typed, or nothing when the operator cancelled.
    virtual std::optional<QString> InputBox(const QString &caption, const QString &prompt,
                                            const QString &defaultValue) = 0;
    // Returns the chosen file, or an empty string when the operator cancelled.
    virtual QString OpenFileName(const FileDialogRequest &request) = 0;
    virtual QString SaveFileName(const FileDialogRequest &request) = 0;
    // Runs a window of the program modally and returns its result (QDialog::Accepted or
    // QDialog::Rejected). The caller creates the window, fills it and reads it afterwards.
    virtual int ExecDialog(QDialog &dialog) = 0;
};

// The service in use. While none is installed, every dialog raises an Exception.
IDialogService &Dialogs();
// Installs a service and returns the one it replaces (nullptr when none was installed).
std::unique_ptr<IDialogService> SetDialogService(std::unique_ptr<IDialogService> service);

// The program's title, the caption of plain messages.
QString ApplicationTitle();
void SetApplicationTitle(const QString &title);

// A plain message window under the program title with an OK button.
void ShowMessage(const QString &text);
// A message box with the given caption, icon and buttons; returns the button pressed.
ModalResult MessageDlg(const QString &caption, const QString &text, MsgIcon icon, MsgButtons buttons,
                       MsgButton defaultButton = mbNone);

// Turns "\r\n" and lone "\r" into "\n" for display.
QString DisplayLineBreaks(const QString &text);
