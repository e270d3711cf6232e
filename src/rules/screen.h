// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace daradazev {

// Everything the game rules may do to the game screen. Elements go by their
// names on the main window ("Panel3", "Label18", "dsButton1", ...). Texts are
// byte strings, shown without character-set conversion (Latin-1).
class Screen {
 public:
  virtual ~Screen() = default;

  virtual void SetCaption(std::string_view element, std::string_view text) = 0;
  virtual std::string Caption(std::string_view element) const = 0;
  virtual void SetVisible(std::string_view element, bool visible) = 0;
  virtual bool Visible(std::string_view element) const = 0;
  virtual void SetEnabled(std::string_view element, bool enabled) = 0;
  virtual bool Enabled(std::string_view element) const = 0;
  virtual void SetHintShown(std::string_view element, bool shown) = 0;
  // A result label's integer Tag: the word slot's solved flag.
  virtual void SetTag(std::string_view element, std::int32_t tag) = 0;
  virtual std::int32_t Tag(std::string_view element) const = 0;

  // The one-second clock (the tick source runs ClockTick).
  virtual void StartClock() = 0;
  virtual void StopClock() = 0;
  virtual bool ClockRunning() const = 0;

  // Information box: the text and an OK button. Returns when it is closed.
  virtual void ShowMessage(std::string_view text) = 0;
  // Confirmation box with Yes and No. True only for an explicit No; Yes,
  // the close box and the program ending meanwhile all count as not No.
  virtual bool ConfirmIsNo(std::string_view question) = 0;
  // The error box, for failures the rules must report themselves because
  // they happen where nobody above would (inside a clock tick). The box
  // ends the text with a full stop as it does for every error.
  virtual void ShowError(const std::exception& error) = 0;

  // Closes the main window, which ends the program.
  virtual void CloseMainWindow() = 0;
};

}  // namespace daradazev
