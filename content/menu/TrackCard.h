// TrackCard: a track button of the race menu dressed as a card: the track's
// map, drawn from the line of its track file, its name, its length and the
// player's record on it, and the race type as a badge.
#pragma once

#include <string>

#include "platform/ui/Rect.h"
#include "racing/RaceTypes.h"

namespace kick {
class Button;
}

namespace menucontent {

// `card` is the button's rectangle on the 1920x1080 reference.
void DressTrackCard(kick::Button& button, kick::Rect card, const std::string& scene, RaceType type);

}  // namespace menucontent
