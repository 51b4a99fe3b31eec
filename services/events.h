/*
 * Defines the analytics event names and their conversion to text. AnalyticsReport's Events
 * overload passes its argument through ToString, so the returned string is what reaches the record
 * and the log.
 */
#pragma once

// Names the game reports to analytics; a report carries the member's name.
enum class Events {
    Users = 0,
    LevelSelection = 1,
    Levels = 2,
    CarAcidentScene = 3,
    Completed = 4,
    Skip = 5,
    Fueling = 6,
    Washing = 7,
    Assembling = 8,
    Dressup = 9,
    Home = 10,
    Back = 11,
};

// A new enumerator needs its own case here; without one its reports would carry an empty name.
inline const char* ToString(Events e) {
    switch (e) {
        case Events::Users:
            return "Users";
        case Events::LevelSelection:
            return "LevelSelection";
        case Events::Levels:
            return "Levels";
        case Events::CarAcidentScene:
            return "CarAcidentScene";
        case Events::Completed:
            return "Completed";
        case Events::Skip:
            return "Skip";
        case Events::Fueling:
            return "Fueling";
        case Events::Washing:
            return "Washing";
        case Events::Assembling:
            return "Assembling";
        case Events::Dressup:
            return "Dressup";
        case Events::Home:
            return "Home";
        case Events::Back:
            return "Back";
    }
    // Reached only by a value with no case, such as static_cast<Events>(12).
    return "";
}
