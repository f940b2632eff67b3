/*
 * Plain process-wide storage with no locking or change notice: a setter overwrites the last value
 * and readers see it on their next call.
 */
#include "platform/highway/HighwayMenuHandler.h"

namespace kick::HighwayMenuHandler {

namespace {
int gameMode = 0;
int environment = 0;
// Borrowed, so whoever registered it must pass null before destroying it.
GarageControls* garage = nullptr;
}  // namespace

void SetSelectedGameMode(int mode) { gameMode = mode; }
int SelectedGameMode() { return gameMode; }

void SetSelectedEnvironment(int value) { environment = value; }
int SelectedEnvironment() { return environment; }

void SetGarageControls(GarageControls* controls) { garage = controls; }
GarageControls* Garage() { return garage; }

}  // namespace kick::HighwayMenuHandler
