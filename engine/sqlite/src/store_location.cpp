/*
 * Works out where the store's database lies by default and creates the folders above a given path.
 * The environment is asked before the user database, and an empty path means that neither gave a
 * usable folder.
 */
#include "engine/sqlite/store_location.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine::sqlite {
namespace {

constexpr const char* kFolder = "quartet";
constexpr const char* kFileName = "store.db";

// Only an absolute value counts: a relative XDG variable is invalid by the
// base-directory rules and would make the store wander with the working folder.
std::string absoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

std::string homeFolder() {
    std::string home = absoluteEnv("HOME");
    if (!home.empty()) return home;
    // The entry points into storage that a later lookup may overwrite, so its folder is returned
    // as a copy.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && entry->pw_dir[0] == '/')
        return entry->pw_dir;
    return {};
}

}  // namespace

std::string defaultStorePath() {
    std::string base = absoluteEnv("XDG_DATA_HOME");
    if (base.empty()) {
        const std::string home = homeFolder();
        if (home.empty()) return {};
        base = home + "/.local/share";
    }
    return base + "/" + kFolder + "/" + kFileName;
}

bool createParentFolders(const std::string& path, std::string& why) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos || slash == 0) return true;  // the working folder or the root
    const std::string parent = path.substr(0, slash);
    // For "/a/b/store.db" the parent is "/a/b", and folders are made at 2, "/a", and at 4, "/a/b".
    // Starting at 1 steps over the leading slash.
    for (std::size_t at = 1; at <= parent.size(); ++at) {
        if (at != parent.size() && parent[at] != '/') continue;
        const std::string folder = parent.substr(0, at);
        if (mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) continue;
        why = "cannot create folder " + folder + ": " + std::strerror(errno);
        return false;
    }
    // mkdir reports EEXIST for a plain file too, so the last name is checked to be a folder.
    struct stat info {};
    if (stat(parent.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        why = parent + " is not a folder";
        return false;
    }
    return true;
}

}  // namespace engine::sqlite
