/*
 * Adapts RecordingControls to the window's part interface: built with the window, retranslated
 * with it, and ticked in the monitor step.
 */
#include "app/gui/recording_part.h"

#include "app/gui/recording_controls.h"
#include "app/gui/t_form_hlav.h"

namespace zavo {

namespace {

class RecordingPart final : public FormPart {
  public:
    void Build(TFormHlav& form) override {
        // Build must run first, since the other two overrides use controls_ without a null check.
        controls_ = new RecordingControls(form, form.Paths().settingsFile);
    }
    void ApplyLanguage(TFormHlav&) override { controls_->ApplyLanguage(); }
    void TickMonitor(TFormHlav&, int64_t) override { controls_->Tick(); }

  private:
    RecordingControls* controls_ = nullptr; // owned by the window
};

} // namespace

std::unique_ptr<FormPart> MakeRecordingPart() {
    return std::make_unique<RecordingPart>();
}

} // namespace zavo
