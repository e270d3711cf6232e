// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

class QObject;

namespace daradazev {

// Results in the manner of the other platform's shell: above 32 means the
// address was handed to its handler; 32 or less names the failure.
inline constexpr int SE_ERR_OOM = 0;              // the handler could not be started
inline constexpr int SE_ERR_FNF = 2;              // the address names no existing page
inline constexpr int SE_ERR_PNF = 3;              // the page's folder does not exist
inline constexpr int SE_ERR_ACCESSDENIED = 5;     // the handler may not be run
inline constexpr int SE_ERR_DDEFAIL = 29;         // the handler ran and failed
inline constexpr int SE_ERR_NOASSOC = 31;         // no handler for web addresses
inline constexpr int SE_SUCCESS = 42;

// Opens `address` with the desktop's default handler (xdg-open, found on
// PATH, given the address as its one argument; no shell in between). Never
// waits: `done` runs later on the calling thread with the result, unless
// `context` has been destroyed by then. A handler may take as long as it
// likes to return; the game goes on meanwhile.
//
// How the outcome maps to a result:
//   a file: address (or plain path) whose folder is missing   -> 3
//   a file: address (or plain path) whose file is missing     -> 2
//   an empty address                                          -> 2
//   xdg-open not on PATH                                      -> 31
//   xdg-open on PATH but not executable                       -> 5
//   xdg-open could not be started (no memory, no processes)   -> 0
//   xdg-open exit 0                                           -> 42 (success)
//   xdg-open exit 1 (an address it can't take, e.g. "-x")     -> 2
//   xdg-open exit 2 (the file does not exist)                 -> 2
//   xdg-open exit 3 (no tool to open it with)                 -> 31
//   xdg-open exit 4 (the tool ran and failed), other exits,
//   xdg-open killed by a signal                               -> 29
void ShellExecuteOpen(QObject* context, const std::string& address, std::function<void(int result)> done);

// The check made before anything is launched: 2 or 3 for a local page that
// isn't there, 0 when there is nothing to object to.
int MissingPageResult(const std::string& address);

// The result for an exit code of xdg-open.
int ResultOfExitCode(int exitCode);

}  // namespace daradazev
