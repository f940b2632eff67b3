// The analytics service and its companions: remote configuration, crash
// reports and messaging (one outside service on a phone). Completion
// notifications are delivered on the main loop.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace kick {

struct EventParameter {
  std::string name;
  std::variant<std::string, double, int64_t> value;
};

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };

// The result of the start-up dependency check, shaped like an async task.
struct DependencyCheck {
  bool cancelled = false;
  bool faulted = false;
  std::string error;  // when faulted
  DependencyStatus status = DependencyStatus::Available;
};

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual void CheckAndFixDependencies(std::function<void(const DependencyCheck&)> done) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<EventParameter>& parameters = {}) = 0;
};

enum class FetchStatus { Success, Failure, Pending };
const char* FetchStatusName(FetchStatus status);  // "Success", "Failure", "Pending"

class RemoteConfigService {
 public:
  virtual ~RemoteConfigService() = default;
  // `done(completed)`: false when the fetch task did not complete.
  virtual void FetchAsync(double cacheExpirationSeconds, std::function<void(bool completed)> done) = 0;
  virtual FetchStatus LastFetchStatus() const = 0;
  virtual std::string LastFetchTime() const = 0;  // "2024-05-01 10:00:00" (UTC), "" before any fetch
  // Makes the last fetched values the active ones.
  virtual void ActivateAsync(std::function<void(bool changed)> done) = 0;
  // Active values; a missing key reads as 0, false or "".
  virtual double GetDouble(const std::string& key) const = 0;
  virtual bool GetBool(const std::string& key) const = 0;
  virtual std::string GetString(const std::string& key) const = 0;
};

class CrashReporter {
 public:
  virtual ~CrashReporter() = default;
  virtual void SetReportUncaughtExceptionsAsFatal(bool fatal) = 0;
};

class MessagingService {
 public:
  virtual ~MessagingService() = default;
  // The token is a secret of this device: keep it out of logs and files.
  virtual void Subscribe(std::function<void(const std::string& token)> tokenReceived,
                         std::function<void(const std::string& message)> messageReceived) = 0;
};

}  // namespace kick
