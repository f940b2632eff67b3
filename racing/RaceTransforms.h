// RaceTransforms: the descendants of a container in hierarchy order (the
// container itself left out), as the race reads its route nodes, spawn
// points and a racer's parts.
#pragma once

#include <vector>

#include "platform/Transform.h"

std::vector<kick::Transform*> Descendants(kick::Transform* container);
