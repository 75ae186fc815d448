/*
 * Turns the game's ad, event, level and currency calls into calls on the ad client, writing
 * numbers as decimal text because event values are strings.
 */
#include "platform/wrappers/wux_fuse_wrapper.hpp"

namespace wrappers {

void WuxFuseWrapper::DisplayAdForZone(const std::string& zone) {
    LogInfo("WuxFuse, displaying an advertisement for {}", zone);
    client_.ShowAd(zone);
}

int WuxFuseWrapper::RegisterEvent(const std::string& name, const std::string& paramName,
                                  const std::string& paramValue, Values variables) {
    // `variables` is the method's own copy, so the caller's map stays as it was. A named parameter
    // replaces an entry with the same key.
    if (!paramName.empty()) variables[paramName] = paramValue;
    return client_.RecordEvent(name, variables) ? 0 : -1;
}

void WuxFuseWrapper::RegisterLevel(int level) {
    client_.RecordEvent("level", {{"level", std::to_string(level)}});
}

void WuxFuseWrapper::RegisterCurrency(int type, int balance) {
    client_.RecordEvent("currency", {{"type", std::to_string(type)}, {"balance", std::to_string(balance)}});
}

}  // namespace wrappers
