#include "modGeneral.h"

#include "platform/Desktop.h"
#include "platform/FileSystem.h"

namespace general {

void SelectAllText(QWidget*) {}
int NumericKeyOnly(int keyAscii, platform::Desktop&) { return keyAscii; }
QString GetFileTitle(const QString& path) { return path; }
bool FileExists(const QString&, platform::FileSystem&) { return false; }
void CenterForm(QWidget&, platform::Desktop&) {}

}  // namespace general
