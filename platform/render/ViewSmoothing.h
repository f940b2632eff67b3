// ViewSmoothing: where to draw things that physics moves. Bodies move only
// on fixed steps (50 a second), so at 60 frames a second one frame in six
// would show the bike, and the camera riding on it, exactly where the last
// frame did: the view judders. A front end asks here for the offset that
// puts a body's hierarchy between its last two steps, by how far the frame
// has got toward the next. Only what is drawn moves: the simulation, and
// everything behaviours read, stays exactly as it was.
//
// A hierarchy is followed from the first time it is asked about; a root that
// jumps further than a body could move in one step (a reset or a respawn) is
// drawn where it is.
#pragma once

#include "platform/Vector.h"

namespace kick {
class Transform;
}

namespace kick::ViewSmoothing {

// The offset to add to where `t` is drawn this frame: non-zero for objects
// under a moving, non-interpolated, non-kinematic rigid body at their root.
Vector3 Offset(const Transform& t);

// Called after each frame's fixed steps with how far the frame is toward
// the next one (0..1): takes the followed roots' new poses.
void AfterFixedSteps(float alpha);

// Stops following everything (a new engine).
void Reset();

}  // namespace kick::ViewSmoothing
