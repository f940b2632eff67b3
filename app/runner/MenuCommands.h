// MenuCommands: the script commands that follow a menu's panels and fields
// and move the wall clock:
//   expect active OBJECT / expect inactive OBJECT
//   dump objects            "object PATH active=true|false" for every object
//   type OBJECT TEXT        types into an input field as a player would
//   clock advance HOURS / clock set YYYY-MM-DDTHH:MM:SS
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kick {

// nullopt when the line is none of these commands; otherwise "" when it ran
// or the reason it failed.
std::optional<std::string> RunMenuCommand(
    std::string_view line, const std::function<void(const std::string& kind, const std::string& text)>& print);

}  // namespace kick
