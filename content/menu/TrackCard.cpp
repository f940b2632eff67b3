/*
 * Turns a plain menu button into a track card by adding panels and labels under the button's
 * transform. The track file supplies the points, which are resampled to evenly spaced dots, scaled
 * to fit the map window and drawn one small panel each. The same pass measures the length shown
 * beside the map, so the label has to be made after the map. A track file that is absent or does
 * not load leaves the map without dots and the length blank, while the rest of the card is still
 * built.
 */
#include "content/menu/TrackCard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/RaceContent.h"
#include "content/RaceTrackFile.h"
#include "content/UiBuild.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSkin.h"

using namespace kick;

namespace menucontent {

namespace {

constexpr int kMapDots = 44;

Color BadgeColor(RaceType type) {
  switch (type) {
    case RaceType::Circuit: return {0.13f, 0.55f, 0.9f, 1};
    case RaceType::LapKnockout: return {0.85f, 0.3f, 0.25f, 1};
    case RaceType::TimeTrial: return {0.2f, 0.7f, 0.45f, 1};
    case RaceType::SpeedTrap: return {0.95f, 0.55f, 0.1f, 1};
    case RaceType::Checkpoints: return {0.55f, 0.4f, 0.9f, 1};
    case RaceType::Elimination: return {0.75f, 0.2f, 0.45f, 1};
    case RaceType::Drift: return {0.1f, 0.65f, 0.7f, 1};
  }
  // Reached only by a value outside the cases above, which then gets the palette's neutral colour.
  return UiSkin::Palette().secondary;
}

// Points spread evenly along the track's line (x, z seen from above), and its length.
std::vector<Vector2> AlongTheLine(const TrackData& track, int count, float& length) {
  std::vector<Vector2> line;
  for (const TrackNode& n : track.nodes) line.push_back({n.position.x, n.position.z});
  length = 0;
  std::vector<Vector2> out;
  if (line.size() < 2) return out;
  std::vector<float> at{0};
  // Running distance from the first node to node i; the last entry equals the full length.
  for (size_t i = 1; i < line.size(); ++i) at.push_back(length += Vector2::Distance(line[i - 1], line[i]));
  // With all nodes on one spot there is no line to walk, so the caller gets no dots.
  if (length <= 0) return out;
  // Kept across the dots: their distances only grow, so the search never has to go back.
  size_t seg = 1;
  for (int k = 0; k < count; ++k) {
    // Dividing by count - 1 puts the first and last points on the line's two ends, so count must
    // be at least 2. With nodes at 0, 100 and 300 m and a count of 4, k = 2 gives 200 m, halfway
    // along the second segment.
    float d = length * static_cast<float>(k) / static_cast<float>(count - 1);
    while (seg + 1 < at.size() && at[seg] < d) ++seg;
    // Two nodes on the same spot give a zero span; t is then 0 rather than a division by zero.
    float span = at[seg] - at[seg - 1];
    float t = span > 0 ? (d - at[seg - 1]) / span : 0;
    out.push_back(line[seg - 1] + (line[seg] - line[seg - 1]) * t);
  }
  return out;
}

std::string Kilometres(float metres) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f km", metres / 1000.0f);
  return buf;
}

}  // namespace

void DressTrackCard(Button& button, Rect card, const std::string& scene, RaceType type) {
  Transform* b = &button.transform();
  // The name along the card's foot; the caption keeps its object, so whatever reads it still finds it.
  if (b->childCount() > 0)
    if (auto* caption = b->GetChild(0)->gameObject().GetComponent<Text>()) {
      caption->text(RaceTrackTitle(scene));
      caption->fontSize = 30;
      SetLayout(caption->gameObject(), content::Within({card.x + 10, card.y + 6, card.width - 20, 46}, card));
    }
  // The map, in a sunk window.
  const Rect map{card.x + 12, card.y + 56, card.width * 0.6f, card.height - 68};
  auto* well = content::Panel(button.gameObject().name() + "Map", b, map, Color{0.05f, 0.07f, 0.12f, 0.85f});
  Image* wellImage = well->GetComponent<Image>();
  UiSkin::DressField(*wellImage);
  wellImage->raycastTarget = false;
  TrackData track;
  std::string error;
  float length = 0;
  const std::string file = RaceTrackFile(scene);
  if (!file.empty() && LoadTrackFile(file, track, error)) {
    std::vector<Vector2> dots = AlongTheLine(track, kMapDots, length);
    if (!dots.empty()) {
      Vector2 lo = dots[0], hi = dots[0];
      for (Vector2 p : dots) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
      }
      const float pad = 14, dot = 9;
      // The floor of 1 keeps a track that is straight along one axis from dividing by zero.
      const float sx = (map.width - 2 * pad) / std::max(1.0f, hi.x - lo.x), sy = (map.height - 2 * pad) / std::max(1.0f, hi.y - lo.y);
      // The smaller scale serves both axes, so the shape is not stretched: a 300 by 232 window
      // leaves 272 by 204 inside the padding, and a 544 by 204 track is drawn at 0.5.
      const float s = std::min(sx, sy);
      const Vector2 mid = map.center(), c = (lo + hi) * 0.5f;
      for (size_t i = 0; i < dots.size(); ++i) {
        Vector2 p = mid + (dots[i] - c) * s;
        // The first dot lies on the first node and is drawn larger and white to mark the start.
        const bool start = i == 0;
        const float size = start ? dot * 1.8f : dot;
        auto* d = content::Panel(button.gameObject().name() + "MapDot" + std::to_string(i), &well->transform(),
                                 {p.x - size / 2, p.y - size / 2, size, size}, start ? Color{1, 1, 1, 1} : Color{1, 0.78f, 0.25f, 1});
        Image* di = d->GetComponent<Image>();
        UiSkin::DressBar(*di);
        di->raycastTarget = false;
      }
    }
  }
  // The race type's badge, the length and the record beside the map.
  const float x = map.xMax() + 8, w = card.xMax() - 10 - x;
  auto* badge = content::Panel(button.gameObject().name() + "Badge", b, {x, card.yMax() - 52, w, 38}, BadgeColor(type));
  Image* badgeImage = badge->GetComponent<Image>();
  UiSkin::DressBar(*badgeImage);
  badgeImage->raycastTarget = false;
  auto* badgeText = content::Label(button.gameObject().name() + "BadgeText", &badge->transform(), {x, card.yMax() - 52, w, 38},
                                   RaceTypeTitle(type), 20);
  badgeText->raycastTarget = false;
  content::Label(button.gameObject().name() + "Length", b, {x, card.yMax() - 110, w, 40}, length > 0 ? Kilometres(length) : "", 24,
                 Color{0.85f, 0.9f, 1, 1});
  const std::string best = Prefs::GetString("BestTime" + scene);
  content::Label(button.gameObject().name() + "Record", b, {x, card.y + 56, w, 50}, best.empty() ? "No record" : "Best\n" + best, 20,
                 Color{1, 0.85f, 0.35f, 1});
}

}  // namespace menucontent
