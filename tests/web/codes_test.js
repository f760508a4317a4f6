"use strict";
// The page's scripts name the numbers they exchange with the program by the
// names the build writes from the C++ (AlertsmithCodes): a number copied by
// hand would go stale the day the C++ changes it. And the page's script, as
// assembled, is strict from its first line.
//   node codes_test.js <constants.js> <index.html> <script.js>...
const fs = require("fs");
const path = require("path");
const vm = require("vm");

const [constantsFile, pageFile, ...scripts] = process.argv.slice(2);
const failures = [];

const sandbox = {};
vm.runInNewContext(`${fs.readFileSync(constantsFile, "utf8")}\nthis.codes = AlertsmithCodes;`, sandbox);
const codes = sandbox.codes;
// Every generated name in a group of numbers, and the numbers they stand for.
const groups = Object.entries(codes).filter(([, v]) => typeof v === "object");
const names = new Set(groups.flatMap(([, g]) => Object.keys(g)));
if (!codes.Key || codes.Key.Tab !== 9 || codes.Cause.User !== 0) failures.push("the generated codes are not as the program's keys and causes");

// Comments and strings go, so that a number in words is no fault.
const code = text => text.replace(/\/\*[\s\S]*?\*\//g, "").replace(/(^|[^:\\])\/\/.*$/gm, "$1")
  .replace(/"(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)*'|`(?:[^`\\]|\\.)*`/g, '""');

const patterns = [
  // A table of keys, causes or reports with a number in place of a name.
  [/(?<![.\w])([A-Za-z]\w*)\s*:\s*-?\d+\b/g, m => names.has(m[1])],
  // A key, a modifier set, a cause or a report compared or masked with a number.
  [/\b(key|keyCode|modifiers|cause|focusCause|kind|focused)\s*(?:===|!==|==|!=|&|\|)\s*~?-?\d+/g, () => true],
  [/-?\d+\s*(?:===|!==|==|!=)\s*(key|keyCode|modifiers|cause|focusCause|kind|focused)\b/g, () => true],
  // A modifier bit spelt out: event.shiftKey ? 1 : 0.
  [/\.(shift|ctrl|alt|meta)Key\s*\?\s*\d+/g, () => true],
];
for (const file of scripts) {
  const lines = code(fs.readFileSync(file, "utf8")).split("\n");
  lines.forEach((line, index) => {
    for (const [pattern, counts] of patterns) {
      for (const m of line.matchAll(pattern)) {
        if (counts(m)) failures.push(`${path.basename(file)}:${index + 1}: "${m[0]}" names a number of the program's by hand`);
      }
    }
  });
}

// The page's own script: its first statement is the strict directive.
const page = fs.readFileSync(pageFile, "utf8");
const firstScript = /<script>\s*([\s\S]*?)<\/script>/.exec(page);
if (!firstScript || !/^"use strict";/.test(firstScript[1])) failures.push("the page's script does not open with \"use strict\"");

if (failures.length) {
  for (const f of failures) console.error(f);
  process.exit(1);
}
console.log(`codes: ${names.size} names, ${scripts.length} scripts checked`);
