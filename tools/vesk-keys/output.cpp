/*
 * Turns the windows' state at the end of a case into one JSON object, and builds the error line
 * for an unknown token. StateJson writes the active window, the recorded boxes, the scientific
 * window, the standard window and the tape, in that fixed order, through one JsonWriter into one
 * string. The window writers read each control through Controls::As, and each reader turns a null
 * result into an empty text or false.
 */
#include "output.h"

#include "jsonwriter.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>

#include <span>

namespace vesk::keys {

namespace {

QString LabelText(const Controls &controls, int slot)
{
    const QLabel *label = controls.As<QLabel>(slot);
    return label ? label->text() : QString();
}

bool CaptionRed(const Controls &controls, int slot)
{
    const QAbstractButton *button = controls.As<QAbstractButton>(slot);
    // Red means exactly (255, 0, 0) as the active button-text colour; any other shade counts as
    // not red.
    return button && button->palette().color(QPalette::Active, QPalette::ButtonText) == QColor(255, 0, 0);
}

bool Checked(const Controls &controls, int slot)
{
    // A control may be a button or an action; a button is tried first, and a slot that is neither
    // reads as unchecked.
    if (const QAbstractButton *button = controls.As<QAbstractButton>(slot))
        return button->isChecked();
    if (const QAction *action = controls.As<QAction>(slot))
        return action->isChecked();
    return false;
}

bool Disabled(const Controls &controls, int slot)
{
    const QWidget *widget = controls.As<QWidget>(slot);
    return widget && !widget->isEnabled();
}

// The tokens of the key buttons, the first tokens.size() controls, that show
// the state that shows() tells.
void WriteKeysWhere(JsonWriter &json, const Controls &controls, std::span<const std::string_view> tokens,
                    bool (*shows)(const Controls &, int))
{
    // Slots are walked in control-table order, so the JSON arrays list keys in that order and
    // never hold controls past the key buttons.
    for (int slot = 0; slot < static_cast<int>(tokens.size()); ++slot)
        if (shows(controls, slot))
            json.String(tokens[slot]);
}

// WriteKeysWhere covers slots below kSciButtonCount, so this keeps Next the last slot it reads.
static_assert(sciNext + 1 == kSciButtonCount, "Next is the scientific window's last key button");

std::string_view Angle(const Controls &sci)
{
    // The first checked of Deg, Rad and Grad wins; none checked gives "".
    return Checked(sci, sciDeg) ? "Deg" : Checked(sci, sciRad) ? "Rad" : Checked(sci, sciGrad) ? "Grad" : "";
}

void WriteScientific(JsonWriter &json, const Controls &sci)
{
    const Tables &tables = TheTables();
    json.BeginObject();
    json.Key("display").String(LabelText(sci, sciDisplay));
    json.Key("memory").String(LabelText(sci, sciMemory));
    json.Key("brackets").String(LabelText(sci, sciBrackets));
    json.Key("red").BeginArray();
    WriteKeysWhere(json, sci, tables.sciTokens, CaptionRed);
    json.EndArray();
    json.Key("inv").Bool(Checked(sci, sciInv));
    json.Key("hyp").Bool(Checked(sci, sciHyp));
    json.Key("angle").String(Angle(sci));
    json.Key("view").String(std::string_view(Checked(sci, sciQuadratic) ? "quadratic" : "scientific"));
    json.Key("step").String(LabelText(sci, sciStep));
    json.Key("phase").String(LabelText(sci, sciPhase));
    json.Key("disabled").BeginArray();
    WriteKeysWhere(json, sci, tables.sciTokens, Disabled);
    // These toggles lie past the key buttons, so their disabled state is appended after the keys,
    // by their own tokens and in this order.
    for (const int slot : {sciInv, sciHyp, sciDeg, sciRad, sciGrad})
        if (Disabled(sci, slot))
            json.String(kSciControls[slot].token);
    json.EndArray();
    json.EndObject();
}

void WriteStandard(JsonWriter &json, const Controls &standard)
{
    const Tables &tables = TheTables();
    json.BeginObject();
    json.Key("display").String(LabelText(standard, stdDisplay));
    json.Key("memory").String(LabelText(standard, stdMemory));
    json.Key("red").BeginArray();
    WriteKeysWhere(json, standard, tables.stdTokens, CaptionRed);
    json.EndArray();
    json.EndObject();
}

} // namespace

std::string StateJson(const CaseState &state)
{
    std::string out;
    out.reserve(512);
    JsonWriter json(out);
    json.BeginObject();
    json.Key("active").String(state.active);
    json.Key("boxes").BeginArray();
    for (const RecordedBox &box : state.boxes)
        json.BeginObject().Key("title").String(box.title).Key("text").String(box.text).EndObject();
    json.EndArray();
    // Key leaves the writer after a key, so the nested object's opening brace gets no comma before
    // it.
    json.Key("sci");
    WriteScientific(json, state.sci);
    json.Key("std");
    WriteStandard(json, state.standard);
    json.Key("tape").BeginArray();
    for (const std::string &line : state.tape)
        json.String(line);
    json.EndArray();
    json.EndObject();
    return out;
}

std::string UnknownTokenJson(std::string_view token, bool scientific)
{
    // For token "x" this gives "unknown token 'x' for the standard window" when scientific is
    // false.
    std::string message = "unknown token '";
    message += token;
    message += "' for the ";
    message += scientific ? "scientific" : "standard";
    message += " window";
    return ErrorJson(message);
}

} // namespace vesk::keys
