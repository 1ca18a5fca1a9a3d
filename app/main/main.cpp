/*
 * Starts the Qt application, installs the translation and the dialog service before any window
 * exists, and shows the titled main window until the event loop ends.
 */
#include "platform/ui/DialogService.h"
#include "platform/ui/QtDialogService.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    InstallPolishQtTranslation();
    SetDialogService(std::make_unique<QtDialogService>());
    const QString title = QStringLiteral("Bralkor Pro 9.01");
    // The same title is given to the application and to the window.
    SetApplicationTitle(title);
    QMainWindow window;
    window.setWindowTitle(title);
    window.resize(1024, 700);
    window.show();
    return QApplication::exec();
}
