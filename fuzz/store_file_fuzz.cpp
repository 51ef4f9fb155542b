// A store file the game did not make, opened through the real store. The
// input is a four-byte little-endian length, that many bytes of database
// image, and the rest as its -wal file.
//
// The store's promise: it never crashes on a file, reads back what it was
// told this run, says in a log line when it moves a file aside or keeps
// settings in memory, and a write it acknowledged (durable, no failure
// logged) is read back after a reopen, or that reopen says why not.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sqlite/sqlite_store.h"
#include "fuzz_folder.h"

namespace {

[[noreturn]] void broken(const char* promise, const std::vector<std::string>& log) {
    std::fprintf(stderr, "store promise broken: %s\n", promise);
    for (const std::string& line : log) std::fprintf(stderr, "  log: %s\n", line.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    const std::size_t claimed = data[0] | (data[1] << 8) | (data[2] << 16) | (std::size_t{data[3]} << 24);
    const std::string_view rest(reinterpret_cast<const char*>(data + 4), size - 4);
    const std::size_t split = claimed <= rest.size() ? claimed : rest.size();

    const std::string& folder = fuzz::scratchFolder();
    fuzz::emptyFolder(folder);
    const std::string path = folder + "/store.db";
    fuzz::writeFile(path, rest.substr(0, split));
    if (split < rest.size()) fuzz::writeFile(path + "-wal", rest.substr(split));

    std::vector<std::string> log;
    bool acknowledged = false;
    {
        engine::sqlite::SqliteStore store(path, [&](const std::string& line) { log.push_back(line); });
        // Whatever the file held, the reads follow the writes.
        store.getInt("Time");
        store.getFloat("1TimeRecord2min");
        store.getString("Sounds");
        store.setInt("Time", 180);
        store.setFloat("1TimeRecord2min", 42.5f);
        if (store.getInt("Time") != 180 || store.getFloat("1TimeRecord2min") != 42.5f) broken("read after write", log);
        if (!store.durable() && log.empty()) broken("runs in memory without a log line", log);
        if (!store.movedAsideTo().empty() && log.empty()) broken("moved a file aside without a log line", log);
        // A write that could not be saved says so and is not acknowledged.
        acknowledged = store.durable();
        for (const std::string& line : log)
            if (line.find("cannot save") != std::string::npos) acknowledged = false;
    }
    if (!acknowledged) return 0;
    std::vector<std::string> again;
    engine::sqlite::SqliteStore reopened(path, [&](const std::string& line) { again.push_back(line); });
    const bool readBack = reopened.getInt("Time") == 180 && reopened.getFloat("1TimeRecord2min") == 42.5f;
    if (!readBack && again.empty()) broken("an acknowledged write is gone after a reopen, silently", log);
    return 0;
}
