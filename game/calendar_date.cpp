/*
 * Converts calendar dates to and from a running day count and ISO text, using whole-number
 * arithmetic only. The two day-count functions undo each other for valid dates and check nothing
 * themselves, while parseIsoDate passes what it reads through isValidDate.
 */
#include "game/calendar_date.h"

#include <cstdio>

namespace quartet {
namespace {

bool isLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month indexes the table directly and must be 1 to 12; isValidDate tests that before it
    // calls here.
    return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

}  // namespace

bool isValidDate(const CalendarDate& d) {
    return d.year >= 1970 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
           d.day <= daysInMonth(d.year, d.month);
}

// The civil-from-days pair below counts in 400-year eras starting on 1 March,
// so that the leap day falls at the end of each shifted year.
std::int64_t dayNumber(const CalendarDate& d) {
    // January and February count as the last months of the year before.
    const std::int64_t y = d.year - (d.month <= 2 ? 1 : 0);
    const std::int64_t era = y / 400;
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t shiftedMonth = d.month > 2 ? d.month - 3 : d.month + 9;
    // The fraction gives the days ahead of a shifted month: 0 for March, 31 for April, 61 for May.
    const std::int64_t dayOfYear = (153 * shiftedMonth + 2) / 5 + d.day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era has 146097 days, and 719468 moves the zero to 1970-01-01. That date has era 4 and
    // dayOfEra 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

CalendarDate dateOfDayNumber(std::int64_t days) {
    const std::int64_t z = days + 719468;
    const std::int64_t era = z / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    // Takes out the leap days before dividing. Day 1460 is the 29 February closing the fourth
    // year: 1459 / 365 gives 3, where 1460 / 365 would already give 4.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

std::string isoDate(const CalendarDate& d) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

std::optional<CalendarDate> parseIsoDate(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto digits = [&](std::size_t from, std::size_t count) -> int {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            // The -1 for a character that is no digit lies below the lowest valid year, month and
            // day, so isValidDate refuses it.
            if (text[i] < '0' || text[i] > '9') return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const CalendarDate date{digits(0, 4), digits(5, 2), digits(8, 2)};
    if (!isValidDate(date)) return std::nullopt;
    return date;
}

}  // namespace quartet
