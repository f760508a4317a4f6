'use strict';
// Runs `alertsmith --edit` over a text: the program and its arguments as a
// list, never a shell command line, so nothing of the text or the settings is
// read by a shell.

const { spawn } = require('child_process');

// The status of an edit closed without Copy Code: the text came back unchanged.
const CANCELLED = 3;

// Resolves to { status, stdout, stderr } once the program has ended, or to
// { error } when it could not be started at all.
function runEdit(program, text, options = []) {
    return new Promise((resolve) => {
        let child;
        try {
            // windowsHide: a console program (alertsmith.com) started from the
            // editor would otherwise open a console window of its own.
            child = spawn(program, ['--edit', ...options],
                          { stdio: ['pipe', 'pipe', 'pipe'], windowsHide: true });
        } catch (error) {
            resolve({ error });
            return;
        }
        const out = [];
        const err = [];
        let failed = null;
        child.stdout.on('data', (chunk) => out.push(chunk));
        child.stderr.on('data', (chunk) => err.push(chunk));
        child.on('error', (error) => {
            failed = error;
        });
        child.stdin.on('error', () => {});  // a program that ended early
        child.on('close', (status) => {
            if (failed) {
                resolve({ error: failed });
                return;
            }
            resolve({
                status,
                stdout: Buffer.concat(out).toString('utf8'),
                stderr: Buffer.concat(err).toString('utf8'),
            });
        });
        child.stdin.end(Buffer.from(text, 'utf8'));
    });
}

module.exports = { runEdit, CANCELLED };
