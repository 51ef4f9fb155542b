#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/key_value_store.h"
#include "game/daily_record.h"

// Where each mode's daily record is kept: keys of the form "Daily1.Date",
// the prefix "Daily" and the mode's key prefix ahead of the figure's name, so
// none can be a best-time, limit, sound, unlock or statistics key. Days are
// stored as ISO dates ("2026-12-25"): an absent key reads as the empty text,
// which is "never", where an absent number would read as a real day.
namespace quartet::keys {

std::string dailyKey(std::string_view mode, const std::string& figure);

// A mode's daily record as stored. Missing figures read as none; damaged or
// impossible ones (a date that is no date, a time beyond the daily limit,
// a streak longer than the best one) are dropped or clamped, and `complain`
// hears one line naming the mode.
DailyRecord readDailyRecord(engine::KeyValueStore& store, std::string_view mode,
                            const std::function<void(const std::string&)>& complain = {});

// The whole record as one write: a crash keeps all of it or none.
void writeDailyRecord(engine::KeyValueStore& store, std::string_view mode, const DailyRecord& record);

}  // namespace quartet::keys
