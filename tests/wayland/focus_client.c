// SPDX-License-Identifier: GPL-3.0-or-later
// A small Wayland client that stands for whatever the player was using
// before starting the game again, and for the launcher that starts it. It
// shows a window, takes the keyboard, and reports on stdout, one line each:
//   ready                  its window is up
//   enter | leave          its window got or lost the keyboard
//   key <serial>           a key went down in its window
//   token <token>          an activation token minted for that key press,
//                          as a launcher would hand to the program it starts
//   error <what>           something it needs is missing
// It ends when its standard input closes.
#define _GNU_SOURCE
#include <errno.h>
#include <stdarg.h>
#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include "xdg-activation-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

// Size of the window and its buffer in pixels, at 4 bytes per pixel.
enum { kWidth = 320, kHeight = 240 };

// State shared by every listener through its data pointer. main zero-fills it, so each field stays
// NULL or 0 until the registry binds it or an event sets it.
struct client {
  struct wl_compositor* compositor;
  struct wl_shm* shm;
  struct wl_seat* seat;
  struct wl_keyboard* keyboard;
  struct xdg_wm_base* wm_base;
  struct xdg_activation_v1* activation;
  struct wl_surface* surface;
  struct xdg_surface* xdg_surface;
  struct xdg_toplevel* toplevel;
  int configured;
  int token_asked;
};

// The format attribute lets the compiler check the arguments against the format.
static void say(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Each report is one whole line, flushed at once, so a test reading the pipe sees it right away
// even though a piped stdout is buffered.
static void say(const char* format, ...) {
  va_list args;
  va_start(args, format);
  vprintf(format, args);
  va_end(args);
  putchar('\n');
  fflush(stdout);
}

// The compositor's answer to a committed token request. The text is printed for the test to pass
// on, and the token object is no longer needed.
static void token_done(void* data, struct xdg_activation_token_v1* token, const char* text) {
  (void)data;
  say("token %s", text);
  xdg_activation_token_v1_destroy(token);
}
static const struct xdg_activation_token_v1_listener token_listener = {token_done};

// The keymap's file descriptor becomes this client's to close; the keymap itself is never read.
static void keymap(void* data, struct wl_keyboard* keyboard, uint32_t format, int32_t fd, uint32_t size) {
  (void)data, (void)keyboard, (void)format, (void)size;
  close(fd);
}
// Only its own surface counts, so enter and leave report just this window's keyboard focus.
static void enter(void* data, struct wl_keyboard* keyboard, uint32_t serial, struct wl_surface* surface,
                  struct wl_array* keys) {
  (void)keyboard, (void)serial, (void)keys;
  struct client* client = data;
  if (surface == client->surface) say("enter");
}
static void leave(void* data, struct wl_keyboard* keyboard, uint32_t serial, struct wl_surface* surface) {
  (void)keyboard, (void)serial;
  struct client* client = data;
  if (surface == client->surface) say("leave");
}
// Only presses count. Every press's serial is reported, but only the first press asks for a token.
static void key(void* data, struct wl_keyboard* keyboard, uint32_t serial, uint32_t time, uint32_t key,
                uint32_t state) {
  (void)keyboard, (void)time, (void)key;
  struct client* client = data;
  if (state != WL_KEYBOARD_KEY_STATE_PRESSED) return;
  say("key %u", serial);
  if (client->token_asked) return;
  client->token_asked = 1;
  // What a launcher does when the player starts a program from it.
  struct xdg_activation_token_v1* token = xdg_activation_v1_get_activation_token(client->activation);
  xdg_activation_token_v1_add_listener(token, &token_listener, client);
  xdg_activation_token_v1_set_serial(token, serial, client->seat);
  xdg_activation_token_v1_set_surface(token, client->surface);
  xdg_activation_token_v1_set_app_id(token, "daradazev");
  // The commit sends the request, and the token text arrives later through token_done.
  xdg_activation_token_v1_commit(token);
}
static void modifiers(void* data, struct wl_keyboard* keyboard, uint32_t serial, uint32_t depressed,
                      uint32_t latched, uint32_t locked, uint32_t group) {
  (void)data, (void)keyboard, (void)serial, (void)depressed, (void)latched, (void)locked, (void)group;
}
static void repeat_info(void* data, struct wl_keyboard* keyboard, int32_t rate, int32_t delay) {
  (void)data, (void)keyboard, (void)rate, (void)delay;
}
static const struct wl_keyboard_listener keyboard_listener = {keymap, enter, leave, key, modifiers, repeat_info};

static void seat_capabilities(void* data, struct wl_seat* seat, uint32_t capabilities) {
  struct client* client = data;
  // The keyboard is taken only once, so a repeated capabilities event does not add a second
  // listener.
  if ((capabilities & WL_SEAT_CAPABILITY_KEYBOARD) && client->keyboard == NULL) {
    client->keyboard = wl_seat_get_keyboard(seat);
    wl_keyboard_add_listener(client->keyboard, &keyboard_listener, client);
  }
}
static void seat_name(void* data, struct wl_seat* seat, const char* name) { (void)data, (void)seat, (void)name; }
static const struct wl_seat_listener seat_listener = {seat_capabilities, seat_name};

// The client answers every ping so the compositor keeps treating it as responsive.
static void ping(void* data, struct xdg_wm_base* base, uint32_t serial) {
  (void)data;
  xdg_wm_base_pong(base, serial);
}
static const struct xdg_wm_base_listener wm_base_listener = {ping};

// Binds the interfaces the client needs as the registry announces them. Only the first seat is
// kept.
static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                   uint32_t version) {
  struct client* client = data;
  if (strcmp(interface, wl_compositor_interface.name) == 0) {
    client->compositor = wl_registry_bind(registry, name, &wl_compositor_interface, 4);
  } else if (strcmp(interface, wl_shm_interface.name) == 0) {
    client->shm = wl_registry_bind(registry, name, &wl_shm_interface, 1);
  } else if (strcmp(interface, wl_seat_interface.name) == 0 && client->seat == NULL) {
    // The seat's version is capped at 5 and never asks for more than the compositor offers.
    client->seat = wl_registry_bind(registry, name, &wl_seat_interface, version < 5 ? version : 5);
    wl_seat_add_listener(client->seat, &seat_listener, client);
  } else if (strcmp(interface, xdg_wm_base_interface.name) == 0) {
    client->wm_base = wl_registry_bind(registry, name, &xdg_wm_base_interface, 1);
    xdg_wm_base_add_listener(client->wm_base, &wm_base_listener, client);
  } else if (strcmp(interface, xdg_activation_v1_interface.name) == 0) {
    client->activation = wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1);
  }
}
static void global_remove(void* data, struct wl_registry* registry, uint32_t name) {
  (void)data, (void)registry, (void)name;
}
static const struct wl_registry_listener registry_listener = {global, global_remove};

// Returns a new buffer with every byte set to 0x80, or NULL when the memory file cannot be made,
// sized or mapped. For example, 320 × 4 = 1280 bytes per row, times 240 rows, gives 307200 bytes.
static struct wl_buffer* grey_buffer(struct wl_shm* shm) {
  const int stride = kWidth * 4;
  const int size = stride * kHeight;
  int fd = memfd_create("focus-client", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, size) != 0) return NULL;
  void* pixels = mmap(NULL, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (pixels == MAP_FAILED) return NULL;
  memset(pixels, 0x80, size);
  munmap(pixels, size);
  struct wl_shm_pool* pool = wl_shm_create_pool(shm, fd, size);
  struct wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, kWidth, kHeight, stride, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);
  close(fd);
  return buffer;
}

// The configure must be acknowledged before a buffer is attached. The flag lets main stop waiting.
static void surface_configure(void* data, struct xdg_surface* surface, uint32_t serial) {
  struct client* client = data;
  xdg_surface_ack_configure(surface, serial);
  client->configured = 1;
}
static const struct xdg_surface_listener xdg_surface_listener = {surface_configure};

// The suggested size is ignored, and the window keeps its own 320×240.
static void toplevel_configure(void* data, struct xdg_toplevel* toplevel, int32_t width, int32_t height,
                               struct wl_array* states) {
  (void)data, (void)toplevel, (void)width, (void)height, (void)states;
}
// Close requests are ignored; the client ends only when its standard input closes.
static void toplevel_close(void* data, struct xdg_toplevel* toplevel) { (void)data, (void)toplevel; }
static void toplevel_bounds(void* data, struct xdg_toplevel* toplevel, int32_t width, int32_t height) {
  (void)data, (void)toplevel, (void)width, (void)height;
}
static void toplevel_capabilities(void* data, struct xdg_toplevel* toplevel, struct wl_array* capabilities) {
  (void)data, (void)toplevel, (void)capabilities;
}
static const struct xdg_toplevel_listener toplevel_listener = {toplevel_configure, toplevel_close, toplevel_bounds,
                                                               toplevel_capabilities};

int main(void) {
  struct client client = {0};
  struct wl_display* display = wl_display_connect(NULL);
  if (display == NULL) {
    say("error no Wayland display");
    return 1;
  }
  struct wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &registry_listener, &client);
  // The first roundtrip delivers the globals and binds them. The second handles what those binds
  // trigger, such as the seat's capabilities.
  wl_display_roundtrip(display);
  wl_display_roundtrip(display);
  if (client.compositor == NULL || client.shm == NULL || client.wm_base == NULL || client.seat == NULL) {
    say("error compositor lacks a core interface");
    return 1;
  }
  if (client.activation == NULL) {
    say("error compositor offers no xdg_activation_v1");
    return 1;
  }
  client.surface = wl_compositor_create_surface(client.compositor);
  client.xdg_surface = xdg_wm_base_get_xdg_surface(client.wm_base, client.surface);
  xdg_surface_add_listener(client.xdg_surface, &xdg_surface_listener, &client);
  client.toplevel = xdg_surface_get_toplevel(client.xdg_surface);
  xdg_toplevel_add_listener(client.toplevel, &toplevel_listener, &client);
  xdg_toplevel_set_title(client.toplevel, "Launcher");
  xdg_toplevel_set_app_id(client.toplevel, "focus-client");
  // This first commit has no buffer and asks the compositor for the initial configure, which must
  // come before anything is shown.
  wl_surface_commit(client.surface);
  while (!client.configured) {
    if (wl_display_dispatch(display) < 0) return 1;
  }
  struct wl_buffer* buffer = grey_buffer(client.shm);
  if (buffer == NULL) {
    say("error no shared memory buffer");
    return 1;
  }
  wl_surface_attach(client.surface, buffer, 0, 0);
  wl_surface_damage(client.surface, 0, 0, kWidth, kHeight);
  wl_surface_commit(client.surface);
  // The roundtrip makes sure the compositor has the shown window before "ready" is reported.
  wl_display_roundtrip(display);
  say("ready");

  // The loop waits on both the Wayland socket and standard input.
  struct pollfd waits[2] = {{wl_display_get_fd(display), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
  for (;;) {
    while (wl_display_prepare_read(display) != 0) wl_display_dispatch_pending(display);
    wl_display_flush(display);
    // Any poll failure other than an interrupted call ends the loop, after releasing the prepared
    // read.
    if (poll(waits, 2, -1) < 0 && errno != EINTR) {
      wl_display_cancel_read(display);
      break;
    }
    // Events are read only when the socket is readable; otherwise the prepared read is cancelled,
    // and every prepare is closed one way or the other.
    if (waits[0].revents & POLLIN) {
      if (wl_display_read_events(display) < 0) break;
    } else {
      wl_display_cancel_read(display);
    }
    if (wl_display_dispatch_pending(display) < 0) break;
    // Input on stdin is thrown away. End of input or a read error ends the loop, and with it the
    // client.
    if (waits[1].revents & (POLLIN | POLLHUP)) {
      char buffer[64];
      if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0) break;
    }
  }
  wl_display_disconnect(display);
  return 0;
}
