// MakeSprites: draws the UI's sprites (flags, avatars, frames, the crate,
// challenge states, tire buttons, reward icons, the spin wheel's disc, the
// UI skin and the icons) as small PNGs into a folder, content/sprites by
// default, with the 9-slice borders of the frames and the skin in
// borders.json. Shapes are filled with 4x4 supersampling so edges are smooth.
//
//   kickstand_makesprites [folder]
#include <cstdio>

#include "app/desktop/tools/SkinSprites.h"

namespace {

using namespace sprites;

// --- flags (96x64) ---------------------------------------------------------

Canvas Stripes(const std::vector<Rgba>& bands, bool vertical) {
  Canvas c(96, 64);
  float n = static_cast<float>(bands.size());
  for (size_t i = 0; i < bands.size(); ++i) {
    // Each band takes an equal share of the flag: with three bands, i = 1 gives a = 1/3 and b =
    // 2/3, so a vertical band runs from x 32 to 64. y grows upward on the canvas, which is why the
    // horizontal case flips a and b. An empty list leaves the canvas blank.
    float a = static_cast<float>(i) / n, b = static_cast<float>(i + 1) / n;
    if (vertical) c.Rect(a * 96, 0, b * 96, 64, bands[i]);
    else c.Rect(0, (1 - b) * 64, 96, (1 - a) * 64, bands[i]);  // the first band on top
  }
  return c;
}

Canvas FlagUs() {
  Canvas c(96, 64);
  // Stripes count down from the top edge, each 64/13 (about 4.9) high. Even ones are red, so the
  // first and the thirteenth both are.
  for (int i = 0; i < 13; ++i)
    c.Rect(0, 64 - (i + 1) * 64.0f / 13, 96, 64 - i * 64.0f / 13, i % 2 ? kWhite : Hex(0xB22234));
  // The blue field is as deep as seven stripes, so its lower edge (y about 29.5) falls exactly on
  // a stripe boundary. It has to follow the stripes, which would otherwise cover it.
  c.Rect(0, 64 - 7 * 64.0f / 13, 40, 64, Hex(0x3C3B6E));
  // Five rows of six dots, with centres from x 4 to 36 and y 60.5 down to 34.5, which keeps them
  // all inside the 40 wide blue field.
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 6; ++col) c.Circle(4 + col * 6.4f, 64 - 3.5f - row * 6.5f, 1.3f, kWhite);
  return c;
}

Canvas FlagIndia() {
  Canvas c = Stripes({Hex(0xFF9933), kWhite, Hex(0x138808)}, false);
  c.Ring(48, 32, 6.5f, 8, Hex(0x000080));
  // Twelve spokes, 30 degrees apart. Their length of 7 runs past the ring's inner radius of 6.5,
  // so no gap shows between spoke and ring.
  for (int i = 0; i < 12; ++i) {
    float a = static_cast<float>(i) * 3.14159265f / 6;
    c.Line(48, 32, 48 + 7 * std::cos(a), 32 + 7 * std::sin(a), 0.45f, Hex(0x000080));
  }
  return c;
}

Canvas FlagBrazil() {
  Canvas c(96, 64);
  c.Rect(0, 0, 96, 64, Hex(0x009C3B));
  // A rhombus: the two scaled distances from the centre add up to at most 1, which puts its
  // corners at x 8 and 88 and at y 7 and 57.
  c.Fill([](float x, float y) { return std::fabs(x - 48) / 40 + std::fabs(y - 32) / 25 <= 1; }, Hex(0xFFDF00));
  c.Circle(48, 32, 13, Hex(0x002776));
  c.Line(36, 30, 60, 36, 1.4f, kWhite);
  return c;
}

Canvas FlagJapan() {
  Canvas c(96, 64);
  c.Rect(0, 0, 96, 64, kWhite);
  c.Circle(48, 32, 19, Hex(0xBC002D));
  return c;
}

Canvas FlagPakistan() {
  Canvas c(96, 64);
  c.Rect(0, 0, 96, 64, Hex(0x01411C));
  c.Rect(0, 0, 24, 64, kWhite);
  c.Fill([](float x, float y) {
    // The crescent is a disc minus a smaller one shifted up and to the right. The point (46, 24)
    // is 14.4 from the first centre and 20.8 from the second, so it is painted; (66, 38) is 10 and
    // 3.6 away, so it stays green.
    return std::hypot(x - 58, y - 32) <= 17 && std::hypot(x - 63, y - 36) > 14.5f;
  }, kWhite);
  c.Star(68, 40, 6, kWhite);
  return c;
}

Canvas FlagUk() {
  Canvas c(96, 64);
  c.Rect(0, 0, 96, 64, Hex(0x012169));
  // The order of the layers makes the flag: white diagonals, thinner red ones on them, then the
  // upright white cross over their meeting point, and the red cross last. The red cross is 12 wide
  // on a white one of 20, leaving a 4 pixel white edge on either side.
  c.Line(0, 0, 96, 64, 6, kWhite);
  c.Line(0, 64, 96, 0, 6, kWhite);
  c.Line(0, 0, 96, 64, 2, Hex(0xC8102E));
  c.Line(0, 64, 96, 0, 2, Hex(0xC8102E));
  c.Rect(38, 0, 58, 64, kWhite);
  c.Rect(0, 22, 96, 42, kWhite);
  c.Rect(42, 0, 54, 64, Hex(0xC8102E));
  c.Rect(0, 26, 96, 38, Hex(0xC8102E));
  return c;
}

Canvas FlagSpain() {
  Canvas c(96, 64);
  c.Rect(0, 0, 96, 64, Hex(0xAA151B));
  // The yellow band takes the middle 32 of the 64 rows, twice the height of each red one.
  c.Rect(0, 16, 96, 48, Hex(0xF1BF00));
  c.RoundRect(22, 24, 32, 40, 2, Hex(0xAA151B, 0.8f));
  return c;
}

// --- avatars (128x128) -----------------------------------------------------

Canvas Avatar(bool female) {
  Canvas c(128, 128);
  // The layers go from back to front: disc and ring, shirt, neck, long hair, face, fringe, then
  // eyes and mouth. Moving one changes what it hides.
  c.Circle(64, 64, 62, female ? Hex(0xE57BA8) : Hex(0x4A8FE0));
  c.Ring(64, 64, 58, 62, kWhite);
  Rgba skin = Hex(0xF2C29B), hair = female ? Hex(0x5A3220) : Hex(0x2B2118);
  Rgba shirt = female ? Hex(0x8E3B8F) : Hex(0x1F3F75);
  // Shoulders, cut by the round frame.
  c.Fill([](float x, float y) {
    // The shirt is an ellipse around (64, 12) that reaches up to y 52. The limit of 58 is the
    // white ring's inner radius, so the shirt stops where the ring begins.
    return std::hypot(x - 64, y - 64) <= 58 && ((x - 64) / 44) * ((x - 64) / 44) + ((y - 12) / 40) * ((y - 12) / 40) <= 1;
  }, shirt);
  // Runs from y 44 to 56, overlapping both the shirt's top at 52 and the chin at 49, so no
  // background shows between them.
  c.Rect(56, 44, 72, 56, skin);  // neck
  // Half as wide as 30 against the face's 21, so about 9 pixels of hair remain visible on either
  // side once the face is drawn.
  if (female) c.Ellipse(64, 66, 30, 34, hair);  // long hair behind the face
  c.Ellipse(64, 74, 21, 25, skin);
  if (female) {
    // The fringe is an ellipse cut off flat at y 86. It is 2 wider than the face on each side, so
    // it covers the forehead to its edges.
    c.Fill([](float x, float y) { return ((x - 64) / 23) * ((x - 64) / 23) + ((y - 92) / 14) * ((y - 92) / 14) <= 1 && y > 86; },
           hair);
  } else {
    c.Fill([](float x, float y) { return ((x - 64) / 22) * ((x - 64) / 22) + ((y - 92) / 12) * ((y - 92) / 12) <= 1 && y > 88; },
           hair);
  }
  c.Circle(56, 76, 2.4f, Hex(0x2B2118));
  c.Circle(72, 76, 2.4f, Hex(0x2B2118));
  c.Line(58, 63, 70, 63, 1.2f, Hex(0xA0522D));
  return c;
}

// --- frames and buttons (sliced; 64x64, borders 16) ------------------------

Canvas Frame(Rgba edge, Rgba fill, float thickness) {
  Canvas c(64, 64);
  // The corner radius of 14 must stay within the 16 pixel border that main writes for these
  // frames; a larger one would reach into the parts that stretch.
  c.RoundRect(0, 0, 64, 64, 14, edge);
  // The fill is inset by the edge's thickness, and its corner radius shrinks with it: a thickness
  // of 5 gives 14 - 3 = 11. The edge colour shows only where the fill leaves it uncovered.
  c.RoundRect(thickness, thickness, 64 - thickness, 64 - thickness, 14 - thickness * 0.6f, fill);
  // A light top half: the button reads as raised.
  c.Fill([=](float x, float y) { return y > 34 && y < 64 - thickness && x > thickness && x < 64 - thickness; },
         Rgba{1, 1, 1, 0.10f});
  return c;
}

// A tire seen from the side: tread ring, rim, hub and spokes.
void Tire(Canvas& c, float cx, float cy, float r, Rgba rim) {
  c.Circle(cx, cy, r, Hex(0x1E1E1E));
  // Sixteen tread marks, 22.5 degrees apart, cover the outer 3 pixels. That depth is fixed and
  // does not scale with r, unlike the rim, spokes and hub.
  for (int i = 0; i < 16; ++i) {
    float a = static_cast<float>(i) * 3.14159265f / 8;
    c.Line(cx + (r - 3) * std::cos(a), cy + (r - 3) * std::sin(a), cx + r * std::cos(a), cy + r * std::sin(a), 1.2f,
           Hex(0x3A3A3A));
  }
  // The rim is a full disc with a smaller dark one laid over it, so only a ring remains: for r =
  // 44, from 22 to about 27.3. The spokes end at that inner radius and so meet the ring.
  c.Circle(cx, cy, r * 0.62f, rim);
  c.Circle(cx, cy, r * 0.5f, Hex(0x2A2A2A));
  for (int i = 0; i < 5; ++i) {
    float a = static_cast<float>(i) * 2 * 3.14159265f / 5;
    c.Line(cx, cy, cx + r * 0.5f * std::cos(a), cy + r * 0.5f * std::sin(a), r * 0.07f, rim);
  }
  c.Circle(cx, cy, r * 0.14f, rim);
}

void Padlock(Canvas& c, float cx, float cy, float s, Rgba body) {
  // All sizes are fractions of s. The shackle is a whole ring centred on the body's top edge, and
  // the body, drawn later, hides its lower half. With cy = 30 and s = 40 the body spans y 12 to 44
  // and the shackle rises to 60.8, which fits a 64 pixel canvas.
  c.Ring(cx, cy + s * 0.35f, s * 0.28f, s * 0.42f, Hex(0xB0B0B0));
  c.Rect(cx - s * 0.42f, cy + s * 0.3f, cx - s * 0.28f, cy + s * 0.45f, Hex(0xB0B0B0));
  c.Rect(cx + s * 0.28f, cy + s * 0.3f, cx + s * 0.42f, cy + s * 0.45f, Hex(0xB0B0B0));
  c.RoundRect(cx - s * 0.55f, cy - s * 0.45f, cx + s * 0.55f, cy + s * 0.35f, s * 0.12f, body);
  c.Circle(cx, cy - s * 0.02f, s * 0.11f, Hex(0x222222));
  c.Rect(cx - s * 0.04f, cy - s * 0.28f, cx + s * 0.04f, cy - s * 0.02f, Hex(0x222222));
}

Canvas Bike(Rgba body) {
  Canvas c(96, 64);
  // The tires come first so that the frame's bars, which end at the wheel centres (20, 18) and
  // (76, 18), lie over them.
  Tire(c, 20, 18, 15, Hex(0xC0C0C0));
  Tire(c, 76, 18, 15, Hex(0xC0C0C0));
  c.Line(20, 18, 44, 36, 3, body);
  c.Line(44, 36, 76, 18, 3, body);
  c.Line(44, 36, 66, 44, 3, body);
  c.RoundRect(30, 34, 62, 46, 5, body);  // tank and seat
  c.Line(66, 44, 76, 18, 2.5f, Hex(0x888888));  // fork
  c.Line(62, 50, 72, 50, 2, Hex(0x333333));  // bars
  return c;
}

// --- the crate (128x128) ---------------------------------------------------

Canvas Crate(bool open) {
  Canvas c(128, 128);
  Rgba wood = Hex(0x9C6B30), dark = Hex(0x6B4419), band = Hex(0xD4A017);
  c.RoundRect(12, 8, 116, 78, 6, wood);
  // Three seams, 3 pixels high, at y 25.5, 43 and 60.5 divide the 70 high body into four boards of
  // 17.5.
  for (int i = 1; i < 4; ++i) c.Rect(12, 8 + i * 17.5f - 1.5f, 116, 8 + i * 17.5f + 1.5f, dark);
  c.Rect(56, 8, 72, 78, band);
  if (open) {
    c.Ellipse(64, 80, 48, 10, Hex(0x3A2410));
    // Six stars, 14 apart, alternate between y 86 and 94. They are drawn after the dark opening
    // and so appear to rise out of it.
    for (int i = 0; i < 6; ++i) c.Star(30 + i * 14.0f, 86 + (i % 2) * 8.0f, 9, Hex(0xFFD43B));
    // The two slanted tests keep a strip 8 high that climbs 0.28 per pixel: at x = 64 it covers y
    // from about 101 to 109. The plain limits trim its ends.
    c.Fill([](float x, float y) { return y > 92 && y < 122 && x > 10 && x < 118 && (x - 10) * 0.28f + 92 > y - 2 && (x - 10) * 0.28f + 86 < y; },
           wood);  // the lid thrown back
    c.Line(8, 80, 8, 96, 3, dark);
  } else {
    // The lid is 4 wider than the body on each side and overlaps its top by 4, so no seam opens
    // between them.
    c.RoundRect(8, 74, 120, 98, 6, wood);
    c.Rect(8, 84, 120, 88, dark);
    c.Rect(56, 74, 72, 98, band);
    // Comes last because the shackle reaches y of about 78, over the lid's lower edge at 74.
    Padlock(c, 64, 64, 18, band);
  }
  return c;
}

// --- reward icons (96x96) --------------------------------------------------

Canvas Coins() {
  Canvas c(96, 96);
  for (int i = 0; i < 3; ++i) {
    // Centres are at (30, 34), (48, 48) and (66, 34), closer than two radii of 22, so each coin
    // partly covers the one before it.
    float x = 30 + i * 18.0f, y = 34 + (i % 2) * 14.0f;
    c.Circle(x, y, 22, Hex(0xB8860B));
    c.Circle(x, y, 18, Hex(0xFFD43B));
    c.Star(x, y, 9, Hex(0xE8A317));
  }
  return c;
}

Canvas Diamond() {
  Canvas c(96, 96);
  // The lower part widens by 0.75 per pixel from its point at y 14 to a half width of 36 at y 62.
  // The upper part starts from that same 36 and narrows to 21.6 at y 78, so the two meet without a
  // step.
  c.Fill([](float x, float y) { return y <= 62 && std::fabs(x - 48) <= (y - 14) * 0.75f + 0.01f && y >= 14; },
         Hex(0x3FA9F5));
  c.Fill([](float x, float y) { return y > 62 && y <= 78 && std::fabs(x - 48) <= 36 - (y - 62) * 0.9f; }, Hex(0x8ED8FF));
  c.Line(48, 14, 48, 78, 1, Rgba{1, 1, 1, 0.6f});
  return c;
}

// A heap of three gems: the big diamond rewards.
Canvas DiamondPile() {
  Canvas c(96, 96);
  struct Gem {
    // top is the y of the gem's lower point, since y grows upward; size scales the single
    // diamond's measures of 48, 16 and 36.
    float cx, top, size;
  };
  for (Gem g : {Gem{28, 8, 0.55f}, Gem{68, 8, 0.55f}, Gem{48, 30, 0.6f}}) {
    // For size 0.55 and top 8 the widest row is at 34.4, the upper edge at 43.2 and the half width
    // is 19.8. The slopes 0.75 and 0.9 need no scaling, because both heights and widths shrink
    // alike. The third gem is drawn last, over the two below it.
    const float crown = g.top + 48 * g.size, base = crown + 16 * g.size, half = 36 * g.size;
    c.Fill([g, crown](float x, float y) {
      return y >= g.top && y <= crown && std::fabs(x - g.cx) <= (y - g.top) * 0.75f + 0.01f;
    }, Hex(0x3FA9F5));
    c.Fill([g, crown, base, half](float x, float y) {
      return y > crown && y <= base && std::fabs(x - g.cx) <= half - (y - crown) * 0.9f;
    }, Hex(0x8ED8FF));
    c.Line(g.cx, g.top, g.cx, base, 1, Rgba{1, 1, 1, 0.6f});
  }
  return c;
}

Canvas VideoCoin() {
  Canvas c(96, 96);
  c.Circle(48, 48, 40, Hex(0x7B3FB5));
  c.Circle(48, 48, 34, Hex(0xA66BE0));
  // A triangle pointing right: its half height falls from 15.6 at x 38 to nothing at x 64.
  c.Fill([](float x, float y) { return x >= 38 && x <= 64 && std::fabs(y - 48) <= (64 - x) * 0.6f; }, kWhite);
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder = argc > 1 ? argv[1] : "content/sprites";
  struct Out {
    // Serves as the file name without its extension, so it must be unique: a second picture of the
    // same name would be written to the same path.
    std::string name;
    Canvas picture;
  };
  std::vector<Out> out;
  out.push_back({"Flag_US", FlagUs()});
  out.push_back({"Flag_India", FlagIndia()});
  out.push_back({"Flag_France", Stripes({Hex(0x002395), kWhite, Hex(0xED2939)}, true)});
  out.push_back({"Flag_Germany", Stripes({Hex(0x000000), Hex(0xDD0000), Hex(0xFFCE00)}, false)});
  out.push_back({"Flag_Brazil", FlagBrazil()});
  out.push_back({"Flag_Japan", FlagJapan()});
  out.push_back({"Flag_Pakistan", FlagPakistan()});
  out.push_back({"Flag_UK", FlagUk()});
  out.push_back({"Flag_Spain", FlagSpain()});
  out.push_back({"Flag_Italy", Stripes({Hex(0x009246), kWhite, Hex(0xCE2B37)}, true)});
  out.push_back({"AvatarMale", Avatar(false)});
  out.push_back({"AvatarFemale", Avatar(true)});
  out.push_back({"CrateClosed", Crate(false)});
  out.push_back({"CrateOpen", Crate(true)});
  // Frames: light so the image's colour tints them.
  out.push_back({"FrameSelected", Frame(Hex(0xFFD43B), Hex(0x2E3A55), 5)});
  out.push_back({"FrameUnselected", Frame(Hex(0x9AA4B8), Hex(0x2E3A55), 3)});
  out.push_back({"ChallengeSelected", Frame(Hex(0xFFD43B), Hex(0x3A5BA0), 6)});
  out.push_back({"ChallengeOpen", Frame(Hex(0xC8D2E6), Hex(0x2E3A55), 3)});
  {
    Canvas locked = Frame(Hex(0x6A6F7A), Hex(0x25272D), 3);
    out.push_back({"ChallengeLocked", locked});
  }
  out.push_back({"TireButtonSelected", Frame(Hex(0xFFD43B), Hex(0x1F6F3F), 5)});
  out.push_back({"TireButtonUnselected", Frame(Hex(0xC8D2E6), Hex(0x2E3A55), 3)});
  out.push_back({"TireButtonLocked", Frame(Hex(0x6A6F7A), Hex(0x25272D), 3)});
  {
    Canvas lock(64, 64);
    Padlock(lock, 32, 30, 40, Hex(0xD4A017));
    out.push_back({"LockIcon", lock});
  }
  const std::pair<const char*, Rgba> kTires[] = {{"Tire_Street", Hex(0xC0C0C0)}, {"Tire_Sport", Hex(0xE03131)},
                                                 {"Tire_Offroad", Hex(0xF08C00)}};
  for (auto& [name, rim] : kTires) {
    Canvas t(96, 96);
    Tire(t, 48, 48, 44, rim);
    out.push_back({name, t});
  }
  out.push_back({"BikeIconSelected", Bike(Hex(0xFFD43B))});
  out.push_back({"BikeIconOpen", Bike(Hex(0x4DABF7))});
  out.push_back({"BikeIconLocked", Bike(Hex(0x5C5F66))});
  {
    // White, so the image's colour paints it: the spin wheel's disc, rim, hub and wedges.
    Canvas disc(256, 256);
    // The radius of 126 leaves 2 pixels free at the canvas edge, so the smoothed rim is not cut
    // off.
    disc.Circle(128, 128, 126, kWhite);
    out.push_back({"WheelDisc", disc});
  }
  for (const char* name : {"Reward_1000 Coins", "Reward_500 Coins"}) out.push_back({name, Coins()});
  for (const char* name : {"Reward_20 Diamonds", "Reward_10 Diamonds"}) out.push_back({name, Diamond()});
  out.push_back({"Reward_50 Diamonds", DiamondPile()});
  for (const char* name : {"Reward_20 Video Coins", "Reward_5 Video Coins"}) out.push_back({name, VideoCoin()});

  std::vector<std::pair<std::string, int>> sliced;
  for (auto* set : {SkinSprites, IconSprites})
    for (auto& s : set()) {
      // Only sprites with a border above zero get an entry in borders.json. The icons all carry 0,
      // so they are written as pictures only.
      if (s.border > 0) sliced.push_back({s.name, s.border});
      out.push_back({s.name, s.picture});
    }

  int failures = 0;
  for (auto& o : out) {
    std::string path = folder + "/" + o.name + ".png";
    // Changes the picture in place, so it has to follow all drawing and precede the write.
    o.picture.BleedEdges();
    if (!o.picture.Write(path)) {
      // A failed write is reported and counted, and the loop goes on to the remaining pictures.
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      ++failures;
    }
  }
  // The frames and the skin keep their rounded corners whatever size they are drawn at.
  std::string borders = "{\n";
  // These names repeat those given to the Frame pictures above, and nothing checks that they
  // match. A new frame must be added here too, or it gets no borders.
  const char* kSliced[] = {"FrameSelected",      "FrameUnselected",      "ChallengeSelected", "ChallengeOpen",
                           "ChallengeLocked",    "TireButtonSelected",   "TireButtonUnselected",
                           "TireButtonLocked"};
  std::vector<std::pair<std::string, int>> menuFrames;
  for (const char* name : kSliced) menuFrames.push_back({name, 16});
  sliced.insert(sliced.begin(), menuFrames.begin(), menuFrames.end());
  for (size_t i = 0; i < sliced.size(); ++i) {
    const std::string b = std::to_string(sliced[i].second);
    // One border serves all four sides, as in "FrameSelected": [16, 16, 16, 16]. The last entry
    // gets no comma, which JSON would reject. Names go in unescaped, so they must not contain
    // quotes or backslashes.
    borders += "  \"" + sliced[i].first + "\": [" + b + ", " + b + ", " + b + ", " + b + "]" +
               (i + 1 < sliced.size() ? ",\n" : "\n");
  }
  borders += "}\n";
  // Replaces an existing borders.json. Opening it does not create a missing folder; that counts as
  // a failure.
  if (FILE* f = std::fopen((folder + "/borders.json").c_str(), "w")) {
    std::fputs(borders.c_str(), f);
    std::fclose(f);
  } else {
    std::fprintf(stderr, "cannot write %s/borders.json\n", folder.c_str());
    ++failures;
  }
  std::printf("%zu sprites written to %s\n", out.size(), folder.c_str());
  // One failure is enough for exit status 1, so a calling script can tell that the set is
  // incomplete.
  return failures ? 1 : 0;
}
