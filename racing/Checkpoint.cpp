/*
 * Reports a checkpoint's type and added time as one line of key=value text.
 */
#include "racing/Checkpoint.h"

#include "platform/Format.h"

std::string Checkpoint::Describe() const {
  return std::string("checkpointType=") + (checkpointType == CheckpointType::Speedtrap ? "Speedtrap" : "TimeCheckpoint") +
         " timeToAdd=" + kick::FormatGeneral(timeToAdd);
}
