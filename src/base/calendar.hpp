#pragma once

#include "base/date_time.hpp"

namespace base {

/// The one place that tells the date and the time of day. Any thread may ask.
class Calendar {
public:
    /// The local wall clock.
    static DateTime Now();
    static DateTime Today() { return Now().GetDate(); }
    static DateTime UtcNow();
};

/// Takes the system clock's place in `Calendar` for as long as it lives. Its time zone is UTC.
/// Time stands still unless it is moved. Only one may exist at a time.
class ManualCalendar {
public:
    explicit ManualCalendar(DateTime now);
    ManualCalendar(const ManualCalendar&) = delete;
    ManualCalendar& operator=(const ManualCalendar&) = delete;
    ~ManualCalendar();

    void Set(DateTime now);
    void Advance(TimeSpan span) { Set(Calendar::Now() + span); }
};

/// Measures real time, for pacing frames and for statistics. Game rules use `GameTime` instead.
class Stopwatch {
public:
    Stopwatch() { Restart(); }

    void Restart();
    TimeSpan GetElapsed() const;

private:
    TimeSpan start_;
};

}  // namespace base
