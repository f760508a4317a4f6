#pragma once

#include <QByteArray>

// An HTML help file of `topics` topics shaped like the program's own: a
// contents heading, then per topic a rule, a heading carrying the anchor
// "context-<n>" (n from 1) and two paragraphs, one with a link to the next
// topic. About 340 bytes a topic: 30,000 topics make about 10 MB.
inline QByteArray generatedHelpFile(int topics) {
    QByteArray html =
        "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>Generated Help"
        "</title>\n</head>\n<body>\n<h1><a name=\"contents\">Generated Help</a></h1>\n"
        "<p>The topics of a generated help file.</p>\n";
    html.reserve(html.size() + qsizetype{topics} * 360 + 32);
    for (int n = 1; n <= topics; ++n) {
        const QByteArray number = QByteArray::number(n);
        const QByteArray next = QByteArray::number(n % topics + 1);
        html += "<hr>\n<h2><a name=\"context-" + number + "\">Topic " + number +
                ": settings and their effects</a></h2>\n<p>This is the text of topic " + number +
                ". It says what the setting does, when to use it and what the box shows "
                "then, with an <b>example</b> and a link to <a href=\"#context-" +
                next + "\">the next topic</a>.</p>\n<p>A second paragraph of topic " + number +
                ", with a little more text.</p>\n";
    }
    html += "</body>\n</html>\n";
    return html;
}
