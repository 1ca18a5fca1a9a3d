// The font sampler: one sample line of Polish letters in every installed font, previewed and printed.
#include "fontsampler/Form1.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Polish texts of Qt's own windows (the print preview and the print dialog) where installed.
    QTranslator qtTranslation;
    if (qtTranslation.load(QLocale(QLocale::Polish), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTranslation);
    TForm1 form;
    // Opened in the middle of the screen; its preview opens centred on it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        form.move(screen->availableGeometry().center() - form.rect().center());
    form.show();
    return app.exec();
}
