// Reading a call back: a typical call as an editor copies it, and a call after
// a megabyte, a million lines and 64 MiB of other code (the most the command
// line reads), and after a million copies of a long text: reading is linear in
// what stands before the call.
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

// An InputBox call as the InputBox Builder copies it, read by the reader of
// either dialog's calls.
void BM_ReadTypicalInputBoxCall(benchmark::State& state) {
    const std::u16string text =
        u"    strName = InputBox(\"Your name?\" & vbCrLf & \"(as on your passport)\", _\r\n"
        u"        \"Greeting\", \"Bob\", 1440, 2880)";
    for (auto _ : state) {
        codegen::DialogCallResult result = codegen::ReadDialogCall(text);
        if (!std::holds_alternative<codegen::InputCallReading>(result))
            state.SkipWithError("not read");
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_ReadTypicalInputBoxCall);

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

// `line` repeated `lines` times, then the typical call.
std::u16string CallAfter(std::u16string_view line, std::size_t lines) {
    std::u16string text;
    text.reserve(line.size() * lines + kTypical.size());
    for (std::size_t i = 0; i < lines; ++i) text += line;
    text += kTypical;
    return text;
}

void ReadAll(benchmark::State& state, const std::u16string& text) {
    for (auto _ : state) {
        codegen::CallReadResult result = codegen::ReadMsgboxCall(text);
        if (!std::holds_alternative<codegen::CallReading>(result)) state.SkipWithError("not read");
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size() * sizeof(char16_t)));
}

// Statements the reader tries as string assignments and gives up on: each
// used to count its line and column from the start of the text.
void BM_ReadCallAfterAMillionLines(benchmark::State& state) {
    ReadAll(state, CallAfter(u"x = Foo(1)\r\n", 1000000));
}
BENCHMARK(BM_ReadCallAfterAMillionLines)->Unit(benchmark::kMillisecond);

// 64 MiB of UTF-8 on standard input, one character a byte.
void BM_ReadCallAfter64MiB(benchmark::State& state) {
    const std::u16string_view line = u"    total = total + Price(i) * 2 ' MsgBox\r\n";
    ReadAll(state, CallAfter(line, (std::size_t{64} << 20) / line.size() - 4));
}
BENCHMARK(BM_ReadCallAfter64MiB)->Unit(benchmark::kMillisecond);

// A text doubled until it passes the reader's limit, and the call refused.
void BM_RefuseTextDoubledPastTheLimit(benchmark::State& state) {
    std::u16string text = u"msg = \"ab\"\r\n";
    for (int i = 0; i < 40; ++i) text += u"msg = msg & msg\r\n";
    text += u"MsgBox msg";
    for (auto _ : state) {
        codegen::CallReadResult result = codegen::ReadMsgboxCall(text);
        if (!std::holds_alternative<codegen::NotUnderstood>(result)) state.SkipWithError("read");
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_RefuseTextDoubledPastTheLimit)->Unit(benchmark::kMillisecond);

// A text doubled to a mebicharacter, then copied from variable to variable a
// million times: the copies share the text, so reading stays linear.
void BM_ReadAMillionCopiesOfALongText(benchmark::State& state) {
    std::u16string text = u"s = \"ab\"\r\n";
    for (int i = 0; i < 19; ++i) text += u"s = s & s\r\n";
    for (int i = 0; i < 1000000; ++i) text += u"a = s\r\n";
    text += u"MsgBox a";
    for (auto _ : state) {
        codegen::CallReadResult result = codegen::ReadMsgboxCall(text);
        if (!std::holds_alternative<codegen::CallReading>(result)) state.SkipWithError("not read");
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size() * sizeof(char16_t)));
}
BENCHMARK(BM_ReadAMillionCopiesOfALongText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
