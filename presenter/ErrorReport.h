#pragma once

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {
class MessageBoxService;
}

namespace presenter {

// A failure with the description and number the error report shows. Code of
// ours throws it where a failure has a number of its own (53 "File not found").
class RuntimeError : public std::runtime_error {
public:
    RuntimeError(const std::u16string& description, std::int32_t number);
    [[nodiscard]] const std::u16string& description() const { return m_description; }
    [[nodiscard]] std::int32_t number() const { return m_number; }

private:
    std::u16string m_description;
    std::int32_t m_number;
};

// What the error report says of a failure.
struct FailureReport {
    std::u16string description;
    std::int32_t number = 0;
    bool operator==(const FailureReport&) const = default;
};

// Number given to a failure that carries no number of its own (any other
// exception): the Visual Basic run-time error "Internal error".
inline constexpr std::int32_t kInternalErrorNumber = 51;

// The description and number of the failure `failure` holds:
// RuntimeError as it stands; std::bad_alloc "Out of memory" (7);
// std::overflow_error "Overflow" (6); any other std::exception its what()
// (or "Internal error" when that is empty) with kInternalErrorNumber;
// anything else "Internal error" with kInternalErrorNumber.
[[nodiscard]] FailureReport DescribeFailure(const std::exception_ptr& failure);

// The five-line prompt of the error report, lines joined by a carriage return alone.
[[nodiscard]] std::u16string ErrorReportPrompt(const FailureReport& failure);
inline constexpr std::u16string_view kErrorReportTitle = u"Error Message";

// Shows the error report (style 0, title "Error Message"). Never throws.
void ShowErrorReport(platform::MessageBoxService& messageBox, const FailureReport& failure);

}  // namespace presenter
