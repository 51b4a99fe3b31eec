#pragma once

#include <string>

// The values the remote settings service may change; the defaults hold until it answers
// (and for good on a machine that never reaches it).
struct RemoteSettings {
    bool ReviewGame_6 = false;
    int isShowAds = 0;

    // By key, as the service hands them out; an unknown key gives the default.
    bool GetBool(const std::string& key, bool defaultValue = false) const;
    int GetInt(const std::string& key, int defaultValue = 0) const;
};
