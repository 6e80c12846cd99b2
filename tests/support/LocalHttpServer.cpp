/*
 * Runs a canned-reply HTTP server on one background thread, which the constructor starts once the
 * loopback socket is listening. Serve() takes connections one at a time: in Answer mode it reads
 * the request head, records it and sends the reply, while in Silent mode it keeps the socket open
 * and records nothing. The mutex guards the recorded heads, which tests read from their own
 * thread.
 */
#include "LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testing_support {
namespace {

int BindLoopback(int& port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname() below reads back which one.
    addr.sin_port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        throw std::runtime_error("bind failed");
    }
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

bool WaitReadable(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, timeoutMs) > 0;
}

}  // namespace

LocalHttpServer::LocalHttpServer(Mode mode, std::string reply) : mode_(mode), reply_(std::move(reply)) {
    listenFd_ = BindLoopback(port_);
    if (listen(listenFd_, 8) != 0) {
        close(listenFd_);
        throw std::runtime_error("listen failed");
    }
    thread_ = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
    stop_ = true;
    // Join first: Serve() uses heldConnections_ and listenFd_ without a lock.
    thread_.join();
    for (int fd : heldConnections_) close(fd);
    close(listenFd_);
}

std::string LocalHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> LocalHttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::string LocalHttpServer::Reply(int status, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) +
           " Canned\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

int LocalHttpServer::UnusedPort() {
    int port = 0;
    close(BindLoopback(port));
    return port;
}

void LocalHttpServer::Serve() {
    while (!stop_) {
        if (!WaitReadable(listenFd_, 50)) continue;
        int conn = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (conn < 0) continue;
        if (mode_ == Mode::Silent) {
            heldConnections_.push_back(conn);  // closed only when the server goes away
            continue;
        }
        // Read the request head (bounded in size and time), then answer and close.
        std::string head;
        char buffer[1024];
        // At most 100 rounds of up to 50 ms, so a stalled client holds the loop for about five
        // seconds.
        for (int i = 0; i < 100 && head.find("\r\n\r\n") == std::string::npos && head.size() < 65536; ++i) {
            if (!WaitReadable(conn, 50)) continue;
            ssize_t n = recv(conn, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            head.append(buffer, static_cast<std::size_t>(n));
        }
        {
            // Recorded before replying, so a client that has its answer already finds its request
            // in Requests(). Without a blank line, find() gives npos and everything received is
            // kept.
            std::lock_guard lock(mutex_);
            requests_.push_back(head.substr(0, head.find("\r\n\r\n")));
        }
        std::size_t sent = 0;
        while (sent < reply_.size()) {
            // send() may take only part of the reply, hence the loop; MSG_NOSIGNAL turns a closed
            // peer into an error instead of a SIGPIPE.
            ssize_t n = send(conn, reply_.data() + sent, reply_.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
        shutdown(conn, SHUT_WR);
        close(conn);
    }
}

}  // namespace testing_support
