#include "app/shell/bkApplication.h"
#include "app/shell/bkMain.h"
#include "engine/records/bkDB.h"
#include "engine/util/bkConfig.h"
#include "platform/help/qt/QtHelpService.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/QtDialogService.h"

#include <QDir>

#include <memory>

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    InstallPolishQtTranslation();
    SetDialogService(std::make_unique<QtDialogService>());
    SetApplicationTitle(ProgramTitle());
    SetHelpService(std::make_unique<QtHelpService>(QDir(ProgramDir()).filePath(QStringLiteral("help")),
                                                   QStringLiteral("Pomoc programu ") + ProgramTitle()));
    int result = 0;
    {
        TFormMain window;
        if (window.FormCreate()) {
            window.show();
            result = QApplication::exec();
        } else {
            result = 1;
        }
    }
    // The windows are gone: the shared records, the data sets still open and the connection go
    // before the application object; the help window goes with its service.
    ShutdownDatabase();
    SetHelpService(nullptr);
    SetDialogService(nullptr);
    return result;
}
