// The controls of one window that the driver reads and clicks, found by
// their designed names (the control table's names, the widgets'
// objectNames) and kept by their slots in the window's control table.
#pragma once

#include "tokens.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace vesk::keys {

class Controls {
public:
    Controls(QWidget *window, const WindowNames &names) : FObjects(names.names.size())
    {
        const QList<QObject *> children = window->findChildren<QObject *>();
        for (QObject *child : children) {
            const QString name = child->objectName();
            if (name.isEmpty())
                continue;
            const auto found = names.slotOf.constFind(name);
            if (found != names.slotOf.cend() && !FObjects[found.value()])
                FObjects[found.value()] = child;
        }
    }

    QObject *At(int slot) const
    {
        return slot >= 0 && slot < static_cast<int>(FObjects.size()) ? FObjects[slot].data() : nullptr;
    }
    template <class T>
    T *As(int slot) const
    {
        return qobject_cast<T *>(At(slot));
    }

private:
    std::vector<QPointer<QObject>> FObjects;
};

} // namespace vesk::keys
