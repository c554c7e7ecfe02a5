#pragma once

// A small HTTP server on 127.0.0.1 for the updater's tests: each path answers
// in one of the ways a real server can fail. It serves one connection at a
// time on its own thread and stops when destroyed; a stalled answer waits at
// most until then.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace pelgo::updater::test {

struct Answer {
    enum class Kind {
        Whole,     // status line, headers and the whole body
        CutShort,  // announces the whole body, sends half and hangs up
        Stall,     // announces the body, sends a little and then nothing
        Slow,      // the whole body in small pieces with pauses (a large transfer)
    };
    Answer(int status_ = 200, std::string body_ = {}, Kind kind_ = Kind::Whole, std::string location_ = {})
        : status(status_), body(std::move(body_)), kind(kind_), location(std::move(location_))
    {
    }

    int status;
    std::string body;
    Kind kind;
    std::string location; // for a redirect
};

class LoopbackServer {
public:
    LoopbackServer()
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 8);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }

    ~LoopbackServer()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
        ::close(listener_);
    }

    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    void answer(const std::string& path, Answer answer)
    {
        std::lock_guard lock(mutex_);
        answers_[path] = std::move(answer);
    }

    // Body bytes sent so far on slow answers (to know a transfer is under way).
    std::size_t slowBytesSent() const { return slowBytes_; }

private:
    void serve()
    {
        while (!stopped()) {
            pollfd waiting{listener_, POLLIN, 0};
            if (::poll(&waiting, 1, 50) <= 0)
                continue;
            const int connection = ::accept(listener_, nullptr, nullptr);
            if (connection < 0)
                continue;
            handle(connection);
            ::close(connection);
        }
    }

    bool stopped()
    {
        std::lock_guard lock(mutex_);
        return stopping_;
    }

    // Waits up to `time`; false when the server is stopping.
    bool pause(std::chrono::milliseconds time)
    {
        std::unique_lock lock(mutex_);
        return !wake_.wait_for(lock, time, [this] { return stopping_; });
    }

    // Holds a connection open without sending until the client gives up.
    void waitForHangUp(int connection, std::chrono::milliseconds longest)
    {
        for (auto waited = std::chrono::milliseconds(0); waited < longest; waited += std::chrono::milliseconds(50)) {
            if (!pause(std::chrono::milliseconds(50)))
                return;
            pollfd readable{connection, POLLIN, 0};
            char byte;
            if (::poll(&readable, 1, 0) > 0 && ::recv(connection, &byte, 1, 0) <= 0)
                return;
        }
    }

    static bool sendAll(int connection, const std::string& data)
    {
        std::size_t sent = 0;
        while (sent < data.size()) {
            const ssize_t n = ::send(connection, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }

    std::string readRequestPath(int connection)
    {
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
            pollfd readable{connection, POLLIN, 0};
            if (::poll(&readable, 1, 2000) <= 0)
                return {};
            const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
            if (n <= 0)
                return {};
            request.append(buffer, static_cast<std::size_t>(n));
        }
        const auto start = request.find(' ') + 1;
        return request.substr(start, request.find(' ', start) - start);
    }

    void handle(int connection)
    {
        const std::string path = readRequestPath(connection);
        Answer answer;
        {
            std::lock_guard lock(mutex_);
            const auto found = answers_.find(path);
            answer = found != answers_.end() ? found->second : Answer{404, "not here"};
        }
        std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " Status\r\n";
        if (!answer.location.empty())
            head += "Location: " + answer.location + "\r\n";
        head += "Content-Length: " + std::to_string(answer.body.size()) + "\r\nConnection: close\r\n\r\n";
        if (!sendAll(connection, head))
            return;

        switch (answer.kind) {
        case Answer::Kind::Whole:
            sendAll(connection, answer.body);
            break;
        case Answer::Kind::CutShort:
            sendAll(connection, answer.body.substr(0, answer.body.size() / 2));
            break;
        case Answer::Kind::Stall:
            sendAll(connection, answer.body.substr(0, 8));
            waitForHangUp(connection, std::chrono::seconds(20));
            break;
        case Answer::Kind::Slow:
            for (std::size_t at = 0; at < answer.body.size() && !stopped(); at += 4096) {
                if (!sendAll(connection, answer.body.substr(at, 4096)))
                    break;
                slowBytes_ += 4096;
                if (!pause(std::chrono::milliseconds(20)))
                    break;
            }
            break;
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::map<std::string, Answer> answers_;
    std::atomic<std::size_t> slowBytes_{0};
};

} // namespace pelgo::updater::test
