/*
 * Checks the evaluator with one table of expressions it must read and one of expressions it must
 * refuse. A refusal is an empty result, so the two outcomes cannot be confused even when the value
 * is an empty text.
 */
#include <gtest/gtest.h>

#include "TestText.h"
#include "VbExpressionEvaluator.h"

using vb_oracle::EvaluateVbStringExpression;

namespace {

// The evaluator is the judge of the generator's output, so it must itself say no
// to everything that is not a well-formed expression.
TEST(VbExpressionEvaluator, ReadsWellFormedExpressions) {
    // A separator or chr(13) inside quotes is plain text, as the rows with "&" and "chr(13)" in a
    // literal show.
    const struct {
        std::u16string_view expr;
        std::u16string_view value;
    } rows[] = {
        {u"\"\"", u""},
        {u"\"Hello\"", u"Hello"},
        {u"\"\"\"\"", u"\""},
        {u"\"Say \"\"hi\"\"\"", u"Say \"hi\""},
        {u"chr(13)", u"\r"},
        {u"\"a\" & chr(13) & chr(13) & \"b\"", u"a\r\rb"},
        {u"\"a\" & \"b\"", u"ab"},
        {u"\"&\" & \" & \"", u"& & "},
        {u"\"chr(13)\"", u"chr(13)"},
        {u"\"\U0001F600\"", u"\U0001F600"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(EvaluateVbStringExpression(row.expr), std::u16string(row.value))
            << codegen_test::Visible(row.expr);
    }
}

TEST(VbExpressionEvaluator, RejectsMalformedExpressions) {
    // Many rows are one slip away from a valid expression. In "a"" the last two quotes read as a
    // doubled one, which leaves the literal open; in "a"b" the literal closes after a, and b is no
    // separator.
    const std::u16string_view rows[] = {
        u"",
        u"\"",
        u"\"abc",
        u"\"a\"b\"",
        u"\"a\"\"",
        u"Hello",
        u"chr(10)",
        u"CHR(13)",
        u"chr( 13)",
        u"chr(13",
        u"\"a\"&\"b\"",
        u"\"a\" &  \"b\"",
        u"\"a\" + \"b\"",
        u"\"a\" & ",
        u" & \"a\"",
        u" \"a\"",
        u"\"a\" ",
        u"\"a\" & & \"b\"",
        u"\"a\r\nb\"",
        u"\"a\nb\"",
        u"\"a\" chr(13)",
    };
    for (std::u16string_view expr : rows) {
        EXPECT_EQ(EvaluateVbStringExpression(expr), std::nullopt) << codegen_test::Visible(expr);
    }
}

}  // namespace
