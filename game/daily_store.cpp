/*
 * Translates a mode's daily record to and from separate keys in the store. Reading goes through
 * Reader, which brings each figure into its range and notes damage in one shared flag;
 * readDailyRecord then checks the figures against each other and complains at most once.
 * Corrections stay in the returned record and are not written back. Writing puts out the same keys
 * in a single call, with days as ISO text.
 */
#include "game/daily_store.h"

#include <algorithm>
#include <cmath>

#include "game/calendar_date.h"
#include "game/daily_board.h"

namespace quartet::keys {
namespace {

// Figure names as stored: renaming one loses the players' daily records.
constexpr const char* kDate = "Date";
constexpr const char* kWon = "Won";
constexpr const char* kSeconds = "Seconds";
constexpr const char* kMoves = "Moves";
constexpr const char* kPar = "Par";
constexpr const char* kOrder = "Order";
constexpr const char* kStreak = "Streak";
constexpr const char* kBestStreak = "BestStreak";
constexpr const char* kLastWon = "LastWon";

// Far above anything a round or a lifetime of days can reach.
constexpr int kMaxMoves = 100'000;
constexpr int kMaxStreak = 3'000'000;

// Reads single figures of one mode. Each method returns a usable value whatever is stored and only
// ever raises damaged, so the flag sums up the whole record.
struct Reader {
    engine::KeyValueStore& store;
    std::string_view mode;
    bool damaged = false;

    std::int64_t day(const char* name) {
        const std::string text = store.getString(dailyKey(mode, name));
        // Empty text is an ordinary "never" and no damage, unlike text that fails to parse.
        if (text.empty()) return -1;
        if (const auto date = parseIsoDate(text)) return dayNumber(*date);
        damaged = true;
        return -1;
    }
    int count(const char* name, int high) {
        const std::int32_t value = store.getInt(dailyKey(mode, name));
        const int clamped = std::clamp<std::int32_t>(value, 0, high);
        damaged |= clamped != value;
        return clamped;
    }
    float seconds(const char* name) {
        const float value = store.getFloat(dailyKey(mode, name));
        const float clamped =
            std::isfinite(value) ? std::clamp(value, 0.0f, static_cast<float>(kDailyLimitSeconds)) : 0.0f;
        // A NaN was replaced by 0 and compares unequal to it, so it counts as damage too.
        damaged |= !(clamped == value);
        return clamped;
    }
    std::vector<int> order(const char* name) {
        const std::string text = store.getString(dailyKey(mode, name));
        std::vector<int> groups;
        bool seen[4] = {};
        for (char c : text) {
            const int g = c - '0';
            // The range is tested before seen is indexed, so a stray character cannot reach
            // outside the array. "20" gives C, then A; "22" is damaged.
            if (g < 0 || g > 3 || seen[g] || groups.size() == 4) {
                damaged = true;
                // One bad character drops the whole order, as the rest could no longer be relied
                // on as a sequence.
                return {};
            }
            seen[g] = true;
            groups.push_back(g);
        }
        return groups;
    }
};

// Turns any negative day into empty text, which Reader.day reads back as -1.
std::string isoOrEmpty(std::int64_t day) { return day >= 0 ? isoDate(dateOfDayNumber(day)) : std::string(); }

}  // namespace

std::string dailyKey(std::string_view mode, const std::string& figure) {
    return "Daily" + std::string(mode) + "." + figure;
}

DailyRecord readDailyRecord(engine::KeyValueStore& store, std::string_view mode,
                            const std::function<void(const std::string&)>& complain) {
    Reader read{store, mode};
    DailyRecord record;
    record.day = read.day(kDate);
    // A stored 2 is clamped to 1 and so reads as won, but still marks the record as damaged.
    record.result.won = read.count(kWon, 1) == 1;
    record.result.seconds = read.seconds(kSeconds);
    record.result.moves = read.count(kMoves, kMaxMoves);
    record.result.par = read.count(kPar, kMaxMoves);
    record.groupOrder = read.order(kOrder);
    record.streak = read.count(kStreak, kMaxStreak);
    record.bestStreak = read.count(kBestStreak, kMaxStreak);
    record.lastWonDay = read.day(kLastWon);
    // Figures that cannot stand together: the streak lives on its last won
    // day, and is never longer than the best one.
    if (record.streak > record.bestStreak) {
        // The best streak is raised, not the current one cut: streak 5 with best 3 becomes 5 and
        // 5.
        record.bestStreak = record.streak;
        read.damaged = true;
    }
    if (record.lastWonDay < 0 && record.streak > 0) {
        // Runs after the best streak was raised, so that figure stays even when the current streak
        // is dropped.
        record.streak = 0;
        read.damaged = true;
    }
    if (record.day < 0 && (record.result.won || record.result.moves != 0 || record.result.seconds != 0.0f)) {
        // A result without a day belongs to no daily, so it is cleared as a whole, par included.
        record.result = {};
        read.damaged = true;
    }
    if (read.damaged && complain)
        complain("The stored daily record of mode " + std::string(mode) +
                 " held values no daily round could give; they are shown corrected");
    return record;
}

void writeDailyRecord(engine::KeyValueStore& store, std::string_view mode, const DailyRecord& record) {
    auto key = [&](const char* name) { return dailyKey(mode, name); };
    // Groups outside 0 to 3 are left out, since a single one would make the reader discard the
    // entire order.
    std::string order;
    for (int g : record.groupOrder)
        if (g >= 0 && g <= 3) order += static_cast<char>('0' + g);
    store.setAll({
        {key(kDate), isoOrEmpty(record.day)},
        {key(kWon), record.result.won ? 1 : 0},
        {key(kSeconds), record.result.seconds},
        {key(kMoves), record.result.moves},
        {key(kPar), record.result.par},
        {key(kOrder), order},
        {key(kStreak), record.streak},
        {key(kBestStreak), record.bestStreak},
        {key(kLastWon), isoOrEmpty(record.lastWonDay)},
    });
}

}  // namespace quartet::keys
