#pragma once

#include "AppInfo.h"
#include "Clipboard.h"
#include "Desktop.h"
#include "FileDialog.h"
#include "FileSystem.h"
#include "HelpViewer.h"
#include "MessageBoxService.h"

namespace platform {

// Every platform service, handed to the window and the application at construction.
struct Services {
    MessageBoxService& messageBox;
    Clipboard& clipboard;
    FileDialog& fileDialog;
    HelpViewer& help;
    FileSystem& files;
    Desktop& desktop;
    AppInfo& appInfo;
};

}  // namespace platform
