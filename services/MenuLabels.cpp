/*
 * Holds the two shared redraw hooks, which start out empty.
 */
#include "services/MenuLabels.h"

std::function<void()> MenuLabels::refreshCoins;
std::function<void()> MenuLabels::refreshVideoCurrency;
