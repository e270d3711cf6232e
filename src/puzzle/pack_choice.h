// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace daradazev {

// Which puzzle pack a game plays, and where the player's place in it is
// kept. A pack folder (the one the game is started in: the launcher starts
// the installed game in its data folder unless the player's folder holds a
// pack) holds the English pack; its subfolder `de` the German one. A player
// whose language is German plays the German pack when the folder has one,
// anyone else the English pack. Each pack keeps its place and its overall
// score in a section of its own of the progress file: the English pack in
// [Config] as always, the German pack in [Config.de], so switching language
// never moves the place in the other pack.
struct PackChoice {
  std::string folder;           // below the start folder: "" or "de"
  std::string progressSection;  // "Config" or "Config.de"
  friend bool operator==(const PackChoice&, const PackChoice&) = default;
};

inline constexpr const char* GermanPackFolder = "de";
inline constexpr const char* GermanProgressSection = "Config.de";

// The languages other than English (the game's own) that a pack may come
// in: "de". Which of them a player gets is the player's language decision
// (platform/language), made once for the whole game.
bool PackLanguage(std::string_view language);

// The pack for a player of `language`, started in `startFolder`: the German
// one when the language is German and `startFolder`/de holds a daily file,
// else the English one.
PackChoice ChoosePack(const std::string& language, const std::string& startFolder);

}  // namespace daradazev
