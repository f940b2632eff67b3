// The device: network reachability, the system browser and the memory size.
#pragma once

#include <string>

namespace kick {

class Reachability {
 public:
  virtual ~Reachability() = default;
  virtual bool IsOnline() const = 0;
};

class Browser {
 public:
  virtual ~Browser() = default;
  // Opens an http or https address; anything else is refused with a log line.
  // True when the address was handed to the browser.
  virtual bool OpenURL(const std::string& url) = 0;
};

class DeviceMemory {
 public:
  virtual ~DeviceMemory() = default;
  virtual int SystemMemorySizeMB() const = 0;
};

}  // namespace kick
