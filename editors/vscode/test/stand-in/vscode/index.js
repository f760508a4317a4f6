'use strict';
// A small stand-in for the `vscode` module, for the extension's tests: the
// parts of the API the extension uses, over documents held in memory, with
// every message shown and every registration recorded for the tests to read.

class Position {
    constructor(line, character) {
        this.line = line;
        this.character = character;
    }
}

class Range {
    constructor(startLine, startCharacter, endLine, endCharacter) {
        if (startLine instanceof Position) {
            this.start = startLine;
            this.end = startCharacter;
        } else {
            this.start = new Position(startLine, startCharacter);
            this.end = new Position(endLine, endCharacter);
        }
    }
    get isEmpty() {
        return this.start.line === this.end.line && this.start.character === this.end.character;
    }
}

class Selection extends Range {
    constructor(anchorLine, anchorCharacter, activeLine, activeCharacter) {
        super(anchorLine, anchorCharacter, activeLine, activeCharacter);
        this.anchor = this.start;
        this.active = this.end;
    }
}

class Uri {
    constructor(path) {
        this.path = path;
    }
    static file(path) {
        return new Uri(path);
    }
    toString() {
        return `file://${this.path}`;
    }
}

const CodeActionKind = { QuickFix: { value: 'quickfix' } };

class CodeAction {
    constructor(title, kind) {
        this.title = title;
        this.kind = kind;
    }
}

// A document over a text; its lines split at CR LF or LF, as VS Code's are.
class TextDocument {
    constructor(path, text, languageId = 'vb') {
        this.uri = Uri.file(path);
        this.languageId = languageId;
        this.text = text;
    }
    get eol() {
        return this.text.includes('\r\n') ? '\r\n' : '\n';
    }
    lines() {
        return this.text.split(/\r?\n/);
    }
    get lineCount() {
        return this.lines().length;
    }
    lineAt(line) {
        const lines = this.lines();
        if (line < 0 || line >= lines.length) throw new Error(`no line ${line}`);
        return { lineNumber: line, text: lines[line] };
    }
    offsetAt(position) {
        const lines = this.lines();
        let offset = 0;
        for (let i = 0; i < position.line; i++) offset += lines[i].length + this.eol.length;
        return offset + position.character;
    }
    getText(range) {
        if (!range) return this.text;
        return this.text.slice(this.offsetAt(range.start), this.offsetAt(range.end));
    }
}

class TextEditor {
    constructor(document, selection = new Selection(0, 0, 0, 0)) {
        this.document = document;
        this.selection = selection;
    }
    async edit(callback) {
        const replacements = [];
        callback({ replace: (range, text) => replacements.push({ range, text }) });
        replacements.sort((a, b) => this.document.offsetAt(b.range.start) -
                                    this.document.offsetAt(a.range.start));
        for (const { range, text } of replacements) {
            const d = this.document;
            d.text = d.text.slice(0, d.offsetAt(range.start)) + text + d.text.slice(d.offsetAt(range.end));
        }
        return true;
    }
}

const messages = [];
const window = {
    activeTextEditor: undefined,
    visibleTextEditors: [],
    messages,
    showErrorMessage: async (text) => void messages.push({ kind: 'error', text }),
    showWarningMessage: async (text) => void messages.push({ kind: 'warning', text }),
    showInformationMessage: async (text) => void messages.push({ kind: 'information', text }),
};

const settings = {};
const workspace = {
    settings,
    getConfiguration: (section) => ({
        get: (key, fallback) => {
            const value = settings[`${section}.${key}`];
            return value === undefined ? fallback : value;
        },
    }),
};

const registered = new Map();
const commands = {
    registered,
    registerCommand: (id, callback) => {
        registered.set(id, callback);
        return { dispose: () => registered.delete(id) };
    },
    executeCommand: async (id, ...args) => registered.get(id)(...args),
};

const providers = [];
// Whether a document selector (a language id, a filter, or a list of them)
// takes a document, by its language id as VS Code matches it.
function selects(selector, document) {
    if (Array.isArray(selector)) return selector.some((s) => selects(s, document));
    if (typeof selector === 'string') return selector === '*' || selector === document.languageId;
    return selector.language === undefined || selector.language === '*' ||
        selector.language === document.languageId;
}
const languages = {
    providers,
    registerCodeActionsProvider: (selector, provider, metadata) => {
        providers.push({ selector, provider, metadata });
        return { dispose() {} };
    },
    // The code actions VS Code would offer on `range` (Ctrl+.): those of every
    // provider whose selector takes the document.
    codeActionsFor: (document, range) => providers
        .filter((p) => selects(p.selector, document))
        .flatMap((p) => p.provider.provideCodeActions(document, range) || []),
};

module.exports = {
    Position, Range, Selection, Uri, CodeAction, CodeActionKind,
    window, workspace, commands, languages,
    // For the tests only: documents and editors as VS Code would hand them over.
    TextDocument, TextEditor,
};
