/*
 * Turns a caught exception into a description and number, then into a message box for the user.
 * The caller passes the FailureReport from DescribeFailure to ShowErrorReport, which builds its
 * prompt through ErrorReportPrompt; no state is kept between calls.
 */
#include "ErrorReport.h"

#include <new>

#include "Text.h"
#include "platform/MessageBoxService.h"

namespace presenter {

// The base class gets a UTF-8 copy for what(), while description() keeps the UTF-16 text
// unconverted.
RuntimeError::RuntimeError(const std::u16string& description, std::int32_t number)
    : std::runtime_error(ToUtf8(description)), m_description(description), m_number(number) {}

FailureReport DescribeFailure(const std::exception_ptr& failure) {
    const std::u16string internalError = u"Internal error";
    // Rethrowing a null exception_ptr is undefined behaviour, so it is answered first.
    if (!failure) return {internalError, kInternalErrorNumber};
    try {
        // Rethrowing lets the catch clauses sort by type; the derived types must stay ahead of
        // std::exception, which would otherwise take them.
        std::rethrow_exception(failure);
    } catch (const RuntimeError& error) {
        return {error.description(), error.number()};
    } catch (const std::bad_alloc&) {
        return {u"Out of memory", 7};
    } catch (const std::overflow_error&) {
        return {u"Overflow", 6};
    } catch (const std::exception& error) {
        const std::u16string what = FromUtf8(error.what());
        return {what.empty() ? internalError : what, kInternalErrorNumber};
    } catch (...) {
        return {internalError, kInternalErrorNumber};
    }
}

std::u16string ErrorReportPrompt(const FailureReport& failure) {
    // No space goes before the bracket: "Overflow" and 6 give "Overflow(6)".
    const std::u16string last = failure.description + u"(" + DecimalText(failure.number) + u")";
    return JoinLines({
        u"This program has encountered a run-time error. ",
        u"Please record the following error message and report it to the author.",
        u"",
        u"Error message: ",
        last,
    });
}

void ShowErrorReport(platform::MessageBoxService& messageBox, const FailureReport& failure) {
    try {
        // The prompt is built inside the try too, so running out of memory there is also
        // swallowed.
        messageBox.show(ErrorReportPrompt(failure), codegen::style::vbOKOnly,
                        std::u16string(kErrorReportTitle));
    } catch (...) {
        // Nothing is left to tell the user with; the caller goes on as after the box.
    }
}

}  // namespace presenter
