#pragma once
// Listens on the per-user hand-over socket and reports every (port, code) message received. The
// window decides what to do with it.
#include <QObject>
#include <QString>
#include <cstdint>

class QLocalServer;

namespace zavo {

class HandoverServer : public QObject {
    Q_OBJECT
  public:
    explicit HandoverServer(QObject* parent = nullptr);
    ~HandoverServer() override;

    // Starts listening at `path`, accessible to this user only. A socket file left behind by a program
    // that ended is replaced; one that still answers belongs to another running window, which keeps it:
    // this one then does without (false, with the reason in error()).
    bool Listen(const QString& path);
    QString error() const { return error_; }
    QString path() const { return path_; }

  signals:
    void MessageReceived(int port, quint32 code);

  private:
    void AcceptConnections();

    QLocalServer* server_ = nullptr;
    QString error_;
    QString path_;
};

} // namespace zavo
