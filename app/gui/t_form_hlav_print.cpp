// Printing the window: a time stamp on status line 2, no tool bar, status bar or connection line, a
// white background; the window's picture scaled to fit the page; then everything put back.
#include <QDate>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPicture>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QTime>

#include "app/gui/c_gauge.h"
#include "app/gui/t_form_hlav.h"
#include "settings/text_lookup.h"

namespace zavo {

namespace {

constexpr int kPriorityResult = 10;
const QString kStampGap = QStringLiteral("    ");

} // namespace

void TFormHlav::PreparePrint() {
    // 1. The time stamp on status line 2, on white, until the next message replaces it.
    const QLocale locale = QLocale::system();
    const QString stamp = QString::fromStdString(texts_.TextPrintDate) +
                          locale.toString(QDate::currentDate(), QLocale::ShortFormat) + kStampGap +
                          locale.toString(QTime::currentTime(), QStringLiteral("hh:mm:ss"));
    ShowStatus(kLineResult, stamp.toStdString(), kDurationNoExpiry, kNoColour, kColourWhite, kPriorityResult);
    // 2. No connection line, a white form, no progress gauge.
    QPalette white = formClient_->palette();
    white.setColor(QPalette::Window, Qt::white);
    formClient_->setPalette(white);
    gaugeProgram_->setVisible(false);
    // 3. The printing flag: no status bar, no tool bar, no connection line.
    printing_ = true;
    statusBar()->setVisible(false);
    toolBarBox_->setVisible(false);
    // Only the active page's tab is on the paper.
    for (int i = 0; i < pageControl1_->count(); ++i)
        pageControl1_->setTabVisible(i, i == pageControl1_->currentIndex());
    RefreshStatusLabels(true);
}

void TFormHlav::RestoreAfterPrint() {
    // 5. The button-face background; the status bar, tool bar and connection line again.
    formClient_->setPalette(QGuiApplication::palette());
    printing_ = false;
    statusBar()->setVisible(true);
    toolBarBox_->setVisible(true);
    for (int i = 0; i < pageControl1_->count(); ++i) pageControl1_->setTabVisible(i, true);
    RefreshStatusLabels(true);
    UpdateGauge();
    // 6. The parts recolour their check boxes and test labels.
    for (auto& part : parts_) part->AfterPrint(*this);
}

bool TFormHlav::PrintForm(QPrinter& printer) {
    PreparePrint();
    bool printed = false;
    {
        QPainter painter;
        if (painter.begin(&printer)) {
            // 4. The window's picture, scaled to fit the page and kept in proportion. It is recorded
            // first and then played onto the paper: the toolkit renders a window straight onto a
            // printer as one picture of pixels (blurred, its texts no texts), a recording keeps texts
            // and lines as they are drawn. Playing a recording scales it from the screen's resolution
            // to the printer's by itself.
            QPicture picture;
            {
                QPainter recorder(&picture);
                formClient_->render(&recorder, QPoint(), QRegion(),
                                    QWidget::DrawChildren | QWidget::DrawWindowBackground);
            }
            const double played = static_cast<double>(printer.logicalDpiX()) / picture.logicalDpiX();
            const QRect page = painter.viewport();
            const QSize form = formClient_->size();
            const double scale = std::min(static_cast<double>(page.width()) / (form.width() * played),
                                          static_cast<double>(page.height()) / (form.height() * played));
            painter.scale(scale, scale);
            painter.drawPicture(0, 0, picture);
            printed = painter.end();
        }
    }
    RestoreAfterPrint();
    return printed;
}

bool TFormHlav::PrintToPdf(const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setPageMargins(
        QMarginsF(kPrintingMarginMm, kPrintingMarginMm, kPrintingMarginMm, kPrintingMarginMm),
        QPageLayout::Millimeter);
    return PrintForm(printer);
}

void TFormHlav::MenuPrintClick() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    if (!PrintForm(printer)) {
        const std::string_view error = GetText(1, "Error", language_);
        ShowMessage(QString::fromUtf8(error.data(), static_cast<qsizetype>(error.size())) +
                    QStringLiteral(": ") + printer.printerName());
    }
}

} // namespace zavo
