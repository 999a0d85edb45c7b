/*
 * Puts the display's text on the system clipboard twice, as plain text and under a private format,
 * and reads the clipboard back with a flag for that format, so paste can tell a copy made by this
 * calculator from other text.
 */
#include "ui/parts/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>

namespace vesk {

namespace {

// Marks a copy of our own display on the clipboard, for every instance of
// the calculator.
const QString kOwnCopyFormat = QStringLiteral("application/x-vesk-calculator-display");

} // namespace

void CopyDisplayText(const QString &shown)
{
    if (shown.isEmpty())
        return;
    auto *data = new QMimeData;
    data->setText(shown);
    data->setData(kOwnCopyFormat, shown.toUtf8());
    QGuiApplication::clipboard()->setMimeData(data);
}

ClipboardText ReadClipboard()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    // No data on the clipboard reads as empty text and not an own copy.
    if (!data)
        return {};
    return {data->text().toStdString(), data->hasFormat(kOwnCopyFormat)};
}

void AddCopyShortcut(QWidget *form, const QLabel *display)
{
    auto *copy = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_C), form);
    copy->setObjectName(QStringLiteral("scCopy"));
    copy->setContext(Qt::WindowShortcut);
    QObject::connect(copy, &QShortcut::activated, form, [display] { CopyDisplayText(display->text()); });
}

} // namespace vesk
