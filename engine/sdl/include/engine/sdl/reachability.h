#pragma once

#include <string>

#include "engine/platform.h"

namespace engine::sdl {

// Where Linux tells about routes and interfaces; tests point these elsewhere.
struct NetworkFiles {
    std::string ipv4Routes = "/proc/net/route";
    std::string ipv6Routes = "/proc/net/ipv6_route";
    std::string interfaces = "/sys/class/net";
};

// Reachability as a phone reports it, by network type and without a probe:
// a default route (IPv4 or IPv6) through an interface whose operstate is up.
// Mobile-broadband interfaces (wwan*, ppp*, rmnet*) count as carrier data.
Reachability linuxReachability(const NetworkFiles& files = {});

}  // namespace engine::sdl
