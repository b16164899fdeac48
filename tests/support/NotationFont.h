// Test support: the notation font of the built share folder registered with Qt, as the
// program registers it at start, so that notation shown in Devanagari is drawn, and
// measured, in the font a learner sees. Pass it to GuiEnvironment as a start step.
#pragma once

#include <QFontDatabase>
#include <QString>

#include <string>

#include "platform/vb/Folders.h"

namespace testsupport {

inline void InstallNotationFont() {
  for (const char* file : {"Shusha.ttf", "Shusha-Bold.ttf"})
    QFontDatabase::addApplicationFont(QString::fromStdString(vb::ShareFolderPath() + "/" + file));
}

}  // namespace testsupport
