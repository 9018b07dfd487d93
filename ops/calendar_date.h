#pragma once

// A day of the local calendar.
struct CalendarDate {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;    // 1 to 31
};

// Today in the local time zone.
CalendarDate LocalToday();
