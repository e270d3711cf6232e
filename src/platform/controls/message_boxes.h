// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include <QString>

class QWidget;

namespace daradazev {

// Object names of the boxes, so that tests and tools can find them.
inline constexpr const char* InformationBoxName = "InformationBox";
inline constexpr const char* ConfirmationBoxName = "ConfirmationBox";
inline constexpr const char* ErrorBoxName = "ErrorBox";
// The property of a confirmation box that holds what its caller asked by
// (ConfirmationIsNo's `askedAs`): the question in words that do not depend
// on the language it is shown in.
inline constexpr const char* AskedAsProperty = "askedAs";

// Every box belongs to the window that is active when it opens (an open
// dialog, else the main window), so it comes up over that window, as its
// transient child; when none of the game's windows is active, to the open
// dialog or the main window all the same. Texts
// given as byte strings are Latin-1, shown without conversion (the error
// box excepted, see below).

// The text with one OK button and no icon, captioned with the application
// title. Returns when it is closed.
void ShowInformationBox(const QString& text);
void ShowInformationBox(std::string_view latin1Text);

// The question with a question-mark icon, captioned "Confirm", with Yes
// (the default for Enter) and No (the answer to Esc). True only when No
// was chosen: the close box, and the program ending while the box is open,
// count as Yes. `askedAs`, when given, marks the box (AskedAsProperty), so
// that whoever watches the windows knows the question in any language.
bool ConfirmationIsNo(const QString& question, const QString& askedAs = QString());
bool ConfirmationIsNo(std::string_view latin1Question);

// The report of an error: error icon, OK, captioned with the application
// title, the text as ErrorBoxText gives it.
void ShowErrorBox(const QString& message);
// Bytes that form valid UTF-8 (a system message in the user's language)
// are read as UTF-8, any others as Latin-1.
void ShowErrorBox(std::string_view message);
// An error raised by code that knows no languages: in the user's language
// when ErrorTextTranslator knows it, else its what() as above.
void ShowErrorBox(const std::exception& error);

// Says an error in the user's language; a null string for an error it
// does not know.
std::function<QString(const std::exception&)>& ErrorTextTranslator();

// The error's text, followed by a full stop when its last character sorts
// after "." in byte order (letters, digits and every character outside
// ASCII do; "." itself, "!" and "," don't).
QString ErrorBoxText(const QString& message);

// The window a box opened now would belong to.
QWidget* BoxOwner();

}  // namespace daradazev
