// The script's fingers on UI elements, and what it reads of the UI: texts,
// the keys' focus, what covers what, where everything is drawn.
#include "app/runner/ScriptCommand.h"
#include "app/runner/ScriptTokens.h"
#include "app/runner/UiBridge.h"
#include "platform/GameObject.h"
#include "platform/ui/Navigation.h"
#include "platform/ui/Rect.h"

namespace kick {

namespace {

// tap, press and release as a finger at the element's centre; `direct`
// (tap! press!) straight on the element, whatever covers it.
int Act(ScriptCall& c, const std::string& action, bool direct) {
  // Shared by the tap, press and release rows. The object is looked up even if inactive, so a
  // failure about its state comes from the UI helper and "no object" means that the name itself is
  // wrong.
  std::string name = NextToken(c.rest);
  GameObject* g = GameObject::FindIncludingInactive(name);
  if (!g) return c.Fail("no object named '" + name + "'");
  return c.FailIf(UiAct(action, *g, direct));
}

int Drag(ScriptCall& c, bool direct) {
  std::string name = NextToken(c.rest);
  GameObject* g = GameObject::FindIncludingInactive(name);
  if (!g) return c.Fail("no object named '" + name + "'");
  float dx = 0, dy = 0;
  // Both offsets are required and may be negative; the object is looked up first, so a wrong name
  // is reported before a missing number.
  if (!ParseFloat(NextToken(c.rest), dx) || !ParseFloat(NextToken(c.rest), dy)) return c.Fail("drag needs DX DY");
  return c.FailIf(UiDrag(*g, {dx, dy}, direct));
}

// A table row holds a plain function pointer that takes only the call, so these wrappers fix the
// action and the direct flag for each command.
int Tap(ScriptCall& c) { return Act(c, "tap", false); }
int Press(ScriptCall& c) { return Act(c, "press", false); }
int Release(ScriptCall& c) { return Act(c, "release", false); }
int DragAsFinger(ScriptCall& c) { return Drag(c, false); }
int TapDirect(ScriptCall& c) { return Act(c, "tap", true); }
int PressDirect(ScriptCall& c) { return Act(c, "press", true); }
int DragDirect(ScriptCall& c) { return Drag(c, true); }

// A finger at OBJECT's centre lands on BY or inside it (an object's name, or
// "ad" for the full-screen ad), not on OBJECT.
int ExpectCovered(ScriptCall& c) {
  // The first name is one token and needs quotes if it has spaces; the covering name is the rest
  // of the line and does not.
  std::string name = NextToken(c.rest);
  std::string by = RestText(c.rest);
  GameObject* g = GameObject::FindIncludingInactive(name);
  if (!g) return c.Fail("no object named '" + name + "'");
  if (by.empty()) return c.Fail("expect covered needs an object and what covers it");
  // An empty answer means that BY does cover the object. Otherwise the answer says what was found
  // instead and ends the failure message.
  if (std::string why = UiCheckCoveredBy(*g, by); !why.empty())
    return c.Fail("expected " + name + " to be covered by " + (by == "ad" ? "the full-screen ad" : by) + ", " + why);
  return 0;
}

int ExpectReachable(ScriptCall& c) {
  std::string name = NextToken(c.rest);
  GameObject* g = GameObject::FindIncludingInactive(name);
  if (!g) return c.Fail("no object named '" + name + "'");
  // Here the empty answer means that nothing is in the way, and any other text describes what
  // stops the finger.
  if (std::string cover = UiCoveredBy(*g); !cover.empty()) return c.Fail("expected a finger to reach " + name + ": " + cover);
  return 0;
}

int ExpectUi(ScriptCall& c) {
  std::string name = NextToken(c.rest);
  std::string text = RestText(c.rest);
  GameObject* g = GameObject::FindIncludingInactive(name);
  if (!g) return c.Fail("no object named '" + name + "'");
  // Tells an object without any text from one whose text is empty: the first fails outright, while
  // the second can be checked with `expect ui OBJECT ""`.
  bool found = false;
  std::string actual = UiTextOf(*g, found);
  if (!found) return c.Fail("'" + name + "' has no text");
  // The texts must be equal in full, with case and inner spaces; part of the text is not enough.
  if (actual != text) return c.Fail("expected '" + name + "' to read '" + text + "', it reads '" + actual + "'");
  return 0;
}

// The keys' focus is on OBJECT, and its frame shows.
int ExpectFocus(ScriptCall& c) {
  std::string name = RestText(c.rest);
  GameObject* f = Navigation::Focused();
  Rect frame;
  // The null test comes first because nothing may be focused. Objects are compared by name, so
  // another object with the same name would also satisfy the check.
  if (!f || f->name() != name)
    return c.Fail("expected the focus on " + name + ", it is on " + (f ? f->name() : std::string("nothing")));
  // Only the returned flag matters; the rectangle it fills is not used.
  if (!Navigation::FrameRect(frame)) return c.Fail("expected the focus frame on " + name + " to show");
  return 0;
}

int DumpUi(ScriptCall& c) {
  // The text is put in quotes but quotes inside it are not escaped, so a reader should take the
  // last quote on the line as the end.
  for (auto& [path, text] : UiActiveTexts()) c.host.print("ui", path + " \"" + text + "\"");
  return 0;
}

// Screen pixels, origin bottom-left: what is drawn and hit where.
int DumpRects(ScriptCall& c) {
  // Each entry is already a finished line and is printed unchanged.
  for (auto& r : UiScreenRects()) c.host.print("rect", r);
  return 0;
}

// The "!" is part of the name: tokens end only at white space, so "tap!" is a different word from
// "tap" and the two rows never compete. Written as "tap !", the line would run the plain `tap`
// with "!" as its object.
const ScriptCommand kCommands[] = {
    {"tap", "OBJECT", "tap a UI element as a finger at its centre would (what covers it takes the tap)", Tap},
    {"press", "OBJECT", "put a finger down on a UI element's centre", Press},
    {"release", "OBJECT", "lift the finger from a UI element", Release},
    {"drag", "OBJECT DX DY", "drag a UI element by DX DY pixels as a finger", DragAsFinger},
    {"tap!", "OBJECT", "tap straight on the element, whatever covers it", TapDirect},
    {"press!", "OBJECT", "press straight on the element, whatever covers it", PressDirect},
    {"drag!", "OBJECT DX DY", "drag straight on the element, whatever covers it", DragDirect},
    {"expect covered", "OBJECT BY", "a finger at OBJECT's centre lands on BY or inside it (ad: the full-screen ad)",
     ExpectCovered},
    {"expect reachable", "OBJECT", "a finger at OBJECT's centre lands on OBJECT", ExpectReachable},
    {"expect ui", "OBJECT TEXT", "the object's text reads TEXT", ExpectUi},
    {"expect focus", "OBJECT", "the keyboard / gamepad focus is on OBJECT and its frame shows", ExpectFocus},
    {"dump ui", "", "T ui PATH \"TEXT\" per active text", DumpUi},
    {"dump rects", "", "T rect KIND X Y W H PATH per visible UI object, screen pixels from the bottom left", DumpRects},
};

}  // namespace

// Called once, when the shared command table is first built; the rows are copied there, so the
// order here is also the order in the help.
std::span<const ScriptCommand> UiCommands() { return kCommands; }

}  // namespace kick
