#pragma once

#include <QString>
#include <QStringView>

namespace platform {

// How deep the elements of an HTML page stand, as the help viewer's page view
// would nest them. Qt's parser and layout take time that grows with the
// square of the nesting depth of any element, and much faster than that with
// tables inside tables: measured on the development machine, 1,000 nested
// lists take 0.11 s and 3,000 take 1.4 s; 12 nested tables 0.12 s, 16 tables
// 1.3 s and every further level about twice as long, and some thousands of
// nested tables overflow the stack. A page past these limits is not laid out.
inline constexpr int kMaxNesting = 500;
inline constexpr int kMaxTableNesting = 10;

struct HtmlNesting {
    int depth = 0;  // the deepest element, counting every element it lies in
    int tables = 0;  // the most tables one element lies in
};

// Reads the start and end tags of `html` once, in linear time, finding where
// each ends as the toolkit's parser does (every "<" begins a tag; quoted and
// plain attribute values by its rules). Elements that never hold others (br,
// img, ...) and those written with a "/" before their ">" do not nest;
// an end tag closes the elements opened after its own start tag; p, li, dt,
// dd, tr, td, th and option close one of their kind left open just before.
// The scan stops as soon as a limit is passed.
[[nodiscard]] HtmlNesting MeasureNesting(QStringView html);

// Why a page with this markup is not shown ("Its tables are nested more than
// 10 deep."), or empty when it can be.
[[nodiscard]] QString NestingProblem(QStringView html);

}  // namespace platform
