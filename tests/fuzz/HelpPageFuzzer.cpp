// Any bytes as a help file, opened by the help viewer as F1 opens it and shown
// offscreen. What must hold: no crash and no sanitizer finding, and the bounds
// that libFuzzer asserts (tools/run-fuzzers.sh): a page the viewer does not
// refuse is read and laid out within the time-out and the memory limit, and
// whatever it names (pictures, style sheets) is read by the viewer's one rule.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/MessageBoxService.h"
#include "platform/qt/QtHelpViewer.h"

namespace {

// The viewer's messages, answered at once.
class NoBoxes : public platform::MessageBoxService {
public:
    int show(const std::u16string&, codegen::StyleValue, const std::optional<std::u16string>&,
             const std::u16string&, std::int32_t) override {
        return 1;
    }
};

struct Rig {
    QTemporaryDir folder;
    QString file;
    NoBoxes boxes;
    platform::QtHelpViewer viewer;
};
Rig* rig = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: Qt's objects would otherwise be torn down by the exit
    // handlers in an order Qt does not expect.
    new QApplication(*argc, *argv);
    rig = new Rig;
    if (!rig->folder.isValid()) std::abort();
    rig->file = rig->folder.filePath(QStringLiteral("page.hlp"));
    rig->viewer.setMessageBox(&rig->boxes);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        QFile file(rig->file);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    // The contents, and a context the generated pages may hold.
    rig->viewer.showHelp(rig->file.toStdU16String(), platform::HelpCommand::Contents, 0, {});
    rig->viewer.showHelp(rig->file.toStdU16String(), platform::HelpCommand::Context, 5, {});
    if (QWidget* window = rig->viewer.ownWindow()) {
        // Painted as a user would see it: every picture and line laid out.
        static_cast<void>(window->grab());
        window->hide();
    }
    QCoreApplication::processEvents();
    return 0;
}
