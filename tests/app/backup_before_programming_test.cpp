// Every programming keeps the unit's memory before its first write: read from the unit (or taken from
// the read just made), written as a parameter file and a raw image into the unit's folder; a backup
// that cannot be kept stops the programming before anything is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "params/ign_file.h"
#include "session_harness.h"

namespace zavo {
namespace {

using testing_support::SessionHarness;
namespace fs = std::filesystem;

ParamImage UnitMemoryNow(SessionHarness& h) {
    return h.WithUnit([](SimUnit& u) {
        const UnitImage& ram = u.memory().ram();
        return ParamImage::FromBytes(std::span<const uint8_t, kImageSize>(ram.data(), kImageSize));
    });
}

std::vector<SimRequest> RequestsSince(SessionHarness& h, std::size_t from) {
    return h.WithUnit([from](SimUnit& u) {
        const auto& record = u.requestRecord();
        return std::vector<SimRequest>(record.begin() + static_cast<std::ptrdiff_t>(from), record.end());
    });
}

std::size_t RecordSize(SessionHarness& h) {
    return h.WithUnit([](SimUnit& u) { return u.requestRecord().size(); });
}

// The device requests (no monitor polling) in order, as "R<addr>" / "W<addr>" / "F".
std::vector<std::string> DeviceRequests(const std::vector<SimRequest>& requests) {
    std::vector<std::string> out;
    for (const SimRequest& r : requests) {
        if (r.command == kCmdReadParams) out.push_back("R" + std::to_string(r.value));
        if (r.command == kCmdWriteParams) out.push_back("W" + std::to_string(r.value));
        if (r.command == kCmdFlash) out.push_back("F");
    }
    // A re-sent request is the same step of the sequence.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs until the unit measures, so that it changes no word of its own (air calibration) meanwhile.
void LetTheUnitSettle(SessionHarness& h) {
    ASSERT_TRUE(
        h.RunUntil([&] { return h.WithUnit([](SimUnit& u) { return u.engine().measuring(); }); }, 4000));
    ASSERT_TRUE(h.ReadyForCommand());
}

TEST(BackupBeforeProgramming, TheWholeMemoryIsReadAndKeptBeforeTheFirstWrite) {
    SessionHarness h({}, "backup", true);
    ASSERT_TRUE(h.Connect());
    LetTheUnitSettle(h);
    const ParamImage before = UnitMemoryNow(h);
    h.session().buffers().image.SetWord(16, 1550); // something the unit does not hold yet
    const std::size_t from = RecordSize(h);
    ASSERT_TRUE(h.session().Program());
    ASSERT_TRUE(h.RunUntilIdle());
    EXPECT_EQ(h.session().sequencer().outcome(), Sequencer::Outcome::ProgramVerified);

    // The frame record: the three chunks read before the first write, then write, flash, read-back.
    EXPECT_EQ(DeviceRequests(RequestsSince(h, from)),
              (std::vector<std::string>{"R0", "R64", "R128", "W0", "W64", "W128", "F", "R0", "R64", "R128"}));
    EXPECT_EQ(h.results().front(), kTextBackupStarted);

    const auto entries = UnitBackupStore(h.backupDir()).List();
    ASSERT_EQ(entries.size(), 1u);
    const UnitBackupEntry& e = entries[0];
    EXPECT_EQ(e.ign.parent_path(), h.backupDir() / "ZAVO-SIM");
    EXPECT_EQ(e.unit.name, "ZAVO-SIM");
    EXPECT_EQ(e.unit.hardware, SimConfig{}.hardware);
    EXPECT_EQ(e.unit.version, 1001);
    EXPECT_EQ(e.unit.firmware, h.session().FirmwareText(""));
    EXPECT_NE(e.time, 0);
    // Every byte as the unit held it before the write.
    const std::string raw = Slurp(e.raw);
    ASSERT_EQ(raw.size(), kImageSize);
    EXPECT_TRUE(std::equal(raw.begin(), raw.end(), before.Bytes().begin(),
                           [](char a, uint8_t b) { return static_cast<uint8_t>(a) == b; }));
    const auto loaded = LoadBackupMemory(e);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, before);
    ASSERT_TRUE(h.session().sequencer().lastBackup().has_value());
    EXPECT_EQ(h.session().sequencer().lastBackup()->memory, before);
    EXPECT_EQ(h.session().sequencer().lastBackup()->path, e.ign);
    // The parameter file beside it opens like any other and holds the unit's settings.
    ParamImage fromIgn;
    ASSERT_TRUE(LoadIgnFile(e.ign, fromIgn).accepted());
    EXPECT_EQ(fromIgn.Word(16), before.Word(16));
    // The verification log keeps its one line per verification.
    ASSERT_EQ(h.LogLines().size(), 1u);
    EXPECT_EQ(h.LogLines()[0].rfind("OK:\t", 0), 0u);
}

// A read just made is the backup: no second read before the write.
TEST(BackupBeforeProgramming, AReadJustMadeIsTheBackup) {
    SessionHarness h({}, "backup-read", true);
    ASSERT_TRUE(h.Connect());
    LetTheUnitSettle(h);
    const ParamImage before = UnitMemoryNow(h);
    const std::size_t from = RecordSize(h);
    ASSERT_TRUE(h.session().Read());
    ASSERT_TRUE(h.RunUntilIdle());
    ASSERT_TRUE(h.ReadyForCommand());
    h.session().buffers().image.SetWord(16, 1560);
    ASSERT_TRUE(h.session().Program());
    ASSERT_TRUE(h.RunUntilIdle());
    EXPECT_EQ(h.session().sequencer().outcome(), Sequencer::Outcome::ProgramVerified);
    EXPECT_EQ(DeviceRequests(RequestsSince(h, from)),
              (std::vector<std::string>{"R0", "R64", "R128", "W0", "W64", "W128", "F", "R0", "R64", "R128"}));
    const auto entries = UnitBackupStore(h.backupDir()).List("ZAVO-SIM");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(LoadBackupMemory(entries[0]), before);

    // The next programming keeps the verified read-back (the memory now) without reading again; the
    // second backup holds what the first programming put in.
    const ParamImage afterFirst = UnitMemoryNow(h);
    ASSERT_TRUE(h.ReadyForCommand());
    h.session().buffers().image.SetWord(16, 1570);
    const std::size_t second = RecordSize(h);
    ASSERT_TRUE(h.session().Program());
    ASSERT_TRUE(h.RunUntilIdle());
    EXPECT_EQ(DeviceRequests(RequestsSince(h, second)),
              (std::vector<std::string>{"W0", "W64", "W128", "F", "R0", "R64", "R128"}));
    const auto both = UnitBackupStore(h.backupDir()).List("ZAVO-SIM");
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(LoadBackupMemory(both[0])->Word(16), 1560);
    EXPECT_EQ(both[0].raw.filename().string().find(".bin") != std::string::npos, true);
    EXPECT_EQ(LoadBackupMemory(both[0])->Word(12), afterFirst.Word(12));
}

TEST(BackupBeforeProgramming, ABackupThatCannotBeKeptStopsTheProgrammingBeforeAnyWrite) {
    SessionHarness h({}, "backup-fail", true);
    // A file where the folder of the backups should be: nothing can be made below it.
    std::ofstream(h.backupDir()) << "not a folder";
    ASSERT_TRUE(h.Connect());
    LetTheUnitSettle(h);
    const ParamImage before = UnitMemoryNow(h);
    h.session().buffers().image.SetWord(16, 1550);
    const std::size_t from = RecordSize(h);
    EXPECT_TRUE(h.session().Program()); // the backup read starts
    ASSERT_TRUE(h.RunUntilIdle());
    EXPECT_EQ(h.session().sequencer().outcome(), Sequencer::Outcome::BackupFailed);
    EXPECT_EQ(DeviceRequests(RequestsSince(h, from)), (std::vector<std::string>{"R0", "R64", "R128"}));
    EXPECT_EQ(UnitMemoryNow(h), before);
    const StatusLine& line = h.session().statusLines().Line(kLineResult);
    EXPECT_TRUE(line.visible);
    EXPECT_EQ(line.backColour, kColourRed);
    EXPECT_EQ(StatusDisplayText(line.text, 0)
                  .rfind("Backup failed - nothing was written: " + (h.backupDir() / "ZAVO-SIM").string(), 0),
              0u)
        << StatusDisplayText(line.text, 0);
    EXPECT_TRUE(h.session().sequencer().TakeBackupFailure());
    EXPECT_FALSE(h.session().sequencer().TakeBackupFailure()); // said once
    EXPECT_TRUE(h.LogLines().empty());

    // The user confirms: the programming goes on without a backup and is verified.
    ASSERT_TRUE(h.ReadyForCommand());
    ASSERT_TRUE(h.session().sequencer().ContinueWithoutBackup(h.session().uiTick()));
    ASSERT_TRUE(h.RunUntilIdle());
    EXPECT_EQ(h.session().sequencer().outcome(), Sequencer::Outcome::ProgramVerified);
    EXPECT_EQ(UnitMemoryNow(h).Word(16), 1550);
}

// zavo-cli's option: the failure is said and the programming goes on at once.
TEST(BackupBeforeProgramming, GoingOnWithoutABackupWhenAskedBeforehand) {
    SessionHarness h({}, "backup-goon", true);
    std::ofstream(h.backupDir()) << "not a folder";
    h.session().sequencer().SetGoOnWithoutBackup(true);
    ASSERT_TRUE(h.Connect());
    h.session().buffers().image.SetWord(16, 1550);
    ASSERT_TRUE(h.session().Program());
    ASSERT_TRUE(h.RunUntilIdle());
    EXPECT_EQ(h.session().sequencer().outcome(), Sequencer::Outcome::ProgramVerified);
    EXPECT_EQ(StatusDisplayText(h.session().statusLines().Line(kLineLogNotice).text, 0)
                  .rfind("Backup failed - programming without a backup: ", 0),
              0u);
    EXPECT_FALSE(h.session().sequencer().TakeBackupFailure());
}

// The read lock says the parameters may not be read out: they are not put on the disk either.
TEST(BackupBeforeProgramming, ALockedUnitGivesNoBackup) {
    SimConfig config;
    config.locked = true;
    SessionHarness h(config, "backup-locked", true);
    ASSERT_TRUE(h.Connect());
    ASSERT_TRUE(h.session().Program());
    ASSERT_TRUE(h.RunUntilIdle());
    EXPECT_EQ(h.session().sequencer().outcome(), Sequencer::Outcome::BackupFailed);
    EXPECT_EQ(StatusDisplayText(h.session().statusLines().Line(kLineResult).text, 0),
              "Backup failed - nothing was written: the unit's read lock is set");
    EXPECT_TRUE(UnitBackupStore(h.backupDir()).List().empty());
    EXPECT_FALSE(h.session().sequencer().lastBackup().has_value());
}

// A backup read that fails on the link (the unit is gone) fails the programming, said apart from a
// failed write; nothing was written and nothing kept.
TEST(BackupBeforeProgramming, ABackupReadThatFailsOnTheLinkWritesNothing) {
    SessionHarness h({}, "backup-link", true);
    ASSERT_TRUE(h.Connect());
    const std::size_t from = RecordSize(h);
    ASSERT_TRUE(h.session().Program());
    h.LinkTick();
    h.session().discovery().Disconnect();
    ASSERT_TRUE(h.RunUntilIdle());
    EXPECT_EQ(h.session().sequencer().outcome(), Sequencer::Outcome::ProgramFailed);
    EXPECT_EQ(h.results().back(), kTextBackupReadError);
    for (const std::string& r : DeviceRequests(RequestsSince(h, from))) EXPECT_EQ(r.front(), 'R');
    EXPECT_TRUE(UnitBackupStore(h.backupDir()).List().empty());
}

} // namespace
} // namespace zavo
