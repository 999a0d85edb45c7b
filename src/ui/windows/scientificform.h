// TScientificForm: the scientific window (the main window), a thin Qt form
// over ScientificCalculator. Built in code from the control table; every click,
// typed character and menu command calls the core under the run-time error
// guard, then Refresh() applies what changed in the core's view (SciView).
// Every control carries its designed name from the control table as its
// objectName (for screen readers and scripts); Control() gives each control
// of the table by its TSciControl.
#pragma once

#include "core/scientific/scientificcore.h"
#include "core/scientific/scientificview.h"
#include "ui/windows/calculatorform.h"

#include <QMainWindow>

#include <memory>
#include <optional>

class QAbstractButton;

namespace vesk {

class TScientificForm : public QMainWindow, public CalculatorForm<TScientificForm, ScientificCalculator, TSciControl> {
    Q_OBJECT
public:
    explicit TScientificForm(IDialogService &dialogs, QWidget *parent = nullptr);
    ~TScientificForm() override;

    // Applies what changed in the core's view since the last refresh.
    void Refresh();

    // What a click on the control does: the keys, the mode controls and the
    // view commands run in the core, Exit, Standard and About here.
    void Click(TSciControl control);

signals:
    // View > Standard: the application hides this window and shows the standard one.
    void standardRequested();
    // Ctrl+H or the display menu's Show tape: shows or hides the tape window.
    void tapeRequested();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateControls();
    void CreatePanelsAndLabels();
    void CreateModeControls();
    QAbstractButton *CreateModeControl(TSciControl control);
    void CreateIndicatorsAndKeys();
    void CreateMenu();
    void mnExitClick();
    void mnStandardClick();
    void mnAboutClick();
    // Typed characters of the window and of the five mode controls; false
    // when the press types nothing.
    bool FormKeyPress(const QKeyEvent *event);
    bool IsModeControl(const QObject *object) const;

    // Refresh's steps, each given the view applied last (none before the
    // first refresh, which sets everything) and the core's view now.
    void Announce(const SciView &shown, const SciView &view);
    void ApplyTexts(const SciView *shown, const SciView &view);
    void ApplyKeys(const SciView *shown, const SciView &view);
    bool RenewRedPalette();
    void ApplyQuadraticControls(const SciView *shown, const SciView &view);
    void ApplyEnabledModes(const SciView *shown, const SciView &view);
    void ApplyModeChecks(const SciView *shown, const SciView &view);
    void ApplyViewChecks(const SciView *shown, const SciView &view);

    struct Widgets;
    std::unique_ptr<Widgets> FWidgets; // the widgets themselves are owned by Qt's parent chain
    std::optional<SciView> FShown;     // the view the widgets show, once Refresh has run
};

} // namespace vesk
