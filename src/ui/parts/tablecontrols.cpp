/*
 * Builds controls from control-table rows. CreateClientArea makes their fixed-size parent, and key
 * buttons and text panels pass their row through ApplyControlRow, which sets the tool tip before
 * Describe copies it into the accessible description. AddMenuCommand creates each menu when its
 * first command arrives. PlaceFixedWindow is called last, once every control is in.
 */
#include "ui/parts/tablecontrols.h"

#include "ui/parts/radicalbutton.h"

#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>

namespace vesk {

QWidget *CreateClientArea(QWidget *form, int width, int height, const QString &accessibleName)
{
    auto *client = new QWidget(form);
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setAccessibleName(accessibleName);
    client->setFixedSize(width, height);
    return client;
}

void ApplyControlRow(QWidget *control, const ControlInfo &row)
{
    control->setObjectName(FromStd(row.name));
    control->setGeometry(row.left, row.top, row.width, row.height);
    control->setToolTip(FromStd(row.hint));
    // Describe reads the tool tip set just above, so the hint must be in place first.
    Describe(control, FromStd(row.spoken.empty() ? row.caption : row.spoken));
}

QPushButton *CreateKeyButton(QWidget *client, const ControlInfo &row)
{
    // An empty caption marks the square-root key, which draws its sign instead.
    QPushButton *key = row.caption.empty() ? new RadicalButton(client) : new QPushButton(FromStd(row.caption), client);
    ApplyControlRow(key, row);
    key->setFocusPolicy(Qt::NoFocus);
    key->setAutoDefault(false);
    return key;
}

QAction *AddMenuCommand(QMenuBar *bar, std::span<const MenuInfo> menus, const ControlInfo &row)
{
    // Menus are found by object name, so a later command of the same menu reuses it.
    QMenu *menu = bar->findChild<QMenu *>(FromStd(row.menu), Qt::FindDirectChildrenOnly);
    if (!menu) {
        for (const MenuInfo &info : menus)
            if (info.name == row.menu) {
                menu = bar->addMenu(FromStd(info.caption));
                menu->setObjectName(FromStd(info.name));
                // The mnemonic marker is dropped from the spoken name: "&Edit" is read as "Edit".
                menu->setAccessibleName(FromStd(info.caption).remove(QLatin1Char('&')));
            }
    }
    QAction *action = menu->addAction(FromStd(row.caption));
    action->setObjectName(FromStd(row.name));
    action->setShortcut(QKeySequence::fromString(FromStd(row.shortcut), QKeySequence::PortableText));
    action->setShortcutContext(Qt::WindowShortcut);
    return action;
}

void Describe(QWidget *control, const QString &name)
{
    control->setAccessibleName(name);
    control->setAccessibleDescription(control->toolTip());
}

void PlaceFixedWindow(QWidget *window, const QPoint &frameTopLeft)
{
    window->ensurePolished();
    if (QLayout *layout = window->layout())
        layout->activate();
    window->move(frameTopLeft);
}

} // namespace vesk
