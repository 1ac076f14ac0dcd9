#include "app/gui/handover_server.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <memory>

#include "app/handover_message.h"

namespace zavo {

namespace {

// How long a probe of an existing socket waits for the other window to answer.
constexpr int kProbeConnectMs = 200;

bool SomeoneListens(const QString& path) {
    QLocalSocket probe;
    probe.connectToServer(path);
    const bool connected = probe.waitForConnected(kProbeConnectMs);
    probe.abort();
    return connected;
}

} // namespace

HandoverServer::HandoverServer(QObject* parent) : QObject(parent) {}

HandoverServer::~HandoverServer() {
    if (server_ != nullptr) server_->close(); // removes the socket file
}

bool HandoverServer::Listen(const QString& path) {
    path_ = path;
    // Listening would replace the socket of a window that is still running; so look first. A socket
    // file that nobody answers on was left by a program that ended, and is removed.
    if (SomeoneListens(path)) {
        error_ = QStringLiteral("another zavo window already listens on %1").arg(path);
        return false;
    }
    QLocalServer::removeServer(path);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(path)) {
        error_ = server_->errorString();
        delete server_;
        server_ = nullptr;
        return false;
    }
    connect(server_, &QLocalServer::newConnection, this, &HandoverServer::AcceptConnections);
    return true;
}

void HandoverServer::AcceptConnections() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        auto reader = std::make_shared<HandoverReader>();
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, reader] {
            const QByteArray bytes = socket->readAll();
            const bool good = reader->Feed(std::span(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                                     static_cast<std::size_t>(bytes.size())));
            while (const auto message = reader->Next()) emit MessageReceived(message->port, message->code);
            // A sender that speaks something else is cut off.
            if (!good) socket->abort();
        });
    }
}

} // namespace zavo
