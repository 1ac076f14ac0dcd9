#pragma once
// A listening hand-over socket standing in for the window: it serves connections on a thread of its
// own, reads each message and answers it with the reply it is told to give (or with none at all).
#include <array>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/handover_message.h"

namespace zavo::test {

class FakeHandoverWindow {
  public:
    // `reply`: what every message gets; nullopt: no reply (an older window).
    explicit FakeHandoverWindow(std::optional<HandoverReply> reply = HandoverReply::Done) : reply_(reply) {
        std::string pattern = (std::filesystem::temp_directory_path() / "zavo-ho-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place, so pattern now holds the name of the folder it
        // made.
        if (::mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
        path_ = dir_ + "/s";
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path_.c_str(), path_.size() + 1);
        listening_ = ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                     ::listen(fd_, 4) == 0;
        if (listening_) thread_ = std::thread([this] { Serve(); });
    }
    ~FakeHandoverWindow() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        ::close(fd_);
        std::filesystem::remove_all(dir_);
    }
    // Copying is deleted because the serving thread holds this object's address.
    FakeHandoverWindow(const FakeHandoverWindow&) = delete;
    FakeHandoverWindow& operator=(const FakeHandoverWindow&) = delete;

    bool listening() const { return listening_; }
    const std::string& path() const { return path_; }
    const std::string& dir() const { return dir_; }
    // The messages received so far.
    std::vector<HandoverMessage> Received() {
        std::lock_guard lock(mutex_);
        return received_;
    }

  private:
    void Serve() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            // The 20 ms poll timeout lets the loop see stop_ within about that time, so the
            // destructor's join is not left waiting in accept.
            if (::poll(&p, 1, 20) <= 0) continue;
            const int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) continue;
            std::array<uint8_t, kHandoverMessageSize> bytes{};
            std::size_t got = 0;
            // Reads until one whole message has arrived or the client closes or fails. A shorter
            // message then fails decoding, and it is neither recorded nor answered.
            while (got < bytes.size()) {
                const ssize_t n = ::read(client, bytes.data() + got, bytes.size() - got);
                if (n <= 0) break;
                got += static_cast<std::size_t>(n);
            }
            if (const auto message = DecodeHandover(std::span(bytes.data(), got))) {
                {
                    std::lock_guard lock(mutex_);
                    received_.push_back(*message);
                }
                if (reply_) {
                    // The reply echoes the received message's port together with the reply code
                    // set at construction.
                    const auto answer = EncodeHandoverReply({message->port, static_cast<uint32_t>(*reply_)});
                    [[maybe_unused]] const ssize_t n = ::write(client, answer.data(), answer.size());
                }
            }
            ::close(client);
        }
    }

    std::optional<HandoverReply> reply_;
    std::string dir_;
    std::string path_;
    int fd_ = -1;
    bool listening_ = false;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<HandoverMessage> received_;
    std::thread thread_;
};

} // namespace zavo::test
