#pragma once
// Ends the program the regular way on SIGTERM, SIGINT and SIGHUP: the handler only writes a byte into
// a pipe, and the event loop runs `onSignal` (close the window: its settings are saved and its
// hand-over socket removed) instead of the process dying where it stands and leaving the socket.
#include <QObject>
#include <functional>

class QSocketNotifier;

namespace zavo {

class TerminationSignals : public QObject {
  public:
    explicit TerminationSignals(std::function<void(int signal)> onSignal, QObject* parent = nullptr);
    ~TerminationSignals() override; // the default handlers again

    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

  private:
    std::function<void(int)> onSignal_;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace zavo
