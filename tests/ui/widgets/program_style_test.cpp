// The program's style: the windows look exactly as under the style Qt chose,
// and start-up (main window drawn, hidden windows built, program icon set)
// reads no picture through the image format plugins, so none is loaded.
#include "ui/app/aboutbox.h"
#include "ui/app/application.h"
#include "ui/windows/scientificform.h"
#include "ui/windows/standardform.h"
#include "ui/widgets/scientific_support.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QStyle>

#include <gtest/gtest.h>

#include <vector>

namespace vesk {
namespace {

// What the windows show: the scientific window in both views, the standard
// window and About, each drawn off screen.
std::vector<QImage> DrawWindows()
{
    RecordingDialogService dialogs;
    TScientificForm scientific(dialogs);
    TStandardForm standard(dialogs);
    TAboutBox about;
    std::vector<QImage> pictures{scientific.grab().toImage(), standard.grab().toImage(), about.grab().toImage()};
    scientific.Click(TSciControl::mnQEquation);
    pictures.push_back(scientific.grab().toImage());
    return pictures;
}

bool ImagePluginLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains("/imageformats/");
}

TEST(ProgramStyle, DrawsTheWindowsAsTheStyleQtChose)
{
    const std::vector<QImage> chosen = DrawWindows();
    const QImage arrow = QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(16).toImage();
    InstallProgramStyle();
    ASSERT_NE(qobject_cast<QProxyStyle *>(QApplication::style()), nullptr);
    const std::vector<QImage> program = DrawWindows();
    ASSERT_EQ(program.size(), chosen.size());
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(program[i].isNull());
        EXPECT_EQ(program[i], chosen[i]);
    }
    // The menu bars' overflow arrow is read when drawn, and is the same.
    const QIcon programArrow = QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    EXPECT_FALSE(programArrow.isNull());
    EXPECT_EQ(programArrow.pixmap(16).toImage(), arrow);
}

TEST(ProgramStyle, StartUpLoadsNoImagePlugin)
{
    if (ImagePluginLoaded())
        GTEST_SKIP() << "an earlier test in this process loaded the image plugins (ctest runs each test alone)";
    InstallProgramStyle();
    RecordingDialogService dialogs;
    AppWindows windows{dialogs};
    QSignalSpy completed{&windows, &AppWindows::completed};
    windows.Start();
    ASSERT_TRUE(completed.wait(5000));
    QApplication::setWindowIcon(ProgramIcon());
    EXPECT_FALSE(QApplication::windowIcon().availableSizes().isEmpty());
    // Drawn, as on the screen: the group boxes' frames, the menu bars.
    EXPECT_FALSE(windows.ScientificForm()->grab().isNull());
    EXPECT_FALSE(windows.StandardForm()->grab().isNull());
    EXPECT_FALSE(windows.AboutBox()->grab().isNull());
    EXPECT_FALSE(ImagePluginLoaded());
}

} // namespace
} // namespace vesk
