/*
 * Builds a log line and a record for each event and passes both to Report, which finds the kept
 * services, logs the line and then sends the record. The overload taking an Events value converts
 * it to its name first.
 */
#include "services/analytics_report.h"

#include <exception>
#include <iostream>

#include "engine/world.h"
#include "services/ads_defination.h"

void AnalyticsReport::ReportEvent(const std::string& myevent) {
    Report("Event: " + myevent, AnalyticsRecord{myevent, "", "", false});
}

void AnalyticsReport::ReportCustomEvent(const std::string& evt, const std::string& key, const std::string& value) {
    // The event "Levels" with key "id" and value "3" gives the line "Event: Levels: key: id:
    // value: 3".
    Report("Event: " + evt + ": key: " + key + ": value: " + value, AnalyticsRecord{evt, key, value, true});
}

void AnalyticsReport::ReportCustomEvent(Events evt, const std::string& key, const std::string& value) {
    ReportCustomEvent(std::string(ToString(evt)), key, value);
}

void AnalyticsReport::Report(const std::string& line, const AnalyticsRecord& record) {
    AdsDefination* services = AdsDefination::Instance.get();
    if (!services) {
        std::cerr << line << " (no analytics service)\n";
        return;
    }
    engine::Log& log = services->world().log();
    // Written before sending, so the line is in the log even when the sender throws.
    log.Write(line);
    try {
        services->SendAnalytics(record);
    } catch (const std::exception& e) {
        log.Error("Analytics report failed: ", e.what());
    } catch (...) {
        log.Error("Analytics report failed: unknown error");
    }
}
