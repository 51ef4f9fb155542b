#pragma once

#include <string>

namespace engine::sqlite {

// The store file a desktop player's data lives in by default:
// $XDG_DATA_HOME/quartet/store.db, else ~/.local/share/quartet/store.db.
// Empty when neither a data folder nor a home folder is known.
std::string defaultStorePath();

// Makes every missing folder on the way to `path`'s parent (mode 0700 for
// new ones). False with a reason when one cannot be made.
bool createParentFolders(const std::string& path, std::string& why);

}  // namespace engine::sqlite
