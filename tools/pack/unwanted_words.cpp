// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/unwanted_words.h"

#include "pack/language.h"

namespace daradazev::pack {

namespace {

// Fragments, not whole words: a scramble is read at a glance, and the
// start of a slur is read as the slur. Short fragments cost a scramble
// little, as almost every answer has many other orders; so the list errs
// on the side of leaving a fragment in.
constexpr std::string_view Unwanted[] = {
    "ANAL",   "ANUS",   "ARSE",   "ASS",    "BASTARD", "BITCH",  "BOLLOCK", "BONER",  "BOOB",   "BUGGER",
    "BUTT",   "CHINK",  "CLIT",   "COCK",   "COON",    "CRAP",   "CUM",     "CUNT",   "DAGO",   "DAMN",
    "DICK",   "DIKE",   "DILDO",  "DYKE",   "FAG",     "FANNY",  "FART",    "FECK",   "FUCK",   "FUK",
    "GOOK",   "HOMO",   "HOOKER", "JAP",    "JIZZ",    "KIKE",   "KKK",     "KYKE",   "NAZI",   "NEGRO",
    "NIG",    "NOB",    "NONCE",  "ORGASM", "PAKI",   "PEE",     "PENIS",  "PIMP",    "PISS",   "POO",    "PORN",
    "PRICK",  "PUBE",   "PUSSY",  "RAPE",   "RETARD",  "SCROT",  "SEMEN",   "SEX",    "SHAG",   "SHIT",
    "SKANK",  "SLAG",   "SLUT",   "SMEG",   "SPAZ",    "SPERM",  "SPIC",    "SPUNK",  "TIT",    "TRANNY",
    "TURD",   "TWAT",   "VAGINA", "WANK",   "WETBACK", "WHORE",  "WOG",     "WOP",
};

// What a German player reads at a glance, in the pack's Latin-1 capitals.
constexpr std::string_view GermanUnwanted[] = {
    "ARSCH", "FICK",  "FOTZE", "HURE",  "KACK",  "KOT",   "MIST",  "NUTTE", "PIMMEL", "PISS",
    "SAU",   "SCHEI", "SCHLAMPE", "SCHWANZ", "TITTE", "WICHS", "NEGER", "SPAST", "MONGO", "FOTZ",
};

}  // namespace

std::optional<std::string_view> UnwantedWordIn(std::string_view capitals) {
  for (std::string_view word : Unwanted) {
    if (capitals.find(word) != std::string_view::npos) return word;
  }
  if (PackLanguage() == Language::German) {
    for (std::string_view word : GermanUnwanted) {
      if (capitals.find(word) != std::string_view::npos) return word;
    }
  }
  return std::nullopt;
}

}  // namespace daradazev::pack
