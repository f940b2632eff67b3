// A component's property table: the dump, a level file's settings by name
// with their bounds and errors, and the defaults all come from the one
// declaration of its fields.
#include <string>

#include "Fixture.h"
#include "platform/Behaviour.h"
#include "platform/Json.h"
#include "platform/Properties.h"
#include "platform/PropertyReader.h"

namespace kick::test {
namespace {

// Takes one sample component through the whole property path. Its table is what Describe prints
// from, and Read parses a JSON text and passes it to ReadProperties, which sets the fields by name
// or gives back an error. The tests compare whole strings, so the order, number formats, bounds
// and names declared in the table are all part of what is expected. Every test creates its own
// lamps and starts from the member initialisers.
enum class Beam { Narrow, Wide, Flood };

// A lamp as a level might place one. `glow` is the field a later version
// adds: one line in the table and nothing else.
class Lamp : public Behaviour {
 public:
  bool lit = true;
  int bulbs = 2;
  float brightness = 0.5f;
  std::string label = "porch";
  Vector3 offset{0, 1.5f, 0};
  Beam beam = Beam::Wide;
  float glow = 0.25f;

  const PropertyTable* Properties() const override {
    using F = Fields<Lamp>;
    // Built on the first call and then shared by every Lamp. That works because the entries hold
    // member pointers and functions that take the lamp, not the values of one instance.
    static const PropertyTable table = PropertyTable::Of<Lamp>({
        F::Field("lit", &Lamp::lit),
        F::Field("bulbs", &Lamp::bulbs).Range(0, 8),
        F::Field("brightness", &Lamp::brightness).Fixed(2).Range(0, 1),
        F::Field("label", &Lamp::label).Quoted(),
        F::Field("offset", &Lamp::offset).Fixed(1).Range(-10, 10),
        F::Field("beam", &Lamp::beam).Names({"Narrow", "Wide", "Flood"}),
        F::Show("watts", [](const Lamp& l) { return l.lit ? l.bulbs * 40 : 0; }),
        F::When(F::Show("", [](const Lamp&) { return std::string("flickering"); }),
                [](const Lamp& l) { return l.brightness < 0.1f; }),
        F::Field("glow", &Lamp::glow).General().Range(0, 4),
    });
    return &table;
  }
};

// The last two names only supply the prefix of error messages, as in "lamps.json: lamps[3].bulbs:
// ...". A text that does not parse fails the test here and returns false before ReadProperties
// runs, leaving `error` as it was.
bool Read(Lamp& lamp, const std::string& text, std::string& error) {
  auto json = ParseJson(text);
  EXPECT_TRUE(json) << text;
  return json && ReadProperties(*json, lamp, "lamps.json", "lamps[3]", error);
}

class Properties : public EngineTest {};

}  // namespace

TEST_F(Properties, DumpComesFromTheTableInItsOrder) {
  auto* lamp = GameObject::Create("Lamp")->AddComponent<Lamp>();
  // The lamp is lit with 2 bulbs, so watts shows 2 * 40 = 80. At brightness 0.50 the conditional
  // word is absent.
  EXPECT_EQ(lamp->Describe(),
            "lit=true bulbs=2 brightness=0.50 label=\"porch\" offset=0.0,1.5,0.0 beam=Wide watts=80 glow=0.25");
  // 0.05 is under the 0.1 limit of the conditional entry, so "flickering" appears in its table
  // position, between watts and glow. An unlit lamp shows 0 watts whatever its bulbs.
  lamp->brightness = 0.05f;
  lamp->lit = false;
  EXPECT_EQ(lamp->Describe(),
            "lit=false bulbs=2 brightness=0.05 label=\"porch\" offset=0.0,1.5,0.0 beam=Wide watts=0 flickering glow=0.25");
}

TEST_F(Properties, LevelFileSetsFieldsByNameTheNewOneToo) {
  auto* lamp = GameObject::Create("Lamp")->AddComponent<Lamp>();
  std::string error;
  ASSERT_TRUE(Read(*lamp,
                   R"({"lit": false, "bulbs": 4, "brightness": 0.75, "label": "gate", "offset": [1, 2, -3],
                       "beam": "Flood", "glow": 3.5})",
                   error))
      << error;
  EXPECT_FALSE(lamp->lit);
  EXPECT_EQ(lamp->bulbs, 4);
  EXPECT_FLOAT_EQ(lamp->brightness, 0.75f);
  EXPECT_EQ(lamp->label, "gate");
  EXPECT_EQ(lamp->offset, Vector3(1, 2, -3));
  EXPECT_EQ(lamp->beam, Beam::Flood);
  EXPECT_FLOAT_EQ(lamp->glow, 3.5f);
  EXPECT_NE(lamp->Describe().find(" glow=3.5"), std::string::npos) << lamp->Describe();
}

TEST_F(Properties, BadSettingIsRefusedByFileAndFieldAndSetsNothing) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Two cases pair a valid bulbs of 3 with a bad setting. A reader that stored values as it went
  // could leave 3 behind, and the comparison of dumps below would catch it.
  const Case cases[] = {
      {R"({"bulbs": 3, "colour": "red"})", "lamps.json: lamps[3].colour: no such field"},
      {R"({"bulbs": 9})", "lamps.json: lamps[3].bulbs: must lie within 0 ... 8"},
      {R"({"bulbs": 2.5})", "lamps.json: lamps[3].bulbs: expected a whole number"},
      {R"({"bulbs": 3, "brightness": "high"})", "lamps.json: lamps[3].brightness: expected a number"},
      {R"({"glow": 1e30})", "lamps.json: lamps[3].glow: must lie within 0 ... 4"},
      {R"({"lit": 1})", "lamps.json: lamps[3].lit: expected true or false"},
      {R"({"offset": [1, 2]})", "lamps.json: lamps[3].offset: expected an array of 3 numbers"},
      {R"({"offset": [1, 2, 30]})", "lamps.json: lamps[3].offset: each number must lie within -10 ... 10"},
      {R"({"beam": "Spot"})", "lamps.json: lamps[3].beam: expected \"Narrow\", \"Wide\" or \"Flood\""},
      {R"({"watts": 100})", "lamps.json: lamps[3].watts: is shown, not set"},
      {R"({"label": 7})", "lamps.json: lamps[3].label: expected a text"},
      {R"([1, 2])", "lamps.json: lamps[3]: expected an object"},
  };
  for (const Case& c : cases) {
    auto* lamp = GameObject::Create("Lamp")->AddComponent<Lamp>();
    const std::string before = lamp->Describe();
    std::string error;
    EXPECT_FALSE(Read(*lamp, c.text, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
    EXPECT_EQ(lamp->Describe(), before) << c.text << " set part of the lamp";
  }
  // A text longer than any name a level gives.
  auto* lamp = GameObject::Create("Lamp")->AddComponent<Lamp>();
  // 201 characters is one past the limit, the shortest text that must be refused.
  std::string error;
  EXPECT_FALSE(Read(*lamp, "{\"label\": \"" + std::string(201, 'x') + "\"}", error));
  EXPECT_EQ(error, "lamps.json: lamps[3].label: longer than 200 characters");
}

TEST_F(Properties, DefaultsAreTheFieldsOfAFreshComponent) {
  auto* lamp = GameObject::Create("Lamp")->AddComponent<Lamp>();
  const PropertyTable& table = *lamp->Properties();
  // Defaults leaves out watts, which is computed from other fields and has no value of its own to
  // restore.
  EXPECT_EQ(table.Defaults(), "lit=true bulbs=2 brightness=0.50 label=\"porch\" offset=0.0,1.5,0.0 beam=Wide glow=0.25");
  std::string error;
  // Move three fields away from their defaults first, or the reset would have nothing to undo.
  ASSERT_TRUE(Read(*lamp, R"({"bulbs": 5, "beam": "Narrow", "glow": 2})", error)) << error;
  ASSERT_TRUE(table.ResetToDefaults(*lamp));
  EXPECT_EQ(lamp->bulbs, 2);
  EXPECT_EQ(lamp->beam, Beam::Wide);
  EXPECT_FLOAT_EQ(lamp->glow, 0.25f);
}

}  // namespace kick::test
