// The driver's tokens: what each token does to which control of each window,
// read from the windows' control tables, and the reading of a case line.
#pragma once

#include "core/scientific/controls.h"
#include "core/standard/controls.h"

#include <QString>
#include <Qt>

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace vesk::keys {

// A control's slot is its place in its window's control table.
constexpr int Slot(TSciControl control) { return static_cast<int>(control); }
constexpr int Slot(TStdControl control) { return static_cast<int>(control); }

// The scientific controls the output reads.
enum SciSlot : int {
    sciNext = Slot(TSciControl::btnNext),
    sciInv = Slot(TSciControl::cbInv), sciHyp = Slot(TSciControl::cbHyp), sciDeg = Slot(TSciControl::rbDegrees),
    sciRad = Slot(TSciControl::rbRadians), sciGrad = Slot(TSciControl::rbGradients),
    sciDisplay = Slot(TSciControl::pnDisplay), sciMemory = Slot(TSciControl::pnDisM),
    sciBrackets = Slot(TSciControl::pnDisBr), sciPhase = Slot(TSciControl::lbQENav),
    sciStep = Slot(TSciControl::lbQEValue), sciQuadratic = Slot(TSciControl::mnQEquation),
};

// The standard controls the output reads.
enum StdSlot : int {
    stdDisplay = Slot(TStdControl::pnDisplay), stdMemory = Slot(TStdControl::pnDisM),
    stdScientific = Slot(TStdControl::mnScientific),
};

constexpr int kNoSlot = -1;

// What a token does, and to which control of each window (kNoSlot when the
// window has no such control).
enum class Act { Click, Menu, Close, Type, Press, Clip, Tape };

struct TokenAction {
    Act act = Act::Click;
    int sciSlot = kNoSlot;
    int stdSlot = kNoSlot;
    QString text;                 // Type, Press: the character produced; Clip: the clipboard text
    Qt::Key key = Qt::Key_unknown; // Press
    Qt::KeyboardModifiers modifiers;
    std::size_t tapeLine = 0; // Tape: the line's number, 1 = the oldest
};

struct Tables {
    std::vector<std::pair<std::string_view, TokenAction>> named; // fixed tokens
    std::array<std::string_view, kSciButtonCount> sciTokens{};   // red/disabled lists
    std::array<std::string_view, kStdKeyCount> stdTokens{};
};

// The tables, built once from the control tables.
const Tables &TheTables();

// Reads a token: a fixed name, a typed character 'c', clip:TEXT, tape:N,
// press:K or press:Shift+K (K a letter), press:Backspace, press:Escape,
// press:Delete, or a chord press:Ctrl+K or press:Alt+K.
// Nothing for an unknown token.
std::optional<TokenAction> ParseToken(std::string_view token);

// The most tokens a case may have. Every key reads and writes the whole
// display text, and typed numbers have no length limit, so a case's cost
// grows with the square of its length; this bound keeps every case within a
// few seconds. A longer case is refused with an error line.
constexpr std::size_t kMaxTokens = 100000;

// The case's tokens, or nothing when there are more than kMaxTokens.
std::optional<std::vector<std::string_view>> SplitTokens(std::string_view line);

} // namespace vesk::keys
