#pragma once
// The texts zavo-cli shows to a person (messages, errors, progress, summaries) in English, German and
// Czech, and the language they are shown in. Results meant for scripts (--json, CSV, the tab-separated
// lines of identify, ports and record, "backup:" and "report:" lines, exit codes) never pass through
// here: they stay the same in every language.
//
// A text may hold the placeholders {1} .. {9}, filled in by Tr() in that order whatever the word order
// of the language.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "settings/language_texts.h"

namespace zavo::cli {

enum class CliText {
    UnknownCommand,
    HelpNoCommand,
    StdoutUnwritable,
    Usage,
    UsageHeading,
    OptionNeedsValue,
    NamedOptionNeedsValue,
    ConfigDirNeedsFolder,
    PortOptionSyntax,
    ComOptionSyntax,
    TraceNeedsFile,
    LanguageOptionSyntax,
    FileOptionNeedsName,
    FileOptionTwice,
    UnknownOption,
    Warning,
    IsDirectory,
    NotRegularFile,
    NotRegularFileLeft,
    CannotBeOpened,
    ReadError,
    NotParameterImage,
    MoreThan,
    NotParameterFile,
    IssueOutOfRange,
    IssueUnreadable,
    IssueMissingAll,
    IssueMissingSome,
    WroteFile,
    WroteDefaultSet,
    WroteImageOf,
    WroteSetOf,
    ShowParameterImage,
    ShowParameterFile,
    ShowKnownAfterRead,
    ShowSettingsSignature,
    PortsNone,
    PortsOfflineBySettings,
    PortsOfflineByOption,
    PortNoSuchEntry,
    PortEntryLeftOut,
    PortNoSuch,
    PortsNonePresent,
    SimulatedUnit,
    OriginSettingsPorts,
    EnvPortIgnored,
    TraceNotWritable,
    SearchingUnit,
    WaitingForUnit,
    Interrupted,
    NoUnitOlder,
    NoUnitForeign,
    NoUnitEcho,
    PortCannotBeUsed,
    NoUnitAnswered,
    VersionMismatch,
    UnitDoesNotAnswer,
    ForceGoesOn,
    FileRefused,
    ImageValueOutside,
    ImageForceWrites,
    ImageRefused,
    StoppedAnswering,
    StepWriting,
    StepFlashing,
    StepVerifying,
    StepReading,
    StepBackupReading,
    StepCommand,
    LinkLost,
    NoAnswerAfterResends,
    CommandNotFinished,
    SameOutputFile,
    ReadLocked,
    DifferenceFile,
    DifferenceWritten,
    DifferenceByteFile,
    DifferenceByteWritten,
    UnitHoldsSame,
    UnitHoldsOther,
    UnitHoldsOtherThan,
    ReportNoPdfWriter,
    ProgramReadLocked,
    ProgramFirstReadFailed,
    ReportNotWritten,
    BackupFailed,
    ProgramMismatch,
    ProgramNotConfirmed,
    RestartNotTaken,
    RestartNoComeback,
    DiffUsageOperands,
    DiffUnitNotRead,
    DiffUnitStopped,
    DiffSame,
    DiffByteNoField,
    OutputNotInvertible,
    CurvesVersionMismatch,
    CurvesNotRead,
    CurvesReadLocked,
    CsvAndJson,
    CountSyntax,
    NoMonitorData,
    UnitLost,
    RecordingTo,
    RecordingUnitLost,
    RecordingNoData,
    ExportOutputSyntax,
    ExportStepSyntax,
    ExportFormatSyntax,
    ExportOneFile,
    ExportNeedsInput,
    ExportNeedsOutput,
    ExportPointsAndStep,
    ExportNoTable,
    ExportOutputWarning,
    SystemListUnreadable,
    DoctorTellsMore,
    DoctorUser,
    DoctorRunning,
    DoctorNotRunning,
    DoctorCannotOpen,
    DoctorUsable,
    DoctorModemManagerNote,
    DoctorNoSuchNumber,
    DoctorNoPort,
    HandoverSocketNeedsPath,
    HandoverUnexpected,
    HandoverNeedsCom,
    HandoverNeedsWord,
    HandoverDone,
    HandoverNotUsed,
    HandoverUnknownRequest,
    HandoverRefusedNumber,
    HandoverNotAcknowledged,
    HandoverPathTooLong,
    HandoverNoWindow,
    HandoverPermission,
    HandoverNotSent,
    Count
};

// One text with the name a test failure shows.
struct CliTextEntry {
    CliText id;
    std::string_view name;
    LocalisedText text;
};

// Every text, in the order of CliText.
std::span<const CliTextEntry> CliTextCatalogue();

// The language the texts are shown in (kLanguageEnglish until set).
int CliLanguage();
void SetCliLanguage(int language);

// Sets the language for as long as it lives, then restores the one before (a command run in-process
// leaves the next one as it found it).
class ScopedCliLanguage {
  public:
    explicit ScopedCliLanguage(int language);
    ~ScopedCliLanguage();
    ScopedCliLanguage(const ScopedCliLanguage&) = delete;
    ScopedCliLanguage& operator=(const ScopedCliLanguage&) = delete;

  private:
    int previous_;
};

// The text in `language`, its placeholders filled with `args` ({1} the first); a placeholder without
// an argument stays as it is.
std::string TrIn(int language, CliText id, std::initializer_list<std::string_view> args = {});
// The same in the current language.
std::string Tr(CliText id, std::initializer_list<std::string_view> args = {});

} // namespace zavo::cli
