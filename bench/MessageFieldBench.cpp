// Putting a long message into the message field, as Read Call does, until the
// field has been painted: one run of characters with no blank (which Qt's word
// wrapping laid out with the square of its length) and ordinary words, each at
// 100,000 and 1,000,000 characters. The field is set up as the window's is.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>

#include "ui/LongRunWrap.h"

namespace {

QString messageOf(bool words, int length) {
    if (!words) return QString(length, QLatin1Char('m'));
    QString text;
    text.reserve(length + 8);
    while (text.size() < length) text += QStringLiteral("word ");
    return text;
}

void BM_MessageFieldShows(benchmark::State& state) {
    const QString message = messageOf(state.range(0) != 0, static_cast<int>(state.range(1)));
    QPlainTextEdit field;
    field.resize(400, 90);
    field.setTabChangesFocus(true);
    field.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    ui::WrapLongRunsAnywhere(&field);
    field.show();
    for (auto _ : state) {
        field.setPlainText(message);
        field.viewport()->repaint();
        QCoreApplication::processEvents();
        state.PauseTiming();
        field.setPlainText(QString());
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MessageFieldShows)
    ->ArgNames({"words", "length"})
    ->Args({0, 100000})
    ->Args({0, 1000000})
    ->Args({1, 100000})
    ->Args({1, 1000000})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
