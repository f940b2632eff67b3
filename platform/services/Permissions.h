// Permissions: the platform's runtime permission requests.
#pragma once

#include <string>

namespace kick {

class Permissions {
 public:
  virtual ~Permissions() = default;
  virtual bool HasUserAuthorizedPermission(const std::string& permission) const = 0;
  // Asks the user; the answer shows up in HasUserAuthorizedPermission later.
  virtual void RequestUserPermission(const std::string& permission) = 0;
};

}  // namespace kick
