// The driver's output lines: the windows' state at the end of a case, with
// the members in the protocol's order, and the error lines.
#pragma once

#include "controls.h"
#include "core/dialogs/dialogs.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::keys {

// What a case's output line shows.
struct CaseState {
    std::string_view active; // "scientific", "standard" or "ended"
    const std::vector<RecordedBox> &boxes;
    const Controls &sci;
    const Controls &standard;
    const std::deque<std::string> &tape;
};

std::string StateJson(const CaseState &state);

// {"error":"unknown token 'T' for the scientific window"}
std::string UnknownTokenJson(std::string_view token, bool scientific);

} // namespace vesk::keys
