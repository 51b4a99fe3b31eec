/*
 * Looks settings up by name; each getter knows one key, and any other returns the caller's
 * default.
 */
#include "services/remote_settings.h"

bool RemoteSettings::GetBool(const std::string& key, bool defaultValue) const {
    return key == "ReviewGame_6" ? ReviewGame_6 : defaultValue;
}

int RemoteSettings::GetInt(const std::string& key, int defaultValue) const {
    return key == "isShowAds" ? isShowAds : defaultValue;
}
