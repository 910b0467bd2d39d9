/*
 * Lets one running process answer short text requests from another over a Unix-domain socket whose
 * file name both sides derive from the server's process id. The asking side connects, sends one
 * line, reads one line and closes. The serving side waits on the listening socket and a wake pipe
 * together, and handles one connection at a time through the callbacks given at construction.
 * Listen must succeed before anything is served, and Stop ends the thread before it closes the
 * descriptors they share.
 */
#include "core/CInstanceServer.h"

#include "platform/base/codepage.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Limits each single wait for the socket, not a whole exchange: a peer that keeps sending small
// pieces starts a new wait each time.
constexpr int kAnswerTimeoutMs = 2000;
constexpr size_t kMaxAnswer = 4096;
constexpr size_t kTitleChars = 78; // what a window title query returned

// A socket address for a file in `folder`. Paths too long for sockaddr_un go through the folder's
// descriptor (/proc/self/fd/N/name), which names the same file; `dirFd` is then left open for
// the caller to close after bind or connect.
bool MakeAddress(const std::string& folder, const std::string& name, sockaddr_un& addr, int& dirFd)
{
    // Set before any return, so the caller can test dirFd >= 0 whatever the result.
    dirFd = -1;
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    std::string path = folder + "/" + name;
    // One byte must stay free for the terminating zero, which the memset has already supplied.
    // With Linux's 108-byte sun_path, a path of 107 bytes is used directly and one of 108 goes
    // through the descriptor.
    if (path.size() >= sizeof addr.sun_path) {
        dirFd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (dirFd < 0)
            return false;
        path = "/proc/self/fd/" + std::to_string(dirFd) + "/" + name;
        if (path.size() >= sizeof addr.sun_path) {
            ::close(dirFd);
            dirFd = -1;
            return false;
        }
    }
    std::memcpy(addr.sun_path, path.c_str(), path.size());
    return true;
}

bool WaitFor(int fd, short events, int timeoutMs)
{
    pollfd p { fd, events, 0 };
    for (;;) {
        int n = ::poll(&p, 1, timeoutMs);
        if (n < 0 && errno == EINTR)
            continue;
        // A timeout gives n == 0, and an event that was not asked for, such as a bare hang-up,
        // also counts as failure.
        return n > 0 && (p.revents & events);
    }
}

bool SendAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        if (!WaitFor(fd, POLLOUT, kAnswerTimeoutMs))
            return false;
        // MSG_NOSIGNAL turns a peer that has closed into an error return; without it SIGPIPE would
        // by default end the process. A send may take only part of the bytes, so done marks where
        // the next one starts.
        ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

// One line (without its LF); false on timeout, error or end before a LF.
bool ReadLine(int fd, std::string& line)
{
    line.clear();
    char buf[256];
    while (line.size() < kMaxAnswer) {
        if (!WaitFor(fd, POLLIN, kAnswerTimeoutMs))
            return false;
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            return false;
        line.append(buf, size_t(n));
        size_t lf = line.find('\n');
        if (lf != std::string::npos) {
            // Whatever followed the LF in the same read is dropped, which suits a connection that
            // carries one line each way.
            line.resize(lf);
            return true;
        }
    }
    return false;
}

// Sends one request to the instance and reads its answer line.
bool Ask(uint32_t pid, const std::string& folder, const std::string& request, std::string& answer)
{
    sockaddr_un addr;
    int dirFd = -1;
    if (!MakeAddress(folder, CInstanceServer::SocketName(pid), addr, dirFd))
        return false;
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    bool ok = fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    // The descriptor is needed only while connect resolves the path.
    if (dirFd >= 0)
        ::close(dirFd);
    ok = ok && SendAll(fd, request + "\n") && ReadLine(fd, answer);
    if (fd >= 0)
        ::close(fd);
    return ok;
}

std::string ExePath(const std::string& link)
{
    char buf[PATH_MAX];
    ssize_t n = ::readlink(link.c_str(), buf, sizeof buf);
    // readlink adds no terminating zero, so the length must come from its result. Failure gives an
    // empty string.
    return n > 0 ? std::string(buf, size_t(n)) : std::string();
}

} // namespace

CInstanceServer::CInstanceServer(std::string strPageFolder, std::function<std::string()> pfnTitle,
    std::function<void()> pfnShow)
    : m_strPageFolder(std::move(strPageFolder))
    , m_pfnTitle(std::move(pfnTitle))
    , m_pfnShow(std::move(pfnShow))
{
}

CInstanceServer::~CInstanceServer()
{
    Stop();
}

std::string CInstanceServer::SocketName(uint32_t pid)
{
    return ".qxv-" + std::to_string(pid) + ".sock";
}

bool CInstanceServer::IsOurProcess(uint32_t pid)
{
    // kill treats 0 and negative ids as process groups, so 0 and values that would turn negative
    // as pid_t are refused first.
    if (pid == 0 || pid > uint32_t(INT_MAX) || pid_t(pid) == ::getpid())
        return false;
    // EPERM still proves that the process exists; it only may not be signalled.
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM)
        return false;
    std::string ours = ExePath("/proc/self/exe");
    std::string theirs = ExePath("/proc/" + std::to_string(pid) + "/exe");
    // Two unreadable links would both be empty and compare equal, hence the test for an empty
    // path.
    return !ours.empty() && ours == theirs;
}

bool CInstanceServer::QueryTitle(uint32_t pid, const std::string& strPageFolder, std::string& title)
{
    std::string answer;
    if (!Ask(pid, strPageFolder, "TITLE", answer))
        return false;
    // The cut is made on code points, so a multi-byte UTF-8 character is never split.
    std::u32string chars = plat::utf8_to_u32(answer);
    if (chars.size() > kTitleChars)
        chars.resize(kTitleChars);
    title = plat::u32_to_utf8(chars);
    return true;
}

bool CInstanceServer::AskToShow(uint32_t pid, const std::string& strPageFolder)
{
    std::string answer;
    return Ask(pid, strPageFolder, "SHOW", answer) && answer == "OK";
}

bool CInstanceServer::Listen()
{
    if (m_listenFd >= 0)
        return true;
    sockaddr_un addr;
    int dirFd = -1;
    std::string name = SocketName(uint32_t(::getpid()));
    if (!MakeAddress(m_strPageFolder, name, addr, dirFd))
        return false;
    // Keeps the ordinary path for Stop to unlink, since a /proc/self/fd path stops working once
    // dirFd is closed.
    m_strSocketPath = m_strPageFolder + "/" + name;
    // A socket file of an earlier process with our id is stale: nobody can be listening on it.
    ::unlink(addr.sun_path);
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    bool ok = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && ::listen(fd, 8) == 0;
    if (dirFd >= 0)
        ::close(dirFd);
    if (!ok) {
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    m_listenFd = fd;
    return true;
}

bool CInstanceServer::Start()
{
    if (m_thread.joinable())
        return true;
    // The pipe must exist before the thread starts, because Serve polls its read end. If the pipe
    // fails, the listening socket stays open until Stop.
    if (!Listen() || ::pipe2(m_wakePipe, O_CLOEXEC) != 0)
        return false;
    m_thread = std::thread([this] { Serve(); });
    return true;
}

void CInstanceServer::Stop()
{
    if (m_thread.joinable()) {
        char c = 'x';
        [[maybe_unused]] ssize_t n = ::write(m_wakePipe[1], &c, 1);
        // Joining before the closes below keeps the thread from polling a descriptor that is
        // closed or already reused.
        m_thread.join();
    }
    for (int& fd : m_wakePipe) {
        if (fd >= 0)
            ::close(fd);
        // Resetting to -1 makes a second Stop, such as the destructor's, do nothing.
        fd = -1;
    }
    if (m_listenFd >= 0) {
        ::close(m_listenFd);
        m_listenFd = -1;
        ::unlink(m_strSocketPath.c_str());
    }
}

void CInstanceServer::Serve(int count)
{
    if (!Listen())
        return;
    for (int handled = 0; count == 0 || handled < count;) {
        pollfd fds[2] = { { m_listenFd, POLLIN, 0 }, { m_wakePipe[0], POLLIN, 0 } };
        // Without Start there is no pipe, so only the listening socket is polled and
        // fds[1].revents keeps its initial 0.
        int n = ::poll(fds, m_wakePipe[0] >= 0 ? 2 : 1, -1);
        if (n < 0 && errno == EINTR)
            continue;
        // The wake byte is tested before the client, so a stop request wins when both are ready.
        if (n < 0 || (fds[1].revents & POLLIN))
            return;
        if (!(fds[0].revents & POLLIN))
            continue;
        int client = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client < 0)
            continue;
        HandleClient(client);
        ::close(client);
        // Failed accepts are not counted, but a connection with an unknown or unfinished request
        // is.
        ++handled;
    }
}

void CInstanceServer::HandleClient(int fd)
{
    std::string request;
    if (!ReadLine(fd, request))
        return;
    if (request == "TITLE") {
        std::string title = m_pfnTitle ? m_pfnTitle() : std::string();
        // The answer ends at its first LF, so a title "A\nB" would arrive as "A"; it is sent as "A
        // B" instead.
        for (char& c : title)
            if (c == '\n' || c == '\r')
                c = ' ';
        SendAll(fd, title + "\n");
    } else if (request == "SHOW") {
        if (m_pfnShow)
            m_pfnShow();
        // Sent only after the callback returns, so a callback slower than the asker's timeout
        // makes AskToShow return false even though it ran.
        SendAll(fd, "OK\n");
    } else {
        SendAll(fd, "?\n");
    }
}
