// A bike model (content/models/*.json): refused with the file and the field
// named, or read with every number finite and every colour within 0..1; a
// model that is read dresses a bike, which then rides a frame.
#include <cmath>

#include "content/BikeContent.h"
#include "content/BikeModel.h"
#include "content/Content.h"
#include "fuzz/FuzzSupport.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

using namespace kick;

namespace {

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool Within01(Color c) {
  for (float v : {c.r, c.g, c.b, c.a})
    if (!(v >= 0 && v <= 1)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BikeModel model;
  std::string error;
  if (!ParseBikeModel(fuzz::Bytes(data, size), "bike.json", model, error)) {
    FUZZ_EXPECT(error.rfind("bike.json: ", 0) == 0 && error.size() > 11);
    return 0;
  }
  FUZZ_EXPECT(!model.name.empty() && !model.parts.empty());
  FUZZ_EXPECT(Finite(model.steeringHead));
  for (const BikeModelPart& p : model.parts) {
    FUZZ_EXPECT(!p.name.empty());
    FUZZ_EXPECT(Finite(p.position) && Finite(p.rotation) && Finite(p.scale) && Finite(p.from) && Finite(p.to));
    FUZZ_EXPECT(std::isfinite(p.radius) && p.radius > 0 && std::isfinite(p.tube) && p.tube > 0);
    FUZZ_EXPECT(Within01(p.color) && p.gloss >= 0 && p.gloss <= 1);
  }

  static bool registered = (RegisterContent(), true);
  (void)registered;
  Engine& engine = fuzz::FreshEngine();
  GameObject* bike = nullptr;
  {
    BuildScope scope;
    testground::FlatGround(50, 25);
    bike = testground::SpawnRivoBike({0, 0.4f, 0}, 0);
  }
  FUZZ_EXPECT(DressBike(bike, model));
  engine.StepFrames(2);
  return 0;
}
