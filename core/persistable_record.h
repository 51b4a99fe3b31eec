#pragma once

#include <string>

// A data record the progress store keeps in a file of its own.
class PersistableRecord {
public:
    virtual ~PersistableRecord() = default;

    // The record's fields as compact JSON, in declaration order.
    virtual std::string ToJson() const = 0;
    // Every field named in the JSON takes its value, missing fields keep theirs, unknown
    // names are ignored. Throws std::runtime_error (the record is then unchanged).
    virtual void OverwriteFromJson(const std::string& json) = 0;

protected:
    PersistableRecord() = default;
    PersistableRecord(const PersistableRecord&) = default;
    PersistableRecord& operator=(const PersistableRecord&) = default;
};
