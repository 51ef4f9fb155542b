#pragma once

#include <optional>
#include <string>

namespace quartet::automation {

// A folder of the automation session's own, readable only by the user
// (0700), holding the token file (0600) and the screenshots. The token file
// goes when this does; the folder too, unless pictures were left in it.
class SessionFolder {
public:
    // Under $XDG_RUNTIME_DIR, else $TMPDIR, else /tmp. Nothing, with the
    // reason in `why`, when the folder or the file cannot be made.
    static std::optional<SessionFolder> make(std::string& why);

    SessionFolder(SessionFolder&& other) noexcept;
    SessionFolder& operator=(SessionFolder&&) = delete;
    ~SessionFolder();

    const std::string& path() const { return path_; }
    const std::string& tokenFile() const { return tokenFile_; }
    const std::string& token() const { return token_; }

private:
    SessionFolder() = default;
    std::string path_;
    std::string tokenFile_;
    std::string token_;
};

// 32 bytes from the system's random source, as 64 hexadecimal digits.
std::string newToken();

}  // namespace quartet::automation
