/*
 * Moves one mode's figures between a ModeStatistics and the key-value store, one key per figure.
 * Reading fetches each key and passes the result through makeConsistent; writing turns the figures
 * into a list of writes handed to the store in a single setAll. Both resets use that same list,
 * filled from default figures. The figure names above all serve both directions, so a figure added
 * to the struct needs a name, a read and a write here.
 */
#include "services/statistics_keys.h"

#include <iterator>
#include <vector>

namespace quartet::keys {
namespace {

// Figure names as stored: renaming one loses the players' figures.
constexpr const char* kPlayed = "Played";
constexpr const char* kWon = "Won";
constexpr const char* kLost = "Lost";
constexpr const char* kStreak = "Streak";
constexpr const char* kBestStreak = "BestStreak";
constexpr const char* kWinSeconds = "WinSeconds";
constexpr const char* kFastestWin = "FastestWin";
constexpr const char* kWinMoves = "WinMoves";
constexpr const char* kHints = "Hints";
constexpr const char* kSecondsPlayed = "SecondsPlayed";

}  // namespace

std::string statisticsKey(std::string_view mode, const std::string& figure) {
    return "Stats" + std::string(mode) + "." + figure;
}

ModeStatistics readStatistics(engine::KeyValueStore& store, std::string_view mode,
                              const std::function<void(const std::string&)>& complain) {
    // Both helpers build the full key, so mode "2" with kWon reads "Stats2.Won".
    auto i = [&](const char* name) { return store.getInt(statisticsKey(mode, name)); };
    auto f = [&](const char* name) { return store.getFloat(statisticsKey(mode, name)); };
    ModeStatistics figures;
    figures.played = i(kPlayed);
    figures.won = i(kWon);
    figures.lost = i(kLost);
    figures.streak = i(kStreak);
    figures.bestStreak = i(kBestStreak);
    figures.winSeconds = f(kWinSeconds);
    figures.fastestWin = f(kFastestWin);
    figures.winMoves = i(kWinMoves);
    figures.hints = i(kHints);
    figures.secondsPlayed = f(kSecondsPlayed);
    // makeConsistent stands first so that the figures are corrected even when complain is empty.
    // Only the returned copy changes: the store keeps its values, and the next read complains
    // again until they are overwritten.
    if (makeConsistent(figures) && complain)
        complain("The stored statistics of mode " + std::string(mode) +
                 " held values no rounds could give; they are shown corrected");
    return figures;
}

namespace {

// The one list of what gets stored, shared by the plain write and both resets, so a reset cannot
// miss a figure that is written.
std::vector<engine::KeyValueStore::Write> writesOf(std::string_view mode, const ModeStatistics& figures) {
    auto key = [&](const char* name) { return statisticsKey(mode, name); };
    return {
        {key(kPlayed), figures.played},
        {key(kWon), figures.won},
        {key(kLost), figures.lost},
        {key(kStreak), figures.streak},
        {key(kBestStreak), figures.bestStreak},
        {key(kWinSeconds), figures.winSeconds},
        {key(kFastestWin), figures.fastestWin},
        {key(kWinMoves), figures.winMoves},
        {key(kHints), figures.hints},
        {key(kSecondsPlayed), figures.secondsPlayed},
    };
}

}  // namespace

void writeStatistics(engine::KeyValueStore& store, std::string_view mode, const ModeStatistics& figures) {
    store.setAll(writesOf(mode, figures));
}

// The empty braces are default figures, so every key is set to zero rather than removed.
void resetStatistics(engine::KeyValueStore& store, std::string_view mode) { writeStatistics(store, mode, {}); }

void resetAllStatistics(engine::KeyValueStore& store, const std::vector<std::string_view>& modes) {
    std::vector<engine::KeyValueStore::Write> writes;
    for (std::string_view mode : modes) {
        auto more = writesOf(mode, {});
        // The list made for this mode is not needed afterwards, so its entries are moved, keys
        // included.
        writes.insert(writes.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
    // Called once after the loop: two modes make one write of 20 entries. Calling it per mode
    // would let a crash leave some modes reset and others not.
    store.setAll(writes);
}

}  // namespace quartet::keys
