/*
 * Packs the simulated unit's live values into the 64-byte monitor block at the monitor_field
 * offsets. Words go through StoreWord and single bytes are stored directly. The exhaust oxygen
 * value is derived from lambda.
 */
#include "sim/monitor_block.h"

#include <algorithm>

#include "link/frame.h"

namespace zavo {

namespace {

constexpr int kAirOxygenPer10000 = 2095; // 20.95 % in free air
constexpr int kO2Unit = 25;              // 0.0025 % in units of 0.0001 %

} // namespace

MonitorBlock EncodeMonitorBlock(const SimMonitorValues& v) {
    using namespace monitor_field;
    MonitorBlock b{};
    // Bytes that no field writes, such as 48-49 and 61, stay zero from the value-initialised
    // block.
    auto word = [&b](int offset, uint16_t value) { StoreWord(b.data() + offset, value); };
    word(kKey, v.key);
    std::copy(v.firmware.begin(), v.firmware.end(), b.begin() + kFirmware);
    word(kSignature, v.signature);
    for (std::size_t i = 0; i < v.testWords.size(); ++i)
        word(kTestWords + 2 * static_cast<int>(i), v.testWords[i]);
    for (std::size_t i = 0; i < v.bitWords.size(); ++i)
        word(kBitWords + 2 * static_cast<int>(i), v.bitWords[i]);
    for (std::size_t i = 0; i < v.wordsUZ.size(); ++i) word(kWordsUZ + 2 * static_cast<int>(i), v.wordsUZ[i]);
    word(kLambda, v.lambda);
    word(kAfr, v.afr);
    word(kTemperature, v.temperature);
    word(kOut1, v.out1);
    word(kOut2, v.out2);
    word(kPotentiometer, v.potentiometer);
    b[kCjIdent] = v.cjIdent;
    b[kCjDiag] = v.cjDiag;
    b[kState] = v.state;
    b[kGlow] = v.glow;
    word(kBattery, v.battery);
    word(kProgCount, v.progCount);
    word(kAfrRatio, v.afrRatio);
    b[kCorrection] = v.correction;
    word(kO2, v.o2);
    return b;
}

uint16_t OxygenFromLambda(int lambda1000) {
    if (lambda1000 <= 1000) return 0;
    // The excess air of a lean mixture: O2 = 20.95 % x (lambda - 1) / lambda, in units of 0.0001 %.
    const long long per10000 =
        static_cast<long long>(kAirOxygenPer10000) * 100 * (lambda1000 - 1000) / lambda1000;
    // For lambda 1.500: 2095*100*500/1500 = 69833 ten-thousandths of a percent, and 69833/25 =
    // 2793 units. Integer division truncates both steps, and the result is capped at 16 bits.
    return static_cast<uint16_t>(std::min<long long>(per10000 / kO2Unit, 0xFFFF));
}

} // namespace zavo
