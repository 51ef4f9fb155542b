#include "automation/session_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <utility>
#include <vector>

namespace quartet::automation {
namespace {

constexpr int kTokenBytes = 32;

std::string baseFolder() {
    for (const char* variable : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
        const char* value = std::getenv(variable);
        std::error_code failed;
        if (value && *value && std::filesystem::is_directory(value, failed)) return value;
    }
    return "/tmp";
}

}  // namespace

std::string newToken() {
    std::random_device source;  // the kernel's random source on this platform
    static const char kHex[] = "0123456789abcdef";
    std::string token;
    for (int i = 0; i < kTokenBytes; ++i) {
        const unsigned byte = source() & 0xFFu;
        token += kHex[byte >> 4];
        token += kHex[byte & 0xFu];
    }
    return token;
}

std::optional<SessionFolder> SessionFolder::make(std::string& why) {
    std::string pattern = baseFolder() + "/quartet-automation-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkdtemp makes the folder 0700 under a fresh name, never an existing one.
    if (!mkdtemp(buffer.data())) {
        why = "cannot make a folder from " + pattern + " (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    SessionFolder folder;
    folder.path_ = buffer.data();
    folder.tokenFile_ = folder.path_ + "/token";
    folder.token_ = newToken();
    const int fd = ::open(folder.tokenFile_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        why = "cannot write " + folder.tokenFile_ + " (" + std::strerror(errno) + ")";
        return std::nullopt;  // the destructor takes the empty folder away
    }
    // The mode asked for at creation is narrowed by the umask, never widened; make it exact.
    const std::string line = folder.token_ + "\n";
    const bool written = ::fchmod(fd, 0600) == 0 && ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    ::close(fd);
    if (!written) {
        why = "cannot write " + folder.tokenFile_;
        return std::nullopt;
    }
    return folder;
}

SessionFolder::SessionFolder(SessionFolder&& other) noexcept
    : path_(std::exchange(other.path_, std::string())),
      tokenFile_(std::exchange(other.tokenFile_, std::string())),
      token_(std::exchange(other.token_, std::string())) {}

SessionFolder::~SessionFolder() {
    if (path_.empty()) return;
    if (!tokenFile_.empty()) ::unlink(tokenFile_.c_str());
    ::rmdir(path_.c_str());  // fails, and keeps them, while pictures are in it
}

}  // namespace quartet::automation
