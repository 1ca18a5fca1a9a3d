/*
 * Lets the operator pick a file holding a pool of numbers (XMZ or XML), starting in the folder
 * last stored under the import key, and runs the import window on it. False when the file dialog
 * or the window is cancelled. Only an accepted import stores the file's folder, in native
 * separators and with a trailing separator.
 */
#include "app/import/bkImportAction.h"

#include "app/import/bkPulaImportXML.h"
#include "platform/ui/DialogService.h"

#include <QDir>
#include <QFileInfo>

bool ImportPoolFile(QWidget *owner, const TRegStringReader &ReadRegString, const TRegStringWriter &WriteRegString)
{
    const QString key = SImportFolderKey.toString();
    const QString name = SImportFolderName.toString();
    FileDialogRequest request;
    request.caption = QStringLiteral("Wskaż plik z pulą numerów");
    request.directory = ReadRegString(key, name);
    request.filter = QStringLiteral("pliki XMZ lub XML (*.xmz *.xml *.XMZ *.XML);;pliki XMZ (*.xmz *.XMZ);;"
                                    "pliki XML (*.xml *.XML);;wszystkie pliki (*)");
    const QString fileName = Dialogs().OpenFileName(request);
    if (fileName.isEmpty())
        return false;

    TFormPulaImportXml window(owner, fileName);
    if (Dialogs().ExecDialog(window) != QDialog::Accepted)
        return false;
    WriteRegString(key, name, QDir::toNativeSeparators(QFileInfo(fileName).absolutePath() + QLatin1Char('/')));
    return true;
}
