// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/wayland/wayland_activation.h"

#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <dlfcn.h>
#include <wayland-client-core.h>

#include <cstdint>
#include <cstring>
#include <optional>

namespace daradazev {

namespace {

// What the game calls of Wayland's client library, taken from the copy that
// Qt's Wayland plugin has loaded. The game does not link the library: on
// X11 it would be loaded and bound at every start for nothing.
struct WaylandClient {
  decltype(&wl_display_create_queue) createQueue = nullptr;
  decltype(&wl_event_queue_destroy) destroyQueue = nullptr;
  decltype(&wl_proxy_create_wrapper) createWrapper = nullptr;
  decltype(&wl_proxy_wrapper_destroy) destroyWrapper = nullptr;
  decltype(&wl_proxy_set_queue) setQueue = nullptr;
  decltype(&wl_proxy_marshal_flags) marshal = nullptr;
  decltype(&wl_proxy_add_listener) addListener = nullptr;
  decltype(&wl_proxy_destroy) destroy = nullptr;
  decltype(&wl_proxy_get_version) version = nullptr;
  decltype(&wl_display_roundtrip_queue) roundtrip = nullptr;
  decltype(&wl_display_flush) flush = nullptr;
  const wl_interface* registryInterface = nullptr;
  const wl_interface* surfaceInterface = nullptr;
};

std::optional<WaylandClient> LoadedWaylandClient() {
  // Only one already there: without Qt on Wayland there is nothing to talk to.
  void* library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
  if (library == nullptr) return std::nullopt;
  WaylandClient client;
  bool found = true;
  auto take = [&](auto& slot, const char* name) {
    void* symbol = dlsym(library, name);
    found = found && symbol != nullptr;
    slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(symbol);
  };
  take(client.createQueue, "wl_display_create_queue");
  take(client.destroyQueue, "wl_event_queue_destroy");
  take(client.createWrapper, "wl_proxy_create_wrapper");
  take(client.destroyWrapper, "wl_proxy_wrapper_destroy");
  take(client.setQueue, "wl_proxy_set_queue");
  take(client.marshal, "wl_proxy_marshal_flags");
  take(client.addListener, "wl_proxy_add_listener");
  take(client.destroy, "wl_proxy_destroy");
  take(client.version, "wl_proxy_get_version");
  take(client.roundtrip, "wl_display_roundtrip_queue");
  take(client.flush, "wl_display_flush");
  take(client.registryInterface, "wl_registry_interface");
  take(client.surfaceInterface, "wl_surface_interface");
  // Qt's plugin keeps the library loaded; our reference goes.
  dlclose(library);
  if (!found) return std::nullopt;
  return client;
}

// Request numbers of the core protocol and of xdg-activation-v1.
constexpr std::uint32_t DisplayGetRegistry = 1;
constexpr std::uint32_t RegistryBind = 0;
constexpr std::uint32_t ActivationDestroy = 0;
constexpr std::uint32_t ActivationActivate = 2;

// xdg_activation_v1 as the client library must know it to send its
// requests. The game never asks for a token itself, so the token object's
// interface is named and nothing more.
const wl_interface TokenInterface = {"xdg_activation_token_v1", 1, 0, nullptr, 0, nullptr};
const wl_interface* NoTypes[] = {nullptr, nullptr};
const wl_interface* TokenTypes[] = {&TokenInterface};
const wl_interface* ActivateTypes[] = {nullptr, nullptr};  // the surface's, once the library is found
const wl_message ActivationRequests[] = {
    {"destroy", "", NoTypes},
    {"get_activation_token", "n", TokenTypes},
    {"activate", "so", ActivateTypes},
};
const wl_interface ActivationInterface = {"xdg_activation_v1", 1, 3, ActivationRequests, 0, nullptr};

struct Binding {
  const WaylandClient* client;
  wl_proxy* activation = nullptr;
};

// wl_registry's events, as the client library calls them.
struct RegistryListener {
  void (*global)(void* data, wl_proxy* registry, std::uint32_t name, const char* interface, std::uint32_t version);
  void (*globalRemove)(void* data, wl_proxy* registry, std::uint32_t name);
};

void OnGlobal(void* data, wl_proxy* registry, std::uint32_t name, const char* interface, std::uint32_t) {
  auto* binding = static_cast<Binding*>(data);
  if (binding->activation != nullptr || std::strcmp(interface, ActivationInterface.name) != 0) return;
  binding->activation = binding->client->marshal(registry, RegistryBind, &ActivationInterface, 1, 0, name,
                                                 ActivationInterface.name, 1u, nullptr);
}

void OnGlobalRemoved(void*, wl_proxy*, std::uint32_t) {}

const RegistryListener Listener = {OnGlobal, OnGlobalRemoved};

}  // namespace

bool SendWaylandActivation(QWindow* window, const std::string& token) {
  if (window == nullptr || token.empty() || !QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    return false;
  }
  QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
  if (native == nullptr) return false;
  auto* display = static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
  auto* surface = static_cast<wl_proxy*>(native->nativeResourceForWindow("surface", window));
  if (display == nullptr || surface == nullptr) return false;
  const std::optional<WaylandClient> client = LoadedWaylandClient();
  if (!client) return false;
  ActivateTypes[1] = client->surfaceInterface;

  // The registry and what is bound from it answer on a queue of our own:
  // the round trip below then dispatches only our events, never those of
  // Qt's objects, which Qt's own thread reads and dispatches.
  wl_event_queue* queue = client->createQueue(display);
  if (queue == nullptr) return false;
  auto* ours = static_cast<wl_proxy*>(client->createWrapper(display));
  if (ours == nullptr) {
    client->destroyQueue(queue);
    return false;
  }
  client->setQueue(ours, queue);
  wl_proxy* registry =
      client->marshal(ours, DisplayGetRegistry, client->registryInterface, client->version(ours), 0, nullptr);
  client->destroyWrapper(ours);
  Binding binding{&*client};
  bool sent = false;
  if (registry != nullptr) {
    client->addListener(registry, reinterpret_cast<void (**)(void)>(const_cast<RegistryListener*>(&Listener)),
                        &binding);
    if (client->roundtrip(display, queue) >= 0 && binding.activation != nullptr) {
      client->marshal(binding.activation, ActivationActivate, nullptr, client->version(binding.activation), 0,
                      token.c_str(), surface);
      sent = true;
    }
    // Destroying the global only ends our use of it; the request sent
    // before it stands.
    if (binding.activation != nullptr) {
      client->marshal(binding.activation, ActivationDestroy, nullptr, client->version(binding.activation),
                      WL_MARSHAL_FLAG_DESTROY);
    }
    client->destroy(registry);
  }
  client->flush(display);
  client->destroyQueue(queue);
  return sent;
}

}  // namespace daradazev
