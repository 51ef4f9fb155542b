#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quartet {

// A local calendar date, as the player's clock shows it. Only dates of the
// proleptic Gregorian calendar from 1970 to 9999 are valid.
struct CalendarDate {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31

    bool operator==(const CalendarDate&) const = default;
};

bool isValidDate(const CalendarDate& date);

// Days since 1970-01-01 (that day is 0). Consecutive dates differ by one, so
// the gap between two days played is a subtraction.
std::int64_t dayNumber(const CalendarDate& date);
CalendarDate dateOfDayNumber(std::int64_t days);

// "2026-12-25"; and back, refusing anything that is not such a valid date.
std::string isoDate(const CalendarDate& date);
std::optional<CalendarDate> parseIsoDate(const std::string& text);

}  // namespace quartet
