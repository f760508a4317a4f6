// The conversion and the declaration of a message at the largest size the
// message field produces, beside a plain copy of the same text as the floor.

#include <benchmark/benchmark.h>

#include <string>

#include "codegen/Declaration.h"
#include "codegen/TextConversion.h"

namespace {

// Ordinary prose with some double quotes, a CR LF every 80 characters.
std::u16string Message(std::size_t length) {
    const std::u16string_view prose =
        u"The report said \"all clear\" before the backup ran, but the disk was full and the "
        u"copy stopped halfway; please check the log and try again when there is room. ";
    std::u16string text;
    text.reserve(length);
    std::size_t column = 0;
    std::size_t at = 0;
    while (text.size() < length) {
        if (column == 78) {
            text += u"\r\n";
            column = 0;
            continue;
        }
        text += prose[at];
        at = (at + 1) % prose.size();
        ++column;
    }
    text.resize(length);
    return text;
}

constexpr std::size_t kLength = 32766;

void BM_CopyText(benchmark::State& state) {
    const std::u16string text = Message(kLength);
    for (auto _ : state) {
        std::u16string copy(text);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kLength * 2));
}
BENCHMARK(BM_CopyText);

void BM_ConvertTextForMsgbox(benchmark::State& state) {
    const std::u16string text = Message(kLength);
    for (auto _ : state) {
        std::u16string expr = codegen::ConvertTextForMsgbox(text);
        benchmark::DoNotOptimize(expr.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kLength * 2));
}
BENCHMARK(BM_ConvertTextForMsgbox);

void BM_MsgboxDeclaration(benchmark::State& state) {
    codegen::MsgboxSetting setting;
    codegen::InitMsgboxSetting(setting);
    setting.MsgPrompt = Message(kLength);
    setting.MsgTitle = u"Backup \"nightly\"";
    setting.MsgButtons = u"vbRetryCancel";
    setting.MsgIcon = u"vbExclamation";
    setting.MsgHelpFile = u"/usr/share/help/backup.hlp";
    setting.MsgHelpContext = 12;
    setting.CopyNumber = state.range(0) != 0 ? codegen::kTrue : codegen::kFalse;
    for (auto _ : state) {
        std::optional<std::u16string> text = codegen::MsgboxDeclaration(setting);
        benchmark::DoNotOptimize(text->data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kLength * 2));
}
BENCHMARK(BM_MsgboxDeclaration)->ArgName("number")->Arg(1)->Arg(0);

// The copied text of a message too long for one line of the VB editors: the
// conversion, written over lines within their limits (from 32,766 characters on
// built up in a variable), beside a plain copy of the same text.
void BM_CopyLongText(benchmark::State& state) {
    const std::u16string text = Message(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::u16string copy(text);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size() * 2));
}
BENCHMARK(BM_CopyLongText)->ArgName("chars")->Arg(32766)->Arg(2000000);

void BM_WrappedDeclaration(benchmark::State& state) {
    codegen::MsgboxSetting setting;
    codegen::InitMsgboxSetting(setting);
    setting.MsgPrompt = Message(static_cast<std::size_t>(state.range(0)));
    setting.MsgTitle = u"Backup \"nightly\"";
    setting.MsgButtons = u"vbRetryCancel";
    setting.CopyNumber = codegen::kTrue;
    for (auto _ : state) {
        std::optional<std::u16string> text = codegen::MsgboxDeclaration(setting);
        benchmark::DoNotOptimize(text->data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * setting.MsgPrompt.size() * 2));
}
BENCHMARK(BM_WrappedDeclaration)->ArgName("chars")->Arg(32766)->Arg(2000000);

// The conversion over growing texts of the same kind: the time grows with the length.
void BM_ConvertTextForMsgboxScaling(benchmark::State& state) {
    const auto length = static_cast<std::size_t>(state.range(0));
    const std::u16string text = Message(length);
    for (auto _ : state) {
        std::u16string expr = codegen::ConvertTextForMsgbox(text);
        benchmark::DoNotOptimize(expr.data());
        benchmark::ClobberMemory();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ConvertTextForMsgboxScaling)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 22)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
