// The windows at the scale factors 1, 1.5 and 2 (QT_SCALE_FACTOR): the
// designed geometry holds in logical pixels, the windows render at the
// screen's density, every control lies inside its parent, every caption fits
// its control, and the panels' borders are drawn on every edge. The scale
// factor is read once when Qt starts, so the test runs itself again in a
// child process for 1.5 and 2.
#include "scientific_support.h"

#include "ui/app/aboutbox.h"
#include "core/dialogs/dialogs.h"
#include "core/scientific/controls.h"
#include "ui/windows/scientificform.h"
#include "core/standard/controls.h"
#include "ui/windows/standardform.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <gtest/gtest.h>


#include <cmath>

namespace vesk {
namespace {

using testing::ControlOf;
using testing::Find;

// Every visible control lies inside its parent, and every caption fits its
// control (keys with a margin for the bevel; check boxes and radio buttons
// with their indicator).
void ExpectNothingClipped(QWidget *window)
{
    for (QWidget *child : window->findChildren<QWidget *>()) {
        if (!child->isVisibleTo(window) || child->isWindow() || !child->parentWidget())
            continue;
        const std::string name = child->objectName().toStdString();
        EXPECT_TRUE(child->parentWidget()->rect().contains(child->geometry()))
            << name << " sticks out of " << child->parentWidget()->objectName().toStdString();
        const auto *button = qobject_cast<QAbstractButton *>(child);
        const int caption = button ? button->fontMetrics().horizontalAdvance(button->text()) : 0;
        if (qobject_cast<QPushButton *>(child)) {
            EXPECT_LE(caption + 4, button->width()) << name << " caption does not fit";
        } else if (button) {
            // The caption's room beside the indicator, as the style lays it out.
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const bool radio = qobject_cast<const QRadioButton *>(button);
            const QRect room = button->style()->subElementRect(
                radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, button);
            EXPECT_LE(caption, room.width()) << name << " caption does not fit";
        } else if (auto *label = qobject_cast<QLabel *>(child); label && !label->text().isEmpty()) {
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
                << name << " text does not fit";
        }
    }
}

// The window rendered as the screen shows it: device pixels at the factor.
QImage Rendered(QWidget *window, double factor)
{
    const QPixmap pixmap = window->grab();
    EXPECT_DOUBLE_EQ(pixmap.devicePixelRatio(), factor);
    EXPECT_EQ(pixmap.width(), std::lround(window->width() * factor));
    EXPECT_EQ(pixmap.height(), std::lround(window->height() * factor));
    return pixmap.toImage();
}

// A panel's single-line border (grey 100) shows on all four edges: at a
// fractional factor a panel may start on half a device pixel.
void ExpectPanelBorder(QWidget *window, const QImage &image, const char *panelName, double factor)
{
    SCOPED_TRACE(panelName);
    auto *panel = Find<QWidget>(window, panelName);
    const QRect r(panel->mapTo(window, QPoint(0, 0)), panel->size());
    auto dark = [&](int x0, int x1, int y0, int y1) { // logical band, any device pixel of it
        for (int y = int(std::floor(y0 * factor)); y < int(std::ceil(y1 * factor)); ++y)
            for (int x = int(std::floor(x0 * factor)); x < int(std::ceil(x1 * factor)); ++x)
                if (qGray(image.pixel(x, y)) < 130)
                    return true;
        return false;
    };
    const int midX = r.center().x(), midY = r.center().y();
    EXPECT_TRUE(dark(midX, midX + 1, r.top(), r.top() + 1)) << "top edge";
    EXPECT_TRUE(dark(midX, midX + 1, r.bottom(), r.bottom() + 1)) << "bottom edge";
    EXPECT_TRUE(dark(r.left(), r.left() + 1, midY, midY + 1)) << "left edge";
    EXPECT_TRUE(dark(r.right(), r.right() + 1, midY, midY + 1)) << "right edge";
}

void CheckWindowsAtThisScale()
{
    const double factor = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                              ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                              : 1.0;
    SCOPED_TRACE("scale factor " + std::to_string(factor));
    RecordingDialogService dialogs;

    TScientificForm scientific{dialogs};
    for (const char *key : {"btnLBracket", "btn1", "btnComa", "btn5", "btnMS", "btn1DivX"})
        Find<QPushButton>(&scientific, key)->click();
    scientific.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scientific));
    EXPECT_DOUBLE_EQ(scientific.devicePixelRatioF(), factor);
    EXPECT_EQ(scientific.centralWidget()->size(), QSize(480, 288));
    for (int i = 0; i < kSciKeyCount; ++i) {
        const ControlInfo &info = kSciControls[i];
        EXPECT_EQ(ControlOf<QWidget>(scientific, static_cast<TSciControl>(i))->geometry(),
                  QRect(info.left, info.top, info.width, info.height))
            << info.name;
    }
    EXPECT_EQ(Find<QLabel>(&scientific, "pnDisplay")->font().pixelSize(), 20);
    ExpectNothingClipped(&scientific);
    const QImage sciImage = Rendered(&scientific, factor);
    for (const char *panel : {"pnDisplay", "pnDisM", "pnDisBr"})
        ExpectPanelBorder(&scientific, sciImage, panel, factor);
    // The quadratic view's labels and keys too.
    Find<QAction>(&scientific, "mnQEquation")->trigger();
    ExpectNothingClipped(&scientific);
    scientific.hide();

    TStandardForm standard{dialogs};
    for (const char *key : {"btn2", "btnSqrt", "btnMS"})
        Find<QPushButton>(&standard, key)->click();
    standard.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&standard));
    EXPECT_DOUBLE_EQ(standard.devicePixelRatioF(), factor);
    EXPECT_EQ(standard.centralWidget()->size(), QSize(320, 247));
    for (int i = 0; i < kStdKeyCount; ++i) {
        const ControlInfo &info = kStdControls[i];
        EXPECT_EQ(ControlOf<QWidget>(standard, static_cast<TStdControl>(i))->geometry(),
                  QRect(info.left, info.top, info.width, info.height))
            << info.name;
    }
    ExpectNothingClipped(&standard);
    Rendered(&standard, factor);
    standard.hide();

    TAboutBox about;
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    EXPECT_EQ(about.size(), QSize(398, 277));
    ExpectNothingClipped(&about);
    Rendered(&about, factor);
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST(HighDpi, DesignedGeometryHoldsAtScaleFactors)
{
    CheckWindowsAtThisScale();
    if (qEnvironmentVariableIsSet("VESK_SCALE_CHILD"))
        return;
    for (const char *factor : {"1.5", "2"}) {
        SCOPED_TRACE(std::string("child at ") + factor);
        testing::RunAtScaleFactor(factor, QStringLiteral("HighDpi.DesignedGeometryHoldsAtScaleFactors"), 1);
    }
}

} // namespace
} // namespace vesk
