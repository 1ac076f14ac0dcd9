// The commands of the File, Device and Help menus, and the port hand-over.
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>
#include <iostream>

#include "app/about_texts.h"
#include "app/gui/handover_server.h"
#include "app/gui/t_form_hlav.h"
#include "link/link_protocol.h"
#include "params/ign_file.h"
#include "params/normalise.h"
#include "settings/gui/t_form_about.h"

namespace zavo {

namespace {

// Result messages on status line 2 have priority 10; clearing the line uses the same.
constexpr int kPriorityResult = 10;

QString PathText(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

} // namespace

void TFormHlav::ShowMessage(const QString& text) {
    if (messageSink_) {
        messageSink_(text);
        return;
    }
    QMessageBox::warning(this, windowTitle(), text);
}

// ---- File ----

void TFormHlav::MenuNewClick() {
    for (auto& part : parts_) part->CommitPending(*this);
    session_->buffers().New();
    session_->session().sequencer().SetEditBaseline(session_->buffers().image);
    ShowStatus(kLineResult, std::nullopt, 0, kNoColour, kNoColour, kPriorityResult);
    currentFile_.clear();
    UpdateCaption();
    for (auto& part : parts_) part->Refresh(*this);
}

void TFormHlav::ChooseAndOpen(bool exeDir) {
    const QString start = exeDir ? PathText(defaultParamFile_) : QString::fromStdString(iniDir_);
    const QString filter =
        QString::fromStdString(texts_.TextIgnFileFilter + ";;" + texts_.TextAllFilesFilter);
    const QString path = QFileDialog::getOpenFileName(this, QString(), start, filter);
    if (path.isEmpty()) return;
    OpenFile(path.toStdString());
}

void TFormHlav::ChooseAndSave(bool exeDir) {
    QFileDialog dialog(this, QString(),
                       exeDir ? PathText(defaultParamFile_) : QString::fromStdString(iniDir_),
                       QString::fromStdString(texts_.TextIgnFileFilter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("ign"));
    if (exeDir) dialog.selectFile(PathText(defaultParamFile_));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    SaveFile(dialog.selectedFiles().constFirst().toStdString());
}

bool TFormHlav::OpenFile(const std::string& path) {
    // The pending edit is committed once the file is open, so a file that cannot be opened commits nothing.
    const IgnLoadResult result = OpenParamFile(session_->buffers(), path, [this] {
        for (auto& part : parts_) part->CommitPending(*this);
    });
    if (result.error && result.error.textName == kTextOpenFileError) {
        ShowMessage(QString::fromStdString(IgnErrorMessage(result.error, language_)));
        ShowStatus(kLineResult, std::nullopt, 0, kNoColour, kNoColour, kPriorityResult);
        return false;
    }
    if (result.error) ShowMessage(QString::fromStdString(IgnErrorMessage(result.error, language_)));
    for (auto& part : parts_) part->Refresh(*this);
    // Values beyond the page's ranges were held within them, missing ones are the defaults: say which.
    if (!result.issues.empty())
        ShowMessage(QString::fromStdString(IgnIssuesMessage(texts_.TextIgnValuesHeld, result.issues)));
    if (result.accepted()) {
        currentFile_ = path;
        UpdateCaption();
        iniDir_ = path;
        recent_.Add(path);
        RefreshHistoryMenu();
    }
    session_->buffers().RecomputeSignature();
    // The page came in whole: edits are counted from the file.
    if (result.imageReplaced()) session_->session().sequencer().SetEditBaseline(session_->buffers().image);
    ShowStatus(kLineResult, std::nullopt, 0, kNoColour, kNoColour, kPriorityResult);
    return !result.error;
}

bool TFormHlav::SaveFile(const std::string& path) {
    for (auto& part : parts_) part->ReadBack(*this);
    const IgnFileError error =
        SaveParamFile(session_->buffers(), path, BuildIgnVersions(session_->HexTextForFiles(language_)));
    if (error) {
        ShowMessage(QString::fromStdString(IgnErrorMessage(error, language_)));
        return false;
    }
    for (auto& part : parts_) part->Refresh(*this);
    currentFile_ = path;
    UpdateCaption();
    iniDir_ = path;
    recent_.Add(path);
    RefreshHistoryMenu();
    return true;
}

void TFormHlav::MenuHistoryClick(int item) {
    if (const auto path = recent_.PathForItem(item)) OpenFile(*path);
}

// ---- Device ----

void TFormHlav::MenuReadClick() {
    session_->Read(); // the sequencer's hooks empty the current file when the read starts
    RefreshStatusLabels(false);
}

void TFormHlav::MenuVerifyClick() {
    session_->Verify(); // reads the page back, normalises and refreshes it first
    RefreshStatusLabels(false);
}

void TFormHlav::MenuProgramClick() {
    session_->Program();
    RefreshStatusLabels(false);
}

void TFormHlav::MenuResetClick() {
    // Done only when the unit answers again: the timer follows the check and the result line says how
    // it ended. A new Reset starts a new wait.
    restartCheck_ = StartReset(session_->session());
    RefreshStatusLabels(false);
}

// ---- Help ----

std::filesystem::path TFormHlav::ManualPath() const {
    return zavo::ManualPath(QCoreApplication::applicationDirPath().toStdString(), language_);
}

bool TFormHlav::OpenDocument(const QString& path) {
    if (openDocument_) return openDocument_(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void TFormHlav::MenuContensClick() {
    const std::filesystem::path path = ManualPath();
    // The desktop's opener cannot tell whether the file exists; a missing manual is caught here.
    std::error_code error;
    const bool exists = std::filesystem::is_regular_file(path, error);
    if ((exists || openDocument_) && OpenDocument(PathText(path))) return;
    const ManualFailure failure = DescribeManualFailure(path, exists, language_);
    const QString text = QString::fromStdString(failure.message);
    if (!failure.offerFolder) {
        ShowMessage(text);
        return;
    }
    if (AskQuestion(text)) OpenDocument(PathText(failure.folder));
}

void TFormHlav::MenuAboutClick() {
    TFormAbout about(language_, this);
    about.exec();
}

// ---- Port hand-over ----

bool TFormHlav::ListenForHandover(const QString& path) {
    handover_ = new HandoverServer(
        [this](int port, uint32_t code) {
            WakeTimer(); // a port given back or taken: the link and the window have work again
            return HandOver(port, code) == HandOverAction::Ignored ? HandoverReply::OtherPort
                                                                   : HandoverReply::Done;
        },
        this);
    if (handover_->Listen(path)) return true;
    std::cerr << "zavo: no port hand-over: " << handover_->error().toStdString() << "\n";
    return false;
}

void TFormHlav::StopHandover() {
    if (handover_ != nullptr) handover_->Close();
}

HandOverAction TFormHlav::HandOver(int port, quint32 code) {
    const HandOverAction action = session_->HandOver(port, code);
    switch (action) {
    case HandOverAction::Released:
    case HandOverAction::Restarted:
        UpdateCaption();
        break;
    case HandOverAction::TakenBack:
        // The third step of the apply-language routine restores the normal caption.
        ApplyLanguageStep3();
        break;
    case HandOverAction::Ignored:
        return action;
    }
    if (session_->TakeComMenuRebuild()) RebuildComMenu();
    RefreshStatusLabels(false);
    return action;
}

} // namespace zavo
