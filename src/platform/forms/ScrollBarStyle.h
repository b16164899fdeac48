// The look of the program's scroll bars.
#pragma once

namespace forms {

// Makes the application's style one whose scroll bars draw their thumb darker than the
// track it runs in, framed, so that the part that moves reads as the thumb. Called once,
// after the QApplication is made and before any form is shown.
void InstallScrollBarStyle();

}  // namespace forms
