#pragma once
// A part of the main window that another module builds: the parameter page, the monitor display, the
// indicator dial. The window calls every part at the points of its life where the part has work, in
// the order the parts were added; a part overrides only what it needs.
#include <cstdint>

namespace zavo {

class TFormHlav;

class FormPart {
  public:
    virtual ~FormPart() = default;

    // FormCreate step 5: create the controls (in form.PageSheet(), form.FormClient(), or on the
    // controls the form already has, found by their object names).
    virtual void Build(TFormHlav& form) { (void)form; }
    // Writes the parameter image into the controls (FormCreate step 17, New, Open, a read, undo).
    virtual void Refresh(TFormHlav& form) { (void)form; }
    // Reads the controls into the image (before Verify, Program and Save).
    virtual void ReadBack(TFormHlav& form) { (void)form; }
    // Commits a pending edit at once (FormClose, Open, New).
    virtual void CommitPending(TFormHlav& form) { (void)form; }
    // The texts of the part in the language of form.Language() (apply-language step 3).
    virtual void ApplyLanguage(TFormHlav& form) { (void)form; }

    // Timer1Timer: steps 2-4 (Vdd/Vref "?", tables following live values, pending commit).
    virtual void TickBeforeStatus(TFormHlav& form, int64_t uiTick) {
        (void)form;
        (void)uiTick;
    }
    // Timer1Timer steps 6-7: the dial, and the monitor display when new data came.
    virtual void TickMonitor(TFormHlav& form, int64_t uiTick) {
        (void)form;
        (void)uiTick;
    }
    // Timer1Timer step 12 (the filter editors' "OFF").
    virtual void TickAfterResult(TFormHlav& form, int64_t uiTick) {
        (void)form;
        (void)uiTick;
    }

    // False while the part has work on the coming ticks that no input starts (a held up/down waiting to
    // commit, a table's editor with its caret, a shown chart): the window keeps its 50 ms tick then.
    virtual bool Quiet(TFormHlav& form) {
        (void)form;
        return true;
    }

    // A read from the unit delivered Vdd and Vref: their fields turn white and are enabled.
    virtual void VddVrefKnown(TFormHlav& form) { (void)form; }

    // Printing: after the window was put back (recolour the check boxes, test-mode labels).
    virtual void AfterPrint(TFormHlav& form) { (void)form; }
};

} // namespace zavo
