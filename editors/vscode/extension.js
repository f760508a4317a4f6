'use strict';
// Alertsmith for VS Code: "Alertsmith: Edit Message Box Call" opens the call
// under the cursor (or the selected lines) in Alertsmith's window; Copy Code
// there puts the changed call back in its place. A quick fix offers the same
// on every line that holds a MsgBox, in every language a VB file is given:
// `vb` (VS Code's own Visual Basic), `vba` and `vbs` (other extensions' names)
// and plain text.

const vscode = require('vscode');
const { statementLines, dialogCalledOn } = require('./lib/calls');
const { runEdit, CANCELLED } = require('./lib/runEdit');
const { findProgram } = require('./lib/findProgram');

const COMMAND = 'alertsmith.editCall';
const LANGUAGES = ['vb', 'vba', 'vbs', 'plaintext'];

function editorFor(uri) {
    const active = vscode.window.activeTextEditor;
    if (!uri) return active;
    const key = uri.toString();
    if (active && active.document.uri.toString() === key) return active;
    return vscode.window.visibleTextEditors.find((e) => e.document.uri.toString() === key);
}

function documentLines(document) {
    const lines = [];
    for (let i = 0; i < document.lineCount; i++) lines.push(document.lineAt(i).text);
    return lines;
}

// The whole lines to edit: those selected, or the statement on line `line`
// (the cursor's when none is given).
function linesToEdit(editor, line) {
    const selection = editor.selection;
    if (line === undefined && selection && !selection.isEmpty) {
        let last = selection.end.line;
        if (selection.end.character === 0 && last > selection.start.line) last--;
        return [selection.start.line, last];
    }
    const at = line === undefined ? selection.active.line : line;
    return statementLines(documentLines(editor.document), at);
}

function firstLine(text) {
    return text.split(/\r?\n/).find((l) => l.trim() !== '') || '';
}

async function editCall(uri, line) {
    const editor = editorFor(uri);
    if (!editor) {
        vscode.window.showErrorMessage('Alertsmith: no editor holds the call to edit.');
        return;
    }
    const document = editor.document;
    const [first, last] = linesToEdit(editor, line);
    const range = new vscode.Range(first, 0, last, document.lineAt(last).text.length);
    const text = document.getText(range);
    const setting = (vscode.workspace.getConfiguration('alertsmith').get('path') || '').trim();
    const name = setting || 'alertsmith';
    const program = findProgram(name);
    if (!program) {
        vscode.window.showErrorMessage(setting
            ? `Alertsmith: ${setting} (alertsmith.path) is not a program that can be started.`
            : 'Alertsmith: alertsmith was not found on the PATH. ' +
                  'Install it, or set alertsmith.path to the program.');
        return;
    }
    const result = await runEdit(program, text);
    if (result.error) {
        vscode.window.showErrorMessage(
            `Alertsmith: ${program} could not be started (${result.error.message}). ` +
                'Set alertsmith.path to the program.');
        return;
    }
    if (result.status === 0) {
        if (document.getText(range) !== text) {
            vscode.window.showWarningMessage(
                'Alertsmith: those lines changed while the window was open; nothing was replaced.');
            return;
        }
        await editor.edit((edit) => edit.replace(range, result.stdout));
    } else if (result.status === CANCELLED) {
        vscode.window.showInformationMessage('Alertsmith: edit cancelled, nothing changed.');
    } else {
        // The program counts lines in the text it was given: said in the document's.
        const said = firstLine(result.stderr).replace(
            /^Not understood at line (\d+)/, (_, n) => `Not understood at line ${Number(n) + first}`);
        vscode.window.showErrorMessage(
            `Alertsmith: ${said || `ended with status ${result.status}`}`);
    }
}

// The quick fix on lines that hold a MsgBox or an InputBox.
class MsgBoxQuickFix {
    provideCodeActions(document, range) {
        for (let line = range.start.line; line <= range.end.line; line++) {
            const dialog = dialogCalledOn(document.lineAt(line).text);
            if (!dialog) continue;
            const action = new vscode.CodeAction(`Edit this ${dialog} call in Alertsmith`,
                                                 vscode.CodeActionKind.QuickFix);
            action.command = { command: COMMAND, title: 'Edit Message Box Call',
                               arguments: [document.uri, line] };
            return [action];
        }
        return [];
    }
}

function activate(context) {
    context.subscriptions.push(
        vscode.commands.registerCommand(COMMAND, editCall),
        vscode.languages.registerCodeActionsProvider(
            LANGUAGES.map((language) => ({ language })), new MsgBoxQuickFix(),
            { providedCodeActionKinds: [vscode.CodeActionKind.QuickFix] }));
}

function deactivate() {}

module.exports = { activate, deactivate };
