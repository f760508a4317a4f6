#include "LongRunWrap.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace ui {

void WrapLongRunsAnywhere(QPlainTextEdit* edit) {
    QTextDocument* document = edit->document();
    QObject::connect(
        document, &QTextDocument::contentsChange, edit,
        [edit, document](int position, int, int added) {
            // The whole text new (Read Call, Reset): wrapped as it needs. A
            // part new (typing, a paste): the new part and a run's length to
            // either side of it, since a run may join the text around it.
            const int total = document->characterCount() - 1;
            const bool whole = position == 0 && added >= total;
            if (!whole && added <= 0 && total >= kLongRun) return;
            QTextCursor part(document);
            part.setPosition(whole ? 0 : qMax(0, position - kLongRun));
            part.setPosition(whole ? total : qMin(total, position + added + kLongRun),
                             QTextCursor::KeepAnchor);
            const bool longRun = platform::HasLongRun(part.selectedText());
            const QTextOption::WrapMode mode = longRun ? QTextOption::WrapAnywhere
                                              : whole || total < kLongRun
                                                  ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                                  : edit->wordWrapMode();
            if (mode != edit->wordWrapMode()) edit->setWordWrapMode(mode);
        });
}

}  // namespace ui
