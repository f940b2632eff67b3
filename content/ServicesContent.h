// ServicesContent: the objects of the ad and online services that live across
// scenes from boot (created in the first scene).
#pragma once

void BuildServiceObjects();
