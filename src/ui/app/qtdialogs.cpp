#include "ui/app/qtdialogs.h"

#include "ui/app/aboutbox.h"
#include "ui/parts/designedcolours.h"
#include "ui/parts/screenreader.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>

namespace vesk {

namespace {

// A message box centred on the screen rather than over the calling window.
// QMessageBox settles its size in its own showEvent, so the box is placed
// after that and before the window is mapped.
class CentredMessageBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        QScreen *screen = this->screen();
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (!screen)
            return;
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
};

void ShowBox(QMessageBox::Icon icon, const QString &title, const std::string &text)
{
    CentredMessageBox box(icon, title, QString::fromStdString(text), QMessageBox::Ok);
    box.setObjectName(QStringLiteral("MessageBox"));
    // The windows' own boxes look like the windows.
    UseDesignedPalette(&box);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    // Every part named for screen readers: the icon says the kind of box.
    if (auto *picture = box.findChild<QLabel *>(QStringLiteral("qt_msgboxex_icon_label")))
        picture->setAccessibleName(icon == QMessageBox::Critical ? QString::fromUtf8(kErrorTitle)
                                                                 : QString::fromUtf8(kInformationTitle));
    // The button row is named but, as a filler, not read out before its button.
    if (auto *buttons = box.findChild<QDialogButtonBox *>()) {
        buttons->setAccessibleName(QStringLiteral("Buttons"));
        SetAccessibleRole(buttons, QAccessible::Client);
    }
    box.exec();
}

} // namespace

void QtDialogService::Show(BoxKind kind, const std::string &text)
{
    if (kind == BoxKind::About) {
        if (FAboutBox)
            FAboutBox->exec();
        return;
    }
    ShowBox(kind == BoxKind::Information ? QMessageBox::Information : QMessageBox::Critical,
            QString::fromUtf8(BoxTitle(kind)), text);
}

} // namespace vesk
