#pragma once
// The single-instance channel. The running instance listens on a Unix-domain socket in the page
// folder named after its process id; another instance that finds its process id in the database
// asks it for its main window title and to show itself and come to the front.
//
// Requests are one line, "TITLE" or "SHOW"; answers are one line. The callbacks run on the
// server's own thread.
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

class CInstanceServer {
public:
    CInstanceServer(std::string strPageFolder, std::function<std::string()> pfnTitle, std::function<void()> pfnShow);
    ~CInstanceServer();
    CInstanceServer(const CInstanceServer&) = delete;
    CInstanceServer& operator=(const CInstanceServer&) = delete;

    // Starts listening (and serving on a thread). False when the socket cannot be made.
    bool Start();
    void Stop();
    // Serves requests on the calling thread until Stop or until `count` connections were handled
    // (0: no limit). For a process that has nothing else to do.
    void Serve(int count = 0);
    bool Listen();

    // The socket of the instance with this process id.
    static std::string SocketName(uint32_t pid);
    // True when pid is another live process running this same executable.
    static bool IsOurProcess(uint32_t pid);
    // Asks the instance for its main window title; false when it does not answer.
    static bool QueryTitle(uint32_t pid, const std::string& strPageFolder, std::string& title);
    // Asks it to show itself normally and come to the front; false when it does not answer.
    static bool AskToShow(uint32_t pid, const std::string& strPageFolder);

private:
    void HandleClient(int fd);

    std::string m_strPageFolder;
    std::function<std::string()> m_pfnTitle;
    std::function<void()> m_pfnShow;
    int m_listenFd { -1 };
    int m_wakePipe[2] { -1, -1 };
    std::string m_strSocketPath;
    std::thread m_thread;
};
