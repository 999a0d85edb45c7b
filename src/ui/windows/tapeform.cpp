/*
 * Shows a CalcTape's lines in a list window and turns keys, double-clicks and the clear button
 * into tape actions or signals. TapeChanged only marks the list stale. Refresh then brings the
 * list in line with Lines(), at once if the window is visible and otherwise from showEvent,
 * touching only new or dropped lines where it can. The list's rows mirror FShown one to one, so a
 * row number is the line index sent with recallRequested. The event filter on the list takes Copy
 * and Enter before the list handles them.
 */
#include "ui/windows/tapeform.h"

#include "core/tape/calctape.h"
#include "ui/parts/designedcolours.h"
#include "ui/parts/tablecontrols.h"
#include "ui/parts/windowfonts.h"
#include "ui/windows/windowplace.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace vesk {

namespace {

// What a window manager's frame may add to the window, at most.
constexpr int kFrameAllowance = 16;

// Whether shown, its first lines dropped, is the start of lines.
bool Follows(const std::deque<std::string> &shown, std::size_t dropped, const std::deque<std::string> &lines)
{
    // Example: shown {a,b,c}, dropped 1, lines {b,c,d}: the rest {b,c} fits within lines and
    // matches its start, so true. An empty shown always follows with dropped 0.
    return dropped <= shown.size() && shown.size() - dropped <= lines.size()
           && std::equal(shown.begin() + static_cast<std::ptrdiff_t>(dropped), shown.end(), lines.begin());
}

} // namespace

CalcTapeWindow::CalcTapeWindow(CalcTape &tape, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , FTape(tape)
{
    setObjectName(QStringLiteral("TapeForm"));
    setWindowTitle(QStringLiteral("VESK Calculator 2 - Tape"));
    setAccessibleName(QStringLiteral("Calculation tape"));
    setFont(ArialBold(17));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);

    FList = new QListWidget(this);
    FList->setObjectName(QStringLiteral("TapeList"));
    FList->setAccessibleName(QStringLiteral("Calculation tape lines"));
    FList->setAccessibleDescription(QStringLiteral("Enter puts a line's result into the calculator"));
    FList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FList->setUniformItemSizes(true);
    FList->setFont(ArialBold(17));
    FList->installEventFilter(this);
    connect(FList, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { emit recallRequested(static_cast<std::size_t>(FList->row(item))); });
    layout->addWidget(FList, 1);

    FClear = new QPushButton(QStringLiteral("Clear tape"), this);
    FClear->setObjectName(QStringLiteral("btnClearTape"));
    // Clicking the button leaves keyboard focus on the list, where Enter and Copy are handled.
    FClear->setFocusPolicy(Qt::NoFocus);
    connect(FClear, &QPushButton::clicked, this, [this] { FTape.Clear(); });
    layout->addWidget(FClear, 0, Qt::AlignRight);

    auto *toggle = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_H), this);
    toggle->setContext(Qt::WindowShortcut);
    connect(toggle, &QShortcut::activated, this, &CalcTapeWindow::toggleRequested);

    setFixedSize(kTapePlace.clientWidth, kTapePlace.clientHeight);
    PlaceFixedWindow(this, kTapePlace.FrameTopLeft());
    // A screen too small for that place (or a large scale factor) keeps the
    // whole window on it, over the calculator if need be.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect room = screen->availableGeometry();
        // The furthest right the window may start with room left for a frame. Example: an
        // available area from 0 to 1279 and a width of 480 give 1280 - 480 - 16 = 784, so the
        // designed x of 770 stays.
        const int right = room.right() + 1 - width() - kFrameAllowance;
        const int bottom = room.bottom() + 1 - height() - kFrameAllowance;
        // The clamp to the right or bottom edge comes first and the one to the left or top edge
        // last, so a window larger than the screen keeps its top-left corner on it.
        move(std::max(room.left(), std::min(x(), right)), std::max(room.top(), std::min(y(), bottom)));
    }
    UseDesignedPalette(this);
    setFocusProxy(FList);
}

CalcTapeWindow::~CalcTapeWindow() = default;

void CalcTapeWindow::TapeChanged()
{
    FStale = true;
    if (isVisible())
        Refresh();
}

void CalcTapeWindow::ShowNote(const QString &text)
{
    // Made for its first text only: a screen reader meets no empty label.
    if (!FNote) {
        if (text.isEmpty())
            return;
        FNote = new QLabel(this);
        FNote->setObjectName(QStringLiteral("lbTapeNote"));
        FNote->setTextFormat(Qt::PlainText);
        FNote->setWordWrap(true);
        FNote->setFont(ArialBold(14));
        // Index 0 puts the note above the list; the layout is the QVBoxLayout made in the
        // constructor.
        static_cast<QVBoxLayout *>(layout())->insertWidget(0, FNote);
    }
    FNote->setText(text);
    FNote->setVisible(!text.isEmpty());
}

void CalcTapeWindow::Refresh()
{
    if (!FStale)
        return;
    FStale = false;
    const std::deque<std::string> &lines = FTape.Lines();
    // Lines added since the last look, the oldest dropped at the cap: only
    // what changed is touched. Anything else builds the list again.
    std::size_t dropped = 0;
    // Example: shown {a,b,c} and lines {b,c,d}: the first test fails and the second holds, so a is
    // removed and d appended. When neither holds, as after the lines were replaced, the whole list
    // is rebuilt.
    if (!Follows(FShown, 0, lines)) {
        dropped = 1;
        if (!Follows(FShown, 1, lines))
            dropped = FShown.size();
    }
    // Repaints are held off until every item is removed and added.
    FList->setUpdatesEnabled(false);
    if (dropped == FShown.size() && dropped > 0) {
        FList->clear();
        FShown.clear();
    } else {
        for (std::size_t i = 0; i < dropped; ++i) {
            delete FList->takeItem(0);
            FShown.pop_front();
        }
    }
    const bool added = FShown.size() < lines.size();
    for (std::size_t i = FShown.size(); i < lines.size(); ++i) {
        FShown.push_back(lines[i]);
        FList->addItem(FromStd(lines[i]));
    }
    FList->setUpdatesEnabled(true);
    if (added) {
        // Enter on the tape recalls the newest line unless another is chosen.
        FList->setCurrentRow(FList->count() - 1, QItemSelectionModel::NoUpdate);
        FList->scrollToBottom();
    }
}

void CalcTapeWindow::CopySelectedLines() const
{
    QList<QListWidgetItem *> selected = FList->selectedItems();
    if (selected.isEmpty())
        return;
    // selectedItems() need not be in row order; sorting by row copies the lines oldest first, one
    // per line of text.
    std::sort(selected.begin(), selected.end(),
              [this](QListWidgetItem *a, QListWidgetItem *b) { return FList->row(a) < FList->row(b); });
    QStringList texts;
    for (const QListWidgetItem *item : selected)
        texts.append(item->text());
    QGuiApplication::clipboard()->setText(texts.join(QLatin1Char('\n')));
}

bool CalcTapeWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FList && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Copy)) {
            CopySelectedLines();
            return true;
        }
        // Shift+Enter still recalls; with Ctrl, Alt or Meta held the press goes on to the list.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            if (QListWidgetItem *item = FList->currentItem())
                emit recallRequested(static_cast<std::size_t>(FList->row(item)));
            // Consumed even when no line is current, so the list never receives this Enter.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CalcTapeWindow::showEvent(QShowEvent *event)
{
    // Refreshed before the base event, so the window first appears with the current lines.
    Refresh();
    QWidget::showEvent(event);
    emit shownChanged(true);
}

void CalcTapeWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    emit shownChanged(false);
}

} // namespace vesk
