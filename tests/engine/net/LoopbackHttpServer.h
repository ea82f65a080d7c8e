#pragma once
// A real HTTP server on 127.0.0.1 at a free port, serving on its own thread for the life of the object.
#include <httplib.h>

#include <string>
#include <thread>

class LoopbackHttpServer {
public:
    httplib::Server server;

    // Register the handlers on `server` first.
    void Start() {
        port_ = server.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server.listen_after_bind(); });
        // stop() only ends a server that already runs.
        while (!server.is_running()) std::this_thread::yield();
    }
    ~LoopbackHttpServer() {
        server.stop();
        if (thread_.joinable()) thread_.join();
    }

    int port() const { return port_; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    int port_ = 0;
    std::thread thread_;
};
