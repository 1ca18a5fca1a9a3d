// The font sampler: one sample line of Polish letters in every installed font, previewed and printed.
#include "fontsampler/Form1.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TForm1 form;
    form.show();
    return app.exec();
}
