/*
 * Reads and replaces whole files through POSIX descriptors, with errno carrying the cause from the
 * helpers to their callers. Both readers share one bounded loop and differ in what they accept and
 * report. Writing goes through a temp file that is synced before it is renamed, and moving aside
 * tries numbered names until one is free.
 */
#include "platform/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace platform {

namespace {

// A write may take only part of the text: if 4 of 10 bytes go out, the loop continues at byte 4
// with 6 left. A signal that interrupts the call just repeats it.
bool writeAll(int fd, const std::string& text) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

// Reads to the end, or fails once more than `maxBytes` arrive; errno tells a read error.
bool readAll(int fd, size_t maxBytes, std::string& text) {
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (got == 0) return true;
        // Subtracting cannot wrap, since `text` starts empty and never outgrows maxBytes, whereas
        // a sum could overflow. With a limit of 100 and 90 held, 11 more fail and 10 pass.
        if (static_cast<size_t>(got) > maxBytes - text.size()) {
            errno = EFBIG;
            return false;
        }
        text.append(buffer, static_cast<size_t>(got));
    }
}

// Syncing a file does not cover its name in the folder, so a rename needs this to survive a crash.
bool syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

int createTemp(const std::string& temp) {
    constexpr int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(temp.c_str(), flags, 0644);
    // Whatever holds the name (the temp file of a killed flush, a link) is removed, never written to.
    if (fd < 0 && errno == EEXIST && ::unlink(temp.c_str()) == 0) fd = ::open(temp.c_str(), flags, 0644);
    return fd;
}

bool renameWithoutReplacing(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without no-replace renames: look first.
    struct stat taken;
    // lstat rather than stat, so that a dangling link also counts as taken. EEXIST matches what
    // renameat2 reports, and moveAside relies on it to try the next name.
    if (::lstat(to.c_str(), &taken) == 0) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

bool readWholeFile(const std::string& path, std::string& text) {
    text.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // A folder can be opened for reading but not read, so it fails here.
    bool ok = readAll(fd, text.max_size(), text);
    ::close(fd);
    if (!ok) text.clear();
    return ok;
}

FileRead readRegularFile(const std::string& path, size_t maxBytes, std::string& text, std::string& why) {
    text.clear();
    // O_NONBLOCK keeps the open of a FIFO without a writer from hanging, and O_NOCTTY keeps a
    // terminal from becoming the controlling one.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return FileRead::Missing;
        why = std::strerror(errno);
        return FileRead::Failed;
    }
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    std::string problem;
    struct stat info;
    // The size check refuses a big file before reading; readAll still enforces the limit, because
    // a file can grow or report a size of zero. Error texts are taken before close can change
    // errno.
    if (::fstat(fd, &info) != 0) problem = std::strerror(errno);
    else if (!S_ISREG(info.st_mode)) problem = "not a regular file";
    else if (static_cast<unsigned long long>(info.st_size) > maxBytes) problem = tooLarge;
    else if (!readAll(fd, maxBytes, text)) problem = errno == EFBIG ? tooLarge : std::string(std::strerror(errno));
    ::close(fd);
    if (problem.empty()) return FileRead::Ok;
    why = problem;
    text.clear();
    return FileRead::Failed;
}

bool writeFileAtomically(const std::string& path, const std::string& text) {
    const std::string temp = path + ".tmp";
    int fd = createTemp(temp);
    if (fd < 0) return false;
    // Synced before the rename, or a crash could leave the new name on incomplete data.
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    std::string folder = std::filesystem::path(path).parent_path().string();
    // False here means that `path` already holds the new text, but the rename may not outlast a
    // crash.
    return syncFolder(folder.empty() ? "." : folder);
}

std::string moveAside(const std::string& path, const std::string& suffix) {
    for (int attempt = 1; attempt <= 100; ++attempt) {
        // With suffix ".bad" the names run from "x.bad" over "x.bad-2" to "x.bad-100"; an error
        // other than a taken name ends the search.
        std::string aside = path + suffix + (attempt == 1 ? std::string() : "-" + std::to_string(attempt));
        if (renameWithoutReplacing(path, aside)) return aside;
        if (errno != EEXIST) return {};
    }
    return {};
}

}  // namespace platform
