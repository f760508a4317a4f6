'use strict';
// Where a MsgBox or InputBox call stands in the lines of a document; no VS Code in here.

// A line that a line continuation (" _", or "_" alone, then blanks) carries on.
function continues(line) {
    return /(^|[ \t])_[ \t]*$/.test(line);
}

// The first and last line (from 0) of the statement that holds line `at`:
// the lines that continue into it before, and those it continues into after.
function statementLines(lines, at) {
    let first = at;
    while (first > 0 && continues(lines[first - 1])) first--;
    let last = at;
    while (last < lines.length - 1 && continues(lines[last])) last++;
    return [first, last];
}

// The first dialog a line names as code ('MsgBox' or 'InputBox', not inside a
// string, not in a comment), or null for none.
function dialogCalledOn(line) {
    let code = '';
    let inString = false;
    for (const c of line) {
        if (c === '"') {
            inString = !inString;
            code += ' ';
        } else if (inString) {
            code += ' ';
        } else if (c === "'") {
            break;
        } else {
            code += c;
        }
    }
    if (/^\s*rem(\s|$)/i.test(code)) return null;
    // InputBox$ is VB's String-typed InputBox.
    const found = /(^|[^A-Za-z0-9_])(?:(msgbox)|inputbox\$?)(?=[^A-Za-z0-9_$]|$)/i.exec(code);
    if (!found) return null;
    return found[2] ? 'MsgBox' : 'InputBox';
}

module.exports = { continues, statementLines, dialogCalledOn };
