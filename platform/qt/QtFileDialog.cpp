/*
 * Asks the user for one file to open, with Qt's own dialog set up from a request. The request's
 * flags, filter list, default extension and initial name are each translated into dialog settings
 * before the dialog runs and blocks. The chosen path comes back as UTF-16 text, and a cancelled
 * dialog or an empty choice as no value.
 */
#include "QtFileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "QtConvert.h"

namespace platform {

namespace {

// Turns "*.txt; *.log" into "*.txt *.log"; blank parts between semicolons vanish, so the result
// may be empty.
QString qtPatterns(const QString& patterns) {
    QStringList out;
    for (const QString& part : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString pattern = part.trimmed();
        if (pattern.isEmpty()) continue;
        // Here "*.*" would list only names with a dot in them.
        out << (pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
    }
    return out.join(QLatin1Char(' '));
}

}  // namespace

QStringList QtFileDialog::nameFiltersOf(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Takes the parts in pairs. "Text|*.txt|" splits into "Text", "*.txt" and an empty part; the
    // loop handles the pair at 0 and stops at 2, as the last part has no partner.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = qtPatterns(parts[i + 1]);
        if (patterns.isEmpty()) continue;
        QString description = parts[i].trimmed();
        // Qt reads the patterns from the description's last parentheses, so
        // they must be the ones the entry really lists.
        const QString written = QLatin1Char('(') + parts[i + 1].trimmed() + QLatin1Char(')');
        // "Text (*.txt)" with the pattern "*.txt" is cut to "Text" and rebuilt below as "Text
        // (*.txt)"; without the cut the patterns would show twice. "All (*.*)" likewise ends up as
        // "All (*)".
        if (description.endsWith(written)) description.chop(written.size());
        description = description.trimmed();
        filters << (description.isEmpty() ? QStringLiteral("(%1)").arg(patterns)
                                          : QStringLiteral("%1 (%2)").arg(description, patterns));
    }
    return filters;
}

std::optional<std::u16string> QtFileDialog::getOpenFileName(const FileOpenRequest& request,
                                                            WindowHandle parent) {
    QFileDialog dialog(widgetOf(parent));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!request.title.empty()) dialog.setWindowTitle(toQString(request.title));

    // Qt has no "folder must exist" on its own: either a file that exists,
    // or any name at all.
    const bool mustExist =
        (request.flags & (FileOpenRequest::PathMustExist | FileOpenRequest::FileMustExist)) != 0;
    // Either flag alone demands an existing file, so PathMustExist is applied as strictly as
    // FileMustExist.
    dialog.setFileMode(mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // HideReadOnly: this dialog has no read-only check box to hide.

    const QStringList filters = nameFiltersOf(toQString(request.filter));
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // filterIndex counts from 1: 2 selects filters.at(1), while 0 or a number past the end
        // selects the first filter.
        const bool inRange = request.filterIndex >= 1 && request.filterIndex <= filters.size();
        dialog.selectNameFilter(filters.at(inRange ? request.filterIndex - 1 : 0));
    }

    // Leading dots go, so ".txt" and "txt" both give the suffix "txt".
    QString suffix = toQString(request.defaultExtension);
    while (suffix.startsWith(QLatin1Char('.'))) suffix.remove(0, 1);
    if (!suffix.isEmpty()) dialog.setDefaultSuffix(suffix);

    const QString initial =
        toQString(request.initialFileName).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!initial.isEmpty()) {
        const QFileInfo file(initial);
        // An initial name that is an existing folder only sets where the dialog opens. Otherwise
        // its last part is preselected, and its folder is used only if it exists.
        if (file.isDir()) {
            dialog.setDirectory(file.absoluteFilePath());
        } else {
            if (QFileInfo(file.absolutePath()).isDir()) dialog.setDirectory(file.absolutePath());
            dialog.selectFile(file.fileName());
        }
    }

    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.front().isEmpty()) return std::nullopt;
    return toU16(chosen.front());
}

}  // namespace platform
