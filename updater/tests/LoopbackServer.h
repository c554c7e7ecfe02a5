/*
 * Tests register an Answer per request path in answers_, guarded by mutex_, and may change it
 * while the server runs. The server thread polls the listener, wraps each accepted socket in a
 * Connection (a TLS handshake when tls_ is set), reads the request path, copies the matching
 * Answer under the lock, and writes it out in the way its Kind asks. Stopping goes through
 * stopping_ and wake_: the destructor sets the flag under the lock and notifies, so every pause()
 * returns false at once and the serving loops unwind. slowBytes_ is atomic because the test thread
 * reads it while the server thread writes it.
 */
#pragma once

// A small HTTP server on 127.0.0.1 for the updater's tests: each path answers
// in one of the ways a real server can fail. It serves one connection at a
// time on its own thread and stops when destroyed; a stalled answer waits at
// most until then. With Scheme::Https it speaks TLS with a certificate of its
// own, made at start, that a client trusts through certificateFile().

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace pelgo::updater::test {

// Every kind sends the same head, whose Content-Length is the whole body's size; the kinds differ
// only in how much of the body follows and how fast.
struct Answer {
    enum class Kind {
        Whole,     // status line, headers and the whole body
        CutShort,  // announces the whole body, sends half and hangs up
        Stall,     // announces the body, sends a little and then nothing
        Slow,      // the whole body in small pieces with pauses (a large transfer)
        Trickle,   // one byte every 100 ms: moving, but never done in any sensible time
    };
    // Not explicit, so a brace list such as {200, body} or {404, "not here"} converts to an
    // Answer; omitted parts default to 200, an empty body, Whole and no redirect.
    Answer(int status_ = 200, std::string body_ = {}, Kind kind_ = Kind::Whole, std::string location_ = {})
        : status(status_), body(std::move(body_)), kind(kind_), location(std::move(location_))
    {
    }

    int status;
    std::string body;
    Kind kind;
    // Sent as a Location header only when non-empty.
    std::string location; // for a redirect
};

// A self-signed certificate for 127.0.0.1 and its key, kept as long as the server.
class TestCertificate {
public:
    // A P-256 key and an X.509 v3 certificate (version value 2), serial 1, valid from an hour
    // before creation to a day after. Subject and issuer are the same name and it signs itself
    // with its own key, so the one PEM file is the whole chain a client trusts.
    TestCertificate()
        : key_(EVP_EC_gen("P-256"), EVP_PKEY_free), certificate_(X509_new(), X509_free)
    {
        X509* cert = certificate_.get();
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
        X509_set_pubkey(cert, key_.get());
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        X509_set_issuer_name(cert, name);
        addExtension(NID_subject_alt_name, "IP:127.0.0.1");
        // Marks the certificate as a CA, so it can be loaded as the trusted root that vouches for
        // itself.
        addExtension(NID_basic_constraints, "critical,CA:TRUE");
        X509_sign(cert, key_.get(), EVP_sha256());

        // The process id and a per-process counter keep the file names apart between test
        // processes running at once and between several servers in one process.
        file_ = std::filesystem::temp_directory_path() /
                ("pelgo-test-ca-" + std::to_string(::getpid()) + "-" + std::to_string(serial()++) + ".pem");
        FILE* out = std::fopen(file_.c_str(), "w");
        // On failure the key and certificate are still released by their unique_ptrs.
        if (out == nullptr)
            throw std::runtime_error("cannot write " + file_.string());
        PEM_write_X509(out, cert);
        std::fclose(out);
    }
    ~TestCertificate() { std::filesystem::remove(file_); }
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;

    X509* certificate() const { return certificate_.get(); }
    EVP_PKEY* key() const { return key_.get(); }
    const std::filesystem::path& file() const { return file_; }

private:
    static unsigned& serial()
    {
        static unsigned next = 0;
        return next;
    }
    // Builds the extension from its configuration text with the certificate as both issuer and
    // subject, appends it at the end (-1), and frees its own copy, since X509_add_ext stores a
    // duplicate.
    void addExtension(int nid, const char* value)
    {
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, certificate_.get(), certificate_.get(), nullptr, nullptr, 0);
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
        X509_add_ext(certificate_.get(), extension, -1);
        X509_EXTENSION_free(extension);
    }

    // Declared before certificate_, matching the order of the constructor's initialiser list; both
    // are freed by the given functions in reverse order.
    std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> key_;
    std::unique_ptr<X509, void (*)(X509*)> certificate_;
    std::filesystem::path file_;
};

class LoopbackServer {
public:
    enum class Scheme { Http, Https };

    // Binding to port 0 lets the kernel choose a free port, which getsockname reads back into
    // port_.
    explicit LoopbackServer(Scheme scheme = Scheme::Http)
        : scheme_(scheme)
    {
        if (scheme_ == Scheme::Https) {
            // A client that hangs up must not end the test program when TLS writes to it.
            std::signal(SIGPIPE, SIG_IGN);
            certificate_ = std::make_unique<TestCertificate>();
            // A client that hangs up must not end the test program when TLS writes to it, hence
            // the ignored SIGPIPE above; the plain path uses MSG_NOSIGNAL instead.
            tls_ = SSL_CTX_new(TLS_server_method());
            SSL_CTX_use_certificate(tls_, certificate_->certificate());
            SSL_CTX_use_PrivateKey(tls_, certificate_->key());
        }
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
        // Started last, once listener_, port_ and tls_ are set, since serve() reads them.
        thread_ = std::thread([this] { serve(); });
    }

    // The thread is joined before the listener is closed, so serve() never polls a closed
    // descriptor; it notices the flag within one 50 ms poll.
    ~LoopbackServer()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
        ::close(listener_);
        if (tls_ != nullptr)
            SSL_CTX_free(tls_);
    }

    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string url(const std::string& path) const
    {
        return std::string(scheme_ == Scheme::Https ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) +
               path;
    }

    // The certificate a client must trust to talk to an https server.
    std::string certificateFile() const { return certificate_ ? certificate_->file().string() : std::string(); }

    // A later call for the same path replaces the earlier answer; a connection already being
    // served keeps the copy it took.
    void answer(const std::string& path, Answer answer)
    {
        std::lock_guard lock(mutex_);
        answers_[path] = std::move(answer);
    }

    // Body bytes sent so far on slow and trickling answers (to know a transfer is under way).
    std::size_t slowBytesSent() const { return slowBytes_; }

private:
    // One accepted connection, plain or over TLS.
    class Connection {
    public:
        // The TLS handshake runs here on the blocking socket; when it fails the SSL object is
        // freed and open() is false, so serve() skips the connection and the destructor only
        // closes the socket.
        Connection(int socket, SSL_CTX* tls)
            : socket_(socket)
        {
            if (tls == nullptr)
                return;
            ssl_ = SSL_new(tls);
            SSL_set_fd(ssl_, socket_);
            if (SSL_accept(ssl_) <= 0) {
                SSL_free(ssl_);
                ssl_ = nullptr;
                open_ = false;
            }
        }
        // SSL_shutdown sends the TLS close notice before the socket is closed.
        ~Connection()
        {
            if (ssl_ != nullptr) {
                SSL_shutdown(ssl_);
                SSL_free(ssl_);
            }
            ::close(socket_);
        }
        Connection(const Connection&) = delete;
        Connection& operator=(const Connection&) = delete;

        bool open() const { return open_; }
        int socket() const { return socket_; }

        // Loops over partial writes; false as soon as one write sends nothing or fails, e.g. after
        // the client hung up.
        bool sendAll(const std::string& data)
        {
            std::size_t sent = 0;
            while (sent < data.size()) {
                const long n = ssl_ != nullptr
                                   ? SSL_write(ssl_, data.data() + sent, static_cast<int>(data.size() - sent))
                                   : ::send(socket_, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
                if (n <= 0)
                    return false;
                sent += static_cast<std::size_t>(n);
            }
            return true;
        }

        // Bytes read into `buffer`; 0 or less when the client hung up.
        long receive(char* buffer, std::size_t size)
        {
            return ssl_ != nullptr ? SSL_read(ssl_, buffer, static_cast<int>(size))
                                   : ::recv(socket_, buffer, size, 0);
        }

    private:
        int socket_;
        SSL* ssl_ = nullptr;
        bool open_ = true;
    };

    // Waits on the listener in 50 ms steps so the stop flag is checked between connections; each
    // Connection lives for one loop pass, so it is closed before the next accept.
    void serve()
    {
        while (!stopped()) {
            pollfd waiting{listener_, POLLIN, 0};
            if (::poll(&waiting, 1, 50) <= 0)
                continue;
            const int socket = ::accept(listener_, nullptr, nullptr);
            if (socket < 0)
                continue;
            Connection connection(socket, tls_);
            if (connection.open())
                handle(connection);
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
    void waitForHangUp(Connection& connection, std::chrono::milliseconds longest)
    {
        for (auto waited = std::chrono::milliseconds(0); waited < longest; waited += std::chrono::milliseconds(50)) {
            if (!pause(std::chrono::milliseconds(50)))
                return;
            pollfd readable{connection.socket(), POLLIN, 0};
            char byte;
            if (::poll(&readable, 1, 0) > 0 && connection.receive(&byte, 1) <= 0)
                return;
        }
    }

    // Reads until the blank line that ends the headers, or 16384 bytes, each read waiting at most
    // 2 s; a timeout or hang-up yields an empty path, which falls to the 404 answer.
    std::string readRequestPath(Connection& connection)
    {
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
            pollfd readable{connection.socket(), POLLIN, 0};
            if (::poll(&readable, 1, 2000) <= 0)
                return {};
            const long n = connection.receive(buffer, sizeof buffer);
            if (n <= 0)
                return {};
            request.append(buffer, static_cast<std::size_t>(n));
        }
        // The path is the request line's second word: "GET /Tarvo.xml HTTP/1.1" gives
        // "/Tarvo.xml".
        const auto start = request.find(' ') + 1;
        return request.substr(start, request.find(' ', start) - start);
    }

    // The answer is copied under the lock, so the body can be sent, slowly or not, without holding
    // it.
    void handle(Connection& connection)
    {
        const std::string path = readRequestPath(connection);
        Answer answer;
        {
            std::lock_guard lock(mutex_);
            const auto found = answers_.find(path);
            answer = found != answers_.end() ? found->second : Answer{404, "not here"};
        }
        // The reason phrase is "Status" for every code.
        std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " Status\r\n";
        if (!answer.location.empty())
            head += "Location: " + answer.location + "\r\n";
        // Connection: close, so each connection carries one request and one answer.
        head += "Content-Length: " + std::to_string(answer.body.size()) + "\r\nConnection: close\r\n\r\n";
        if (!connection.sendAll(head))
            return;

        switch (answer.kind) {
        case Answer::Kind::Whole:
            connection.sendAll(answer.body);
            break;
        case Answer::Kind::CutShort:
            // Sends half the body, e.g. 5 of 10 bytes; returning then closes the connection, so
            // the client sees a body shorter than announced.
            connection.sendAll(answer.body.substr(0, answer.body.size() / 2));
            break;
        case Answer::Kind::Stall:
            // At most the first 8 bytes (substr clamps a shorter body), then nothing for up to 20
            // s.
            connection.sendAll(answer.body.substr(0, 8));
            waitForHangUp(connection, std::chrono::seconds(20));
            break;
        case Answer::Kind::Slow:
            // 4096-byte pieces 20 ms apart, e.g. a 4 MiB body takes 1024 pieces, over 20 s; the
            // stop flag is checked each piece.
            for (std::size_t at = 0; at < answer.body.size() && !stopped(); at += 4096) {
                if (!connection.sendAll(answer.body.substr(at, 4096)))
                    break;
                // Counts whole pieces, so a last short piece overcounts: a 5000-byte body counts
                // 8192.
                slowBytes_ += 4096;
                if (!pause(std::chrono::milliseconds(20)))
                    break;
            }
            break;
        case Answer::Kind::Trickle:
            // One byte per 100 ms; only a failed send or the server stopping ends it early.
            for (std::size_t at = 0; at < answer.body.size(); ++at) {
                if (!connection.sendAll(answer.body.substr(at, 1)))
                    break;
                ++slowBytes_;
                if (!pause(std::chrono::milliseconds(100)))
                    break;
            }
            break;
        }
    }

    Scheme scheme_;
    std::unique_ptr<TestCertificate> certificate_;
    // Null means plain HTTP; each Connection chooses TLS by it.
    SSL_CTX* tls_ = nullptr;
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
