// The calculator as main() runs it, under a dark desktop colour scheme: the
// application palette is dark before the windows are built. For
// scripts/screenshots, which shows that the windows keep their designed light
// look.
#include "ui/app/application.h"
#include "ui/widgets/dark_scheme.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setPalette(vesk::testing::DarkScheme());
    return vesk::RunProgram();
}
