// The windows' colours are their own: with a dark application palette set
// before the windows are built (as a dark desktop scheme gives), every
// control keeps its designed colours, and the windows, their open menus, a
// hint and the message boxes look pixel for pixel as under Qt's default light
// palette.
#include "ui/app/aboutbox.h"
#include "ui/parts/designedcolours.h"
#include "ui/app/qtdialogs.h"
#include "core/dialogs/dialogs.h"
#include "ui/windows/scientificform.h"
#include "ui/windows/standardform.h"
#include "ui/widgets/dark_scheme.h"
#include "ui/widgets/scientific_support.h"

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMetaEnum>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QToolTip>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vesk {
namespace {

using testing::Find;

std::string RoleName(int group, int role)
{
    return std::string(QMetaEnum::fromType<QPalette::ColorGroup>().valueToKey(group)) + " "
           + QMetaEnum::fromType<QPalette::ColorRole>().valueToKey(role);
}

// The first colour role in which two palettes differ, or "".
std::string FirstDifference(const QPalette &a, const QPalette &b)
{
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            if (a.color(QPalette::ColorGroup(group), QPalette::ColorRole(role))
                != b.color(QPalette::ColorGroup(group), QPalette::ColorRole(role)))
                return RoleName(group, role);
    return "";
}

// The application palette, for the lifetime of the object.
class ApplicationPalette {
public:
    explicit ApplicationPalette(const QPalette &palette)
        : FSaved(QApplication::palette())
    {
        QApplication::setPalette(palette);
    }
    ~ApplicationPalette() { QApplication::setPalette(FSaved); }
    ApplicationPalette(const ApplicationPalette &) = delete;
    ApplicationPalette &operator=(const ApplicationPalette &) = delete;

private:
    QPalette FSaved;
};

// What one run of the program shows, in a fixed order: pictures of the
// windows, their open menus, a hint and a box, and the palette of every
// control (in creation order, identical from run to run).
struct Shown {
    std::vector<std::string> names;
    std::vector<QImage> images;
    std::vector<std::string> controls;
    std::vector<QPalette> palettes;
    QColor scientificBackground, displayBackground;
};

void AddPicture(Shown &shown, const std::string &name, QWidget *widget)
{
    shown.names.push_back(name);
    shown.images.push_back(widget->grab().toImage());
}

void AddPalettes(Shown &shown, const std::string &window, QWidget *root)
{
    shown.controls.push_back(window);
    shown.palettes.push_back(root->palette());
    int index = 0;
    for (QWidget *control : root->findChildren<QWidget *>()) {
        shown.controls.push_back(window + "/" + std::to_string(index++) + " " + control->metaObject()->className()
                                 + " " + control->objectName().toStdString());
        shown.palettes.push_back(control->palette());
    }
}

void Expose(QWidget *window)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
}

// Each menu of the bar, open, and its picture.
void AddMenus(Shown &shown, const std::string &window, QMenuBar *bar)
{
    for (QAction *action : bar->actions()) {
        QMenu *menu = action->menu();
        ASSERT_NE(menu, nullptr);
        menu->popup(bar->mapToGlobal(bar->actionGeometry(action).bottomLeft()));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        AddPicture(shown, window + " menu " + menu->title().toStdString(), menu);
        AddPalettes(shown, window + " menu " + menu->title().toStdString(), menu);
        menu->hide();
    }
}

// The hint of a key, as Qt shows it when the mouse rests on the key.
void AddHint(Shown &shown, QWidget *key)
{
    QToolTip::showText(key->mapToGlobal(QPoint(4, 4)), key->toolTip(), key);
    QWidget *tip = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->inherits("QTipLabel") && window->isVisible())
            tip = window;
    ASSERT_NE(tip, nullptr) << "no hint shown";
    AddPicture(shown, "hint", tip);
    QToolTip::hideText();
}

Shown ShowEverything()
{
    Shown shown;
    RecordingDialogService dialogs;

    // One bracket open, a number in memory, the last key red, Inv and Rad blue.
    TScientificForm scientific{dialogs};
    for (const char *key : {"btnLBracket", "btn1", "btn2", "btnMS", "btnMultiply", "btn3"})
        Find<QPushButton>(&scientific, key)->click();
    Find<QCheckBox>(&scientific, "cbInv")->click();
    Find<QRadioButton>(&scientific, "rbRadians")->click();
    Expose(&scientific);
    AddPicture(shown, "scientific", &scientific);
    // Two points of the picture: bare window left of the display, and the
    // display's own background left of its text.
    const QImage &picture = shown.images.back();
    shown.scientificBackground = picture.pixelColor(scientific.centralWidget()->mapTo(&scientific, QPoint(150, 20)));
    QWidget *display = Find<QWidget>(&scientific, "pnDisplay");
    shown.displayBackground = picture.pixelColor(display->mapTo(&scientific, QPoint(10, 10)));
    AddMenus(shown, "scientific", scientific.menuBar());
    AddHint(shown, Find<QWidget>(&scientific, "btnAdd"));
    // The quadratic view: disabled keys and mode controls, the view's labels.
    Find<QAction>(&scientific, "mnQEquation")->trigger();
    Find<QPushButton>(&scientific, "btn2")->click();
    AddPicture(shown, "quadratic", &scientific);
    AddPalettes(shown, "scientific", &scientific);

    TStandardForm standard{dialogs};
    for (const char *key : {"btn2", "btnSqrt", "btnMS", "btnPlus"})
        Find<QPushButton>(&standard, key)->click();
    Expose(&standard);
    AddPicture(shown, "standard", &standard);
    AddMenus(shown, "standard", standard.menuBar());
    AddPalettes(shown, "standard", &standard);

    TAboutBox about;
    Expose(&about);
    AddPicture(shown, "about", &about);
    AddPalettes(shown, "about", &about);

    QtDialogService boxes;
    testing::ModalAnswerer answerer([&shown](QWidget *modal) {
        AddPicture(shown, "box", modal);
        AddPalettes(shown, "box", modal);
        modal->close();
    });
    boxes.ShowError("Negative number!\nStart again.");
    EXPECT_EQ(answerer.Count(), 1);
    EXPECT_TRUE(dialogs.boxes.empty());
    return shown;
}

TEST(DesignedPalette, IsQtsDefaultLightPalette)
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_NE(fusion, nullptr);
    EXPECT_EQ(FirstDifference(DesignedPalette(), fusion->standardPalette()), "");
}

TEST(DesignedPalette, UnderADarkDesktopSchemeEveryControlShowsItsDesignedColours)
{
    const Shown light = ShowEverything();
    Shown dark;
    {
        ApplicationPalette scheme(testing::DarkScheme());
        // The scheme reaches a control that does not set its own colours, so
        // the comparisons below would see a control that followed it.
        QPushButton plain(QStringLiteral("5"));
        EXPECT_EQ(plain.palette().color(QPalette::Button), QColor(60, 60, 60));
        dark = ShowEverything();
    }
    EXPECT_EQ(dark.scientificBackground, QColor(239, 239, 239));
    EXPECT_EQ(dark.displayBackground, QColor(255, 255, 255));

    ASSERT_EQ(dark.names, light.names);
    for (std::size_t i = 0; i < light.images.size(); ++i)
        EXPECT_TRUE(dark.images[i] == light.images[i]) << light.names[i] << " looks different";
    ASSERT_EQ(dark.controls, light.controls);
    for (std::size_t i = 0; i < light.palettes.size(); ++i)
        EXPECT_EQ(FirstDifference(dark.palettes[i], light.palettes[i]), "")
            << light.controls[i] << " follows the scheme";
}

} // namespace
} // namespace vesk
