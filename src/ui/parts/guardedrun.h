// Every event's work in both calculator windows (a click, a typed character,
// a menu command, a paste) runs under the run-time error guard and ends with
// the form showing what changed in its core's view. Used by TScientificForm and TStandardForm;
// header only.
#pragma once

#include "core/dialogs/dialogs.h"

#include <string>
#include <utility>

namespace vesk {

// Runs one event's work under the run-time error guard, then refreshes the
// form. A run-time error's box text goes to the window's core too, for its
// tape.
template <class Form, class Work>
void RunThenRefresh(IDialogService &dialogs, Form &form, Work &&work)
{
    RunGuarded(dialogs, std::forward<Work>(work),
               [&form](const std::string &boxText) { form.Core().RunTimeErrorShown(boxText); });
    form.Refresh();
}

} // namespace vesk
