// The main menu and the garage ("MainMenu"), and the placeholders of the play
// scenes that do not exist yet.
#include "content/Content.h"

void RegisterMenuContent() {}
