// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "rules/screen.h"

namespace daradazev::test {

// What the fake remembers of one element of the main window.
struct Element {
  std::string caption;
  bool visible = false;
  bool enabled = false;
  bool hintShown = false;
  std::int32_t tag = 0;
};

// A scripted answer to a confirmation box. `whileOpen` runs while the box
// is open, as the real modal loop would run clock ticks.
struct Answer {
  bool no = false;
  std::function<void()> whileOpen;
};

// Records everything the rules do to the screen, in order, and plays the
// player's part in the modal boxes from a script.
class FakeScreen : public Screen {
 public:
  void SetCaption(std::string_view element, std::string_view text) override;
  std::string Caption(std::string_view element) const override;
  void SetVisible(std::string_view element, bool visible) override;
  bool Visible(std::string_view element) const override { return At(element).visible; }
  void SetEnabled(std::string_view element, bool enabled) override;
  bool Enabled(std::string_view element) const override { return At(element).enabled; }
  void SetHintShown(std::string_view element, bool shown) override;
  void SetTag(std::string_view element, std::int32_t tag) override;
  std::int32_t Tag(std::string_view element) const override;

  void StartClock() override;
  void StopClock() override;
  bool ClockRunning() const override { return clockRunning; }

  void ShowMessage(std::string_view text) override;
  bool ConfirmIsNo(std::string_view question) override;
  void ShowError(const std::exception& error) override;
  void CloseMainWindow() override;

  // The element as last set (a default element when never touched).
  const Element& At(std::string_view element) const;
  Element& Edit(std::string_view element);

  // Position of the first event equal to `event` at or after `from`, or -1.
  int IndexOf(std::string_view event, int from = 0) const;
  int Count(std::string_view event) const;

  std::map<std::string, Element, std::less<>> elements;
  // "caption Label3=25", "show Label9", "hide Panel7", "enable Panel3",
  // "disable dsButton1", "hint on Panel3", "hint off dsButton1",
  // "tag Label18=1", "clock start", "clock stop", "message <text>",
  // "confirm <question>", "error <message>", "close".
  std::vector<std::string> events;
  // The texts of every box shown, in order, prefixed as in `events`.
  std::vector<std::string> boxes;

  // Run while the next information boxes are open, one per box.
  std::deque<std::function<void()>> whileMessageOpen;
  // Answers to the next confirmation boxes. With none left the box is
  // answered Yes and `unscriptedQuestions` counts it.
  std::deque<Answer> answers;
  int unscriptedQuestions = 0;

  bool clockRunning = false;
  bool closed = false;
};

}  // namespace daradazev::test
