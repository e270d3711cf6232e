// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/wayland/wayland_activation.h"

#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

#include <cstdint>
#include <cstring>

#include "xdg-activation-v1-client-protocol.h"

namespace daradazev {

namespace {

// Binds xdg_activation_v1 when the compositor announces it.
void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
  auto* activation = static_cast<xdg_activation_v1**>(data);
  if (*activation != nullptr || std::strcmp(interface, xdg_activation_v1_interface.name) != 0) return;
  *activation = static_cast<xdg_activation_v1*>(wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
}

void OnGlobalRemoved(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener RegistryListener = {OnGlobal, OnGlobalRemoved};

}  // namespace

bool SendWaylandActivation(QWindow* window, const std::string& token) {
  if (window == nullptr || token.empty() || !QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    return false;
  }
  QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
  if (native == nullptr) return false;
  auto* display = static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
  auto* surface = static_cast<wl_surface*>(native->nativeResourceForWindow("surface", window));
  if (display == nullptr || surface == nullptr) return false;

  // The registry and what is bound from it answer on a queue of our own:
  // the round trip below then dispatches only our events, never those of
  // Qt's objects, which Qt's own thread reads and dispatches.
  wl_event_queue* queue = wl_display_create_queue(display);
  if (queue == nullptr) return false;
  auto* ours = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
  if (ours == nullptr) {
    wl_event_queue_destroy(queue);
    return false;
  }
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(ours), queue);
  wl_registry* registry = wl_display_get_registry(ours);
  wl_proxy_wrapper_destroy(ours);
  xdg_activation_v1* activation = nullptr;
  bool sent = false;
  if (registry != nullptr) {
    wl_registry_add_listener(registry, &RegistryListener, &activation);
    if (wl_display_roundtrip_queue(display, queue) >= 0 && activation != nullptr) {
      xdg_activation_v1_activate(activation, token.c_str(), surface);
      sent = true;
    }
    // Destroying the global only ends our use of it; the request sent
    // before it stands.
    if (activation != nullptr) xdg_activation_v1_destroy(activation);
    wl_registry_destroy(registry);
  }
  wl_display_flush(display);
  wl_event_queue_destroy(queue);
  return sent;
}

}  // namespace daradazev
