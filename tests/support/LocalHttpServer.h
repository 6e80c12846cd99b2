#pragma once
// A tiny HTTP server on 127.0.0.1 shared by the tests that talk HTTP. It either answers every connection
// with a canned reply or accepts and stays silent (to provoke client timeouts). The accept loop
// wakes every 50 ms to check for shutdown, so the destructor always returns promptly.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class LocalHttpServer {
  public:
    enum class Mode { Answer, Silent };

    // reply is sent verbatim (status line, headers and body) in Answer mode.
    LocalHttpServer(Mode mode, std::string reply);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int Port() const { return port_; }
    std::string Url(const std::string& path = "/") const;
    // Request heads received so far (up to the blank line).
    std::vector<std::string> Requests() const;

    static std::string Reply(int status, const std::string& body);
    // A port on which nothing listens (bound once, then closed).
    static int UnusedPort();

  private:
    void Serve();

    Mode mode_;
    std::string reply_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::vector<int> heldConnections_;
    std::thread thread_;
};

}  // namespace testing_support
