// Circuit racing: the "BikeRace" host scene, the track scenes and the race
// bike templates.
#include "content/Content.h"

void RegisterRaceContent() {}
