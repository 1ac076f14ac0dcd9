#pragma once
// Listens on the per-user hand-over socket, hands every (port, code) message to the window and
// answers it with what the window did (app/handover_message.h). A message with a port that is no COM
// number or an unknown code is refused without troubling the window. At most kHandoverMaxConnections
// senders are served at once, and one that stays silent for kHandoverIdleMs is cut off, so idle
// connections cannot pile up.
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

#include "app/handover_message.h"

class QLocalServer;

namespace zavo {

class HandoverServer : public QObject {
    Q_OBJECT
  public:
    // What the window does with a message that passed the first checks; returns Done or OtherPort.
    using Handler = std::function<HandoverReply(int port, uint32_t code)>;

    explicit HandoverServer(Handler handler, QObject* parent = nullptr);
    ~HandoverServer() override;

    // Starts listening at `path`, accessible to this user only. A socket file left behind by a program
    // that ended is replaced; one that still answers belongs to another running window, which keeps it:
    // this one then does without (false, with the reason in error()).
    bool Listen(const QString& path);
    // Stops listening and removes the socket file (also done when the server is destroyed).
    void Close();
    QString error() const { return error_; }
    QString path() const { return path_; }

    // Tests shorten the idle time.
    void SetIdleTimeoutMs(int ms) { idleTimeoutMs_ = ms; }
    int connectionCount() const { return connections_; }

  private:
    void AcceptConnections();

    Handler handler_;
    QLocalServer* server_ = nullptr;
    QString error_;
    QString path_;
    int idleTimeoutMs_ = kHandoverIdleMs;
    int connections_ = 0;
};

} // namespace zavo
