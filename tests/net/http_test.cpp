#include "net/tiny_http_server.h"

#include "support/temp_dir.h"
#include "net/http.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace http_test {

using nettest::TinyHttpServer;

net::Options Quick()
{
    net::Options o;
    o.connect_timeout_ms = 2000;
    o.total_timeout_ms = 5000;
    o.user_agent = "Agent-Test";
    o.headers = { "Accept: */*" };
    return o;
}

// Only a 2xx answer is a success; the body of an error page is never taken for the file.
TEST(Http, StatusDecidesSuccess)
{
    ASSERT_TRUE(net::init());
    TinyHttpServer server;
    ASSERT_NE(server.port(), 0);
    server.set("/ok", { 200, "20130102" });
    server.set("/gone", { 404, "<html>404</html>" });
    server.set("/broken", { 500, "<html>500</html>" });
    server.set("/moved", { 302, "" });
    struct Case {
        const char* path;
        bool ok;
        long status;
    } cases[] = { { "/ok", true, 200 }, { "/gone", false, 404 }, { "/broken", false, 500 }, { "/none", false, 404 } };
    // The scheme is the same in any case of its letters.
    for (const char* scheme : { "http", "HTTP", "Http" })
        for (const Case& c : cases) {
            std::string url = scheme + server.base().substr(4) + c.path;
            std::string body = "before";
            net::Result r = net::get(url, body, Quick());
            EXPECT_EQ(r.ok, c.ok) << url;
            EXPECT_EQ(r.status, c.status) << url;
            EXPECT_EQ(body, c.ok ? "20130102" : "before") << url;
            EXPECT_EQ(r.error.empty(), c.ok) << url << ": " << r.error;
        }
    std::vector<std::string> requests = server.requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_NE(requests[0].find("User-Agent: Agent-Test"), std::string::npos);
    EXPECT_NE(requests[0].find("Accept: */*"), std::string::npos);
    EXPECT_NE(requests[0].find("Pragma: no-cache"), std::string::npos);
}

// A file is replaced only by a complete download: a failed one leaves the old file as it was and
// no temporary file behind.
TEST(Http, DownloadReplacesTheFileOnlyWhenComplete)
{
    TinyHttpServer server;
    qxvtest::TempDir dir;
    std::string path = dir / "version.txt";
    qxvtest::write_bytes(dir / "version.txt", "old");
    server.set("/v", { 200, "20130105" });
    server.set("/big", { 200, std::string(5000, 'x') });

    for (const std::string& base : { server.base(), "HTTP" + server.base().substr(4) }) {
        EXPECT_FALSE(net::download_file(base + "/missing", path, Quick()).ok) << base;
        EXPECT_EQ(qxvtest::read_bytes(dir / "version.txt"), "old") << base;
    }

    net::Options small = Quick();
    small.max_bytes = 1000;
    net::Result big = net::download_file(server.base() + "/big", path, small);
    EXPECT_FALSE(big.ok);
    EXPECT_EQ(qxvtest::read_bytes(dir / "version.txt"), "old");

    net::Result r = net::download_file(server.base() + "/v", path, Quick());
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.bytes, 8u);
    EXPECT_EQ(qxvtest::read_bytes(dir / "version.txt"), "20130105");
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));

    // A folder that does not exist cannot take the file.
    EXPECT_FALSE(net::download_file(server.base() + "/v", dir / "no/such/file", Quick()).ok);
}

// A server that takes the request and never answers cannot hold a transfer beyond its time limit,
// and a cancelled transfer stops.
TEST(Http, StalledServerTimesOutAndCancelStops)
{
    TinyHttpServer server;
    server.set("/hang", { 200, "", true });
    net::Options o = Quick();
    o.total_timeout_ms = 300;
    std::string body;
    net::Result r = net::get(server.base() + "/hang", body, o);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());

    std::atomic<bool> cancel { true };
    o = Quick();
    o.cancel = &cancel;
    r = net::get(server.base() + "/hang", body, o);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "cancelled");
}

// Only http and https are fetched: a file:// address never reads the local file, neither asked
// for directly nor through a redirection, and the target of a download is left alone.
TEST(Http, OnlyWebAddressesAreFetched)
{
    qxvtest::TempDir dir;
    qxvtest::write_bytes(dir / "a.txt", "20130101");
    qxvtest::write_bytes(dir / "target.txt", "old");
    std::string body = "untouched";
    for (std::string url : { "file://" + (dir / "a.txt"), "FILE://" + (dir / "a.txt"), "file:" + (dir / "a.txt"),
                             std::string("ftp://127.0.0.1/x"), std::string("not a url") }) {
        net::Result r = net::get(url, body, Quick());
        EXPECT_FALSE(r.ok) << url;
        EXPECT_FALSE(r.error.empty()) << url;
        EXPECT_EQ(body, "untouched") << url;
        EXPECT_FALSE(net::download_file(url, dir / "target.txt", Quick()).ok) << url;
        EXPECT_EQ(qxvtest::read_bytes(dir / "target.txt"), "old") << url;
    }
    TinyHttpServer server;
    server.redirect("/to-file", "file://" + (dir / "a.txt"));
    server.redirect("/to-web", "/ok");
    server.set("/ok", { 200, "20130102" });
    net::Result r = net::get(server.base() + "/to-file", body, Quick());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(body, "untouched");
    r = net::get(server.base() + "/to-web", body, Quick());
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(body, "20130102");
}

} // namespace http_test

namespace http_test {

// Redirections stay on the host asked for: one to another host (here "localhost" for
// "127.0.0.1") is refused before anything is asked there; an answer larger than allowed is
// refused as such; and a download never writes through a link planted at its temporary name.
TEST(Http, RedirectsStayOnTheHostAndDownloadsStayInTheirFolder)
{
    qxvtest::TempDir dir;
    TinyHttpServer server, other;
    other.set("/ok", { 200, "20130102" });
    server.set("/ok", { 200, "20130102" });
    server.set("/big", { 200, std::string(9000, '9') });
    server.redirect("/away", "http://localhost:" + std::to_string(other.port()) + "/ok");
    server.redirect("/here", server.base() + "/ok");
    struct Case {
        std::string path;
        bool ok;
        net::Failure failure;
    } cases[] = {
        { "/here", true, net::Failure::None },
        { "/away", false, net::Failure::OtherHost },
        { "/big", false, net::Failure::TooLarge },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        net::Options o = Quick();
        o.max_bytes = 8192;
        std::string body = "untouched";
        net::Result r = net::get(server.base() + c.path, body, o);
        EXPECT_EQ(r.ok, c.ok) << r.error;
        EXPECT_EQ(r.failure, c.failure);
        EXPECT_EQ(body, c.ok ? "20130102" : "untouched");
    }
    EXPECT_TRUE(other.requests().empty());

    qxvtest::write_bytes(dir / "elsewhere", "kept");
    std::filesystem::create_symlink(dir / "elsewhere", dir / "v.txt.part");
    net::Result r = net::download_file(server.base() + "/ok", dir / "v.txt", Quick());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failure, net::Failure::FileFailed);
    EXPECT_EQ(r.file_error, ELOOP);
    EXPECT_EQ(qxvtest::read_bytes(dir / "elsewhere"), "kept");
    EXPECT_FALSE(std::filesystem::exists(dir / "v.txt"));
}

} // namespace http_test
