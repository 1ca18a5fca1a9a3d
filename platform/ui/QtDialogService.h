#pragma once

#include "platform/ui/DialogService.h"

// The dialog service that shows Qt's own dialogs with Polish button texts.
class QtDialogService : public IDialogService
{
public:
    ModalResult MessageBox(const MessageRequest &request) override;
    std::optional<QString> InputBox(const QString &caption, const QString &prompt,
                                    const QString &defaultValue) override;
    QString OpenFileName(const FileDialogRequest &request) override;
    QString SaveFileName(const FileDialogRequest &request) override;
    int ExecDialog(QDialog &dialog) override;
};

// Loads Qt's Polish translation into the running application when it is installed.
// Returns true when it was loaded.
bool InstallPolishQtTranslation();
