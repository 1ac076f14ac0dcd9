#include "app/gui/handover_server.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <memory>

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

HandoverServer::HandoverServer(Handler handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler)) {}

HandoverServer::~HandoverServer() {
    Close();
}

void HandoverServer::Close() {
    if (server_ == nullptr) return;
    server_->close(); // removes the socket file
    delete server_;
    server_ = nullptr;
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
    server_->setMaxPendingConnections(kHandoverMaxConnections);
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
    while (server_ != nullptr && server_->hasPendingConnections()) {
        QLocalSocket* socket = server_->nextPendingConnection();
        if (socket == nullptr) break;
        if (connections_ >= kHandoverMaxConnections) {
            // Enough senders already: this one is turned away at once.
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++connections_;
        auto reader = std::make_shared<HandoverReader>();
        auto* idle = new QTimer(socket);
        idle->setSingleShot(true);
        idle->start(idleTimeoutMs_);
        connect(idle, &QTimer::timeout, socket, &QLocalSocket::abort);
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            --connections_;
            socket->deleteLater();
        });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, reader, idle] {
            idle->start(idleTimeoutMs_);
            const QByteArray bytes = socket->readAll();
            const bool good = reader->Feed(std::span(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                                     static_cast<std::size_t>(bytes.size())));
            while (const auto message = reader->Next()) {
                const auto refused = RefuseHandover(*message);
                const HandoverReply reply = refused    ? *refused
                                            : handler_ ? handler_(message->port, message->code)
                                                       : HandoverReply::OtherPort;
                const auto answer = EncodeHandoverReply({message->port, static_cast<uint32_t>(reply)});
                socket->write(reinterpret_cast<const char*>(answer.data()),
                              static_cast<qint64>(answer.size()));
            }
            socket->flush();
            // A sender that speaks something else is cut off.
            if (!good) socket->abort();
        });
    }
}

} // namespace zavo
