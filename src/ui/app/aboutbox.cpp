#include "ui/app/aboutbox.h"

#include "ui/parts/designedcolours.h"
#include "ui/parts/polyline.h"
#include "ui/parts/screenreader.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <qdrawutil.h>

namespace vesk {

namespace {

// Panel1's border: a lowered outer and a raised inner bevel, one pixel each.
class BevelPanel final : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QPalette &pal = palette();
        const QRect outer = rect();
        qDrawShadePanel(&painter, outer, pal, true, 1);
        qDrawShadePanel(&painter, outer.adjusted(1, 1, -1, -1), pal, false, 1);
    }
};

// The program's picture: a pocket calculator drawn as vector art, so it is
// sharp at any size. Designed on a 246 x 336 canvas and stretched to the
// widget, as the dialog's picture frame stretches its picture. Drawn in steps
// that share one painter, each taking the pen and brush the last one left.
class ProgramIconWidget final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(width() / 246.0, height() / 336.0);
        DrawCase(p);
        DrawDisplay(p);
        DrawKeys(p);
        DrawOperatorSigns(p);
        DrawRadical(p);
    }

private:
    // Four columns and five rows of keys; the last column is the operator
    // column, the bottom right key the equals key.
    static constexpr qreal kKeyW = 38, kKeyH = 30, kGapX = 10, kGapY = 11, kLeft = 29, kTop = 110;
    static QColor Outline() { return QColor(20, 24, 32); }
    static qreal RowCentre(int row) { return kTop + row * (kKeyH + kGapY) + kKeyH / 2; }

    // The case with a soft shadow.
    static void DrawCase(QPainter &p)
    {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 50));
        p.drawRoundedRect(QRectF(18, 18, 220, 310), 22, 22);
        QLinearGradient body(0, 0, 246, 336);
        body.setColorAt(0, QColor(70, 86, 110));
        body.setColorAt(1, QColor(34, 42, 58));
        p.setBrush(body);
        p.setPen(QPen(Outline(), 3));
        p.drawRoundedRect(QRectF(8, 8, 222, 312), 22, 22);
    }

    // The display window, showing "2" in seven-segment strokes.
    static void DrawDisplay(QPainter &p)
    {
        p.setPen(QPen(Outline(), 2));
        p.setBrush(QColor(196, 214, 170));
        p.drawRoundedRect(QRectF(28, 30, 182, 58), 8, 8);
        p.setPen(QPen(QColor(40, 48, 36), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(Polyline({{176, 44}, {196, 44}, {196, 59}, {176, 59}, {176, 74}, {196, 74}}));
    }

    static void DrawKeys(QPainter &p)
    {
        for (int row = 0; row < 5; ++row) {
            for (int col = 0; col < 4; ++col) {
                const QRectF key(kLeft + col * (kKeyW + kGapX), kTop + row * (kKeyH + kGapY), kKeyW, kKeyH);
                QColor face = col == 3 ? QColor(232, 140, 48) : QColor(226, 230, 236);
                if (row == 0 && col < 3)
                    face = QColor(160, 170, 186);
                if (row == 4 && col == 3)
                    face = QColor(214, 60, 52);
                p.setPen(QPen(Outline(), 1.5));
                p.setBrush(face);
                p.drawRoundedRect(key, 6, 6);
            }
        }
    }

    // The operator column's signs, top to bottom: divide, multiply,
    // subtract, add and equals.
    static void DrawOperatorSigns(QPainter &p)
    {
        p.setPen(QPen(QColor(255, 255, 255), 3.5, Qt::SolidLine, Qt::RoundCap));
        const qreal cx = kLeft + 3 * (kKeyW + kGapX) + kKeyW / 2;
        qreal y = RowCentre(0);
        p.drawLine(QPointF(cx - 9, y), QPointF(cx + 9, y));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(cx, y - 7), 1.2, 1.2);
        p.drawEllipse(QPointF(cx, y + 7), 1.2, 1.2);
        y = RowCentre(1);
        p.drawLine(QPointF(cx - 7, y - 7), QPointF(cx + 7, y + 7));
        p.drawLine(QPointF(cx - 7, y + 7), QPointF(cx + 7, y - 7));
        y = RowCentre(2);
        p.drawLine(QPointF(cx - 9, y), QPointF(cx + 9, y));
        y = RowCentre(3);
        p.drawLine(QPointF(cx - 9, y), QPointF(cx + 9, y));
        p.drawLine(QPointF(cx, y - 9), QPointF(cx, y + 9));
        y = RowCentre(4);
        p.drawLine(QPointF(cx - 9, y - 4), QPointF(cx + 9, y - 4));
        p.drawLine(QPointF(cx - 9, y + 4), QPointF(cx + 9, y + 4));
    }

    // A radical sign on the first grey key.
    static void DrawRadical(QPainter &p)
    {
        const qreal rx = kLeft + kKeyW / 2, ry = RowCentre(0);
        p.setPen(QPen(Outline(), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(Polyline({{rx - 12, ry + 1}, {rx - 8, ry - 1}, {rx - 3, ry + 10}, {rx + 3, ry - 10}, {rx + 13, ry - 10}}));
    }
};

QLabel *MakeLabel(QWidget *parent, const char *name, const QString &text, int left, int top)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(left, top);
    label->adjustSize();
    return label;
}

} // namespace

TAboutBox::TAboutBox(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    // The dialog's font: a small sans-serif face of 8 points (11 pixels).
    QFont dialogFont(QStringLiteral("Arial"));
    dialogFont.setPixelSize(11);
    setFont(dialogFont);
    setFixedSize(398, 277);
    move(455, 68);

    auto *panel = new BevelPanel(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setGeometry(8, 8, 385, 225);
    // A frame of text, not a window: a named group for screen readers.
    panel->setAccessibleName(QStringLiteral("Program information"));
    SetAccessibleRole(panel, QAccessible::Grouping);

    auto *icon = new ProgramIconWidget(panel);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setGeometry(8, 8, 161, 209);
    icon->setAccessibleName(QStringLiteral("Program icon"));
    SetAccessibleRole(icon, QAccessible::Graphic);

    QLabel *title = MakeLabel(panel, "Label8", QStringLiteral("VESK Calculator 2"), 184, 16);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->adjustSize();
    MakeLabel(panel, "Label1", QStringLiteral("Software development:"), 184, 40);
    MakeLabel(panel, "Label2", QStringLiteral("The VESK Calculator team"), 184, 56);
    MakeLabel(panel, "Label3", QStringLiteral("Telephone: none"), 184, 72);
    MakeLabel(panel, "Label4", QStringLiteral("E-mail: see the project's README"), 184, 88);
    MakeLabel(panel, "Label5", QStringLiteral("Version: 2.0"), 184, 104);
    QLabel *date = MakeLabel(panel, "Label7", QStringLiteral("3.12.2002"), 320, 200);
    date->setWordWrap(true);

    btOK = new QPushButton(QStringLiteral("OK"), this);
    btOK->setObjectName(QStringLiteral("btOK"));
    btOK->setGeometry(159, 244, 75, 25);
    btOK->setDefault(true);
    btOK->setAutoDefault(true);
    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
    UseDesignedPalette(this);
}

TAboutBox::~TAboutBox() = default;

} // namespace vesk
