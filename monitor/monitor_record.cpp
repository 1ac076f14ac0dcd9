/*
 * Takes a 64-byte monitor block apart into MonitorValues. Each field is read at its fixed offset:
 * words as two bytes with the low byte first, single bytes as they are. The only value converted
 * is lambda from units with the older format key, which is scaled so that lambda is always in
 * thousandths.
 */
#include "monitor/monitor_record.h"

namespace zavo {
namespace {

// Little-endian: 0x34 at the offset and 0x12 after it give 0x1234. The highest offset the decode
// passes is kMonO2 = 62, so o + 1 is at most 63 and stays inside the block.
uint16_t Word(std::span<const uint8_t, kMonitorSize> r, int offset) {
    const auto o = static_cast<std::size_t>(offset);
    return static_cast<uint16_t>(r[o] | (r[o + 1] << 8));
}

uint8_t Byte(std::span<const uint8_t, kMonitorSize> r, int offset) {
    return r[static_cast<std::size_t>(offset)];
}

} // namespace

MonitorValues DecodeMonitorValues(std::span<const uint8_t, kMonitorSize> record) {
    MonitorValues v;
    v.key = Word(record, kMonKey);
    for (int i = 0; i < 4; ++i)
        v.firmwareName[static_cast<std::size_t>(i)] = Byte(record, kMonFirmwareName + i);
    v.signature = Word(record, kMonSignature);
    for (int i = 0; i < kTestWordCount; ++i)
        v.testWords[static_cast<std::size_t>(i)] = Word(record, kMonTestWords + 2 * i);
    for (int i = 0; i < kBitWordCount; ++i)
        v.bitWords[static_cast<std::size_t>(i)] = Word(record, kMonBitWords + 2 * i);
    for (int i = 0; i < kWordsUZCount; ++i)
        v.wordsUZ[static_cast<std::size_t>(i)] = Word(record, kMonWordsUZ + 2 * i);
    v.lambda = Word(record, kMonLambda);
    // Older units send lambda x 100, so with key 1000 a raw 85 becomes 850, the same 0.850 that a
    // current unit sends as 850. Any other key keeps the raw value.
    if (v.key == kMonKeyOlder) v.lambda *= kOlderLambdaFactor;
    v.afr = Word(record, kMonAfr);
    v.temp = Word(record, kMonTemp);
    v.out1 = Word(record, kMonOut1);
    v.out2 = Word(record, kMonOut2);
    v.upot = Word(record, kMonUpot);
    v.cjIdent = Byte(record, kMonCjIdent);
    v.cjDiag = Byte(record, kMonCjDiag);
    v.state = Byte(record, kMonState);
    v.glow = Byte(record, kMonGlow);
    v.ubat = Word(record, kMonUbat);
    v.progCount = Word(record, kMonProgCount);
    v.afrRatio = Word(record, kMonAfrRatio);
    v.corL = Byte(record, kMonCorL);
    v.o2 = Word(record, kMonO2);
    return v;
}

} // namespace zavo
