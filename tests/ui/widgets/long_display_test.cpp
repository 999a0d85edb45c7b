// A display text wider than the display, in both windows and at the scale
// factors 1, 1.5 and 2: the text keeps the display's 20-pixel font while it
// fits, shrinks one pixel at a time down to 12 pixels, and then shows its end
// after an ellipsis, with the whole text in the tool tip. The accessible
// text and Ctrl+C carry the whole text throughout, and the drawing is checked
// on the rendered panel: nothing cut off, the end where typing happens.
#include "scientific_support.h"

#include "ui/parts/textpanel.h"
#include "core/dialogs/dialogs.h"
#include "ui/windows/scientificform.h"
#include "ui/windows/standardform.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>

namespace vesk {
namespace {

using testing::Find;

const QString kHint = QStringLiteral("Displays each number as you enter it and also the result of your calculation. ");
const QString kEllipsis(QChar(0x2026));

// "1234567890123..." with count digits.
QString Digits(int count)
{
    QString digits;
    for (int i = 1; i <= count; ++i)
        digits += QChar(u'0' + i % 10);
    return digits;
}

void Type(QWidget *form, const QString &digits)
{
    for (QChar digit : digits)
        Find<QPushButton>(form, qPrintable(QStringLiteral("btn") + digit))->click();
}

// The columns, in logical pixels of the panel, of the darkest pixels (the
// text) inside the panel's bevel; {-1, -1} when there are none.
std::pair<double, double> InkColumns(TextPanel *panel)
{
    const QImage image = panel->grab().toImage();
    const double factor = image.devicePixelRatio();
    const int inside = int(3 * factor); // the border and the bevel
    int first = -1, last = -1;
    for (int x = inside; x < image.width() - inside; ++x)
        for (int y = inside; y < image.height() - inside; ++y)
            if (qGray(image.pixel(x, y)) < 128) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first / factor, last / factor};
}

struct Window {
    const char *name;
    QWidget *form;
    double rightIndent; // where a designed text ends, from the bevel
};

struct Row {
    int digits;
    int sciSize, stdSize;     // the shown pixel size
    bool sciElided, stdElided;
};

// Arial's digits (and Liberation Sans's, which has Arial's widths) are 0,556
// of the pixel size wide: 25 digits at 20 pixels just fit the scientific
// display (278 of 279 pixels) but need 17 pixels in the narrower standard
// one; 40 digits fit the scientific display at 12 pixels and not the
// standard one.
const Row kRows[] = {
    {16, 20, 20, false, false},
    {25, 20, 17, false, false},
    {40, 12, 12, false, true},
    {200, 12, 12, true, true},
};

class LongDisplay : public ::testing::Test {
protected:
    void SetUp() override { QGuiApplication::clipboard()->clear(); }

    RecordingDialogService dialogs;
    TScientificForm scientific{dialogs};
    TStandardForm standard{dialogs};
    const Window windows[2] = {{"scientific", &scientific, 4}, {"standard", &standard, 5}};
};

TEST_F(LongDisplay, ShrinksThenShowsTheEndAndKeepsTheWholeText)
{
    for (const Window &window : windows) {
        SCOPED_TRACE(window.name);
        auto *display = Find<TextPanel>(window.form, "pnDisplay");
        ASSERT_TRUE(testing::Activate(window.form));
        double designedEnd = 0;
        for (const Row &row : kRows) {
            SCOPED_TRACE(std::to_string(row.digits) + " digits");
            const bool sci = window.form == &scientific;
            const int size = sci ? row.sciSize : row.stdSize;
            const bool elided = sci ? row.sciElided : row.stdElided;
            const QString whole = Digits(row.digits);
            Find<QPushButton>(window.form, "btnClear")->click();
            Type(window.form, whole);

            EXPECT_EQ(display->text(), whole);
            EXPECT_EQ(display->ShownFont().pixelSize(), size);
            EXPECT_EQ(display->ShownFont().family(), display->font().family());
            EXPECT_TRUE(display->ShownFont().bold());
            const QString shown = display->ShownText();
            if (elided) {
                EXPECT_TRUE(shown.startsWith(kEllipsis)) << shown.toStdString();
                EXPECT_TRUE(whole.endsWith(shown.mid(1))) << "the end, where typing happens, is shown";
                EXPECT_GT(shown.size(), 30) << "the end fills the display";
                const QStringList lines = display->toolTip().split(u'\n');
                ASSERT_GE(lines.size(), 2);
                EXPECT_EQ(lines.front(), kHint);
                EXPECT_EQ(lines.mid(1).join(QString()), whole);
                for (const QString &line : lines.mid(1, lines.size() - 2))
                    EXPECT_EQ(line.size(), 50) << "the whole text in lines of 50 characters";
            } else {
                EXPECT_EQ(shown, whole);
                EXPECT_EQ(display->toolTip(), kHint);
            }

            // Drawn inside the bevel, ending where a designed text ends.
            const auto [left, right] = InkColumns(display);
            ASSERT_GE(left, 0) << "no text drawn";
            EXPECT_GE(left, 4) << "the start is cut off";
            const double end = display->width() - 3 - window.rightIndent;
            EXPECT_LE(right, end + 0.5);
            EXPECT_GE(right, end - 3);
            if (elided) {
                EXPECT_LE(left, 3 + window.rightIndent + 7) << "the ellipsis starts the text room";
            }
            if (row.digits == 16)
                designedEnd = right;
            EXPECT_NEAR(right, designedEnd, 2);

            // Screen readers read the whole text; the description stays the hint.
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(display);
            ASSERT_NE(iface, nullptr);
            EXPECT_EQ(iface->text(QAccessible::Value), whole);
            EXPECT_EQ(iface->text(QAccessible::Description), kHint);
            QAccessibleTextInterface *text = iface->textInterface();
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->characterCount(), whole.size());
            EXPECT_EQ(text->text(0, text->characterCount()), whole);
            // The last character's box is the last one drawn; hidden
            // characters share the ellipsis's box.
            const QRect panelOnScreen(display->mapToGlobal(QPoint(0, 0)), display->size());
            const QRect lastBox = text->characterRect(int(whole.size()) - 1);
            EXPECT_TRUE(panelOnScreen.contains(lastBox)) << "the last character's box lies outside the panel";
            EXPECT_NEAR(lastBox.right(), panelOnScreen.left() + right, 3);
            const QRect firstBox = text->characterRect(0);
            EXPECT_TRUE(panelOnScreen.contains(firstBox));
            if (elided) {
                EXPECT_EQ(firstBox, text->characterRect(int(whole.size() - shown.size())));
            }

            // Ctrl+C copies the whole text.
            testing::PressKey(window.form, Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"));
            EXPECT_EQ(QGuiApplication::clipboard()->text(), whole);
        }
        window.form->hide();
    }
    EXPECT_TRUE(dialogs.boxes.empty());
}

// Editing a long text back to one that fits gives the designed font and
// hint back; a shorter text after an elided one is measured afresh.
TEST_F(LongDisplay, ATextThatFitsAgainGetsTheDesignedLookBack)
{
    for (const Window &window : windows) {
        SCOPED_TRACE(window.name);
        auto *display = Find<TextPanel>(window.form, "pnDisplay");
        Type(window.form, Digits(60));
        ASSERT_TRUE(display->ShownText().startsWith(kEllipsis));
        for (int i = 0; i < 40; ++i)
            Find<QPushButton>(window.form, "btnBackSpace")->click();
        EXPECT_EQ(display->text(), Digits(20));
        EXPECT_EQ(display->ShownText(), Digits(20));
        EXPECT_EQ(display->ShownFont().pixelSize(), 20);
        EXPECT_EQ(display->toolTip(), kHint);

        Type(window.form, Digits(60));
        Find<QPushButton>(window.form, "btnClear")->click();
        Type(window.form, QStringLiteral("7"));
        EXPECT_EQ(display->ShownText(), "7");
        EXPECT_EQ(display->ShownFont(), display->font());
        EXPECT_EQ(display->toolTip(), kHint);
    }
}

TEST(LongDisplayScale, HoldsAtScaleFactors)
{
    if (qEnvironmentVariableIsSet("VESK_SCALE_CHILD"))
        GTEST_SKIP() << "runs in the parent only";
    for (const char *factor : {"1.5", "2"}) {
        SCOPED_TRACE(std::string("child at ") + factor);
        testing::RunAtScaleFactor(factor, QStringLiteral("LongDisplay.*"), 2);
    }
}

} // namespace
} // namespace vesk
