#pragma once
// The small port interface the port layer works through: a POSIX serial device, an in-memory line for
// tests, or the in-process simulated unit of demo mode.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zavo {

class SerialPort {
  public:
    virtual ~SerialPort() = default;
    // Bytes already received and waiting to be read (clears any line error); never blocks.
    virtual int BytesWaiting() = 0;
    // Reads up to `max` of the bytes already received; returns the count (0 when none).
    virtual int Read(uint8_t* buffer, int max) = 0;
    // Writes all bytes within a bounded time; returns how many were written.
    virtual int Write(const uint8_t* data, int count) = 0;
    // Drops whatever is queued in either direction.
    virtual void Purge() = 0;
    // A descriptor that polls readable when bytes arrive, or -1 when the port has none (then whoever
    // waits for its bytes must look again every tick).
    virtual int WaitHandle() const { return -1; }
};

// Why an open failed; the port layer still answers -1, the reason is there for the user's message.
enum class OpenFailure {
    None,
    NoSuchPort,       // no device behind that COM number
    PermissionDenied, // the device exists but this user may not open it (dialout group)
    Busy,             // another program holds it
    LineSettings,     // the port refused 8N1 at this baud rate
    Other,
};

// One entry of the system's port list.
struct PortInfo {
    int number = 0;          // the COM number, 1..255
    std::string path;        // device path or a virtual port's name
    std::string description; // USB product name where known, else empty
    bool permissionDenied = false;
};

// Where ports come from: lists them and opens them by COM number.
class PortProvider {
  public:
    virtual ~PortProvider() = default;
    // Fills `ports`; false when the list could not be obtained at all.
    virtual bool List(std::vector<PortInfo>& ports) = 0;
    // Opens a port with the line settings 8N1 at `baud`; nullptr with a reason on failure.
    virtual std::unique_ptr<SerialPort> Open(int number, int baud, OpenFailure& failure) = 0;
};

} // namespace zavo
