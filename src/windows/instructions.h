#pragma once

class QWidget;

namespace daradazev {

// Opens a fresh Game Play window (TForm7) modally over `owner` and destroys
// it when it closes.
void ShowGamePlay(QWidget* owner);

}  // namespace daradazev
