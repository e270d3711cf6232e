// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <xcb/xcb.h>

namespace daradazev {

// The X server behind the game's windows, for the few requests Qt has no
// call for (an empty title, the frame's size, taking the focus). Null on
// any other platform: offscreen answers for X11 too, with no connection
// behind it.
xcb_connection_t* X11Connection();

// The server's number for an atom's name; XCB_ATOM_NONE when it gives none.
xcb_atom_t X11Atom(xcb_connection_t* connection, const char* name);

}  // namespace daradazev
