#pragma once

#include <QString>

namespace app {

// The author's contact address, shown in the About and the Bug Report boxes.
inline const QString kContactEmail = QStringLiteral("alertsmith@example.org");

}  // namespace app
