#include "driver.h"

#include "ui/app/application.h"
#include "core/display/dialogs.h"
#include "core/scientific/controls.h"
#include "ui/windows/scientificform.h"
#include "core/standard/controls.h"
#include "core/tape/calctape.h"
#include "ui/windows/standardform.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vesk::keys {

namespace {

// ---- The controls the driver reads and clicks, by their designed names ----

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

// Slot -> objectName, and objectName -> slot, for one window kind.
struct WindowNames {
    std::vector<QString> names;
    QHash<QString, int> slotOf;

    void Add(int slot, std::string_view name)
    {
        if (static_cast<int>(names.size()) <= slot)
            names.resize(slot + 1);
        names[slot] = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
        slotOf.insert(names[slot], slot);
    }
};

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
    WindowNames sci;
    WindowNames standard;
    std::vector<std::pair<std::string_view, TokenAction>> named; // fixed tokens
    std::array<std::string_view, kSciButtonCount> sciTokens{};   // red/disabled lists
    std::array<std::string_view, kStdKeyCount> stdTokens{};
};

const Tables &TheTables()
{
    static const Tables tables = [] {
        Tables t;
        auto named = [&t](std::string_view token) -> TokenAction & {
            for (auto &entry : t.named)
                if (entry.first == token)
                    return entry.second;
            t.named.emplace_back(token, TokenAction{});
            return t.named.back().second;
        };
        for (int slot = 0; slot < kSciControlCount; ++slot) {
            const TControlInfo &row = kSciControls[slot];
            t.sci.Add(slot, row.name);
            if (slot < kSciButtonCount)
                t.sciTokens[slot] = row.token;
            if (!row.token.empty()) {
                named(row.token).sciSlot = slot;
                if (row.kind == TControlKind::MenuCommand)
                    named(row.token).act = Act::Menu;
            }
        }
        for (int slot = 0; slot < kStdControlCount; ++slot) {
            const TControlInfo &row = kStdControls[slot];
            t.standard.Add(slot, row.name);
            if (slot < kStdKeyCount)
                t.stdTokens[slot] = row.token;
            if (!row.token.empty()) {
                named(row.token).stdSlot = slot;
                if (row.kind == TControlKind::MenuCommand)
                    named(row.token).act = Act::Menu;
            }
        }
        named("Close").act = Act::Close;
        TokenAction &enter = named("Enter");
        enter.act = Act::Type;
        enter.text = QStringLiteral("\r");
        return t;
    }();
    return tables;
}

// A chord, press:Ctrl+K or press:Alt+K: K is a printable ASCII character or
// Enter. The event carries the text the key press brings as X11 reports it:
// K itself (a letter as written), the control character for Ctrl and a
// letter, "\r" for Enter; a letter's key is the same for either case.
std::optional<TokenAction> ParseChord(Qt::KeyboardModifiers modifiers, std::string_view key)
{
    TokenAction action;
    action.act = Act::Press;
    action.modifiers = modifiers;
    if (key == "Enter") {
        action.key = Qt::Key_Return;
        action.text = QStringLiteral("\r");
        return action;
    }
    if (key.size() != 1 || key[0] < '!' || key[0] > '~')
        return std::nullopt;
    const char c = key[0];
    const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    // Qt's key codes of the printable ASCII characters are their codes, the
    // letters' those of the capitals.
    action.key = static_cast<Qt::Key>(upper);
    const bool letter = upper >= 'A' && upper <= 'Z';
    action.text = letter && modifiers == Qt::ControlModifier ? QChar(upper & 0x1F) : QChar(c);
    return action;
}

// Reads a token: a fixed name, a typed character 'c', press:K or
// press:Shift+K (K a letter), press:Backspace, press:Escape, press:Delete,
// or a chord press:Ctrl+K or press:Alt+K.
// Nothing for an unknown token.
std::optional<TokenAction> ParseToken(std::string_view token)
{
    const Tables &tables = TheTables();
    for (const auto &entry : tables.named)
        if (entry.first == token)
            return entry.second;

    if (token.size() >= 3 && token.front() == '\'' && token.back() == '\'') {
        const std::string_view inner = token.substr(1, token.size() - 2);
        const QString text = QString::fromUtf8(inner.data(), static_cast<qsizetype>(inner.size()));
        // Exactly one character: one byte, or one well-formed UTF-8 sequence.
        const bool oneChar = (inner.size() == 1 && static_cast<unsigned char>(inner[0]) < 0x80)
            || (text.size() == 1 && text.at(0) != QChar::ReplacementCharacter)
            || (text.size() == 2 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate());
        if (!oneChar)
            return std::nullopt;
        TokenAction action;
        action.act = Act::Type;
        action.text = text;
        return action;
    }

    // clip:TEXT puts TEXT on the clipboard as another program would: "\s" a
    // space, "\t" a tab, "\n" a line break, "\\" a backslash; every other
    // character stands for itself.
    constexpr std::string_view kClip = "clip:";
    if (token.substr(0, kClip.size()) == kClip) {
        const std::string_view rest = token.substr(kClip.size());
        std::string text;
        for (std::size_t i = 0; i < rest.size(); ++i) {
            if (rest[i] == '\\' && i + 1 < rest.size()) {
                const char next = rest[i + 1];
                const char decoded = next == 's' ? ' ' : next == 't' ? '\t' : next == 'n' ? '\n' : next == '\\' ? '\\' : 0;
                if (decoded) {
                    text += decoded;
                    ++i;
                    continue;
                }
            }
            text += rest[i];
        }
        TokenAction action;
        action.act = Act::Clip;
        action.text = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        return action;
    }

    // tape:N, Enter on line N of the tape (1 = the oldest). Whether the tape
    // has that line is known only when the token runs.
    constexpr std::string_view kTape = "tape:";
    if (token.substr(0, kTape.size()) == kTape) {
        const std::string_view number = token.substr(kTape.size());
        if (number.empty() || number.size() > 9 || number.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        TokenAction action;
        action.act = Act::Tape;
        for (const char digit : number)
            action.tapeLine = action.tapeLine * 10 + static_cast<std::size_t>(digit - '0');
        if (action.tapeLine == 0)
            return std::nullopt;
        return action;
    }

    constexpr std::string_view kPress = "press:";
    if (token.substr(0, kPress.size()) == kPress) {
        std::string_view rest = token.substr(kPress.size());
        if (rest == "Shift+Insert") {
            TokenAction action;
            action.act = Act::Press;
            action.key = Qt::Key_Insert;
            action.modifiers = Qt::ShiftModifier;
            return action;
        }
        // The keyboard's own keys, with the text X11 gives them.
        constexpr std::pair<std::string_view, std::pair<Qt::Key, char16_t>> kKeys[] = {
            {"Backspace", {Qt::Key_Backspace, 0x08}},
            {"Escape", {Qt::Key_Escape, 0x1B}},
            {"Delete", {Qt::Key_Delete, 0x7F}},
        };
        for (const auto &[name, key] : kKeys) {
            if (rest == name) {
                TokenAction action;
                action.act = Act::Press;
                action.key = key.first;
                action.text = QChar(key.second);
                return action;
            }
        }
        if (rest.substr(0, 5) == "Ctrl+")
            return ParseChord(Qt::ControlModifier, rest.substr(5));
        if (rest.substr(0, 4) == "Alt+")
            return ParseChord(Qt::AltModifier, rest.substr(4));
        TokenAction action;
        action.act = Act::Press;
        if (rest.substr(0, 6) == "Shift+") {
            action.modifiers = Qt::ShiftModifier;
            rest.remove_prefix(6);
        }
        if (rest.size() != 1)
            return std::nullopt;
        char letter = rest[0];
        if (letter >= 'a' && letter <= 'z')
            letter = static_cast<char>(letter - 'a' + 'A');
        if (letter < 'A' || letter > 'Z')
            return std::nullopt;
        action.key = static_cast<Qt::Key>(Qt::Key_A + (letter - 'A'));
        // The character the key press produces (Caps Lock off).
        action.text = action.modifiers == Qt::ShiftModifier ? QChar(letter) : QChar(letter - 'A' + 'a');
        return action;
    }
    return std::nullopt;
}

// The named controls of one window, found once per case.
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

// ---- Output ----

void AppendBool(std::string &out, bool value)
{
    out += value ? "true" : "false";
}

std::string LabelText(const Controls &controls, int slot)
{
    const QLabel *label = controls.As<QLabel>(slot);
    return label ? label->text().toStdString() : std::string();
}

bool CaptionRed(const Controls &controls, int slot)
{
    const QAbstractButton *button = controls.As<QAbstractButton>(slot);
    return button && button->palette().color(QPalette::Active, QPalette::ButtonText) == QColor(255, 0, 0);
}

bool Checked(const Controls &controls, int slot)
{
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

void AppendTokenList(std::string &out, const std::vector<std::string_view> &tokens)
{
    out += '[';
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (i > 0)
            out += ',';
        AppendJsonString(out, tokens[i]);
    }
    out += ']';
}

void AppendMember(std::string &out, std::string_view name)
{
    out += '"';
    out += name;
    out += "\":";
}

void AppendScientific(std::string &out, const Controls &sci)
{
    const Tables &tables = TheTables();
    out += '{';
    AppendMember(out, "display");
    AppendJsonString(out, LabelText(sci, sciDisplay));
    out += ',';
    AppendMember(out, "memory");
    AppendJsonString(out, LabelText(sci, sciMemory));
    out += ',';
    AppendMember(out, "brackets");
    AppendJsonString(out, LabelText(sci, sciBrackets));
    out += ',';

    std::vector<std::string_view> red;
    for (int slot = 0; slot <= sciNext; ++slot)
        if (CaptionRed(sci, slot))
            red.push_back(tables.sciTokens[slot]);
    AppendMember(out, "red");
    AppendTokenList(out, red);
    out += ',';

    AppendMember(out, "inv");
    AppendBool(out, Checked(sci, sciInv));
    out += ',';
    AppendMember(out, "hyp");
    AppendBool(out, Checked(sci, sciHyp));
    out += ',';
    AppendMember(out, "angle");
    AppendJsonString(out, Checked(sci, sciDeg)    ? "Deg"
                          : Checked(sci, sciRad)  ? "Rad"
                          : Checked(sci, sciGrad) ? "Grad"
                                                  : "");
    out += ',';
    AppendMember(out, "view");
    AppendJsonString(out, Checked(sci, sciQuadratic) ? "quadratic" : "scientific");
    out += ',';
    AppendMember(out, "step");
    AppendJsonString(out, LabelText(sci, sciStep));
    out += ',';
    AppendMember(out, "phase");
    AppendJsonString(out, LabelText(sci, sciPhase));
    out += ',';

    std::vector<std::string_view> disabled;
    for (int slot = 0; slot <= sciNext; ++slot)
        if (Disabled(sci, slot))
            disabled.push_back(tables.sciTokens[slot]);
    for (const int slot : {sciInv, sciHyp, sciDeg, sciRad, sciGrad})
        if (Disabled(sci, slot))
            disabled.push_back(kSciControls[slot].token);
    AppendMember(out, "disabled");
    AppendTokenList(out, disabled);
    out += '}';
}

void AppendStandard(std::string &out, const Controls &standard)
{
    const Tables &tables = TheTables();
    out += '{';
    AppendMember(out, "display");
    AppendJsonString(out, LabelText(standard, stdDisplay));
    out += ',';
    AppendMember(out, "memory");
    AppendJsonString(out, LabelText(standard, stdMemory));
    out += ',';
    std::vector<std::string_view> red;
    for (int slot = 0; slot < kStdKeyCount; ++slot)
        if (CaptionRed(standard, slot))
            red.push_back(tables.stdTokens[slot]);
    AppendMember(out, "red");
    AppendTokenList(out, red);
    out += '}';
}

std::string ErrorLine(std::string_view token, bool scientific)
{
    std::string message = "unknown token '";
    message += token;
    message += "' for the ";
    message += scientific ? "scientific" : "standard";
    message += " window";
    std::string out = "{\"error\":";
    AppendJsonString(out, message);
    out += '}';
    return out;
}

// ---- Acting on the windows ----

// The widget that receives the active window's key events: its focus
// widget, or the window itself.
QWidget *KeyTarget(QWidget *window)
{
    QWidget *focus = window->focusWidget();
    return focus && focus->window() == window ? focus : window;
}

// Performs one token on the active window; false when the window has no
// such control.
bool Perform(const TokenAction &action, QWidget *window, const Controls &controls, bool scientific)
{
    const int slot = scientific ? action.sciSlot : action.stdSlot;
    switch (action.act) {
    case Act::Click: {
        QAbstractButton *button = controls.As<QAbstractButton>(slot);
        if (!button)
            return false;
        // A person cannot click a hidden or disabled key.
        if (button->isVisibleTo(window) && button->isEnabled())
            button->click();
        return true;
    }
    case Act::Menu: {
        QAction *menuItem = controls.As<QAction>(slot);
        if (!menuItem)
            return false;
        if (menuItem->isEnabled())
            menuItem->trigger();
        return true;
    }
    case Act::Close:
        window->close();
        return true;
    case Act::Clip:
        QGuiApplication::clipboard()->setText(action.text);
        return true;
    case Act::Type: {
        // A typed character goes to the window's keyboard map. The event
        // carries no key code, so no menu shortcut can take it.
        const Qt::Key key = action.text == QLatin1String("\r") ? Qt::Key_Return : Qt::Key_unknown;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, action.text);
        QCoreApplication::sendEvent(KeyTarget(window), &press);
        return true;
    }
    case Act::Press:
        // A physical key press: the shortcut map sees it first, and it only
        // matches shortcuts of the active window.
        if (QApplication::activeWindow() != window)
            QApplication::setActiveWindow(window);
        QTest::sendKeyEvent(QTest::Click, KeyTarget(window), action.key, action.text, action.modifiers);
        // A menu's access key (Alt+V) opens the menu; Escape closes it, as
        // a person closes it, and the case goes on with the window.
        for (int open = 0; open < 4 && QApplication::activePopupWidget(); ++open)
            QTest::sendKeyEvent(QTest::Click, QApplication::activePopupWidget(), Qt::Key_Escape, QChar(0x1B),
                                Qt::NoModifier);
        for (int open = 0; open < 4 && QApplication::activePopupWidget(); ++open)
            QApplication::activePopupWidget()->close();
        return true;
    case Act::Tape:
        break; // the program's, not a window's: RunCase
    }
    return false;
}

// The most tokens a case may have. Every key reads and writes the whole
// display text, and typed numbers have no length limit, so a case's cost
// grows with the square of its length; this bound keeps every case within a
// few seconds. A longer case is refused with an error line.
constexpr std::size_t kMaxTokens = 100000;

// The case's tokens, or nothing when there are more than kMaxTokens.
std::optional<std::vector<std::string_view>> SplitTokens(std::string_view line)
{
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        if (tokens.size() > kMaxTokens)
            return std::nullopt;
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start)
            tokens.push_back(line.substr(start, i - start));
    }
    return tokens;
}

} // namespace

bool IsCaseLine(std::string_view line)
{
    for (char c : line) {
        if (c == ' ' || c == '\t')
            continue;
        return c != '#';
    }
    return false;
}

namespace {

// Window-system notes (exposures, activations) and repaints wait in Qt's
// queues until the driver lets them through, between cases only. Each time
// costs a repaint of the shown windows and of every window shown since, so it
// comes seldom; the queues hold a few notes a case.
constexpr int kCasesBetweenEvents = 256;

} // namespace

// Closing the main window ends the program. In a program the driver keeps,
// the driver takes that close before the program hears of it: the window
// handles its close event itself and Qt closes it, so the case ends as it
// would, but the program's own end (which nothing brings back) never comes,
// and the next case shows the same windows again instead of building new
// ones.
class TEndWatcher final : public QObject {
public:
    bool ended = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Close)
            return QObject::eventFilter(watched, event);
        // QObject::event is public; the window's own handler runs as usual.
        static_cast<QObject *>(watched)->event(event);
        ended = ended || event->isAccepted();
        return true;
    }
};

struct Driver::Program {
    RecordingDialogService dialogs;
    TApplicationWindows windows;
    TScientificForm *scientificForm;
    TStandardForm *standardForm;
    Controls sci;
    Controls standard;
    TEndWatcher endWatcher;

    Program()
        : windows(dialogs)
        , scientificForm(windows.ScientificForm())
        , standardForm(windows.StandardForm())
        , sci(scientificForm, TheTables().sci)
        , standard(standardForm, TheTables().standard)
    {
    }
    ~Program() { scientificForm->removeEventFilter(&endWatcher); }

    bool Ended() const { return endWatcher.ended || windows.Ended(); }
};

Driver::Driver(bool freshPrograms) : FFreshPrograms(freshPrograms)
{
    // The program's own style, with its menu bars that never keep the keyboard.
    InstallProgramStyle();
}

Driver::~Driver() = default;

void Driver::StartProgram()
{
    FProgram.reset();
    // Let the notes about the windows just destroyed go.
    QCoreApplication::processEvents();
    FCasesSinceEvents = 0;
    QGuiApplication::clipboard()->clear();
    FProgram = std::make_unique<Program>();
    FProgram->windows.Start();
    // Installed last, so it sees the close first.
    if (!FFreshPrograms)
        FProgram->scientificForm->installEventFilter(&FProgram->endWatcher);
}

void Driver::RestartProgram()
{
    Program &p = *FProgram;
    // An ended case closed the windows; the program itself goes on.
    const bool closed = p.endWatcher.ended;
    p.endWatcher.ended = false;
    if (p.windows.ActiveCalculatorWindow() != p.scientificForm) {
        // Back to the scientific window the way a person goes there.
        if (QAction *toScientific = p.standard.As<QAction>(stdScientific))
            toScientific->trigger();
        if (p.windows.Ended() || p.windows.ActiveCalculatorWindow() != p.scientificForm) {
            StartProgram();
            return;
        }
    } else if (closed) {
        // Shown again as at start-up.
        p.scientificForm->show();
    }
    p.scientificForm->Core().Reset();
    p.standardForm->Core().Reset();
    p.dialogs.boxes.clear();
    if (!p.windows.Tape().Lines().empty())
        p.windows.Tape().Clear();
    QGuiApplication::clipboard()->clear();
    p.scientificForm->Refresh();
    p.standardForm->Refresh();
}

std::string Driver::RunCase(std::string_view line)
{
    if (!FProgram || FFreshPrograms || FProgram->windows.Ended())
        StartProgram();
    else
        RestartProgram();
    if (++FCasesSinceEvents >= kCasesBetweenEvents) {
        QCoreApplication::processEvents();
        FCasesSinceEvents = 0;
    }
    Program &p = *FProgram;
    // As at start-up: no window active yet and nothing focused, in either
    // window (a menu bar that an access key left with the focus would take
    // the next typed letters).
    QApplication::setActiveWindow(nullptr);
    for (QWidget *form : {static_cast<QWidget *>(p.scientificForm), static_cast<QWidget *>(p.standardForm)})
        if (QWidget *focus = form->focusWidget())
            focus->clearFocus();

    QWidget *const sciWindow = p.scientificForm;
    const std::optional<std::vector<std::string_view>> tokens = SplitTokens(line);
    if (!tokens || tokens->size() > kMaxTokens) {
        std::string out = "{\"error\":";
        AppendJsonString(out, "the case has more than " + std::to_string(kMaxTokens) + " tokens");
        out += '}';
        return out;
    }
    std::string out;
    for (std::string_view token : *tokens) {
        if (p.Ended())
            break; // tokens after the end are ignored
        QWidget *active = p.windows.ActiveCalculatorWindow();
        if (!active)
            break;
        const bool scientific = active == sciWindow;
        const std::optional<TokenAction> action = ParseToken(token);
        const bool done = action
                          && (action->act == Act::Tape ? p.windows.RecallTapeLine(action->tapeLine - 1)
                                                       : Perform(*action, active, scientific ? p.sci : p.standard, scientific));
        if (!done)
            return ErrorLine(token, scientific);
    }

    out.reserve(512);
    out += "{\"active\":";
    const QWidget *active = p.Ended() ? nullptr : p.windows.ActiveCalculatorWindow();
    AppendJsonString(out, !active ? "ended" : active == sciWindow ? "scientific" : "standard");
    out += ",\"boxes\":[";
    for (std::size_t i = 0; i < p.dialogs.boxes.size(); ++i) {
        if (i > 0)
            out += ',';
        out += "{\"title\":";
        AppendJsonString(out, p.dialogs.boxes[i].title);
        out += ",\"text\":";
        AppendJsonString(out, p.dialogs.boxes[i].text);
        out += '}';
    }
    out += "],\"sci\":";
    AppendScientific(out, p.sci);
    out += ",\"std\":";
    AppendStandard(out, p.standard);
    out += ",\"tape\":[";
    bool first = true;
    for (const std::string &tapeLine : p.windows.Tape().Lines()) {
        if (!first)
            out += ',';
        first = false;
        AppendJsonString(out, tapeLine);
    }
    out += "]}";
    return out;
}

void AppendJsonString(std::string &out, std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            switch (byte) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            default:
                if (byte < 0x20) {
                    out += "\\u00";
                    out += kHex[byte >> 4];
                    out += kHex[byte & 0xF];
                } else {
                    out += static_cast<char>(byte);
                }
            }
            ++i;
            continue;
        }
        // A well-formed UTF-8 sequence is copied; any other byte becomes U+FFFD.
        std::size_t length = 0;
        char32_t minimum = 0;
        char32_t code = 0;
        if (byte >= 0xC2 && byte <= 0xDF) {
            length = 2, minimum = 0x80, code = byte & 0x1F;
        } else if (byte >= 0xE0 && byte <= 0xEF) {
            length = 3, minimum = 0x800, code = byte & 0x0F;
        } else if (byte >= 0xF0 && byte <= 0xF4) {
            length = 4, minimum = 0x10000, code = byte & 0x07;
        }
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        valid = valid && code >= minimum && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        if (valid) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            out += "\\ufffd";
            ++i;
        }
    }
    out += '"';
}

} // namespace vesk::keys
