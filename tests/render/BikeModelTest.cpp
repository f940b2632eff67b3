/*
 * Checks bike model files and the looks built from them. The plain tests work on the parsed
 * BikeModel: shipped files must hold the expected parts on the right mounts, and broken ones must
 * name the faulty field. The BikeLookTest cases use the bike from the BikeTest fixture to see that
 * its look follows the lean and can be swapped by DressBike, and they build looks without a bike
 * through BuildBikeLook. They find the built pieces by name, such as FrontWheelLook and BarsLook,
 * so renaming one breaks them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "bike/BikeFixture.h"
#include "content/BikeModel.h"
#include "platform/GameObject.h"
#include "platform/render/Bounds.h"
#include "platform/render/MeshRenderer.h"

namespace kick::test {
namespace {

// Looks for a part on the given mount whose name starts with the prefix. Searching backwards from
// position 0 can only match at the very start, so "Tyre" accepts "TyreLeft" but not "OldTyre".
bool HasPart(const BikeModel& m, const std::string& prefix, BikePartMount mount) {
  for (auto& p : m.parts)
    if (p.mount == mount && p.name.rfind(prefix, 0) == 0) return true;
  return false;
}

TEST(BikeModelTest, EveryShippedBikeHasWhatMakesAMotorbikeAndLooksItsOwn) {
  ASSERT_GE(BikeModelCount(), 8);
  // Sets drop duplicates, so their sizes reach the model count only if no two bikes share a name
  // or a tank colour.
  std::set<std::string> names, paints;
  for (int i = 0; i < BikeModelCount(); ++i) {
    BikeModel m;
    std::string error;
    ASSERT_TRUE(LoadBikeModel(BikeModelFile(i), m, error)) << error;
    SCOPED_TRACE(m.name);
    for (BikePartMount w : {BikePartMount::FrontWheel, BikePartMount::RearWheel}) {
      EXPECT_TRUE(HasPart(m, "Tyre", w));
      EXPECT_TRUE(HasPart(m, "Rim", w));
    }
    EXPECT_TRUE(HasPart(m, "Fork", BikePartMount::Bars));
    EXPECT_TRUE(HasPart(m, "Handlebar", BikePartMount::Bars));
    for (const char* part : {"Frame", "Tank", "Seat", "Exhaust", "Engine"}) EXPECT_TRUE(HasPart(m, part, BikePartMount::Body)) << part;
    names.insert(m.name);
    // The colour is taken only from a part named exactly "Tank", while the check above accepts any
    // name that starts that way. A model with just a "TankTop" would pass there and leave the
    // paints one short.
    for (auto& p : m.parts)
      if (p.name == "Tank")
        paints.insert(std::to_string(p.color.r) + "," + std::to_string(p.color.g) + "," + std::to_string(p.color.b));
  }
  EXPECT_EQ(names.size(), static_cast<size_t>(BikeModelCount()));
  EXPECT_EQ(paints.size(), static_cast<size_t>(BikeModelCount()));
}

TEST(BikeModelTest, BadFilesNameTheFileAndTheField) {
  // The fields of a valid part without its braces, so that a case can add one more field before
  // closing it.
  const std::string part = R"("name": "Tank", "shape": "box", "color": [1, 0, 0])";
  struct Case {
    std::string text, error;
  } cases[] = {
      {"{", "bike.json: (file): not valid JSON"},
      {"[]", "bike.json: (file): expected an object"},
      {R"({"parts": [{)" + part + "}]}", "bike.json: name: expected a name"},
      {R"({"name": "A"})", "bike.json: parts: expected a list of parts"},
      {R"({"name": "A", "parts": []})", "bike.json: parts: expected a list of parts"},
      {R"({"name": "A", "parts": [{"name": "T", "shape": "cube", "color": [1, 0, 0]}]})", "bike.json: parts[0].shape: expected box"},
      {R"({"name": "A", "parts": [{)" + part + R"(}, {"name": "W", "shape": "torus", "radius": 0.4, "color": [0, 0, 0]}]})",
       "bike.json: parts[1].tube: required for a torus"},
      {R"({"name": "A", "parts": [{"name": "R", "shape": "rod", "from": [0, 0, 0], "radius": 0.1, "color": [0, 0, 0]}]})",
       "bike.json: parts[0].to: a rod needs from and to"},
      {R"({"name": "A", "parts": [{)" + part + R"(, "position": [0, "up", 0]}]})", "bike.json: parts[0].position[1]: expected a number"},
      {R"({"name": "A", "parts": [{)" + part + R"(, "mount": "tail"}]})", "bike.json: parts[0].mount: expected body"},
      {R"({"name": "A", "parts": [{"name": "T", "shape": "box", "color": "paint"}]})",
       "bike.json: parts[0].color: no colour \"paint\" in colors"},
      {R"({"name": "A", "colors": {"paint": [2, 0, 0]}, "parts": [{)" + part + "}]}", "bike.json: colors.paint[0]: expected 0..1"},
      {R"({"name": "A", "parts": [{)" + part + R"(, "colour": [1, 0, 0]}]})", "bike.json: parts[0].colour: unknown field"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.text);
    BikeModel m;
    std::string error;
    EXPECT_FALSE(ParseBikeModel(c.text, "bike.json", m, error));
    // Only the start of the message is compared, so "expected box" may be followed by more text.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
  BikeModel m;
  std::string error;
  EXPECT_FALSE(LoadBikeModel("/nonexistent/bike.json", m, error));
  EXPECT_EQ(error, "/nonexistent/bike.json: (file): cannot be read");
}

class BikeLookTest : public BikeTest {
 protected:
  // The pieces hang under two parents: those that steer are under BikeSteering, the others under
  // BikeModel. The result is null when neither has the name.
  Transform* Look(const char* name) const {
    auto& r = bike->bikeReferences;
    Transform* t = r.BikeModel->Find(name);
    return t ? t : r.BikeSteering->Find(name);
  }
};

TEST_F(BikeLookTest, TheWholeVisibleBikeLeansAsOne) {
  RideOnFlat();
  auto& r = bike->bikeReferences;
  Transform* front = Look("FrontWheelLook");
  Transform* rear = Look("RearWheelLook");
  ASSERT_TRUE(front && rear);
  // Upright at rest, the looks sit where the controller put the wheels.
  EXPECT_LT((front->position() - r.FrontWheel->position()).Magnitude(), 1e-3f);
  EXPECT_LT((rear->position() - r.RearWheel->position()).Magnitude(), 1e-3f);

  // The bike gets three seconds to pick up speed before the turn, which then lasts one second.
  Hold(KeyCode::W);
  Step(3);
  Hold(KeyCode::D);
  Step(1);
  float lean = bike->currentLeanAngle();
  // Near upright the checks below would pass even for wheels that ignore the lean, so too small an
  // angle ends the test.
  ASSERT_LT(lean, -15);  // leaning right, well over
  // An axle 0.5 above its contact point drops with the cosine of the lean: at 30 degrees it should
  // be at 0.5 * 0.866 = 0.433.
  for (Transform* wheel : {front, rear}) {
    // In the leaning body's own frame the wheels stay on its centre line...
    Vector3 local = r.BikeModel->InverseTransformPoint(wheel->position());
    EXPECT_NEAR(local.x, 0, 0.02f);
    // ...and leaned over with it, their contact stays on the ground.
    EXPECT_NEAR(wheel->position().y, 0.5f * std::cos(lean * Mathf::Deg2Rad), 0.05f);
  }
  // The handlebars and fork stay on the bike: what steers sits on its centre
  // line, around the steering head, in the lean.
  Bounds bars;
  // The first box replaces the default one instead of growing it, or the default box would count
  // as part of the bars.
  bool first = true;
  for (auto* mr : Look("BarsLook")->gameObject().GetComponentsInChildren<MeshRenderer>()) {
    if (first) bars = mr->bounds();
    else bars.Encapsulate(mr->bounds());
    first = false;
  }
  // Still true only if no renderer was found, and then the bounds would mean nothing.
  ASSERT_FALSE(first);
  Vector3 barLocal = r.BikeModel->InverseTransformPoint(bars.center);
  EXPECT_NEAR(barLocal.x, 0, 0.15f);  // turned with the bars, not off the bike
  // This compares like with like only while the steering parent's local position is given in
  // BikeModel's space.
  EXPECT_LT((barLocal - r.BikeSteeringParent->localPosition()).Magnitude(), 0.4f);
}

TEST_F(BikeLookTest, DressingSwapsTheLookAndABadIndexGetsTheStandIn) {
  RideOnFlat();
  GameObject* g = &bike->gameObject();
  // Counts the renderers that are active in the hierarchy, so hidden ones do not add to the total.
  auto parts = [&] {
    int n = 0;
    for (auto* mr : g->GetComponentsInChildren<MeshRenderer>()) n += mr->gameObject().activeInHierarchy();
    return n;
  };
  BikeModel model;
  std::string error;
  // Loaded separately only to learn how many parts the file lists, for the comparison with the
  // drawn meshes.
  ASSERT_TRUE(LoadBikeModel(BikeModelFile(3), model, error)) << error;
  ASSERT_TRUE(DressBike(g, 3));
  const int dressed = parts();
  // Drawn as a few merged meshes, not one per part.
  EXPECT_GT(dressed, 4);
  EXPECT_LT(dressed, static_cast<int>(model.parts.size()) / 2);
  EXPECT_EQ(bike->bikeReferences.BodyMesh->name(), "BodyLook");
  Step(0.5f);  // the old look is gone for good, and the new one rides
  EXPECT_EQ(parts(), dressed);
  EXPECT_FALSE(DressBike(g, BikeModelCount()));
  EXPECT_EQ(parts(), 3);
}

TEST_F(BikeLookTest, EveryBikeStandsOnItsOwnForTheShowroom) {
  for (int i = 0; i < BikeModelCount(); ++i) {
    GameObject* look = BuildBikeLook(i);
    ASSERT_NE(look, nullptr);
    Transform* front = look->transform().Find("FrontWheelLook");
    Transform* rear = look->transform().Find("RearWheelLook");
    ASSERT_TRUE(front && rear && look->transform().Find("BodyLook") && look->transform().Find("BarsLook"));
    // Tyres touch the ground 0.38 m below the bike's origin, whatever the model.
    for (Transform* w : {front, rear}) {
      auto renderers = w->gameObject().GetComponentsInChildren<MeshRenderer>();
      ASSERT_FALSE(renderers.empty());
      // Starts above any real height, so the first renderer always lowers it. The bounds are in
      // world space, so the result is relative to the bike's origin only because the look is left
      // where it was built.
      float bottom = 1e9f;
      for (auto* r : renderers) bottom = std::min(bottom, r->bounds().min().y);
      EXPECT_NEAR(bottom, -0.38f, 0.01f) << i;
    }
  }
}

}  // namespace
}  // namespace kick::test
