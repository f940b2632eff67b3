#include "platform/services/Services.h"

namespace kick::Services {

std::string Configure(const std::string& key, const std::string& value) { return "unknown service key: " + key; }
std::vector<std::string> ConfigurationKeys() { return {}; }
void LoadConfiguration(const std::filesystem::path&) {}
void ResetToDefaults() {}

}  // namespace kick::Services
