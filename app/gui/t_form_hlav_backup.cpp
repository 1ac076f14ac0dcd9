// The window's side of the units' backups: the question when a backup could not be kept.
#include <QMessageBox>
#include <QTimer>

#include "app/backup_texts.h"
#include "app/gui/t_form_hlav.h"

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

void TFormHlav::AskWhenTheBackupFailed() {
    if (!session_->session().sequencer().TakeBackupFailure()) return;
    // Not from inside the timer or the link-result handler: the question box runs its own event loop.
    QTimer::singleShot(0, this, &TFormHlav::AskToProgramWithoutBackup);
}

void TFormHlav::AskToProgramWithoutBackup() {
    if (closed_) return;
    Sequencer& sequencer = session_->session().sequencer();
    const QString reason = QString::fromStdString(StatusDisplayText(sequencer.backupError(), language_));
    if (!AskQuestion(Text(kTextBackupQuestion, language_).arg(reason))) return;
    sequencer.ContinueWithoutBackup(session_->uiTick());
    RefreshStatusLabels(false);
}

} // namespace zavo
