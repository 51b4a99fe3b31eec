#pragma once

#include <string>

#include "services/events.h"

// One report as the analytics services receive it: a name and at most one parameter.
struct AnalyticsRecord {
    std::string event;
    std::string key;
    std::string value;
    bool hasParameter = false;
};

// Reports go to the analytics services hosted by the kept AdsDefination and are written
// to its world's diagnostic log. Without it (no services yet) the line goes to stderr.
// A failing service never reaches the caller: its message is logged instead.
class AnalyticsReport {
public:
    static void ReportEvent(const std::string& myevent);
    static void ReportCustomEvent(const std::string& evt, const std::string& key, const std::string& value);
    static void ReportCustomEvent(Events evt, const std::string& key, const std::string& value);

private:
    static void Report(const std::string& line, const AnalyticsRecord& record);
};
