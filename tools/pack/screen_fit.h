// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pack/checks.h"
#include "pack/problems.h"

namespace daradazev::pack {

// Measures texts in the font the game shows puzzles in (Arial 16 px bold,
// as the word panels, Panel7 and the clue label have it), so that a word or
// a clue that would be cut off on screen is found before anyone plays it.
class ScreenFit {
 public:
  // Starts Qt's offscreen platform for the measuring, so no display is
  // needed. `note` tells when the game's face is not installed and a stand-in
  // was measured instead.
  static std::unique_ptr<ScreenFit> Open(std::string& note);
  virtual ~ScreenFit() = default;

  // Width in pixels of a Latin-1 text in the game's puzzle font.
  virtual int Width(std::string_view latin1) const = 0;
};

// The room each element gives its text, inside its frame.
int WordPanelRoom();   // Panel3 to Panel6, and the word dialogs' panel
int BonusPanelRoom();  // the narrower of Panel7 and the bonus dialog's panel
int ClueRoom();        // Label14, from its left edge to the window's

// Warnings for daily words, bonus letters and clues too wide to be shown
// whole; the first `rounds` rounds of each table are looked at.
Problems CheckScreenFit(const ScreenFit& fit, const std::vector<std::string>& daily, int dailyRounds,
                        const PlaceOf& dailyPlace, const std::vector<std::string>& bonus, int bonusRounds,
                        const PlaceOf& bonusPlace);

}  // namespace daradazev::pack
