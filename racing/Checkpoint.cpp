/*
 * Exposes a checkpoint's type, by name, and the time it adds, ranged 0 to 600, through one table
 * built on first use.
 */
#include "racing/Checkpoint.h"

#include "platform/Format.h"
#include "platform/Properties.h"

const kick::PropertyTable* Checkpoint::Properties() const {
  using F = kick::Fields<Checkpoint>;
  static const kick::PropertyTable table = kick::PropertyTable::Of<Checkpoint>({
      F::Field("checkpointType", &Checkpoint::checkpointType).Names({"Speedtrap", "TimeCheckpoint"}),
      F::Field("timeToAdd", &Checkpoint::timeToAdd).General().Range(0, 600),
  });
  return &table;
}
