'use strict';
// The extension's logic against the real command line (ALERTSMITH_PROGRAM),
// with the `vscode` module replaced by test/stand-in: which lines it takes,
// what it puts back, and what it says. With DISPLAY set, Alertsmith's window
// is worked with xdotool as a user would; without, those cases are skipped.

const test = require('node:test');
const assert = require('node:assert');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const vscode = require('vscode');
const extension = require('../extension');
const { statementLines, dialogCalledOn } = require('../lib/calls');
const { findProgram } = require('../lib/findProgram');

const PROGRAM = process.env.ALERTSMITH_PROGRAM;
const DISPLAY = process.env.DISPLAY;

const context = { subscriptions: [] };
extension.activate(context);
const editCall = (...args) => vscode.commands.executeCommand('alertsmith.editCall', ...args);

// A document as stock VS Code opens a .bas file: language id `vb`.
function open(text, selection, name = 'Module1.bas', languageId = 'vb') {
    const document = new vscode.TextDocument(`/projects/${name}`, text, languageId);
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

// The languages VS Code's own Visual Basic support declares, copied from
// VS Code's sources (the file names where): the quick fix must be offered on
// every file these take, whatever the extension itself lists.
const BUILTIN_VB = require('./builtin-vb-languages.json').languages;

test('the quick fix is offered on every file VS Code itself gives a Visual Basic language', () => {
    const pkg = require('../package.json');
    assert.ok(BUILTIN_VB.length > 0 && BUILTIN_VB.every((l) => l.extensions.length > 0));
    for (const { id, extensions } of BUILTIN_VB) {
        assert.ok(pkg.activationEvents.includes(`onLanguage:${id}`), `no activation on ${id}`);
        for (const ext of extensions) {
            const document = open('Sub A()\n  MsgBox "a"\nEnd Sub\n', undefined, `Module1${ext}`, id);
            const actions = vscode.languages.codeActionsFor(document, new vscode.Range(1, 2, 1, 2));
            assert.strictEqual(actions.length, 1, `no quick fix on a ${ext} file (${id})`);
            assert.strictEqual(actions[0].kind, vscode.CodeActionKind.QuickFix);
        }
    }
    // The ids other extensions give VBA and VBScript files, and plain text.
    for (const id of ['vba', 'vbs', 'plaintext']) {
        assert.ok(pkg.activationEvents.includes(`onLanguage:${id}`), `no activation on ${id}`);
        const document = open('MsgBox "a"\n', undefined, 'Module1.txt', id);
        assert.strictEqual(vscode.languages.codeActionsFor(document, new vscode.Range(0, 0, 0, 0)).length, 1);
    }
    const python = open('MsgBox = 1\n', undefined, 'a.py', 'python');
    assert.deepStrictEqual(vscode.languages.codeActionsFor(python, new vscode.Range(0, 0, 0, 0)), []);
});

test('the command is registered under its name, the program found on the PATH unless set', () => {
    assert.ok(vscode.commands.registered.has('alertsmith.editCall'));
    const [{ metadata }] = vscode.languages.providers;
    assert.deepStrictEqual(metadata.providedCodeActionKinds, [vscode.CodeActionKind.QuickFix]);
    const pkg = require('../package.json');
    const [command] = pkg.contributes.commands;
    assert.strictEqual(`${command.category}: ${command.title}`, 'Alertsmith: Edit Message Box Call');
    assert.strictEqual(pkg.contributes.configuration.properties['alertsmith.path'].default, '');
});

test('the program is found on the PATH as a shell finds it', () => {
    const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'alertsmith-path-'));
    try {
        const [a, b, c] = ['a', 'b', 'c'].map((d) => path.join(scratch, d));
        for (const d of [a, b, c]) fs.mkdirSync(d);
        fs.writeFileSync(path.join(a, 'alertsmith'), '', { mode: 0o644 });  // not a program
        fs.writeFileSync(path.join(b, 'alertsmith'), '#!/bin/sh\n', { mode: 0o755 });
        fs.writeFileSync(path.join(c, 'alertsmith'), '#!/bin/sh\n', { mode: 0o755 });
        const env = { PATH: ['relative', '', a, b, c].join(':') };
        assert.strictEqual(findProgram('alertsmith', { env, platform: 'linux' }), path.join(b, 'alertsmith'));
        assert.strictEqual(findProgram('alertsmith', { env: { PATH: a }, platform: 'linux' }), null);
        assert.strictEqual(findProgram(path.join(c, 'alertsmith'), { env: {}, platform: 'linux' }),
                           path.join(c, 'alertsmith'));
    } finally {
        fs.rmSync(scratch, { recursive: true, force: true });
    }
    // Windows: "Path" in any letter case, quoted folders, PATHEXT's order;
    // only what starts without a shell.
    const files = new Set(['C:\\b\\alertsmith.exe', 'C:\\b\\alertsmith.com', 'C:\\a\\alertsmith.bat']);
    const windows = (name, env) => findProgram(name, { env, platform: 'win32', isProgram: (f) => files.has(f) });
    assert.strictEqual(windows('alertsmith', { Path: 'C:\\a;"C:\\b"', PATHEXT: '.BAT;.COM;.EXE' }),
                       'C:\\b\\alertsmith.com');
    assert.strictEqual(windows('alertsmith', { Path: 'C:\\a;C:\\b', PATHEXT: '.EXE;.COM' }),
                       'C:\\b\\alertsmith.exe');
    assert.strictEqual(windows('alertsmith.exe', { Path: 'C:\\b' }), 'C:\\b\\alertsmith.exe');
    assert.strictEqual(windows('C:\\b\\alertsmith', { Path: '' }), 'C:\\b\\alertsmith.com');
    assert.strictEqual(windows('alertsmith', { Path: 'C:\\a' }), null);
});

test('with no setting, the alertsmith on the PATH edits; none there is said', { skip: !PROGRAM }, async () => {
    const before = process.env.PATH;
    try {
        const text = 'Sub A()\n  MsgBox strMessage\nEnd Sub\n';
        let document = open(text, new vscode.Selection(1, 4, 1, 4));
        delete vscode.workspace.settings['alertsmith.path'];
        process.env.PATH = `/nonexistent:${path.dirname(PROGRAM)}:${before}`;
        await editCall();
        assert.strictEqual(document.text, text);
        assert.deepStrictEqual(vscode.window.messages,
            [{ kind: 'error', text: 'Alertsmith: Not understood at line 2, column 10: strMessage' }]);

        document = open(text, new vscode.Selection(1, 4, 1, 4));
        delete vscode.workspace.settings['alertsmith.path'];
        process.env.PATH = '/nonexistent';
        await editCall();
        assert.strictEqual(document.text, text);
        assert.deepStrictEqual(vscode.window.messages, [{ kind: 'error', text:
            'Alertsmith: alertsmith was not found on the PATH. Install it, or set alertsmith.path to the program.' }]);
    } finally {
        process.env.PATH = before;
    }
});

test('the quick fix is offered on lines that hold a MsgBox or an InputBox, and edits that line', () => {
    const document = open('Dim s\r\ns = "MsgBox"  \' MsgBox in a comment\r\n  If MsgBox("a", 4) = vbYes Then\r\n' +
                          's = InputBox("Name?")\r\n');
    const { provider } = vscode.languages.providers[0];
    assert.deepStrictEqual(provider.provideCodeActions(document, new vscode.Range(0, 0, 1, 0)), []);
    const [action] = provider.provideCodeActions(document, new vscode.Range(2, 3, 2, 3));
    assert.strictEqual(action.title, 'Edit this MsgBox call in Alertsmith');
    const [input] = provider.provideCodeActions(document, new vscode.Range(3, 0, 3, 0));
    assert.strictEqual(input.title, 'Edit this InputBox call in Alertsmith');
    assert.deepStrictEqual(input.command.arguments, [document.uri, 3]);
    assert.strictEqual(action.kind, vscode.CodeActionKind.QuickFix);
    assert.strictEqual(action.command.command, 'alertsmith.editCall');
    assert.deepStrictEqual(action.command.arguments, [document.uri, 2]);
});

test('a call is taken with the lines that continue it', () => {
    const lines = ['Sub A()', '  x = MsgBox("a" & _', '    "b", _', '    vbYesNo)', 'End Sub'];
    assert.deepStrictEqual(statementLines(lines, 2), [1, 3]);
    assert.deepStrictEqual(statementLines(lines, 1), [1, 3]);
    assert.deepStrictEqual(statementLines(lines, 4), [4, 4]);
    const cases = [
        ['VBA.MsgBox "x"', 'MsgBox'],
        ['s = inputbox("MsgBox")', 'InputBox'],
        ['If InputBox("a") = "" Then MsgBox "b"', 'InputBox'],
        ['MsgBoxHelper 1', null],
        ['s = InputBox$("a")', 'InputBox'],
        ['MsgBox$ = 1', null],
        ['Rem MsgBox "x"', null],
        ['x = 1 \' InputBox', null],
    ];
    for (const [line, dialog] of cases) assert.strictEqual(dialogCalledOn(line), dialog, line);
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
    assert.deepStrictEqual(vscode.window.messages, [{ kind: 'error', text:
        'Alertsmith: /nonexistent/alertsmith (alertsmith.path) is not a program that can be started.' }]);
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
