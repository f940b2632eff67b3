// HighwayMenuHandler: the highway traffic-racing package's menu side, as far
// as the main menu uses it: the menu hands it the chosen variant (game mode)
// and environment, and the highway scene reads them back. The values last
// for the process, across scene loads. Until the package lands this keeps
// only those two choices.
#pragma once

namespace kick::HighwayMenuHandler {

void SetSelectedGameMode(int mode);
int SelectedGameMode();  // 0 until set

void SetSelectedEnvironment(int environment);
int SelectedEnvironment();  // 0 until set

}  // namespace kick::HighwayMenuHandler
