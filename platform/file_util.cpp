#include "platform/file_util.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace kx::FileUtil {

Result<std::optional<std::string>> ReadIfPresent(const std::string& path) {
    auto fail = [&](const char* what) { return Fail(std::string(what) + " " + path + ": " + std::strerror(errno)); };
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return std::optional<std::string>();  // no file there
        return fail("cannot open");
    }
    std::string data;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            int saved = errno;
            ::close(fd);
            errno = saved;
            return fail("cannot read");
        }
        data.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return std::optional<std::string>(std::move(data));
}

Result<std::string> ReadAll(const std::string& path) {
    auto read = ReadIfPresent(path);
    if (!read) return Fail(read.error());
    if (!*read) return Fail("no file " + path);
    return **std::move(read);
}

Result<void> WriteAtomic(const std::string& path, std::string_view data) {
    namespace fs = std::filesystem;
    std::error_code ec;
    auto parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    auto fail = [&](const char* what) {
        Failure failure{std::string(what) + " " + tmp + ": " + std::strerror(errno)};
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        return failure;
    };
    if (fd < 0) return fail("cannot open");
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("cannot write");
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) return fail("cannot flush");
    if (::close(fd) != 0) {
        fd = -1;
        return fail("cannot close");
    }
    fd = -1;
    if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("cannot rename");
    return {};
}

std::string FreeName(const std::string& path, std::string_view suffix) {
    std::string base = path + std::string(suffix);
    std::string candidate = base;
    auto taken = [](const std::string& p) {
        std::error_code ec;  // a broken or looping link counts as taken
        return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
    };
    for (int i = 1; taken(candidate); ++i) candidate = base + "." + std::to_string(i);
    return candidate;
}

}  // namespace kx::FileUtil
