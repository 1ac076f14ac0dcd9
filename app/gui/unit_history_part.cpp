/*
 * Adds two actions to the main window's File menu, right after Print, and keeps their texts in the
 * window's language. Each action calls back into the form when triggered.
 */
#include "app/gui/unit_history_part.h"

#include <QAction>
#include <QMenu>

#include "app/backup_texts.h"
#include "app/gui/t_form_hlav.h"

namespace zavo {

namespace {

class UnitHistoryPart : public FormPart {
  public:
    void Build(TFormHlav& form) override {
        auto* file = form.findChild<QMenu*>(QStringLiteral("MenuFile"));
        auto* print = form.findChild<QAction*>(QStringLiteral("MenuPrint"));
        // Without a File menu nothing is added, and ApplyLanguage then does nothing.
        if (file == nullptr) return;
        // Right after Print.
        QAction* before = nullptr;
        const QList<QAction*> items = file->actions();
        const qsizetype at = items.indexOf(print);
        // When Print is missing or last, before stays null and both actions go to the end of the
        // menu.
        if (at >= 0 && at + 1 < items.size()) before = items[at + 1];
        history_ = new QAction(&form);
        history_->setObjectName(QStringLiteral("MenuUnitHistory"));
        file->insertAction(before, history_);
        // The form is the connection's context, so the connection goes when the form does.
        QObject::connect(history_, &QAction::triggered, &form, [&form] { form.MenuUnitHistoryClick(); });
        report_ = new QAction(&form);
        report_->setObjectName(QStringLiteral("MenuProgrammingReport"));
        // Inserting before the same action keeps Unit history above Programming report.
        file->insertAction(before, report_);
        QObject::connect(report_, &QAction::triggered, &form, [&form] { form.MenuProgrammingReportClick(); });
        ApplyLanguage(form);
    }
    void ApplyLanguage(TFormHlav& form) override {
        if (history_ == nullptr) return;
        const std::string_view text = kTextMenuUnitHistory.For(form.Language());
        history_->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        const std::string_view report = kTextMenuReport.For(form.Language());
        report_->setText(QString::fromUtf8(report.data(), static_cast<qsizetype>(report.size())));
    }

  private:
    QAction* history_ = nullptr;
    QAction* report_ = nullptr;
};

} // namespace

std::unique_ptr<FormPart> MakeUnitHistoryPart() {
    return std::make_unique<UnitHistoryPart>();
}

} // namespace zavo
