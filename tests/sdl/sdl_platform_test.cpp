// Linux reachability from route tables, opening addresses without a shell,
// and sound that degrades to silence.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/sdl/reachability.h"
#include "engine/sdl/sdl_audio_device.h"
#include "engine/sdl/url_launcher.h"

namespace fs = std::filesystem;
using engine::Reachability;

namespace {

fs::path freshFolder() {
    std::string pattern = (fs::temp_directory_path() / "quartet-sdl-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    return pattern;
}

// Makes missing parent folders, so a caller can name net/eth0/operstate directly. The temporary
// stream closes with the statement, so the text is written out before anything reads or runs it.
void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// A file that cannot be opened yields an empty string, so a record that never appeared shows up as
// a failed comparison, not a crash.
std::string read(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Rows below follow these tab-separated columns. A default route has zeros in both Destination and
// Mask.
constexpr const char* kV4Header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
// Has the zero destination and zero prefix length of a default route, but on the loopback
// interface. It must not count as a way out: the local-subnet case pairs it with an IPv4 table
// without a default route.
constexpr const char* kV6LoopbackReject =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 00000000000000000000000000000000 ffffffff "
    "00000001 00000000 00200200       lo\n";

TEST(Reachability, DefaultRouteThroughAnInterfaceThatIsUp) {
    struct Case {
        const char* what;
        std::string v4;
        std::string v6;
        std::vector<std::pair<std::string, std::string>> states;  // interface, operstate
        Reachability expected;
    };
    const std::string v4Default = std::string(kV4Header) + "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
    const std::string v4LocalOnly = std::string(kV4Header) + "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
    const std::string v6Default =
        "00000000000000000000000000000000 00 00000000000000000000000000000000 00 fd000000000000000000000000000001 00000400 "
        "00000002 00000000 00000003     wlan0\n";
    // Only the state "up" counts: the same default route gives NotReachable when eth0 is down or
    // unknown. The interface name picks the kind of network: wwan0 is expected to be a carrier's,
    // eth0 and wlan0 local ones. The route that is not up has Flags 0002 against 0003, so just the
    // lowest bit is missing.
    const std::vector<Case> cases = {
        {"wired default route, link up", v4Default, kV6LoopbackReject, {{"eth0", "up"}}, Reachability::ViaLocalAreaNetwork},
        {"default route, link down", v4Default, "", {{"eth0", "down"}}, Reachability::NotReachable},
        {"default route, state unknown", v4Default, "", {{"eth0", "unknown"}}, Reachability::NotReachable},
        {"only a local subnet", v4LocalOnly, kV6LoopbackReject, {{"eth0", "up"}}, Reachability::NotReachable},
        {"IPv6 only", std::string(kV4Header), v6Default, {{"wlan0", "up"}}, Reachability::ViaLocalAreaNetwork},
        {"mobile broadband",
         std::string(kV4Header) + "wwan0\t00000000\t0100000A\t0003\t0\t0\t0\t00000000\t0\t0\t0\n",
         "",
         {{"wwan0", "up"}},
         Reachability::ViaCarrierDataNetwork},
        {"a route that is not up", std::string(kV4Header) + "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n",
         "", {{"eth0", "up"}}, Reachability::NotReachable},
        {"an interface name that climbs out",
         std::string(kV4Header) + "../../x\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n", "", {},
         Reachability::NotReachable},
        {"garbage tables", "not a table\nfoo bar baz qux\n", "zz zz zz zz zz zz zz zz zz zz\n", {{"eth0", "up"}},
         Reachability::NotReachable},
        {"no tables at all", "", "", {}, Reachability::NotReachable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path root = freshFolder();
        engine::sdl::NetworkFiles files{(root / "route").string(), (root / "ipv6_route").string(), (root / "net").string()};
        // An empty text writes no file at all, so the last case tests missing tables, not blank
        // ones.
        if (!c.v4.empty()) write(files.ipv4Routes, c.v4);
        if (!c.v6.empty()) write(files.ipv6Routes, c.v6);
        for (const auto& [name, state] : c.states) write(root / "net" / name / "operstate", state + "\n");
        write(root / "x" / "operstate", "up\n");  // what the climbing name would reach
        EXPECT_EQ(engine::sdl::linuxReachability(files), c.expected);
        fs::remove_all(root);
    }
}

TEST(UrlLauncher, TheAddressIsOneArgumentAndNoShellSeesIt) {
    const fs::path root = freshFolder();
    const fs::path program = root / "fake-opener";
    const fs::path record = root / "seen";
    // The script records its argument count and first argument, then renames the finished file
    // into place, so the waiting loop cannot read a half-written record.
    write(program, "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + record.string() + ".tmp'\nmv '" + record.string() +
                       ".tmp' '" + record.string() + "'\n");
    fs::permissions(program, fs::perms::owner_all);

    // Spaces, a semicolon, $(id), quotes and backquotes would be split or expanded by a shell.
    // Passed whole, the address is a single argument and the record starts with 1.
    const std::string hostile = "https://example.org/a b?q=1;touch " + (root / "pwned").string() + "&x=$(id)'\"`id`";
    std::string why;
    ASSERT_TRUE(engine::sdl::launchDetached(program.string(), hostile, why)) << why;
    // The launched program runs on its own, so the test polls for up to 200 times 10 ms, about two
    // seconds.
    for (int i = 0; i < 200 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(read(record), "1|" + hostile);
    EXPECT_FALSE(fs::exists(root / "pwned"));

    EXPECT_FALSE(engine::sdl::launchDetached((root / "no-such-program").string(), "https://example.org", why));
    EXPECT_NE(why.find("No such file"), std::string::npos) << why;
    fs::remove_all(root);
}

// The dummy driver stands in for a sound card; a driver that does not exist
// for a machine without one.
TEST(SdlAudio, ConvertsEachClipOnceAndFallsSilentWithoutADevice) {
    engine::AudioClip beep{"beep", 22050, std::vector<float>(2205, 0.5f)};
    engine::AudioClip loud{"loud", 44100, std::vector<float>(4410, 3.0f)};  // out of range: clamped, not wrapped
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Declared before the device so that it outlives it: the device's log callback holds a
        // reference to this vector.
        std::vector<std::string> log;
        engine::sdl::SdlAudioDevice device([&](const std::string& l) { log.push_back(l); });
        ASSERT_TRUE(device.canPlay()) << (log.empty() ? "" : log.front());
        device.setGlobalVolume(0.5f);
        // Five plays of one clip, then one of another: six plays must cost two conversions.
        for (int i = 0; i < 5; ++i) device.play(1 + i % 2, beep, 1.0f);
        device.play(3, loud, 0.3f);
        device.stop(3);
        EXPECT_EQ(device.convertedClips(), 2u);
        EXPECT_TRUE(log.empty());
    }
    {
        // Opened later: shut and silent until then.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::vector<std::string> log;
        engine::sdl::SdlAudioDevice device([&](const std::string& l) { log.push_back(l); },
                                           engine::sdl::SdlAudioDevice::Opening::Later);
        EXPECT_FALSE(device.canPlay());
        device.setGlobalVolume(0.25f);
        // A play on the shut device converts nothing; the count reaches 1 with the first play
        // after open().
        device.play(1, beep, 1.0f);
        EXPECT_EQ(device.convertedClips(), 0u);
        device.open();
        ASSERT_TRUE(device.canPlay()) << (log.empty() ? "" : log.front());
        device.play(1, beep, 1.0f);
        EXPECT_EQ(device.convertedClips(), 1u);
        device.open();  // once is enough
        EXPECT_TRUE(device.canPlay());
        EXPECT_TRUE(log.empty());
    }
    {
        // SDL's disk driver writes what the card would play: the loud clip
        // (held to full scale) at the master volume of a half.
        const std::string heard = (fs::temp_directory_path() / ("quartet-heard-" + std::to_string(::getpid()))).string();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", heard.c_str(), 1);
        {
            std::vector<std::string> log;
            engine::sdl::SdlAudioDevice device([&](const std::string& l) { log.push_back(l); });
            ASSERT_TRUE(device.canPlay()) << (log.empty() ? "" : log.front());
            device.setGlobalVolume(0.5f);
            device.play(1, loud, 1.0f);
            // The clip lasts 4410 / 44100 = 0.1 s, so 400 ms leaves room for it to be written
            // before the block's end destroys the device.
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
        }
        std::ifstream in(heard, std::ios::binary);
        std::vector<std::int16_t> samples;
        for (std::int16_t s; in.read(reinterpret_cast<char*>(&s), sizeof s);) samples.push_back(s);
        fs::remove(heard);
        unsetenv("SDL_DISKAUDIOFILE");
        ASSERT_GT(samples.size(), 2u * 44100 / 10) << "less than the clip's tenth of a second was written";
        int loudest = 0, sounding = 0;
        for (std::int16_t s : samples) {
            loudest = std::max(loudest, std::abs(static_cast<int>(s)));
            sounding += s != 0;
        }
        // The clip's 3.0 is held to 1.0, then halved by the volume: 32767 / 2 = 16383, give or
        // take 2.
        EXPECT_NEAR(loudest, 32767 / 2, 2);
        // A tenth of a second in both ears, at the clip's own rate.
        EXPECT_EQ(sounding, 2 * 4410);
    }
    {
        setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
        std::vector<std::string> log;
        engine::sdl::SdlAudioDevice device([&](const std::string& l) { log.push_back(l); });
        EXPECT_FALSE(device.canPlay());
        // The failure is logged once, at construction; the calls that follow must add no line.
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("runs silent"), std::string::npos) << log[0];
        device.play(1, beep, 1.0f);
        device.setGlobalVolume(0.0f);
        device.stop(1);
        EXPECT_EQ(device.convertedClips(), 0u);
        EXPECT_EQ(log.size(), 1u);
    }
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
