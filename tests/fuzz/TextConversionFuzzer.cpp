// ConvertTextForMsgbox over any UTF-16 text: the result is one well-formed VB
// string expression, on one line, with no empty run, and it evaluates back to
// the text with each line break read as one CR.

#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "VbExpressionEvaluator.h"
#include "codegen/TextConversion.h"

using namespace fuzzsupport;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string text = DecodeText(data, size);
    const std::u16string expression = codegen::ConvertTextForMsgbox(text);

    // It goes into a one-line declaration: no raw line break may survive.
    Check(expression.find_first_of(u"\r\n") == std::u16string::npos,
          "raw line break in expression");
    Check(expression.find(u"chr(10)") == std::u16string::npos, "chr(10) in expression");

    Reader reader(expression);
    std::size_t items = 0, emptyRuns = 0;
    const auto whole = reader.TakeExpression(items, emptyRuns);
    Check(whole.has_value() && reader.AtEnd(), "not a sequence of runs and items joined by \" & \"");
    if (text.empty()) {
        Check(expression == u"\"\"", "empty text is not the empty literal");
    } else {
        Check(emptyRuns == 0, "empty run in the expression of a non-empty text");
    }

    const auto value = vb_oracle::EvaluateVbStringExpression(expression);
    Check(value.has_value(), "oracle rejects the expression");
    Check(*value == ExpectedValue(text), "expression does not evaluate back to the text");

    // Linear size: at most an item with its joiners and quotes per character
    // (`" & ChrW(&HD800) & "` for a lone surrogate).
    Check(expression.size() <= 2 + 20 * text.size(), "expression out of proportion to the text");
    return 0;
}
