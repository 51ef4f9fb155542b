#pragma once

#include <string>
#include <string_view>

namespace fuzz {

// A private folder for the run's files, on a memory file system when there
// is one (syncs cost nothing there). Made once; removed at exit.
const std::string& scratchFolder();

void writeFile(const std::string& path, std::string_view bytes);
// Removes everything inside `folder`, keeping the folder.
void emptyFolder(const std::string& folder);

}  // namespace fuzz
