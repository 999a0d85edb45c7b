// The controls of one window that the driver reads and clicks, kept by their
// slots in the window's control table: each form gives them by its control
// enum (Control()).
#pragma once

#include "tokens.h"
#include "ui/windows/scientificform.h"
#include "ui/windows/standardform.h"

#include <QObject>
#include <QPointer>

#include <vector>

namespace vesk::keys {

class Controls {
public:
    explicit Controls(const TScientificForm &form) : FObjects(Collect<TSciControl>(form, kSciControlCount)) {}
    explicit Controls(const TStandardForm &form) : FObjects(Collect<TStdControl>(form, kStdControlCount)) {}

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
    template <class Control, class Form>
    static std::vector<QPointer<QObject>> Collect(const Form &form, int count)
    {
        std::vector<QPointer<QObject>> objects;
        objects.reserve(count);
        for (int slot = 0; slot < count; ++slot)
            objects.emplace_back(form.Control(static_cast<Control>(slot)));
        return objects;
    }

    std::vector<QPointer<QObject>> FObjects;
};

} // namespace vesk::keys
