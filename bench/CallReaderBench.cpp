// Reading a call back: a typical call as an editor copies it, and a megabyte
// of code with the call at its end (the most a clipboard paste is tested with).
#include <benchmark/benchmark.h>

#include <string>
#include <variant>

#include "codegen/CallReader.h"

namespace {

const std::u16string kTypical =
    u"    If MsgBox(\"Delete the file?\" & vbCrLf & \"It cannot be undone.\", _\r\n"
    u"        vbYesNo Or vbExclamation Or vbDefaultButton2, \"Files\") = vbYes Then";

void BM_ReadTypicalCall(benchmark::State& state) {
    for (auto _ : state) {
        codegen::CallReadResult result = codegen::ReadMsgboxCall(kTypical);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_ReadTypicalCall);

void BM_ReadCallAfterAMegabyte(benchmark::State& state) {
    std::u16string text;
    while (text.size() < (1u << 20)) text += u"x = \"MsgBox\" ' MsgBox\r\n";
    text += kTypical;
    for (auto _ : state) {
        codegen::CallReadResult result = codegen::ReadMsgboxCall(text);
        if (!std::holds_alternative<codegen::CallReading>(result)) state.SkipWithError("not read");
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size() * sizeof(char16_t)));
}
BENCHMARK(BM_ReadCallAfterAMegabyte)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
