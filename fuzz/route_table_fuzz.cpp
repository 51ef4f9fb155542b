// The kernel's route tables as the reachability reader sees them: the input
// is the IPv4 table, then a NUL byte, then the IPv6 table. Of the interfaces,
// eth0 and wwan0 are up and wlan0 is down.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/sdl/reachability.h"
#include "fuzz_folder.h"

namespace {

engine::sdl::NetworkFiles makeFiles() {
    const std::string& folder = fuzz::scratchFolder();
    engine::sdl::NetworkFiles files{folder + "/route", folder + "/ipv6_route", folder + "/net"};
    for (const auto& [name, state] : {std::pair{"eth0", "up"}, {"wwan0", "up"}, {"wlan0", "down"}}) {
        std::filesystem::create_directories(files.interfaces + "/" + name);
        fuzz::writeFile(files.interfaces + "/" + name + "/operstate", std::string(state) + "\n");
    }
    return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const engine::sdl::NetworkFiles files = makeFiles();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    fuzz::writeFile(files.ipv4Routes, input.substr(0, split));
    fuzz::writeFile(files.ipv6Routes, split == std::string_view::npos ? std::string_view() : input.substr(split + 1));

    const engine::Reachability found = engine::sdl::linuxReachability(files);
    // Only an interface that is up can carry the route.
    if (found == engine::Reachability::ViaLocalAreaNetwork && input.find("eth0") == std::string_view::npos) std::abort();
    if (found == engine::Reachability::ViaCarrierDataNetwork && input.find("wwan0") == std::string_view::npos)
        std::abort();
    return 0;
}
