// The font sampler: one sample line of Polish letters in every installed font, previewed and printed.
#include "fontsampler/Form1.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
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
    form.show();
    return app.exec();
}
