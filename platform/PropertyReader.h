// PropertyReader: a level file's settings for one component, set field by
// field by name through the component's property table (Properties.h). Every
// name must be a field of the table that can be set, every value of the
// field's type and inside its range; a bad one is refused as
// "FILE: FIELD.NAME: WHY" and then nothing of the object is set, so a
// component is never left half configured by a file.
#pragma once

#include <string>

namespace kick {

class Component;
class Json;
class PropertyTable;

// Sets `c`'s fields from the members of `object`. `file` and `field` (the
// object's place in the file, e.g. "riders[2]") name the place in errors.
bool ReadProperties(const Json& object, const PropertyTable& table, Component& c,
                    const std::string& file, const std::string& field, std::string& error);
// The same through the component's own table (false, with an error, when it has none).
bool ReadProperties(const Json& object, Component& c, const std::string& file,
                    const std::string& field, std::string& error);

}  // namespace kick
