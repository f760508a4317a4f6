// Opening a help file in the viewer and jumping to a topic in it, for a file
// of 10 topics and one of 30,000 (about 10 MB), as the user waits for them:
// until the window has been shown with the topic in view.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "tests/support/GeneratedHelpFile.h"
#include "platform/qt/QtHelpViewer.h"

namespace {

QTemporaryDir* folder = nullptr;

QString helpFile(int topics) {
    const QString path = folder->filePath(QStringLiteral("help-%1.hlp").arg(topics));
    if (!QFile::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
        file.write(generatedHelpFile(topics));
    }
    return path;
}

void settle() { QCoreApplication::processEvents(); }

// A new viewer opens the file at a topic near its end.
void BM_HelpOpenAtContext(benchmark::State& state) {
    const int topics = static_cast<int>(state.range(0));
    const QString file = helpFile(topics);
    for (auto _ : state) {
        platform::QtHelpViewer viewer;
        viewer.showHelp(file.toStdU16String(), platform::HelpCommand::Context, topics - 1, {});
        settle();
    }
}
BENCHMARK(BM_HelpOpenAtContext)->Arg(10)->Arg(30000)->Unit(benchmark::kMillisecond);

// A new viewer opens the file at its contents.
void BM_HelpOpenContents(benchmark::State& state) {
    const QString file = helpFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        platform::QtHelpViewer viewer;
        viewer.showHelp(file.toStdU16String(), platform::HelpCommand::Contents, 0, {});
        settle();
    }
}
BENCHMARK(BM_HelpOpenContents)->Arg(10)->Arg(30000)->Unit(benchmark::kMillisecond);

// An open viewer is asked for one topic after another, across the whole file.
void BM_HelpJumpToContext(benchmark::State& state) {
    const int topics = static_cast<int>(state.range(0));
    const QString file = helpFile(topics);
    platform::QtHelpViewer viewer;
    viewer.showHelp(file.toStdU16String(), platform::HelpCommand::Contents, 0, {});
    settle();
    int context = 1;
    for (auto _ : state) {
        context = (context * 7919) % topics + 1;
        viewer.showHelp(file.toStdU16String(), platform::HelpCommand::Context, context, {});
        settle();
    }
}
BENCHMARK(BM_HelpJumpToContext)->Arg(10)->Arg(30000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    folder = &dir;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
