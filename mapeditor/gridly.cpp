/*
 * Runs the editor from start-up to quit. After the opening screens and the first map, an endless
 * loop makes one pass at a time over tablet, mouse and keyboard, boils the input down to a single
 * key string and hands it to one dispatcher, which calls the menus and drawing code. State lives
 * in the shared Editor object, so a pass clears the key fields before it reads anything. Control
 * leaves by exception: EndProgram carries the exit code out to RunGridly, while EditorResumeSignal
 * and RestartMainLoop unwind to the loop, which redraws and goes on.
 */
#include "mapeditor/gridly.h"

#include <algorithm>
#include <cctype>

#include "mapeditor/editor.h"

namespace gridly {

using basic::PrintNumber;
using basic::Str;

Editor::Editor(pc::Platform& platform, EditorSettings s) : pf(platform), settings(s) {}

Editor::~Editor() {
  if (previousTrap) pf.trap.Install(std::move(previousTrap));
  else pf.trap.Install(nullptr);
}

// The EndProgram thrown by quitting or by an idle turn becomes the return value here. The Editor
// is built outside the try block, so it still exists while the exception unwinds and is destroyed
// on return.
int RunGridly(pc::Platform& platform, const std::string&) {
  Editor ed(platform);
  try {
    return EditorStartup(ed);
  } catch (const pc::EndProgram& e) {
    return e.exitCode;
  }
}

void IdleTurn(Editor& ed) {
  ed.pf.Idle();
  if (ed.pf.input.QuitRequested) throw pc::EndProgram{0};
  // The count goes up only when a limit is set and no key is waiting, because the tests before it
  // cut the expression short. With a limit of 3, the fourth idle turn in a row ends the program. A
  // limit of 0 waits for ever.
  if (ed.settings.maxIdleTurns > 0 && !ed.pf.input.KeyWaiting() &&
      ++ed.idleTurns > ed.settings.maxIdleTurns)
    throw pc::EndProgram{0};
}

// Blocks until a key comes, yet keeps the platform running through IdleTurn, so a quit request or
// the idle limit can still end the program by exception from inside any prompt that waits here.
std::string WaitKey(Editor& ed) {
  for (;;) {
    std::string k = ed.pf.input.Inkey();
    if (!k.empty()) {
      ed.idleTurns = 0;
      return k;
    }
    IdleTurn(ed);
  }
}

void VersionScreen(Editor& ed) {
  auto& s = ed.pf.screen;
  s.SetPages(0, 0);
  // Page 0 is now in view, so the next SPACE must switch back to the map page instead of redrawing
  // the map.
  ed.loop.mapPageShown = false;
  s.Color(15, 0);
  s.Cls();
  static const char* const kNotes[] = {
      "",
      "",
      " Recent versions added:",
      "   F11 recolours the current feature to 11 (light cyan).",
      "   The trim commands and EDIT-Trim were mended.",
      "   R draws range rings and the bearing and distance to the cursor.",
      "   W shows the weather-warning circles of the weather labels.",
      "   LABELS-* and LABELS-/ double and halve the label ranges.",
      "   The LineFormat coding loads faster than the other two codings;",
      "   it keeps no feature names.",
      "",
      " Ways of making maps:",
      "   free-hand with the cursor (EDIT-New, EDIT-Add),",
      "   from a CD-ROM source,",
      "   with a digitizer tablet (FILES-OpenDgtzrCom, EDIT-Begin),",
      "   over a GPS track history (TASKS-GPStrack),",
      "   by conversion of origin and scale (CHANGE-Origin),",
      "   by import (TASKS-Import) and by overlay (TASKS-Overlay).",
  };
  s.Locate(2, 1);
  s.Print(" GRIDLY map editor, version " + std::string(kVersionText) + "\n");
  for (size_t i = 1; i < std::size(kNotes); ++i) s.Print(std::string(kNotes[i]) + "\n");
  // Any value other than HELP makes the next H open the help page rather than this screen again.
  ed.loop.Mode = "UNKnown";
}

void ArmEditorTrap(Editor& ed) {
  pc::ErrorTrap::Handler h = [&ed](int e) { return EditorErrorTrap(ed, e); };
  pc::ErrorTrap::Handler old = ed.pf.trap.Install(std::move(h));
  if (!ed.previousTrap && old) ed.previousTrap = std::move(old);
}

// Decides how the failed operation goes on: Retry repeats it, Next carries on after it, and the
// signal thrown at the end abandons it and unwinds to EditLoop.
pc::Resume EditorErrorTrap(Editor& ed, int error) {
  auto& s = ed.pf.screen;
  // Callers that carry on after Next can tell from LastError that something failed. EditLoopPass
  // sets it back to 0 at the start of a pass.
  ed.pf.trap.LastError = error;
  ++ed.loop.ErrorCount;
  s.Locate(40, 1);
  s.Print(PrintNumber(static_cast<Single>(ed.loop.ErrorCount)));
  if (error == 57 || error == 69) {
    s.Print(error == 57 ? " I/O-error-User-logoff" : " Comm-buffer-overflow");
    // A fault that persists is reported and the operation given up.
    if (ed.trapState.lastRetryError == error) ++ed.trapState.retries;
    else ed.trapState.retries = 1;
    ed.trapState.lastRetryError = error;
    // The first fault sets the count to 1, so with a limit of n the first n faults in a row are
    // retried and the next one gives up. A change between 57 and 69 starts again at 1.
    if (ed.trapState.retries > TrapState::kMaxRetries) {
      s.Print(" -- giving up");
      ed.trapState.retries = 0;
      ed.trapState.lastRetryError = 0;
      return pc::Resume::Next;
    }
    return pc::Resume::Retry;
  }
  // Any other error breaks the run of communication faults, so a later one gets its full number of
  // retries.
  ed.trapState.retries = 0;
  ed.trapState.lastRetryError = 0;
  switch (error) {
    case 53:
      // Only the file that failed to open; the tablet port stays open.
      s.Print(" file-" + ed.map.LastFileName + "-not-found\n");
      ed.pf.dos->Close(3);
      return pc::Resume::Next;
    case 62: s.Print(" Inpt past end"); return pc::Resume::Next;
    case 64: s.Print(" BadFile name"); return pc::Resume::Next;
    case 52: s.Print(" BadFIle name/#"); return pc::Resume::Next;
    case 55: s.Print(" File already Open"); return pc::Resume::Next;
    case 70: s.Print(" WRITE PROTECTED!..."); return pc::Resume::Next;
    case 76: s.Print(" Wrong Path!"); return pc::Resume::Next;
    case 71: s.Print(" no disk!"); return pc::Resume::Next;
    default: break;
  }
  if (error == 2) s.Print(" SYNTAX-error");
  // Errors without a case of their own cannot be passed over: the files are closed first, then the
  // user must press ENTER before the operation is dropped.
  ed.pf.dos->Close(2);
  ed.pf.dos->Close(3);
  ed.pf.dos->Close(4);
  s.Locate(40, 1);
  s.Print("Hit ENTER to resume ");
  // The answer is read without the trap: a failing keyboard must not recurse.
  for (;;) {
    const std::string k = WaitKey(ed);
    if (k == "\r") break;
  }
  throw EditorResumeSignal{};
}

// Recovers by redrawing. A redraw that fails in turn calls this again, and the count in trapState
// bounds that recursion. EditLoopPass sets the count to 0 once it takes in a key or tablet input,
// so only failures with no input between them add up.
void EditorResume(Editor& ed) {
  // A redraw that keeps failing is given up after a few tries.
  if (++ed.trapState.resumes > TrapState::kMaxResumes) {
    ShowLine(ed, 43, "*** Redraw failed repeatedly -- operation abandoned ***", 12);
    return;
  }
  try {
    RedrawAtCentre(ed);
  } catch (const EditorResumeSignal&) {
    EditorResume(ed);
  } catch (const pc::RestartMainLoop&) {
    EditorResume(ed);
  }
}

// Clearing ChangeCount makes AskSaveChanges report nothing to save, so call this only when edits
// to the map held before may be forgotten.
void EditorDefaults(Editor& ed) {
  ed.opt.LabelsOn = true;
  ed.map.ChangeCount = 0;
  ed.maplist.BorderThreshold = 256;
  ed.opt.RedrawOn = true;
  ed.opt.AutoCntr = false;
  ed.map.CurrentPoint = 0;
  ed.map.CurrentFeature = 0;
  ed.opt.ShowEndpoints = true;
  ed.opt.RangeRingSetting = true;
}

void SetUpScreen(Editor& ed) {
  auto& s = ed.pf.screen;
  s.SetMode(9);
  s.Color(15, 0);
  s.SetTextRows(kRows);
  s.Palette(6, 6);
  s.Cls();
  // The cursor shape is drawn in the corner of the empty screen, copied by Get as an image and
  // wiped again. The copy has to come between the two Cls calls, or it would hold other pixels or
  // none.
  s.Circle(4, 3, 4, 14);
  ed.view.cursorImage = s.Get(0, 0, 8, 6);
  s.Cls();
}

// The order matters: the cursor image is taken before anything is shown, and the trap and the
// defaults are in place before the first map is read, so a load error is handled. EditLoop is left
// by exception only.
int EditorStartup(Editor& ed) {
  auto& s = ed.pf.screen;
  SetUpScreen(ed);
  VersionScreen(ed);
  AskKeyLine(ed, "HIT");
  ed.map.MapsDir = "MAPS\\";
  ed.loop.mousePresent = ed.pf.input.MouseReset() == -1;
  // EditorDefaults: the help page, the trap, the defaults and the first map.
  s.SetPages(0, 0);
  ed.loop.Mode = "HELP";
  EditorHelp(ed);
  ArmEditorTrap(ed);
  EditorDefaults(ed);
  LoadMapFile(ed);
  RedrawAtCentre(ed);
  EditLoop(ed);
  return 0;
}

// When the load gives no map, RedrawMap brings back the picture without going through
// RedrawAtCentre.
void EditorReload(Editor& ed) {
  ArmEditorTrap(ed);
  // The defaults are set inside the load, once a file is read or a map made new.
  if (LoadMapFile(ed)) RedrawAtCentre(ed);
  else RedrawMap(ed);
}

// The try block sits inside the outer loop, so after a recovery the passes start afresh.
// EndProgram matches neither handler and goes through to RunGridly.
void EditLoop(Editor& ed) {
  for (;;) {
    try {
      for (;;) {
        const bool acted = EditLoopPass(ed);
        // A held mouse button acts on every pass; the loop goes on taking in
        // the mouse, the keys and the clock, so its release is seen.
        if (!acted || ed.loop.buttonsHeld) IdleTurn(ed);
      }
    } catch (const EditorResumeSignal&) {
      EditorResume(ed);
    } catch (const pc::RestartMainLoop&) {
      EditorResume(ed);
    }
  }
}

namespace {

void MouseStep(Editor& ed) {
  const pc::MouseState m = ed.pf.input.Mouse();
  ed.loop.buttonsHeld = (m.buttons & 3) != 0;
  if (m.x != ed.loop.mouseX || m.y != ed.loop.mouseY) {
    ed.loop.mouseX = m.x;
    ed.loop.mouseY = m.y;
    // Turns the pointer's distance from the screen centre into degrees. Longitude counts positive
    // to the west, so moving right lowers it: at 100 pixels per degree and an aspect of 1, 50
    // pixels right of the centre is 0.5 degrees less. Screen y grows downwards, so latitude is
    // subtracted too.
    ed.view.CursorLong = ed.view.ViewCentreLong -
                         (m.x - kScreenCentreX) / (ed.view.PixelsPerDegree * ed.view.XAspect);
    ed.view.CursorLat = ed.view.ViewCentreLat - (m.y - kScreenCentreY) / ed.view.PixelsPerDegree;
    ShowCursor(ed);
  }
  // The left button acts as ENTER. It is set after ShowCursor, which empties the key and would
  // otherwise lose the click.
  if (m.buttons & 1) ed.loop.K = "\r";
  if (m.buttons & 2) {
    const double now = ed.pf.clock->Timer();
    // A held right button adds a point at most once in 0.4 seconds, not on every pass. Taking the
    // absolute difference lets a clock that has dropped far back, as at midnight, count as time
    // passed.
    if (std::abs(now - ed.loop.lastRightTime) > 0.4) {
      AddPoint(ed);
      ed.loop.lastRightTime = now;
    }
  }
}

}  // namespace

// Returns whether anything was done, which tells EditLoop if it may idle. The keyboard is read
// last and only when tablet and mouse left no key, so a waiting keystroke stays queued for a later
// pass.
bool EditLoopPass(Editor& ed) {
  ed.pf.trap.LastError = 0;
  ed.loop.K.clear();
  ed.loop.ext.clear();
  bool acted = false;
  if (ed.dig.open && PollDigitizer(ed)) {
    // The tablet's buttons: 3 (or the F1 arm) only moves the cursor, 1 and 2
    // start a red or grey road as F4 and F7 do, any other adds a point.
    acted = true;
    const int b = ed.dig.button;
    if (b == 3 || ed.dig.f1Armed) {
      ShowCursor(ed);
      ShowPointMarker(ed);
    } else if (b == 1) {
      // Feeding the function key's code into K sends the tablet button through DispatchKey, so it
      // follows the same path as the key itself.
      ed.loop.K = pc::key::Extended(62);
    } else if (b == 2) {
      ed.loop.K = pc::key::Extended(65);
    } else {
      ShowCursor(ed);
      AddPoint(ed);
    }
  }
  ed.loop.buttonsHeld = false;
  if (ed.loop.mousePresent) MouseStep(ed);
  if (ed.loop.K.empty()) ed.loop.K = ed.pf.input.Inkey();
  if (ed.loop.K.empty()) {
    if (acted) ed.trapState.resumes = 0;
    return acted;
  }
  ed.idleTurns = 0;
  ed.trapState.resumes = 0;
  // The steps start at 0 in each pass, so a nudge along one axis does not carry the last nudge of
  // the other with it.
  ed.loop.StepX = 0;
  ed.loop.StepY = 0;
  // Only one-character keys are raised to upper case. Extended keys are two characters long, and
  // their second one is a code that must stay as it is.
  if (ed.loop.K.size() == 1)
    ed.loop.K[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(ed.loop.K[0])));
  DispatchKey(ed);
  return true;
}

void DispatchKey(Editor& ed) {
  std::string& K = ed.loop.K;
  // With the lock on, these four letters get their editing meaning first. Clearing K ends the
  // dispatch below; without it, L would unlock and then open the labels menu as well.
  if (ed.opt.EditLock) {
    ShowLine(ed, 43, "*** EDIT IS LOCKED ON ***  |  COMMANDS ARE:  ADD,  DELETE,  LOCKoff,  MOVE", 14);
    if (K == "A") {
      AddPoint(ed);
      K.clear();
    } else if (K == "D") {
      DeletePoint(ed);
      K.clear();
    } else if (K == "L") {
      ToggleEditLock(ed);
      K.clear();
    } else if (K == "M") {
      MovePoint(ed);
      if (ed.opt.RedrawOn) RedrawMap(ed);
      K.clear();
    }
  }
  // Second half of LABELS-Move: the menu armed it, and ENTER now drops the label at the cursor.
  // The label keeps its number, so the selection stays valid.
  if (K == "\r" && ed.labels.moveArmed && ed.labels.selected > 0) {
    auto& lb = ed.map.data.labels[static_cast<size_t>(ed.labels.selected)];
    lb.lat = static_cast<Single>(ed.view.CursorLat);
    lb.lon = static_cast<Single>(ed.view.CursorLong);
    ed.labels.moveArmed = false;
    ++ed.map.ChangeCount;
    RedrawMap(ed);
    // The redraw showed the cursor, which empties the key: the ENTER still
    // selects the nearest point.
    K = "\r";
  }
  if (K.empty()) return;
  // A copy is needed because K refers to the shared key field, which handlers such as ShowCursor
  // empty while the switch is running.
  const std::string key = K;
  if (key.size() == 2 && key[0] == '\0') {
    ed.loop.ext = key.substr(1);
  } else {
    ed.loop.lastKey = key;
    const char c = key.size() == 1 ? key[0] : '\0';
    switch (c) {
      case '\r': FindNearestPoint(ed, true); break;
      case '\n': FindNearestPoint(ed, false); break;
      case 'C': ChangeMenu(ed); break;
      case 'E': EditMenu(ed); break;
      case 'F': EditorFilesMenu(ed); break;
      case 'L': LabelsMenu(ed); break;
      case 'T': TasksMenu(ed); break;
      case 'S': EditorSetupMenu(ed); break;
      case 'G':
        CursorToPoint(ed);
        CentreViewOnCursor(ed);
        break;
      case 'H':
        if (ed.loop.Mode != "HELP") {
          EditorHelp(ed);
        } else {
          VersionScreen(ed);
          ed.pf.screen.Locate(kRows, 1);
          ed.pf.screen.Print(" H for HELP or SPACE BAR for map...");
          ed.loop.K.clear();
        }
        break;
      case 'N':
        NextFeature(ed);
        ShowCursor(ed);
        break;
      case 'P':
        PrevFeature(ed);
        ShowCursor(ed);
        break;
      case 'Q': QuitEditor(ed); break;
      case '1':
        ed.map.CurrentPoint = 2;
        ed.map.CurrentFeature = 1;
        break;
      case 'R': RangeRings(ed); break;
      case 'W': DrawWxCircles(ed); break;
      case 'U': UsgsNotice(ed); break;
      case ' ':
        ed.loop.Mode = "MAP";
        ed.opt.RedrawOn = true;
        ed.view.LabelZoom = ed.view.Zoom;
        // The first SPACE after a text screen only brings the map page back into view. Pressed
        // again with the map showing, it redraws.
        if (!ed.loop.mapPageShown) {
          ed.pf.screen.SetPages(1, 1);
          ed.pf.screen.Color(15, 0);
          ed.loop.mapPageShown = true;
        } else {
          RedrawAtCentre(ed);
        }
        break;
      case '+':
        ++ed.map.CurrentPoint;
        CheckCurrentPoint(ed);
        break;
      case '-':
        --ed.map.CurrentPoint;
        CheckCurrentPoint(ed);
        break;
      case '7':
        ed.view.ViewCentreLat = ed.map.H().OriginLat();
        ed.view.ViewCentreLong = ed.map.H().OriginLong();
        RedrawAtCentre(ed);
        break;
      // Positive steps go west and north, as longitude grows to the west. The digits move by 20,
      // the extended keys below by 4.
      case '6': ed.loop.StepX = -20; NudgeCursor(ed); break;
      case '4': ed.loop.StepX = 20; NudgeCursor(ed); break;
      case '8': ed.loop.StepY = 20; NudgeCursor(ed); break;
      case '2': ed.loop.StepY = -20; NudgeCursor(ed); break;
      case ']':
        ed.view.LabelZoom /= 2;
        DrawLabels(ed);
        break;
      case '[':
        ed.view.LabelZoom *= 2;
        RedrawMap(ed);
        break;
      default: break;
    }
  }
  if (ed.loop.ext.empty()) return;
  // The letters in this switch are second bytes of extended keys, not typed letters: H here nudges
  // the cursor, while a typed H opens the help.
  const int e = static_cast<unsigned char>(ed.loop.ext[0]);
  const bool afterList = ed.maplist.read;
  switch (e) {
    case 'I': ed.view.Zoom *= 2; CentreViewOnCursor(ed); break;
    case 'Q': ed.view.Zoom /= 2; CentreViewOnCursor(ed); break;
    case 132: ed.view.Zoom *= 8; CentreViewOnCursor(ed); break;
    case 118: ed.view.Zoom /= 8; CentreViewOnCursor(ed); break;
    case 'G': CentreViewOnCursor(ed); break;
    case 'O':
      ed.view.ViewCentreLat = ed.map.H().MapCentreLat();
      ed.view.ViewCentreLong = ed.map.H().MapCentreLong();
      ed.opt.AutoCntr = false;
      RedrawAtCentre(ed);
      break;
    case 'M': ed.loop.StepX = -4; NudgeCursor(ed); break;
    case 'K': ed.loop.StepX = 4; NudgeCursor(ed); break;
    case 'H': ed.loop.StepY = 4; NudgeCursor(ed); break;
    case 'P': ed.loop.StepY = -4; NudgeCursor(ed); break;
    case 22: UsgsNotice(ed); break;
    case 59:
      ed.dig.f1Armed = true;
      ShowPointMarker(ed);
      break;
    case 61:
      if (afterList) {
        ed.maplist.BorderThreshold = std::max<Single>(1, ed.maplist.BorderThreshold / 2);
        DrawMapBorders(ed);
      } else {
        StartHotkeyFeature(ed, 3, "Stream");
      }
      break;
    case 62:
      if (afterList) {
        // Once a map list has been read, this key and the one above change the border threshold
        // instead of starting a feature. It stays between 1 and 1000: from 256, doubling gives 512
        // and then 1000, not 1024.
        ed.maplist.BorderThreshold = std::min<Single>(1000, ed.maplist.BorderThreshold * 2);
        ShowMapBorders(ed);
      } else {
        StartHotkeyFeature(ed, 4, "Red Rd");
      }
      break;
    case 63: ed.track.slowReplay = !ed.track.slowReplay; break;
    case 64: StartHotkeyFeature(ed, 6, "Brder"); break;
    case 65: StartHotkeyFeature(ed, 7, "St"); break;
    case 66: StartHotkeyFeature(ed, 8, "RR"); break;
    case 68: StartHotkeyFeature(ed, 10, "Interstate"); break;
    case 84: StartHotkeyFeature(ed, 11, "Water"); break;
    case 85: StartHotkeyFeature(ed, 12, "Big Rd"); break;
    case 91: AddRefMarker(ed); break;
    case 133:
      // The current point goes to the start of its feature before SetFeatureColour runs.
      ed.map.CurrentPoint = FindFeatureStart(ed);
      ed.map.CurColour = 11;
      SetFeatureColour(ed);
      break;
    default: break;
  }
}

// Any answer but N means yes, ENTER included. Quitting throws, so a return, which is false, means
// that editing goes on, either by choice or because the save did not succeed.
bool QuitEditor(Editor& ed) {
  ed.pf.screen.Cls();
  Beeps(ed, 1);
  const std::string k = AskKeyLine(ed, "Really quit GRIDLY (Y/N) [Y]");
  if (k != "N") {
    if (AskSaveChanges(ed)) throw pc::EndProgram{0};
  }
  RedrawMap(ed);
  return false;
}

// True means the map may be left: nothing was changed, the user gave up the changes with N, or the
// save succeeded. Every other key counts as yes to saving.
bool AskSaveChanges(Editor& ed) {
  if (ed.map.ChangeCount == 0) return true;
  const std::string k = AskKeyLine(ed, "**** MAP HAS BEEN MODIFIED" +
                                           Str(static_cast<Single>(ed.map.ChangeCount)) +
                                           "TIMES BUT NOT SAVED!!!  SAVE NOW? (Y)");
  if (k == "N") return true;
  return SaveMapFile(ed);
}

}  // namespace gridly
