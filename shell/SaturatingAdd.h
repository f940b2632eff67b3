// SaturatingAdd: how every balance of the game grows (coins, diamonds, video
// currency, the racing kit's currency). A sum past the int limits stops at
// the limit: a rich player stays rich instead of wrapping into debt.
#pragma once

int SaturatingAdd(int balance, int amount);
