'use strict';
// Finds the program the way a shell finds a command: a name with a folder in
// it is taken as it is; a bare name is looked for in each folder of the PATH
// in turn, the first one that holds it as a program winning, and on Windows
// with each extension of PATHEXT (alertsmith.com before alertsmith.exe, as
// cmd would take them). Node's own spawn neither tries PATHEXT nor says which
// file it ran, and the editor's environment is the one it was started with.

const fs = require('fs');
const path = require('path');

// The extensions a process can be started from directly, without a shell.
const STARTABLE = ['.com', '.exe'];

// The environment variable `name`, whatever its letter case (Windows keeps
// "Path").
function variable(env, name) {
    const key = Object.keys(env).find((k) => k.toUpperCase() === name);
    return key === undefined ? undefined : env[key];
}

function isProgramFile(file, platform) {
    try {
        if (!fs.statSync(file).isFile()) return false;
        if (platform !== 'win32') fs.accessSync(file, fs.constants.X_OK);
        return true;
    } catch {
        return false;
    }
}

// The file to start for `name`, or null when none is found. `options`:
// env (process.env), platform (process.platform), isProgram(file) (whether
// a file is a program one can start).
function findProgram(name, options = {}) {
    const env = options.env || process.env;
    const platform = options.platform || process.platform;
    const isProgram = options.isProgram || ((file) => isProgramFile(file, platform));
    const paths = platform === 'win32' ? path.win32 : path.posix;
    const hasFolder = platform === 'win32' ? /[\\/]/.test(name) : name.includes('/');

    let names = [name];
    if (platform === 'win32' && !STARTABLE.includes(paths.extname(name).toLowerCase())) {
        const pathext = (variable(env, 'PATHEXT') || '.COM;.EXE;.BAT;.CMD').split(';');
        names = pathext.map((e) => e.toLowerCase()).filter((e) => STARTABLE.includes(e))
            .map((e) => name + e);
    }
    if (hasFolder) return names.find(isProgram) || null;

    // Only folders named in full: a relative one would mean wherever the
    // editor happens to have been started from.
    const folders = (variable(env, 'PATH') || '').split(paths.delimiter)
        .map((f) => (platform === 'win32' ? f.replace(/^"(.*)"$/, '$1') : f))
        .filter((f) => f !== '' && paths.isAbsolute(f));
    for (const folder of folders) {
        for (const candidate of names) {
            const file = paths.join(folder, candidate);
            if (isProgram(file)) return file;
        }
    }
    return null;
}

module.exports = { findProgram };
