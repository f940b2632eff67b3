/*
 * Publishes the latest boundary to wake; destroying an older one leaves `instance` alone.
 */
#include "menu/Boundry.h"

Boundry* Boundry::instance = nullptr;

Boundry::~Boundry() {
  if (instance == this) instance = nullptr;
}

void Boundry::Awake() { instance = this; }
