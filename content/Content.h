// Content: the scenes and templates a scene editor would hold. Registering
// is explicit (not static initialisers) so nothing is dropped at link time.
#pragma once

// Registers every scene, template and text resource of the game. Idempotent.
void RegisterContent();

// One registration per mode, each in its own file. The order in
// RegisterContent matters: real scenes first, placeholders (registered only
// under names nobody took) last.
void RegisterFreeRideContent();
void RegisterRaceContent();
void RegisterMenuContent();
