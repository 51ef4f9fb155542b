/*
 * Gives the process one scratch folder, made on the first request and deleted at exit, with
 * helpers to fill and empty it between runs.
 */
#include "fuzz_folder.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fuzz {
namespace {

namespace fs = std::filesystem;

std::string makeFolder() {
    const char* base = fs::is_directory("/dev/shm") ? "/dev/shm" : nullptr;
    std::string pattern = (base ? fs::path(base) : fs::temp_directory_path()) / "quartet-fuzz-XXXXXX";
    // mkdtemp replaces the XXXXXX in place, so pattern holds the real path afterwards.
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    // Static because the exit handler captures nothing. It is constructed before the handler is
    // registered, so it is destroyed only after the handler has run.
    static std::string removeAtExit;
    removeAtExit = pattern;
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(removeAtExit, ignored);
    });
    return pattern;
}

}  // namespace

const std::string& scratchFolder() {
    static const std::string folder = makeFolder();
    return folder;
}

void writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void emptyFolder(const std::string& folder) {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) fs::remove_all(entry.path(), ignored);
}

}  // namespace fuzz
