// Helpers of the scientific window's and the application's widget tests:
// finding controls (a calculator window's own by its Control(), others by
// their names), activating a window and typing keys through Qt's own key
// handling (so menu shortcuts come first).
#pragma once

#include "core/scientific/controls.h"
#include "core/standard/controls.h"
#include "ui/windows/scientificform.h"
#include "ui/windows/standardform.h"

#include <QApplication>
#include <QDialog>
#include <QVariant>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

namespace vesk::testing {

// The control of the table row named name when root is a calculator window,
// as the window gives it by its control enum; null otherwise.
template <class Form, class Control, std::size_t N>
QObject *TableControl(const QObject *root, const std::array<ControlInfo, N> &rows, std::string_view name)
{
    const auto *form = qobject_cast<const Form *>(root);
    if (!form)
        return nullptr;
    for (std::size_t i = 0; i < N; ++i)
        if (rows[i].name == name)
            return form->Control(static_cast<Control>(i));
    return nullptr;
}

// The control of a calculator window's table as the window gives it, as a T.
template <class T, class Form, class Control>
T *ControlOf(const Form &form, Control control)
{
    T *object = qobject_cast<T *>(form.Control(control));
    if (!object)
        ADD_FAILURE() << "no control at table row " << static_cast<int>(control);
    return object;
}

// A control of a calculator window's table through the window's Control();
// anything else (frames, menus, the client area, other windows' controls)
// by its objectName under root.
template <class T>
T *Find(const QObject *root, const char *name)
{
    QObject *control = TableControl<TScientificForm, TSciControl>(root, kSciControls, name);
    if (!control)
        control = TableControl<TStandardForm, TStdControl>(root, kStdControls, name);
    T *child = control ? (T::staticMetaObject.cast(control) ? static_cast<T *>(control) : nullptr)
                       : root->findChild<T *>(QString::fromLatin1(name));
    if (!child)
        ADD_FAILURE() << "no control named " << name;
    return child;
}

// Shows a window and makes it the active one, as a person's click would.
inline bool Activate(QWidget *window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

// One key press and release as the platform delivers it to the active
// window: shortcut handling first, then the focused control or the window.
inline void PressKey(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    window->windowHandle()->requestActivate();
    QTest::sendKeyEvent(QTest::Click, window->windowHandle(), key, text, modifiers, 1);
}

// Types one character as a person with a US keyboard would: capitals with
// Shift, "c" with Caps Lock on and Shift (the plain C key is a shortcut);
// "\b", 27 and 127 are the Backspace, Escape and Delete keys, with the text
// X11 gives them.
inline void TypeChar(QWidget *window, char c)
{
    const auto uc = static_cast<unsigned char>(c);
    if (c == '\r') {
        PressKey(window, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    } else if (c == '\b') {
        PressKey(window, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    } else if (c == '\x1b') {
        PressKey(window, Qt::Key_Escape, Qt::NoModifier, QString(QChar(0x1B)));
    } else if (c == '\x7f') {
        PressKey(window, Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7F)));
    } else if (std::isalpha(uc)) {
        const auto key = static_cast<Qt::Key>(Qt::Key_A + (std::toupper(uc) - 'A'));
        const bool shift = std::isupper(uc) || c == 'c';
        PressKey(window, key, shift ? Qt::ShiftModifier : Qt::NoModifier, QString(QChar::fromLatin1(c)));
    } else {
        const bool shift = QStringLiteral("!@#$%^&*()_+{}|:\"<>?~").contains(QChar::fromLatin1(c));
        PressKey(window, static_cast<Qt::Key>(uc), shift ? Qt::ShiftModifier : Qt::NoModifier,
                 QString(QChar::fromLatin1(c)));
    }
}

inline void TypeText(QWidget *window, const char *text)
{
    for (; *text; ++text)
        TypeChar(window, *text);
}

// Runs the tests that filter names again in a child process at the scale
// factor (QT_SCALE_FACTOR is read once, when Qt starts) and expects all of
// them, count in number, to pass. The child sees VESK_SCALE_CHILD.
inline void RunAtScaleFactor(const char *factor, const QString &filter, int count)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(factor));
    environment.insert(QStringLiteral("VESK_SCALE_CHILD"), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    const QString passed = QStringLiteral("[  PASSED  ] %1 test").arg(count);
    EXPECT_TRUE(output.contains(passed)) << output.toStdString();
}

// Answers every modal window shown while it lives (inside the window's exec
// loop) with answer, which is expected to close it, and counts them. A
// window left open for two seconds is closed with a failure, so a fault
// fails the test instead of hanging it.
class ModalAnswerer {
public:
    explicit ModalAnswerer(std::function<void(QWidget *)> answer)
        : FAnswer(std::move(answer))
    {
        QObject::connect(&FTimer, &QTimer::timeout, &FTimer, [this] { Poll(); });
        FTimer.start(10);
    }
    int Count() const { return FCount; }

private:
    void Poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (!modal->property("vesk_answered").toBool()) {
            modal->setProperty("vesk_answered", true);
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                QObject::connect(dialog, &QDialog::finished, dialog,
                                 [dialog] { dialog->setProperty("vesk_answered", QVariant()); },
                                 Qt::SingleShotConnection);
            ++FCount;
            FStuckTicks = 0;
            FAnswer(modal);
        } else if (++FStuckTicks > 200) {
            ADD_FAILURE() << "a modal window was not answered";
            FStuckTicks = 0;
            modal->close();
        }
    }

    std::function<void(QWidget *)> FAnswer;
    QTimer FTimer;
    int FCount = 0;
    int FStuckTicks = 0;
};

} // namespace vesk::testing
