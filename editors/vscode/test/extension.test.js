'use strict';
// The extension's logic against the real command line (ALERTSMITH_PROGRAM),
// with the `vscode` module replaced by test/stand-in: which lines it takes,
// what it puts back, and what it says. With DISPLAY set, Alertsmith's window
// is worked with xdotool as a user would; without, those cases are skipped.

const test = require('node:test');
const assert = require('node:assert');
const { execFileSync } = require('node:child_process');
const vscode = require('vscode');
const extension = require('../extension');
const { statementLines, holdsMsgBox } = require('../lib/calls');

const PROGRAM = process.env.ALERTSMITH_PROGRAM;
const DISPLAY = process.env.DISPLAY;

const context = { subscriptions: [] };
extension.activate(context);
const editCall = (...args) => vscode.commands.executeCommand('alertsmith.editCall', ...args);

function open(text, selection) {
    const document = new vscode.TextDocument('/projects/Module1.bas', text);
    const editor = new vscode.TextEditor(document, selection);
    vscode.window.activeTextEditor = editor;
    vscode.window.visibleTextEditors = [editor];
    vscode.window.messages.length = 0;
    vscode.workspace.settings['alertsmith.path'] = PROGRAM;
    return document;
}

function xdotool(...args) {
    try {
        return execFileSync('xdotool', args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
    } catch {
        return '';
    }
}

// Waits for `condition` to give a true value, polling against a deadline.
async function waitFor(condition, what, seconds = 20) {
    const deadline = Date.now() + seconds * 1000;
    for (;;) {
        const value = condition();
        if (value) return value;
        if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
}

// The user, in Alertsmith's window: each step keys to press or text to type.
async function inTheWindow(title, steps) {
    const window = await waitFor(
        () => xdotool('search', '--onlyvisible', '--name', `^${title}$`).split('\n').filter(Boolean).pop(),
        `the window "${title}"`);
    await waitFor(() => xdotool('getwindowfocus', '-f').trim() === window, `"${title}" to have the keyboard`);
    for (const step of steps) {
        if (step.type) xdotool('type', '--clearmodifiers', '--delay', '15', step.type);
        else if (step.box) await inTheWindow(step.box, step.keys.map((k) => ({ keys: [k] })));
        else xdotool('key', '--clearmodifiers', '--delay', '15', ...step.keys);
    }
}

test('the command and the quick fix are registered for VBA, VBScript and plain text', () => {
    assert.ok(vscode.commands.registered.has('alertsmith.editCall'));
    const [{ selector, metadata }] = vscode.languages.providers;
    assert.deepStrictEqual(selector.map((s) => s.language), ['vba', 'vbs', 'plaintext']);
    assert.deepStrictEqual(metadata.providedCodeActionKinds, [vscode.CodeActionKind.QuickFix]);
    const pkg = require('../package.json');
    const [command] = pkg.contributes.commands;
    assert.strictEqual(`${command.category}: ${command.title}`, 'Alertsmith: Edit Message Box Call');
    assert.strictEqual(pkg.contributes.configuration.properties['alertsmith.path'].default, 'alertsmith');
});

test('the quick fix is offered on lines that hold a MsgBox, and edits that line', () => {
    const document = open('Dim s\r\ns = "MsgBox"  \' MsgBox in a comment\r\n  If MsgBox("a", 4) = vbYes Then\r\n');
    const { provider } = vscode.languages.providers[0];
    assert.deepStrictEqual(provider.provideCodeActions(document, new vscode.Range(0, 0, 1, 0)), []);
    const [action] = provider.provideCodeActions(document, new vscode.Range(2, 3, 2, 3));
    assert.strictEqual(action.kind, vscode.CodeActionKind.QuickFix);
    assert.strictEqual(action.command.command, 'alertsmith.editCall');
    assert.deepStrictEqual(action.command.arguments, [document.uri, 2]);
});

test('a call is taken with the lines that continue it', () => {
    const lines = ['Sub A()', '  x = MsgBox("a" & _', '    "b", _', '    vbYesNo)', 'End Sub'];
    assert.deepStrictEqual(statementLines(lines, 2), [1, 3]);
    assert.deepStrictEqual(statementLines(lines, 1), [1, 3]);
    assert.deepStrictEqual(statementLines(lines, 4), [4, 4]);
    assert.ok(holdsMsgBox('VBA.MsgBox "x"'));
    assert.ok(!holdsMsgBox('MsgBoxHelper 1'));
    assert.ok(!holdsMsgBox('Rem MsgBox "x"'));
});

test('a call the program cannot read: the document unchanged, its message shown', { skip: !PROGRAM }, async () => {
    const text = 'Sub A()\n  MsgBox strMessage\nEnd Sub\n';
    const document = open(text, new vscode.Selection(1, 4, 1, 4));
    await editCall();
    assert.strictEqual(document.text, text);
    assert.deepStrictEqual(vscode.window.messages,
        [{ kind: 'error', text: 'Alertsmith: Not understood at line 2, column 10: strMessage' }]);
});

test('a program that cannot be started is said, with the setting to change', async () => {
    const document = open('MsgBox "a"\n');
    vscode.workspace.settings['alertsmith.path'] = '/nonexistent/alertsmith';
    await editCall();
    assert.strictEqual(document.text, 'MsgBox "a"\n');
    assert.strictEqual(vscode.window.messages.length, 1);
    assert.match(vscode.window.messages[0].text, /^Alertsmith: \/nonexistent\/alertsmith could not be started .*alertsmith\.path/);
});

const windowed = { skip: !PROGRAM || !DISPLAY ? 'needs ALERTSMITH_PROGRAM and DISPLAY' : false };

test('Copy Code puts the continued call back in place, CR LF kept', windowed, async () => {
    const document = open('Sub A()\r\n    x = MsgBox("Save " & _\r\n        "changes?", vbYesNo)\r\nEnd Sub\r\n',
                          new vscode.Selection(2, 3, 2, 3));
    const editing = editCall();
    await inTheWindow('Alertsmith', [{ keys: ['alt+t'] }, { type: 'Confirm' }, { keys: ['alt+c'] }]);
    await editing;
    assert.deepStrictEqual(vscode.window.messages, []);
    assert.strictEqual(document.text, 'Sub A()\r\n    x = msgbox("Save changes?", 4,"Confirm")\r\nEnd Sub\r\n');
});

test('the quick fix on a plain text line: Copy as If ... Then in place of the statement', windowed, async () => {
    const document = open('x = 1\nanswer = MsgBox("Go on?", vbYesNo)\n');
    const [action] = vscode.languages.providers[0].provider.provideCodeActions(
        document, new vscode.Range(1, 0, 1, 0));
    const editing = editCall(...action.command.arguments);
    await inTheWindow('Alertsmith', [{ keys: ['alt+x', 'i'] }]);
    await editing;
    assert.strictEqual(document.text, 'x = 1\nIf msgbox("Go on?", 4,"") = vbYes Then\n\nElse\n\nEnd If\n');
});

test('the window closed without Copy Code: the document unchanged, the edit said cancelled', windowed, async () => {
    const text = 'MsgBox "Keep me"\r\n';
    const document = open(text);
    const editing = editCall();
    await inTheWindow('Alertsmith', [{ type: 'Changed' }, { keys: ['alt+e'] }, { box: 'Exit Program', keys: ['Return'] }]);
    await editing;
    assert.strictEqual(document.text, text);
    assert.deepStrictEqual(vscode.window.messages,
        [{ kind: 'information', text: 'Alertsmith: edit cancelled, nothing changed.' }]);
});

test('the selected lines are edited, and a text with no call gets the call after it', windowed, async () => {
    const document = open('Sub A()\n    Dim x\nEnd Sub\n', new vscode.Selection(0, 0, 2, 0));
    const editing = editCall();
    await inTheWindow('Alertsmith', [{ type: 'Hello' }, { keys: ['alt+c'] }]);
    await editing;
    assert.strictEqual(document.text, 'Sub A()\n    Dim x\n    msgbox "Hello", 0,""\nEnd Sub\n');
});
