// File helpers: '/'-joined paths, a case-insensitive resolver for names written on a
// case-insensitive file system, whole-file reads and atomic writes.
#include "platform/base/files.h"

#include "platform/base/codepage.h"
#include "platform/base/no_follow.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

bool stat_path(const std::string& path, struct stat& st) { return ::stat(path.c_str(), &st) == 0; }

// stat follows symbolic links, so a link whose target is gone counts as absent here.
bool exists_as_is(const std::string& path)
{
    struct stat st;
    return stat_path(path, st);
}

bool is_dir_as_is(const std::string& path)
{
    struct stat st;
    return stat_path(path, st) && S_ISDIR(st.st_mode);
}

// Empty pieces are dropped, so "/a//b/" gives "a" and "b". The leading and trailing '/' leave no
// trace in the result, and a caller that cares about them has to look at the path itself.
std::vector<std::string> split_components(std::string_view path)
{
    std::vector<std::string> parts;
    size_t i = 0;
    // A last piece that runs to the end sets i to size + 1, which ends the loop; with a trailing
    // '/', one more pass finds nothing to add.
    while (i <= path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string_view::npos)
            j = path.size();
        if (j > i)
            parts.emplace_back(path.substr(i, j - i));
        i = j + 1;
    }
    return parts;
}

// An empty dir stands for the current folder, so a relative path stays relative, and the root "/"
// gets no second slash.
std::string child_of(const std::string& dir, const std::string& name)
{
    if (dir.empty())
        return name;
    if (dir.back() == '/')
        return dir + name;
    return dir + "/" + name;
}

// The entry of `dir` named `name`: the exact name when present, else the first (in sorted order)
// that matches without regard to ASCII case; when want_dir is set, only directories count.
std::optional<std::string> find_entry(const std::string& dir, const std::string& name, bool want_dir)
{
    std::string exact = child_of(dir, name);
    // One stat settles the common case; the folder is read only when the name is not there as
    // written.
    if (want_dir ? is_dir_as_is(exact) : exists_as_is(exact))
        return name;
    if (name == "." || name == "..")
        return std::nullopt;
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d)
        return std::nullopt;
    std::vector<std::string> matches;
    while (dirent* e = ::readdir(d)) {
        std::string_view n = e->d_name;
        if (n != "." && n != ".." && iequals_ascii(n, name))
            matches.emplace_back(n);
    }
    ::closedir(d);
    // readdir promises no order, so sorting makes the choice repeatable: with "DATA" and "Data" on
    // disk, a search for "data" gives "DATA", since capitals sort first.
    std::sort(matches.begin(), matches.end());
    for (auto& m : matches) {
        if (!want_dir || is_dir_as_is(child_of(dir, m)))
            return m;
    }
    return std::nullopt;
}

// Where a write to `path` should go: the existing file that matches it, else the path with its
// folder resolved (so "Data/new.txt" lands in an existing "data" folder).
std::string write_target(const std::string& path)
{
    if (auto r = resolve_path(path))
        return *r;
    std::string p = to_slashes(path);
    size_t slash = p.rfind('/');
    // Without a folder part, or directly under the root, there is no folder name to resolve.
    if (slash == std::string::npos || slash == 0)
        return p;
    // No entry matched the whole path, so only the folder takes its spelling from the disk; the
    // last component keeps the caller's.
    if (auto dir = resolve_path(p.substr(0, slash)))
        return child_of(*dir, p.substr(slash + 1));
    return p;
}

// write may take fewer bytes than it was given, so the loop goes on from where it stopped. On
// false, part of the bytes may already be in the file.
bool write_all(int fd, std::string_view bytes)
{
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            // A signal came before anything was written, so the same bytes are tried again.
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= size_t(n);
    }
    return true;
}

bool write_with_flags(const std::string& path, std::string_view bytes, int flags)
{
    // For a symbolic link, write_target gives the link's own name and not its target, so
    // O_NOFOLLOW still meets the link and refuses it. The mode 0644 matters only when the file is
    // created, and the umask narrows it.
    int fd = ::open(write_target(path).c_str(), flags | O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        return false;
    bool ok = write_all(fd, bytes);
    // close can report a write error that was held back until then, so its result counts too.
    if (::close(fd) != 0)
        ok = false;
    return ok;
}

} // namespace

std::string to_slashes(std::string_view path)
{
    std::string out(path);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

std::string join_path(std::initializer_list<std::string_view> parts)
{
    std::string out;
    for (std::string_view part : parts) {
        std::string p = to_slashes(part);
        if (p.empty())
            continue;
        // The first piece that is not empty goes in whole, so its leading '/' keeps the joined
        // path absolute.
        if (out.empty()) {
            out = std::move(p);
            continue;
        }
        // Later pieces lose their leading slashes, so "a" and "/b" give "a/b"; a piece of nothing
        // but slashes adds nothing.
        size_t first = p.find_first_not_of('/');
        if (first == std::string::npos)
            continue;
        // The size test spares a lone "/": the root joined with "b" gives "/b".
        while (out.size() > 1 && out.back() == '/')
            out.pop_back();
        if (out.back() != '/')
            out += '/';
        out.append(p, first);
    }
    return out;
}

std::optional<std::string> resolve_path(const std::string& path)
{
    if (path.empty())
        return std::nullopt;
    // This comes before backslashes are turned, so a file whose name really holds a '\' is still
    // found.
    if (exists_as_is(path))
        return path;
    std::string p = to_slashes(path);
    bool absolute = p.front() == '/';
    std::vector<std::string> parts = split_components(p);
    std::string cur = absolute ? "/" : "";
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        if (part == ".")
            continue;
        bool last = i + 1 == parts.size();
        if (part == "..") {
            // ".." is passed on to the system and not cancelled against the component before it:
            // after a linked folder it means the parent of the link's target.
            cur = child_of(cur, "..");
            continue;
        }
        // Every component but the last must be a folder, so a file "DATA" does not hide a folder
        // "Data" when the path goes on below it.
        auto found = find_entry(cur, part, !last);
        if (!found)
            return std::nullopt;
        cur = child_of(cur, *found);
    }
    if (cur.empty())
        return std::nullopt;
    // A trailing '/' asks for a folder, so a file of that name is no match; the slash is put back
    // to keep the caller's form.
    if (p.size() > 1 && p.back() == '/' && cur.back() != '/') {
        if (!is_dir_as_is(cur))
            return std::nullopt;
        cur += '/';
    }
    // Components of ".." were appended without a lookup, so only this test shows that the finished
    // path exists.
    if (!exists_as_is(cur))
        return std::nullopt;
    return cur;
}

bool file_exists(const std::string& path)
{
    auto r = resolve_path(path);
    struct stat st;
    return r && stat_path(*r, st) && S_ISREG(st.st_mode);
}

bool folder_exists(const std::string& path)
{
    auto r = resolve_path(path);
    return r && is_dir_as_is(*r);
}

bool make_folders(const std::string& path)
{
    std::string p = to_slashes(path);
    if (p.empty())
        return false;
    std::string cur = p.front() == '/' ? "/" : "";
    for (const std::string& part : split_components(p)) {
        if (part == "." || part == "..") {
            cur = child_of(cur, part);
            continue;
        }
        // A folder that differs only in case is reused, so "data/new" creates "Data/new" when
        // "Data" is there.
        if (auto found = find_entry(cur, part, true)) {
            cur = child_of(cur, *found);
            continue;
        }
        cur = child_of(cur, part);
        // EEXIST may mean a folder made meanwhile or a file of that name; the test below tells
        // them apart.
        if (::mkdir(cur.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
        if (!is_dir_as_is(cur))
            return false;
    }
    // "." and ".." skip the checks in the loop, so a path ending in one of them is only checked
    // here.
    return is_dir_as_is(cur.empty() ? "." : cur);
}

bool make_folders_within(const std::string& root, const std::string& relative)
{
    std::string cur = root;
    // Splitting drops a leading '/', so "/a" still lands under root; an empty relative path makes
    // nothing and succeeds.
    for (const std::string& part : split_components(to_slashes(relative))) {
        if (part == "." || part == "..") {
            errno = EINVAL;
            return false;
        }
        // find_entry follows links and may return one, which is why the component is examined
        // again below.
        std::string name = find_entry(cur, part, true).value_or(part);
        cur = child_of(cur, name);
        if (::mkdir(cur.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
        struct stat st;
        // lstat describes a link itself, where stat would report the folder it points to and let
        // it pass.
        if (::lstat(cur.c_str(), &st) != 0)
            return false;
        if (S_ISLNK(st.st_mode) || !S_ISDIR(st.st_mode)) {
            errno = S_ISLNK(st.st_mode) ? ELOOP : ENOTDIR;
            return false;
        }
    }
    return true;
}

// The path is used as given, without resolve_path, so its case must match the disk.
std::FILE* open_for_writing(const std::string& path)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        return nullptr;
    std::FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        // close may change errno, so the reason fdopen failed is kept across it. On success the
        // stream owns fd.
        int err = errno;
        ::close(fd);
        errno = err;
    }
    return f;
}

bool copy_file(const std::string& from, const std::string& to, bool fail_if_exists)
{
    auto src = resolve_path(from);
    if (!src)
        return false;
    struct stat st;
    if (!stat_path(*src, st) || !S_ISREG(st.st_mode))
        return false;
    std::string dst = write_target(to);
    struct stat named;
    // lstat also sees a link whose target is gone, which stat would report as absent.
    if (fail_if_exists && ::lstat(dst.c_str(), &named) == 0) {
        errno = S_ISLNK(named.st_mode) ? ELOOP : EEXIST;
        return false;
    }
    if (exists_as_is(dst)) {
        struct stat dst_st;
        // Same device and inode means one file, even under two names. Opening it with O_TRUNC
        // would empty the source before it was read.
        if (stat_path(dst, dst_st) && dst_st.st_dev == st.st_dev && dst_st.st_ino == st.st_ino)
            return true; // copying a file onto itself
    }
    int in = ::open(src->c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    // O_EXCL has the system itself refuse a file that appeared after the lstat above.
    int out = ::open(dst.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | (fail_if_exists ? O_EXCL : 0), 0644);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = true;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0)
            break;
        if (!write_all(out, std::string_view(buf, size_t(n)))) {
            ok = false;
            break;
        }
    }
    ::close(in);
    if (::close(out) != 0)
        ok = false;
    // After a failure the destination stays behind with whatever was copied so far.
    return ok;
}

bool remove_file(const std::string& path)
{
    auto r = resolve_path(path);
    struct stat st;
    if (!r || !stat_path(*r, st) || S_ISDIR(st.st_mode))
        return false;
    // unlink removes the name itself, so for a link to a file the link goes and the file stays.
    return ::unlink(r->c_str()) == 0;
}

std::optional<std::string> read_file(const std::string& path, size_t max_bytes)
{
    auto r = resolve_path(path);
    if (!r)
        return std::nullopt;
    int fd = ::open(r->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st;
    // fstat asks about the file already opened, whatever its name refers to by now; a regular file
    // over the limit is refused before any reading.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)
        || (S_ISREG(st.st_mode) && uint64_t(st.st_size) > uint64_t(max_bytes))) {
        ::close(fd);
        return std::nullopt;
    }
    std::string out;
    if (S_ISREG(st.st_mode))
        out.reserve(size_t(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        // The size seen by fstat can change under us (or be 0 for special files): count again.
        if (out.size() + size_t(n) > max_bytes) {
            ::close(fd);
            return std::nullopt;
        }
        out.append(buf, size_t(n));
    }
    ::close(fd);
    return out;
}

bool write_file_atomic(const std::string& path, std::string_view bytes)
{
    std::string target = write_target(path);
    // The temporary file sits beside the target because rename works only within one file system.
    std::string tmp = target + ".tmpXXXXXX";
    int fd = ::mkstemp(tmp.data());
    if (fd < 0)
        return false;
    // mkstemp makes the file private; give it the mode of the file it replaces, or a normal one.
    struct stat st;
    mode_t mode = stat_path(target, st) ? (st.st_mode & 07777) : 0644;
    ::fchmod(fd, mode);
    // The bytes must be on disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    bool ok = write_all(fd, bytes) && ::fsync(fd) == 0;
    if (::close(fd) != 0)
        ok = false;
    if (ok && ::rename(tmp.c_str(), target.c_str()) == 0)
        return true;
    ::unlink(tmp.c_str());
    return false;
}

bool write_file(const std::string& path, std::string_view bytes) { return write_with_flags(path, bytes, O_TRUNC); }

bool append_file(const std::string& path, std::string_view bytes) { return write_with_flags(path, bytes, O_APPEND); }

std::string to_crlf(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        // A '\n' that already follows a CR is left alone: "a\nb\r\n" becomes "a\r\nb\r\n".
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}

std::vector<std::string> split_lines(std::string_view bytes)
{
    std::vector<std::string> lines;
    size_t i = 0;
    // Text ending in '\n' yields no extra empty line, while blank lines inside are kept:
    // "a\n\nb\n" gives "a", "" and "b".
    while (i < bytes.size()) {
        size_t j = bytes.find('\n', i);
        if (j == std::string_view::npos) {
            lines.emplace_back(bytes.substr(i));
            break;
        }
        size_t end = j;
        // The first test keeps end - 1 from running below zero when the text starts with '\n'. One
        // CR at most is dropped.
        if (end > i && bytes[end - 1] == '\r')
            --end;
        lines.emplace_back(bytes.substr(i, end - i));
        i = j + 1;
    }
    return lines;
}

std::string executable_folder()
{
    char buf[4096];
    // readlink adds no terminating zero, so the string below is built from the returned length.
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return ".";
    std::string p(buf, size_t(n));
    size_t slash = p.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return p.substr(0, slash);
}

} // namespace plat
