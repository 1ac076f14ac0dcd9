#pragma once
// The controller-state line and the comparison of unit and PC settings, as status-line calls.
#include <cstdint>
#include <string>

#include "monitor/status_request.h"

namespace zavo {

inline constexpr uint8_t kCjIdentMask = 0xF8; // the CJ125 identifies itself with 0x60 in these bits
inline constexpr uint8_t kCjIdentValue = 0x60;
inline constexpr uint8_t kCjRevisionMask = 0x07;
inline constexpr uint8_t kCjDiagNoFailure = 0xFF; // every field "no failure"
inline constexpr uint8_t kLastControllerState = 5;

// The text of the CJ125 diagnosis (controller state 5) and whether it reports a fault.
struct CjDiagnosis {
    std::string text; // markup
    bool fault = false;
};
CjDiagnosis DiagnoseCj125(uint8_t ident, uint8_t diag);

// The state line for controller state 0..5; a state above 5 leaves the line as it is.
StatusRequest StateLine(uint8_t state, uint8_t cjIdent, uint8_t cjDiag);

// "identical" on lime when the unit's signature equals the PC's, else "different" on yellow.
StatusRequest CongruenceLine(uint16_t unitSignature, uint16_t pcSignature);

} // namespace zavo
