/*
 * Converts between calendar fields and ticks by way of `std::chrono` day counts from 1970; the
 * date getters derive their field anew from the ticks at each call.
 */
#include "base/date_time.hpp"

#include <fmt/format.h>

#include <chrono>

namespace base {
namespace {

std::chrono::sys_days ToDays(DateTime time) {
    // Cut to midnight first, so that a time before 1970 counts towards its own day: 1969-12-31
    // 18:00 gives -1, not a fraction.
    return std::chrono::sys_days(std::chrono::days((time.GetDate() - DateTime::UnixEpoch()).GetDays()));
}

std::chrono::year_month_day ToCivil(DateTime time) {
    return ToDays(time);
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    // A day past the month's end rolls over, so 2023-02-30 becomes 2023-03-02. The month must be 1
    // to 12.
    const std::chrono::sys_days days = std::chrono::year(year) / month / day;
    *this = UnixEpoch() + TimeSpan::FromDays(1) * days.time_since_epoch().count() +
            TimeSpan::FromSeconds((hour * 60.0 + minute) * 60.0 + second);
}

int DateTime::DaysInMonth(int year, int month) {
    return static_cast<int>(
        static_cast<unsigned>((std::chrono::year(year) / month / std::chrono::last).day()));
}

int DateTime::GetYear() const {
    return static_cast<int>(ToCivil(*this).year());
}

int DateTime::GetMonth() const {
    return static_cast<int>(static_cast<unsigned>(ToCivil(*this).month()));
}

int DateTime::GetDay() const {
    return static_cast<int>(static_cast<unsigned>(ToCivil(*this).day()));
}

DayOfWeek DateTime::GetDayOfWeek() const {
    // `c_encoding` counts from Sunday as 0, so the order of `DayOfWeek` must stay.
    return static_cast<DayOfWeek>(std::chrono::weekday(ToDays(*this)).c_encoding());
}

std::string DateTime::ToString() const {
    const TimeSpan time = GetTimeOfDay();
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", GetYear(), GetMonth(), GetDay(),
                       time.GetHours(), time.GetMinutes(), time.GetSeconds());
}

}  // namespace base
