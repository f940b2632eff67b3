// ContentFolder: where the game's content files are read from (clips,
// text resources, configuration). A folder set by the runner wins; else
// "content" in the working folder when there is one; else the source tree's
// content, so development builds and tests run from any folder.
#pragma once

#include <filesystem>
#include <string_view>

namespace kick::ContentFolder {

std::filesystem::path Get();
void Set(const std::filesystem::path& folder);  // empty = back to the default search
std::filesystem::path File(std::string_view relativePath);

}  // namespace kick::ContentFolder
