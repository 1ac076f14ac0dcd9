#include "app/gui/page_part.h"

#include <QAction>
#include <QTabWidget>

#include "app/gui/t_form_hlav.h"
#include "monitor/live_values.h"
#include "params/gui/param_editing_host.h"
#include "params/gui/param_page_view.h"
#include "table/gui/t_tab.h"

namespace zavo {

namespace {

class PagePart final : public FormPart {
  public:
    void Build(TFormHlav& form) override {
        Session& session = form.session().session();
        ParamEditingHost* host = ParamEditingHost::Ensure(&form, session.buffers(), session.undo());
        view_ = new ParamPageView(form.PageSheet(), host->editing(), session.buffers(), form.TestMode());
        view_->SetSettingsFile(form.Paths().settingsFile);
        // The page change: the page remembers the active page and refreshes.
        if (auto* pages = form.FormClient()->findChild<QTabWidget*>(QStringLiteral("PageControl1")))
            QObject::connect(pages, &QTabWidget::currentChanged, view_,
                             [view = view_](int index) { view->PageChanged(index); });
        ConnectToolsMenu(form);
    }

    void Refresh(TFormHlav&) override { view_->Refresh(); }
    void ReadBack(TFormHlav&) override { view_->ReadBack(); }
    // The pending edit is the window's one (ParamEditing); the part of the controls outside the page
    // commits it.
    void ApplyLanguage(TFormHlav& form) override { view_->ApplyLanguage(form.Language()); }

    void TickBeforeStatus(TFormHlav& form, int64_t) override {
        // 2. "?" in Vdd and Vref while unknown.
        view_->ShowUnknownCalibration();
        // 3. The tables follow the live values.
        const Session& session = form.session().session();
        const MonitorLiveValues live = LiveValuesOf(session.monitor().values, session.MonitorLive());
        view_->TickTables(
            {live.afr, live.lambda, live.u, live.noLiveData, live.lambdaMeasured, form.Language()});
    }

    bool Quiet(TFormHlav&) override {
        for (int i = 0; i < kPageCurveCount; ++i)
            if (const TTab* tab = view_->table(static_cast<PageCurve>(i)).tab;
                tab != nullptr && !tab->Quiet())
                return false;
        return true;
    }

    void TickAfterResult(TFormHlav&, int64_t) override {
        // 12. The filters' "OFF".
        view_->ApplyFilterOffRule();
    }

  private:
    // Tools > Minus, Plus and Interpolation act on the page table that has the focus.
    void ConnectToolsMenu(TFormHlav& form) {
        const std::pair<const char*, std::function<void(TTab&)>> items[] = {
            {"MenuToolsMinus", [](TTab& tab) { tab.Increment(-1); }},
            {"MenuToolsPlus", [](TTab& tab) { tab.Increment(+1); }},
            {"MenuInterpol", [](TTab& tab) { tab.Interpolate(); }},
        };
        for (const auto& [name, operation] : items) {
            auto* action = form.findChild<QAction*>(QLatin1String(name));
            if (action == nullptr) continue;
            action->setEnabled(true);
            QObject::connect(action, &QAction::triggered, view_, [view = view_, operation] {
                if (TTab* tab = view->FocusedTable()) operation(*tab);
            });
        }
    }

    ParamPageView* view_ = nullptr;
};

} // namespace

std::unique_ptr<FormPart> MakePagePart() {
    return std::make_unique<PagePart>();
}

} // namespace zavo
