// BikeFallReset: the last resort when a bike has left the world. A bike that
// ends up far below where it started (through a gap in the scenery, over the
// edge of the map) would otherwise fall for ever with nothing to end the
// ride; it is put back at its start point, at rest and heading as it started.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Quaternion.h"
#include "platform/Vector.h"

class RivoBikeController;

class BikeFallReset : public kick::Behaviour {
 public:
  float fallDepth = 50;  // metres below the start height that count as lost
  int resets = 0;        // times the bike was brought back (the dump shows it)

  std::string Describe() const override;

 protected:
  void Start() override;
  void Update() override;

 private:
  bool started_ = false;
  kick::Vector3 startLocalPosition_;
  kick::Quaternion startLocalRotation_;
  float startHeight_ = 0;
};
