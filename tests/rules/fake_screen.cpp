// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_screen.h"

#include <algorithm>
#include <utility>

namespace daradazev::test {
namespace {

// Joins the two parts with a space, so Event("caption", "Label3") gives "caption Label3", to which
// SetCaption then appends "=25".
std::string Event(std::string_view what, std::string_view element) {
  return std::string(what) + " " + std::string(element);
}

}  // namespace

// Adds a default Element the first time a name is written, so setters work for any name. The map's
// std::less<> compares string_views directly; a std::string is built only on insert.
Element& FakeScreen::Edit(std::string_view element) {
  auto found = elements.find(element);
  if (found == elements.end()) {
    found = elements.emplace(std::string(element), Element{}).first;
  }
  return found->second;
}

// Unknown names get one shared static default and are not inserted, so reads never grow the map:
// empty caption, all flags false, tag 0.
const Element& FakeScreen::At(std::string_view element) const {
  static const Element untouched;
  const auto found = elements.find(element);
  return found == elements.end() ? untouched : found->second;
}

void FakeScreen::SetCaption(std::string_view element, std::string_view text) {
  Edit(element).caption = std::string(text);
  events.push_back(Event("caption", element) + "=" + std::string(text));
}

std::string FakeScreen::Caption(std::string_view element) const {
  return At(element).caption;
}

void FakeScreen::SetVisible(std::string_view element, bool visible) {
  Edit(element).visible = visible;
  events.push_back(Event(visible ? "show" : "hide", element));
}

void FakeScreen::SetEnabled(std::string_view element, bool enabled) {
  Edit(element).enabled = enabled;
  events.push_back(Event(enabled ? "enable" : "disable", element));
}

void FakeScreen::SetHintShown(std::string_view element, bool shown) {
  Edit(element).hintShown = shown;
  events.push_back(Event(shown ? "hint on" : "hint off", element));
}

void FakeScreen::SetTag(std::string_view element, std::int32_t tag) {
  Edit(element).tag = tag;
  events.push_back(Event("tag", element) + "=" + std::to_string(tag));
}

std::int32_t FakeScreen::Tag(std::string_view element) const {
  return At(element).tag;
}

void FakeScreen::StartClock() {
  clockRunning = true;
  events.push_back("clock start");
}

void FakeScreen::StopClock() {
  clockRunning = false;
  events.push_back("clock stop");
}

// Each information box uses up one scripted action, if any are queued. The action is moved out and
// popped before it runs, so a box it opens itself takes the next entry. An empty function only
// uses up its slot.
void FakeScreen::ShowMessage(std::string_view text) {
  const std::string event = "message " + std::string(text);
  events.push_back(event);
  boxes.push_back(event);
  if (whileMessageOpen.empty()) return;
  const std::function<void()> action = std::move(whileMessageOpen.front());
  whileMessageOpen.pop_front();
  if (action) action();
}

// With no script left, the box counts as unscripted and answers Yes. The answer is popped before
// whileOpen runs, so any question asked meanwhile takes the following answer.
bool FakeScreen::ConfirmIsNo(std::string_view question) {
  const std::string event = "confirm " + std::string(question);
  events.push_back(event);
  boxes.push_back(event);
  if (answers.empty()) {
    ++unscriptedQuestions;
    return false;
  }
  const Answer answer = std::move(answers.front());
  answers.pop_front();
  if (answer.whileOpen) answer.whileOpen();
  // A box still open when the window closes goes without an answer, which
  // the game takes as Yes.
  return answer.no && !closed;
}

void FakeScreen::ShowError(const std::exception& error) {
  const std::string event = "error " + std::string(error.what());
  events.push_back(event);
  boxes.push_back(event);
}

void FakeScreen::CloseMainWindow() {
  closed = true;
  events.push_back("close");
}

// A negative `from` is treated as 0. Passing a found index plus one checks that one event comes
// after another.
int FakeScreen::IndexOf(std::string_view event, int from) const {
  for (int i = std::max(from, 0); i < static_cast<int>(events.size()); ++i) {
    if (events[i] == event) return i;
  }
  return -1;
}

// Counts whole-text matches only, so "caption Label3=25" and "caption Label3=00" are counted
// apart.
int FakeScreen::Count(std::string_view event) const {
  return static_cast<int>(std::count(events.begin(), events.end(), event));
}

}  // namespace daradazev::test
