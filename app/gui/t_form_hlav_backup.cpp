// The window's side of the units' backups: the question when a backup could not be kept, the
// differences before a programming that changes more than the edit, and File > Unit history….
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>

#include "app/backup_texts.h"
#include "app/gui/differences_dialog.h"
#include "app/gui/report_pdf.h"
#include "app/gui/t_form_hlav.h"
#include "app/gui/unit_history_dialog.h"
#include "app/programming_report.h"

namespace zavo {

namespace {

QString Text(const LocalisedText& text, int language) {
    const std::string_view t = text.For(language);
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

} // namespace

bool TFormHlav::AskQuestion(const QString& text) {
    if (questionSink_) return questionSink_(text);
    return QMessageBox::question(this, windowTitle(), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

int TFormHlav::RunDialog(QDialog& dialog) {
    if (dialogRunner_) return dialogRunner_(dialog);
    return dialog.exec();
}

void TFormHlav::AskWhenTheBackupFailed() {
    Sequencer& sequencer = session_->session().sequencer();
    // Not from inside the timer or the link-result handler: the boxes run their own event loops.
    if (sequencer.TakeBackupFailure()) QTimer::singleShot(0, this, &TFormHlav::AskToProgramWithoutBackup);
    if (sequencer.TakeConfirmationRequest()) QTimer::singleShot(0, this, &TFormHlav::AskToConfirmChanges);
}

void TFormHlav::AskToProgramWithoutBackup() {
    if (closed_) return;
    Sequencer& sequencer = session_->session().sequencer();
    const QString reason = QString::fromStdString(StatusDisplayText(sequencer.backupError(), language_));
    if (!AskQuestion(Text(kTextBackupQuestion, language_).arg(reason))) return;
    sequencer.ContinueWithoutBackup(session_->uiTick());
    RefreshStatusLabels(false);
}

void TFormHlav::AskToConfirmChanges() {
    if (closed_) return;
    Sequencer& sequencer = session_->session().sequencer();
    DifferencesDialogSetup setup;
    setup.title = Text(kTextDifferencesTitle, language_);
    setup.heading = Text(kTextBeyondEdit, language_);
    setup.leftColumn = Text(kTextUnitNow, language_);
    setup.rightColumn = Text(kTextPageToWrite, language_);
    setup.showEdited = true;
    setup.askToProgram = true;
    setup.language = language_;
    DifferencesDialog dialog(setup, sequencer.ChangesBeforeWrite(language_).changes, this);
    const bool program = RunDialog(dialog) == QDialog::Accepted;
    sequencer.AnswerConfirmation(program, session_->uiTick());
    RefreshStatusLabels(false);
}

void TFormHlav::MenuUnitHistoryClick() {
    for (auto& part : parts_) part->ReadBack(*this);
    Session& s = session_->session();
    std::optional<std::string> unit;
    if (s.LinkState() != kLinkNone) unit = s.discovery().UnitIdentity().name;
    const UnitBackupStore store = s.backupStore() != nullptr ? *s.backupStore() : UnitBackupStore();
    UnitHistoryDialog dialog(
        store, unit, s.buffers().image, language_, [this](QDialog& nested) { return RunDialog(nested); },
        this);
    RunDialog(dialog);
    const auto chosen = dialog.chosen();
    if (!chosen) return;
    if (dialog.action() == UnitHistoryDialog::Action::Program)
        ProgramBackup(*chosen);
    else
        OpenBackupOntoPage(*chosen);
}

bool TFormHlav::OpenBackupOntoPage(const UnitBackupEntry& entry) {
    std::string error;
    const auto memory = LoadBackupMemory(entry, &error);
    if (!memory) {
        ShowMessage(Text(kTextBackupUnreadable, language_) + QStringLiteral(":\n") +
                    QString::fromStdString(error));
        return false;
    }
    for (auto& part : parts_) part->CommitPending(*this);
    ParamBuffers& buffers = session_->buffers();
    buffers.image = *memory;
    // The backup's calibration words may be another moment's: the unit is told to keep its own.
    buffers.vddVrefKnown = false;
    buffers.RecomputeSignature();
    for (auto& part : parts_) part->Refresh(*this);
    // Not a file of the user's: Save asks for a name instead of writing into the history.
    currentFile_.clear();
    UpdateCaption();
    session_->session().sequencer().SetEditBaseline(buffers.image);
    ShowStatus(kLineResult, std::nullopt, 0, kNoColour, kNoColour, 10);
    return true;
}

bool TFormHlav::ProgramBackup(const UnitBackupEntry& entry) {
    if (!OpenBackupOntoPage(entry)) return false;
    // The user chose the whole set: no question about fields beyond an edit. The backup of what the
    // unit holds now and the verification run as always.
    session_->session().sequencer().SkipConfirmationOnce();
    const bool started = session_->Program();
    RefreshStatusLabels(false);
    return started;
}

void TFormHlav::MenuProgrammingReportClick() {
    const auto input = LastProgrammingReport(session_->session(), language_);
    if (!input) {
        ShowMessage(Text(kTextReportNone, language_));
        return;
    }
    const QString proposed =
        QDir::home().filePath(QStringLiteral("%1_%2.pdf")
                                  .arg(QString::fromStdString(UnitFolderName(input->unit.name)),
                                       QString::fromStdString(BackupStem(input->time))));
    const QString path =
        reportPathChooser_
            ? reportPathChooser_(proposed)
            : QFileDialog::getSaveFileName(this, QString(), proposed, Text(kTextReportFilter, language_));
    if (path.isEmpty()) return;
    const std::string error = RenderReportPdf(BuildProgrammingReport(*input), path.toStdString());
    if (!error.empty())
        ShowMessage(Text(kTextReportFailed, language_) + QStringLiteral(":\n") +
                    QString::fromStdString(error));
}

} // namespace zavo
