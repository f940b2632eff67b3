/*
 * Checks how track files are parsed, read from disk and built into scenes. The first tests feed
 * text or temporary files to the parser and reader and compare the error, which names the file,
 * then the field, then the reason. The later ones go through BuildRaceTrackFile and the scene
 * loader: a track that fails must leave no track manager and send the player back to the menu,
 * while the shipped tracks must yield a manager whose containers hold route, spawn points and
 * checkpoints. Scenes, prefs and the manager's static instance are shared state, so each case sets
 * what it needs before loading.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "RaceFixture.h"
#include "platform/Layers.h"
#include "racing/Checkpoint.h"
#include "platform/ui/Text.h"
#include "racing/RacingModeStartingScript.h"
#include "racing/RacingTrack_Manager.h"
#include "racing/WaypointCircuit.h"
#include "platform/physics/Collider.h"

namespace kick::test {

namespace {

// The smallest route the parser takes: four corners of a closed square. The negative spawn
// distance is deliberate and must be accepted, as a distance may lie before the first node.
const char* kGood = R"({"name":"T","nodes":[{"position":[0,0,0]},{"position":[0,0,100]},{"position":[100,0,100]},{"position":[100,0,0]}],
  "spawnPoints":[{"distance":-10}]})";

}  // namespace

TEST(TrackFile, BrokenFilesNameTheFileAndTheField) {
  struct Case {
    std::string text;
    std::string error;
  };
  // A valid route to splice into the rows below, so that the field under test is what stops the
  // parser.
  const std::string nodes4 = R"("nodes":[{"position":[0,0,0]},{"position":[0,0,100]},{"position":[100,0,100]},{"position":[100,0,0]}])";
  // Some rows lack more than one thing, so they also pin the order of the checks. {"nodes":[]}
  // must report the missing name first, and {"name":"T"} must report nodes although spawnPoints is
  // absent too.
  const Case cases[] = {
      {"{", "t.json: (file): not valid JSON"},
      {"[]", "t.json: (file): expected an object"},
      {R"({"nodes":[]})", "t.json: name: missing"},
      {R"({"name":"T"})", "t.json: nodes: missing"},
      {R"({"name":"T","nodes":[{"position":[0,0,0]}]})", "t.json: nodes: a closed route needs at least 4 nodes"},
      {R"({"name":"T","nodes":[{"position":[0,0,0]},{"position":[0,0]},{"position":[1,0,9]},{"position":[9,0,9]}]})",
       "t.json: nodes[1].position: expected an array of 3 numbers"},
      {R"({"name":"T","nodes":[{"position":[0,0,0]},{"position":[0,"a",5]},{"position":[1,0,9]},{"position":[9,0,9]}]})",
       "t.json: nodes[1].position: expected an array of 3 numbers"},
      {R"({"name":"T","nodes":[{"position":[0,0,0]},{"position":[0,0,0]},{"position":[1,0,9]},{"position":[9,0,9]}]})",
       "t.json: nodes[0].position: lies on the next node"},
      {R"({"name":"T","roadWidth":"wide",)" + nodes4 + "}", "t.json: roadWidth: expected a number"},
      {R"({"name":"T",)" + nodes4 + "}", "t.json: spawnPoints: a track needs at least one spawn point"},
      {R"({"name":"T",)" + nodes4 + R"(,"spawnPoints":[{"offset":2}]})", "t.json: spawnPoints[0].distance: missing"},
      {R"({"name":"T",)" + nodes4 + R"(,"spawnPoints":[{"distance":1}],"checkpoints":[{"distance":5,"type":"Gate"}]})",
       "t.json: checkpoints[0].type: expected \"Speedtrap\" or \"TimeCheckpoint\""},
      {R"({"name":"T",)" + nodes4 + R"(,"spawnPoints":[{"distance":1}],"brakeZones":{"distance":5}})", "t.json: brakeZones: expected an array"},
      {R"({"name":"T",)" + nodes4 + R"(,"spawnPoints":[{"distance":1}],"scenery":[{"kind":"castle","position":[0,0,0]}]})",
       "t.json: scenery[0].kind: expected tree, hill, rock, barrier or grandstand"},
  };
  for (const Case& c : cases) {
    TrackData t;
    std::string error;
    EXPECT_FALSE(ParseTrackFile(c.text, "t.json", t, error)) << c.text;
    // The whole message is compared here, so rewording an error in the parser means changing its
    // row.
    EXPECT_EQ(error, c.error) << c.text;
  }
  TrackData t;
  std::string error;
  EXPECT_TRUE(ParseTrackFile(kGood, "t.json", t, error)) << error;
  EXPECT_EQ(t.nodes.size(), 4u);
}

// Files a player may have edited: far nodes, huge widths, huge counts, a FIFO
// or a folder in the file's place, fields of the wrong kind. Each is refused
// by file and field before anything is built.
TEST(TrackFile, OutOfRangeFilesAreRefusedByFileAndField) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("kickstand-tracks-" + std::to_string(getpid()));
  // Ids are reused, so an aborted run may have left this folder behind; mkfifo would then fail
  // because its file already exists.
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Only the third corner varies, which is why the errors for it name nodes[2].
  auto nodes = [](const std::string& third) {
    return R"("nodes":[{"position":[0,0,0]},{"position":[0,0,100]},)" + third + R"(,{"position":[100,0,0]}])";
  };
  const std::string square = nodes(R"({"position":[100,0,100]})");
  const std::string spawn = R"("spawnPoints":[{"distance":-10}])";
  auto track = [&](const std::string& body) { return "{\"name\":\"T\"," + body + "}"; };
  auto many = [](const std::string& entry, int n) {
    std::string out = "[";
    for (int i = 0; i < n; ++i) out += (i ? "," : "") + entry;
    return out + "]";
  };
  std::string manyNodes = "[";
  // Each node has its own x, so no node lies on the next. An entry takes at most 25 bytes, about
  // 2.5 MB in all, which stays below the 4 MB file limit and lets the entry count be the reason
  // for refusal.
  for (int i = 0; i < 100000; ++i) manyNodes += (i ? "," : "") + std::string(R"({"position":[)") + std::to_string(i) + ",0,0]}";
  manyNodes += "]";
  struct Case {
    const char* name;
    std::string text;  // empty: made below (FIFO, folder)
    // Only the start of the message after the file name, so a row may leave out the exact limits.
    const char* error;
  };
  // Each row should break one limit without tripping an earlier check. long_route is a square with
  // sides of 18000, so 4 x 18000 = 72000 units. padded is a good track followed by 5 MB of spaces,
  // which JSON allows, so only its size can refuse it.
  const Case cases[] = {
      {"far_node", track(nodes(R"({"position":[100,0,1e6]})") + "," + spawn), "nodes[2].position: must lie within"},
      {"far_node_1e5", track(nodes(R"({"position":[100,0,1e5]})") + "," + spawn), "nodes[2].position: must lie within"},
      {"long_route", track(R"("nodes":[{"position":[-9000,0,-9000]},{"position":[-9000,0,9000]},{"position":[9000,0,9000]},{"position":[9000,0,-9000]}],)" + spawn),
       "nodes: the route is 72000 units long"},
      {"wide_road", track(R"("roadWidth":1e30,)" + square + "," + spawn), "roadWidth: must lie within 4 ... 60"},
      {"wide_node", track(nodes(R"({"position":[100,0,100],"width":1e30})") + "," + spawn), "nodes[2].width: must lie within"},
      {"tall_walls", track(R"("wallHeight":-1,)" + square + "," + spawn), "wallHeight: must lie within 0 ... 20"},
      {"many_nodes", track("\"nodes\":" + manyNodes + "," + spawn), "nodes: more than 2000 entries"},
      {"many_spawns", track(square + ",\"spawnPoints\":" + many(R"({"distance":1})", 10000)), "spawnPoints: more than 64 entries"},
      {"many_trees", track(square + "," + spawn + ",\"scenery\":" + many(R"({"kind":"tree","position":[0,0,0]})", 50000)),
       "scenery: more than 4000 entries"},
      {"huge_tree", track(square + "," + spawn + R"(,"scenery":[{"kind":"tree","position":[0,0,0],"size":[1,1e9,1]}])"),
       "scenery[0].size: must lie within"},
      {"far_spawn", track(square + R"(,"spawnPoints":[{"distance":1e20}])"), "spawnPoints[0].distance: must lie within"},
      {"wide_spawn", track(square + R"(,"spawnPoints":[{"distance":1,"offset":1e9}])"), "spawnPoints[0].offset: must lie within"},
      {"long_checkpoint", track(square + "," + spawn + R"(,"checkpoints":[{"distance":5,"type":"TimeCheckpoint","time":-3}])"),
       "checkpoints[0].time: must lie within 0 ... 600"},
      {"long_name", "{\"name\":\"" + std::string(5000, 'x') + "\"," + square + "," + spawn + "}", "name: longer than 200 characters"},
      {"nodes_text", track(R"("nodes":"many",)" + spawn), "nodes: expected an array"},
      {"name_number", R"({"name":5})", "name: expected a text"},
      {"walls_text", track(R"("wallHeight":"high",)" + square + "," + spawn), "wallHeight: expected a number"},
      {"padded", track(square + "," + spawn) + std::string(5u << 20, ' '), "(file): larger than 4 MB"},
      {"fifo", "", "(file): not a regular file"},
      {"folder", "", "(file): not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path file = dir / (std::string(c.name) + ".json");
    // The case name picks what is made on disk, so renaming the fifo or folder row would turn it
    // into an empty regular file. Nothing ever writes to the FIFO: a reader that opened it in the
    // ordinary blocking way would hang the test.
    if (std::string(c.name) == "fifo") ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    else if (std::string(c.name) == "folder") fs::create_directories(file);
    else std::ofstream(file, std::ios::binary) << c.text;
    TrackData t;
    std::string error;
    EXPECT_FALSE(ReadTrackFile(file, std::string(c.name) + ".json", t, error));
    // rfind with position 0 can match only at the very start, so this asks whether the error
    // begins with the expected text.
    EXPECT_EQ(error.rfind(std::string(c.name) + ".json: " + c.error, 0), 0u) << error;
    // A refused file must hand back no nodes, even when they were good and another field failed,
    // as in wide_road.
    EXPECT_TRUE(t.nodes.empty());
  }
  // The limits leave room for every shipped track (tested below) and for a
  // track at the edges of the ranges.
  std::ofstream(dir / "edge.json") << track(
      R"("roadWidth":60,"wallHeight":20,"nodes":[{"position":[-4000,0,-4000]},{"position":[-4000,0,4000]},{"position":[4000,0,4000]},{"position":[4000,0,-4000]}],)" + spawn);
  TrackData t;
  std::string error;
  // Road width 60 and wall height 20 are the tops of their ranges and must be accepted. The route
  // is 4 x 8000 = 32000 units long.
  EXPECT_TRUE(ReadTrackFile(dir / "edge.json", "edge.json", t, error)) << error;
  fs::remove_all(dir);
}

TEST_F(RaceTest, MissingTrackFileLogsAndBuildsNothing) {
  EXPECT_FALSE(BuildRaceTrackFile("no_such_track"));
  // Failure must show in the scene as well as in the return value: no half-built track stays
  // behind.
  EXPECT_EQ(FindObjectOfType<RacingTrack_Manager>(), nullptr);
}

// A track that cannot be built leaves no race: the loading screen says so
// and the game goes back to the menu, instead of an empty grid.
TEST_F(RaceTest, ATrackThatCannotBeBuiltGoesBackToTheMenuWithAMessage) {
  // The loader drops the result, so the scene itself loads normally and the starting script has to
  // notice that no track came with it.
  SceneManager::Register("Track_Broken", [] { BuildRaceTrackFile("no_such_track"); });
  struct Case {
    const char* name;
    int environment;
    bool ownScene;  // a host scene of the test's own that names Track_Broken
  };
  for (Case c : {Case{"broken file", 0, true}, Case{"no track for the index", 99, false}}) {
    SCOPED_TRACE(c.name);
    // Index 0 picks the single entry in the test's own TrackSceneName list; 99 stands for an index
    // that has no track.
    Prefs::SetInt("RaceTrack", c.environment);
    if (c.ownScene) {
      SceneManager::Register("BrokenRace", [] {
        auto* root = GameObject::Create("RaceObjects");
        // The race objects start switched off, so the check below shows that the script did not
        // switch them on.
        root->SetActive(false);
        auto* loading = GameObject::Create("StartingLoadScreen");
        auto* text = GameObject::Create("LoadingText", &loading->transform())->AddComponent<Text>();
        BuildScope scope;
        auto* start = GameObject::Create("RacingModeStartingScript")->AddComponent<RacingModeStartingScript>();
        start->Game_Object = root;
        start->StartingLoadScreen = loading;
        start->loadingText = text;
        start->TrackSceneName = {"Track_Broken"};
      });
      SceneManager::LoadScene("BrokenRace");
    } else {
      SceneManager::LoadScene("BikeRace");
    }
    // Long enough for the failure to be noticed, but short enough that the message is still up and
    // the menu has not replaced it.
    Step(1);
    GameObject* label = GameObject::Find("LoadingText");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->activeInHierarchy());
    EXPECT_EQ(label->GetComponent<Text>()->text(), RacingModeStartingScript::kTrackFailedText);
    GameObject* race = GameObject::Find("RaceObjects");
    // Both outcomes count as no race: the object is not found, or it is found but switched off.
    EXPECT_TRUE(race == nullptr || !race->activeSelf());
    Step(3);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
  }
}

// Every shipped track parses, and its scene holds what the race takes from it.
TEST_F(RaceTest, ShippedTracksBuildTheirScenes) {
  struct Case {
    const char* scene;
    float minLength;
  };
  const auto& names = RaceTrackSceneNames();
  ASSERT_GE(names.size(), 7u);
  for (Case c : {Case{"Track_Coastline", 2000}, Case{"Track_HairpinValley", 2000}, Case{"Track_RidgeJumps", 2000},
                 Case{"Track_GrandTour", 6000}}) {
    SCOPED_TRACE(c.scene);
    EXPECT_NE(std::find(names.begin(), names.end(), c.scene), names.end());
    SceneManager::LoadScene(c.scene);
    Frames(2);
    // Fetched again after each load, since the pointer from the previous track's scene must not be
    // reused.
    RacingTrack_Manager* track = RacingTrack_Manager::instance.get();
    ASSERT_NE(track, nullptr);
    // An assert, not an expect, because the lines below dereference these containers.
    ASSERT_TRUE(track->pathContainer && track->spawnpointContainer && track->checkpointContainer && track->TrackObject);
    EXPECT_GE(track->spawnpointContainer->childCount(), 10);
    auto* circuit = track->pathContainer->GetComponent<WaypointCircuit>();
    ASSERT_NE(circuit, nullptr);
    EXPECT_GT(circuit->Length(), c.minLength);
    EXPECT_NE(GameObject::FindWithTag("FinishLine"), nullptr);
    auto checkpoints = track->checkpointContainer->gameObject().GetComponentsInChildren<Checkpoint>();
    EXPECT_GE(checkpoints.size(), 4u);
    // The road is under every spawn point.
    for (int i = 0; i < track->spawnpointContainer->childCount(); ++i) {
      RaycastHit hit;
      Vector3 p = track->spawnpointContainer->GetChild(i)->position();
      // The ray starts 2 above the spawn point and is 10 long, so it finds ground down to 8 below
      // it.
      ASSERT_TRUE(Physics::Raycast(p + Vector3{0, 2, 0}, Vector3::Down(), hit, 10));
      // The first thing hit must be the road, so scenery or other ground covering it at a spawn
      // point fails too.
      EXPECT_EQ(hit.collider()->gameObject().name(), "Road");
    }
  }
}

}  // namespace kick::test
