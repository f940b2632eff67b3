// Content: the scenes and templates a scene editor would hold. Registering
// is explicit (not static initialisers) so nothing is dropped at link time.
#pragma once

// Registers every scene, template and text resource of the game. Idempotent.
void RegisterContent();
