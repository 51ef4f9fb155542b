#include "engine/sdl/reachability.h"

#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

namespace engine::sdl {
namespace {

// Route flags of <linux/route.h>, kept here so the parser reads plain text.
constexpr unsigned long kRouteUp = 0x0001;
constexpr unsigned long kRouteReject = 0x0200;

// Interface names come from a kernel file but still become part of a path:
// anything that could step out of the interfaces folder is refused.
bool plainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos && name != "lo";
}

bool interfaceUp(const NetworkFiles& files, const std::string& name) {
    if (!plainName(name)) return false;
    std::ifstream in(files.interfaces + "/" + name + "/operstate");
    std::string state;
    return in >> state && state == "up";
}

// Interfaces carrying a default route that is up, from both route tables.
std::vector<std::string> defaultRouteInterfaces(const NetworkFiles& files) {
    std::vector<std::string> found;
    std::string line;
    // Iface Destination Gateway Flags ... (hex), after one header line.
    std::ifstream v4(files.ipv4Routes);
    std::getline(v4, line);
    while (std::getline(v4, line)) {
        std::istringstream fields(line);
        std::string name, destination, gateway, flags;
        if (!(fields >> name >> destination >> gateway >> flags)) continue;
        const unsigned long bits = std::stoul(flags, nullptr, 16);
        if (destination == "00000000" && (bits & kRouteUp) && !(bits & kRouteReject)) found.push_back(name);
    }
    // destination prefix-length source prefix-length next-hop metric refcount use flags name
    std::ifstream v6(files.ipv6Routes);
    while (std::getline(v6, line)) {
        std::istringstream fields(line);
        std::string destination, length, source, sourceLength, nextHop, metric, refs, use, flags, name;
        if (!(fields >> destination >> length >> source >> sourceLength >> nextHop >> metric >> refs >> use >> flags >> name))
            continue;
        const unsigned long bits = std::stoul(flags, nullptr, 16);
        if (length == "00" && destination.find_first_not_of('0') == std::string::npos && (bits & kRouteUp) &&
            !(bits & kRouteReject))
            found.push_back(name);
    }
    return found;
}

bool carrierInterface(std::string_view name) {
    for (std::string_view prefix : {"wwan", "ppp", "rmnet"})
        if (name.starts_with(prefix)) return true;
    return false;
}

}  // namespace

Reachability linuxReachability(const NetworkFiles& files) {
    bool carrier = false;
    try {
        for (const std::string& name : defaultRouteInterfaces(files)) {
            if (!interfaceUp(files, name)) continue;
            if (!carrierInterface(name)) return Reachability::ViaLocalAreaNetwork;
            carrier = true;
        }
    } catch (const std::exception&) {
        // A line that is not hex: the table is unreadable, so no route is known.
    }
    return carrier ? Reachability::ViaCarrierDataNetwork : Reachability::NotReachable;
}

}  // namespace engine::sdl
