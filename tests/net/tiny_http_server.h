#pragma once
// A very small HTTP server for tests: it listens on 127.0.0.1 at a port the system picks, answers
// each request from a table of paths (404 for the others), one connection at a time, and stops by
// itself when the test ends or after a minute at most. A path can be made to stall: the request is
// read and never answered, as a hung server would do; or to break off halfway through its body.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nettest {

class TinyHttpServer {
public:
    struct Reply {
        int status { 200 };
        std::string body;
        bool stall { false };
        bool cut { false }; // the connection closes halfway through the announced body
    };

    TinyHttpServer()
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_listen, 8) != 0)
            return;
        socklen_t len = sizeof a;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { Run(); });
    }
    ~TinyHttpServer()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_listen >= 0)
            ::close(m_listen);
    }

    int port() const { return m_port; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    void set(const std::string& path, Reply reply)
    {
        std::lock_guard lock(m_mutex);
        m_routes[path] = std::move(reply);
    }
    // Answers `path` with a 302 to `location`.
    void redirect(const std::string& path, const std::string& location)
    {
        std::lock_guard lock(m_mutex);
        m_redirects[path] = location;
    }
    // Every request line and header block received, oldest first.
    std::vector<std::string> requests() const
    {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }
    std::vector<std::string> paths() const
    {
        std::vector<std::string> out;
        for (const std::string& r : requests()) {
            size_t a = r.find(' ');
            size_t b = r.find(' ', a + 1);
            out.push_back(a == std::string::npos ? r : r.substr(a + 1, b - a - 1));
        }
        return out;
    }

private:
    void Run()
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        std::vector<int> stalled;
        while (!m_stop && std::chrono::steady_clock::now() < deadline) {
            pollfd p { m_listen, POLLIN, 0 };
            if (::poll(&p, 1, 20) <= 0)
                continue;
            int c = ::accept(m_listen, nullptr, nullptr);
            if (c < 0)
                continue;
            std::string request;
            char buf[1024];
            while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384 && !m_stop) {
                pollfd q { c, POLLIN, 0 };
                if (::poll(&q, 1, 20) <= 0)
                    continue;
                ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0)
                    break;
                request.append(buf, size_t(n));
            }
            Reply reply { 404, "<html>not found</html>", false, false };
            std::string location;
            {
                std::lock_guard lock(m_mutex);
                m_requests.push_back(request);
                size_t a = request.find(' ');
                size_t b = request.find(' ', a + 1);
                std::string path = a == std::string::npos ? "" : request.substr(a + 1, b - a - 1);
                if (auto it = m_routes.find(path); it != m_routes.end())
                    reply = it->second;
                if (auto it = m_redirects.find(path); it != m_redirects.end())
                    reply = { 302, "", false, false }, location = it->second;
            }
            if (reply.stall) {
                stalled.push_back(c);
                continue;
            }
            std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " X\r\nContent-Length: "
                + std::to_string(reply.body.size()) + "\r\n"
                + (location.empty() ? "" : "Location: " + location + "\r\n")
                + "Connection: close\r\n\r\n" + (reply.cut ? reply.body.substr(0, reply.body.size() / 2) : reply.body);
            for (size_t sent = 0; sent < out.size();) {
                ssize_t n = ::send(c, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                sent += size_t(n);
            }
            ::close(c);
        }
        for (int c : stalled)
            ::close(c);
    }

    int m_listen { -1 };
    int m_port { 0 };
    std::atomic<bool> m_stop { false };
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::map<std::string, Reply> m_routes;
    std::map<std::string, std::string> m_redirects;
    std::vector<std::string> m_requests;
};

} // namespace nettest
