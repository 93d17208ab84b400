// The rules that snap --check holds every shot to, read from a frame captured with its
// background (ScreenFrame) and the UI engine's page stack:
//   untranslated-key  a language key ("{E54}", "{R150}") drawn on the screen;
//   empty-box         a message box, question or notice whose message shows no text;
//   contrast          a text of the top page whose WCAG 2 contrast ratio against the
//                     pixels behind its glyphs is below 4.5:1 (3:1 from 18 px);
//   off-screen        a page, pop-up, menu or list reaching outside the screen;
//   blank-body        a top page whose body shows none of the content its elements hold.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/snap/SnapScript.h"

class ScreenFrame;
class TPDAUIEngine;
class TPDAUIEngineElementPage;

struct ScreenFinding {
  std::string rule;
  std::string page;     // the screen class, or the page's id outside the program
  std::string element;  // the element's id
  std::string detail;
};

// WCAG 2 relative luminance of a 0xRRGGBB colour (0 black ... 1 white).
double RelativeLuminance(uint32_t rgb);
// (L1 + 0.05) / (L2 + 0.05) of the lighter over the darker: 1 to 21.
double ContrastRatio(uint32_t a, uint32_t b);

// The top page: the highest page of the stack that is shown, visible and not closed (an
// invisible page that only opens others, such as the first-run chain's, is passed over).
TPDAUIEngineElementPage* TopShownPage(TPDAUIEngine& engine);
// The classes the top page answers to: its own and those of the pages it hosts in frames,
// outermost first (the root page: "TPageMain", "TPageMap").
std::vector<std::string> TopPageClasses(TPDAUIEngine& engine);
// A page's screen class, or its id where it is no screen of the program.
std::string PageClass(TPDAUIEngineElementPage* page);

// The middle of what a step names (SnapStep::AtId, AtLabel): a text of the frame that
// reads the label and is seen (the last drawn), else a visible element on the screen with
// that id or label among the top page's pop-ups, the last shown first, then in the top
// page and the pages it hosts. False when there is none.
bool FindTarget(TPDAUIEngine& engine, const ScreenFrame& frame, const SnapStep& step, int& x, int& y);

// The visible elements of the top page, its pop-ups and the pages it hosts, one a line:
// "id <tag> "label" (left,top)-(right,bottom)".
std::vector<std::string> DescribeElements(TPDAUIEngine& engine);

// Every rule over a frame captured with its background.
std::vector<ScreenFinding> CheckScreen(TPDAUIEngine& engine, const ScreenFrame& frame);
// "contrast: TPageRadars lblDistance: ..."
std::string DescribeFinding(const ScreenFinding& finding);
