#include "app/gui/widgets_part.h"

#include <QTabWidget>

#include "app/gui/t_form_hlav.h"
#include "monitor/dial_feed.h"
#include "monitor/gui/indi_image.h"
#include "monitor/gui/monitor_panel.h"
#include "monitor/gui/t_indi.h"
#include "monitor/monitor_context.h"
#include "params/gui/outside_param_controls.h"
#include "params/gui/param_editing_host.h"
#include "params/gui/undo_redo_controls.h"

namespace zavo {

namespace {

// Where the dial's image stands on the form: above the "Indicator view as" group.
constexpr QRect kImgIndiPlace{800, 84, IndiImage::kSide, IndiImage::kSide};

class WidgetsPart final : public FormPart {
  public:
    void Build(TFormHlav& form) override {
        Session& session = form.session().session();
        host_ = ParamEditingHost::Ensure(&form, session.buffers(), session.undo());
        ParamEditing& editing = host_->editing();
        outside_ = new OutsideParamControls(form.FormClient(), editing);
        undoRedo_ = new UndoRedoControls(&form, editing);
        ParamEditing::Hooks hooks;
        hooks.uiTick = [&session] { return session.uiTick(); };
        hooks.activePage = [&form] { return static_cast<uint8_t>(std::max(0, form.ActivePage())); };
        hooks.activatePage = [&form](uint8_t page) {
            if (auto* pages = form.FormClient()->findChild<QTabWidget*>(QStringLiteral("PageControl1")))
                if (page < pages->count()) pages->setCurrentIndex(page);
        };
        hooks.startProgramming = [&session] { return session.StartProgramming(); };
        hooks.historyChanged = [this] { undoRedo_->Update(); };
        editing.SetHooks(std::move(hooks));

        monitor_ = new MonitorPanel(form.FormClient(), form.PageSheet());
        image_ = new IndiImage(form.FormClient());
        image_->setGeometry(kImgIndiPlace);
        indi_.Attach(image_);
        // The window's layout gives the dial more room (or less): bitmaps of the new size, drawn again.
        image_->SetOnResize([this] {
            indi_.Attach(image_);
            indi_.Paint();
        });
    }

    void Refresh(TFormHlav& form) override {
        outside_->Refresh(form.session().buffers());
        undoRedo_->Update();
    }

    void ReadBack(TFormHlav& form) override { outside_->ReadBack(form.session().buffers().image); }

    void CommitPending(TFormHlav&) override { host_->editing().CommitPending(); }

    void ApplyLanguage(TFormHlav& form) override {
        const Session& session = form.session().session();
        monitor_->Show(session.monitor(), form.Language(), session.MonitorLive());
    }

    void TickBeforeStatus(TFormHlav&, int64_t) override { host_->editing().Tick(); }

    // A clicked up/down commits after its delay, counted on the ticks.
    bool Quiet(TFormHlav&) override { return !host_->editing().pending().waiting(); }

    void TickMonitor(TFormHlav& form, int64_t) override {
        Session& session = form.session().session();
        // 6. The dial follows the values it had; 7. a new block is shown and fed to the dial as well.
        // Both steps move the dial's smoothing; the dial is drawn once, after the last of them (a
        // picture drawn between the two would never reach the screen).
        FeedDial(form, values_);
        // A new block, or the values on show stopped (or started) being live: shown again.
        const bool live = session.MonitorLive();
        if (session.monitorRevision() != shownRevision_ || live != shownLive_) {
            const bool newBlock = session.monitorRevision() != shownRevision_;
            shownRevision_ = session.monitorRevision();
            shownLive_ = live;
            const MonitorDisplay& display = session.monitor();
            monitor_->Show(display, form.Language(), live);
            if (newBlock) {
                values_ = display.values;
                FeedDial(form, values_);
                outside_->ColourCheckBoxes();
            }
        }
        indi_.Paint();
    }

    void AfterPrint(TFormHlav&) override { outside_->ColourCheckBoxes(); }

  private:
    void FeedDial(TFormHlav& form, const MonitorValues& values) {
        Session& session = form.session().session();
        indi_.SetInput(feed_.Next(DialViewFromIndex(form.IndiStyle()),
                                  BarGraphSettingsOf(session.buffers().image), values,
                                  session.MonitorLive()));
    }

    ParamEditingHost* host_ = nullptr;
    OutsideParamControls* outside_ = nullptr;
    UndoRedoControls* undoRedo_ = nullptr;
    MonitorPanel* monitor_ = nullptr;
    IndiImage* image_ = nullptr;
    TIndi indi_;
    DialFeed feed_;
    MonitorValues values_{};
    uint64_t shownRevision_ = 0;
    bool shownLive_ = false;
};

} // namespace

std::unique_ptr<FormPart> MakeWidgetsPart() {
    return std::make_unique<WidgetsPart>();
}

} // namespace zavo
