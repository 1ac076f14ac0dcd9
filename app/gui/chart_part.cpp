#include "app/gui/chart_part.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QTabWidget>

#include "app/gui/t_form_hlav.h"
#include "monitor/gui/chart_page.h"
#include "monitor/monitor_context.h"
#include "monitor/output_trace.h"
#include "monitor/recording_texts.h"
#include "settings/record_dir_setting.h"

namespace zavo {

namespace {

QString Qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr int kRedrawEveryTicks = 5; // 250 ms

class ChartPart final : public FormPart {
  public:
    void Build(TFormHlav& form) override {
        pages_ = form.FormClient()->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        page_ = new ChartPage();
        page_->SetLiveData(&form.session().session().chart());
        if (pages_ != nullptr) pages_->addTab(page_, QStringLiteral("Chart"));
        // File > "Open recording…" after the recorder's items.
        auto* file = form.findChild<QMenu*>(QStringLiteral("MenuFile"));
        auto* after = form.findChild<QAction*>(QStringLiteral("MenuRecordMark"));
        open_ = new QAction(&form);
        open_->setObjectName(QStringLiteral("MenuRecordOpen"));
        if (file != nullptr) {
            const QList<QAction*> items = file->actions();
            const qsizetype at = items.indexOf(after);
            file->insertAction(at >= 0 && at + 1 < items.size() ? items[at + 1] : nullptr, open_);
        }
        QObject::connect(open_, &QAction::triggered, &form, [this, &form] { ChooseAndOpen(form); });
    }

    void ApplyLanguage(TFormHlav& form) override {
        const RecordingTexts t = RecordingTextsFor(form.Language());
        if (pages_ != nullptr) pages_->setTabText(pages_->indexOf(page_), Qs(t.chartTab));
        open_->setText(Qs(t.menuOpen));
        page_->ApplyLanguage(form.Language());
    }

    // A shown chart is drawn on the ticks (a recording scrolled, the live window running on).
    bool Quiet(TFormHlav&) override { return pages_ == nullptr || pages_->currentWidget() != page_; }

    void TickMonitor(TFormHlav& form, int64_t uiTick) override {
        // Drawn only while its tab is shown: the chart costs nothing behind the parameter page. New
        // blocks are drawn four times a second (a step of 2 pixels in the one-minute window); what
        // the user does (pause, scroll, zoom, a recording opened) is drawn at once.
        if (pages_ == nullptr || pages_->currentWidget() != page_) return;
        if (uiTick % kRedrawEveryTicks != 0) return;
        Session& session = form.session().session();
        // The outputs' traces follow the page's curves as they are edited (the image the page commits
        // into), not only what the unit was last programmed with.
        const ParamImage& image = session.buffers().image;
        page_->Tick(DialViewFromIndex(form.IndiStyle()), BarGraphSettingsOf(image), OutputCurvesOf(image));
    }

  private:
    void ChooseAndOpen(TFormHlav& form) {
        const RecordingTexts t = RecordingTextsFor(form.Language());
        const QString folder = QString::fromStdString(LoadRecordDir(form.Paths().settingsFile));
        const QString path = QFileDialog::getOpenFileName(&form, Qs(t.dialogOpen), folder, Qs(t.filter));
        if (path.isEmpty()) return;
        page_->OpenRecording(path, form.Language());
        if (pages_ != nullptr) pages_->setCurrentWidget(page_);
    }

    QTabWidget* pages_ = nullptr;
    ChartPage* page_ = nullptr;
    QAction* open_ = nullptr;
};

} // namespace

std::unique_ptr<FormPart> MakeChartPart() {
    return std::make_unique<ChartPart>();
}

} // namespace zavo
