// The tables the web tests share with the Windows programs' tests and
// resources, read from their sources: the command and key rows
// (tests/support/GraphCommandCases.h), the Range Error rows
// (tests/support/RangeCases.h), and the menu and accelerator table "GRAPH"
// (shell/GraphMenu.rc). Each braced row is read as a JavaScript array.
"use strict";
const fs = require("fs");
const path = require("path");

const SOURCES = path.join(__dirname, "..", "..");

function Source(file) {
  return fs.readFileSync(path.join(SOURCES, file), "latin1").replace(/\/\/[^\n]*|\/\*[\s\S]*?\*\//g, "");
}

function CommandIds() {
  const ids = {};
  for (const [, name, id] of Source("model/CommandIds.h").matchAll(/#define (IDM_\w+) (\d+)/g)) ids[name] = Number(id);
  return ids;
}

// The record's whole-number fields as the module numbers them: {name: number}.
function IntFields() {
  const text = Source("web/WebEntry.cpp");
  const start = text.indexOf("INT_FIELDS[] = {");
  if (start < 0) throw new Error("INT_FIELDS not found in web/WebEntry.cpp");
  const body = text.slice(start, text.indexOf("}", start));
  return Object.fromEntries([...body.matchAll(/&GraphSettings::(\w+)/g)].map(([, name], i) => [name, i]));
}

// The braced initialiser of `array` in `file`, evaluated with `names`.
function Table(file, array, names) {
  const text = Source(file);
  const start = text.indexOf(array + "[] = {");
  if (start < 0) throw new Error(`${array} not found in ${file}`);
  let at = text.indexOf("{", start), depth = 0, end = at;
  for (; end < text.length; ++end) {
    if (text[end] === "{") ++depth;
    if (text[end] === "}" && --depth === 0) break;
  }
  const body = text.slice(at, end + 1).replace(/\{/g, "[").replace(/\}/g, "]");
  const keys = Object.keys(names);
  return new Function(...keys, `"use strict"; return ${body};`)(...keys.map((k) => names[k]));
}

function CharConstants(file) {
  const names = {};
  for (const [, name, text] of Source(file).matchAll(/constexpr char (\w+)\[\] = "((?:[^"\\]|\\.)*)";/g)) names[name] = text;
  return names;
}

// {wParam's command, after: {graphMethod, connectMethod, gridLines, pointSonar, functionName}, redraws, dialog}
function CommandCases() {
  const names = {...CommandIds(), MAKEWPARAM: (low) => low};
  return Table("tests/support/GraphCommandCases.h", "COMMAND_CASES", names).map(
    ([command, after, redraws, dialog]) => ({command, after: State(after), redraws, dialog: dialog || null}));
}

// {key as puppeteer names it, after}
function KeyCases() {
  const names = {...CommandIds(), VK_OEM_PERIOD: "Period", VK_SPACE: "Space"};
  return Table("tests/support/GraphCommandCases.h", "KEY_CASES", names).map(([key, after]) => ({key, after: State(after)}));
}

function State([graphMethod, connectMethod, gridLines, pointSonar, functionName]) {
  return {graphMethod, connectMethod, gridLines, pointSonar, functionName};
}

// {name, typed[6], messages: [{text, answer}], applied, shown[6], values[6]}; boxes 206 to 211.
function RangeCases() {
  const names = {...CharConstants("tests/support/RangeCases.h"), IDYES: "yes", IDNO: "no", IDOK: "ok",
                 PI_VALUE: Math.PI, NOT_APPLIED: null};
  return Table("tests/support/RangeCases.h", "RANGE_CASES", names).map(
    ([name, typed, messages, applied, shown, values]) =>
      ({name, typed, messages: messages.map(([text, answer]) => ({text, answer})), applied, shown, values}));
}

// The resource's menu as [text, id] items, "-" separators and [text, [items]] popups; its accelerators.
// The items of curvello.exe alone (between #ifdef CURVELLO_GRAPH_FILES and #endif) are not the page's.
function GraphResource() {
  const ids = CommandIds();
  const rc = Source("shell/GraphMenu.rc").replace(/^#ifdef CURVELLO_GRAPH_FILES\n[\s\S]*?^#endif\n/gm, "");
  const menu = rc.slice(rc.indexOf("GRAPH MENU"), rc.indexOf("GRAPH ACCELERATORS"));
  const unquote = (text) => JSON.parse(text.replace(/\\t/g, "\\t"));
  const stack = [];
  let pendingPopup = null, root = null;
  for (const line of menu.split("\n").map((l) => l.trim()).filter(Boolean)) {
    let m;
    if ((m = /^POPUP ("(?:[^"\\]|\\.)*")/.exec(line))) {
      pendingPopup = [unquote(m[1]), []];
      stack[stack.length - 1].push(pendingPopup);
    } else if (line === "BEGIN") {
      stack.push(pendingPopup ? pendingPopup[1] : (root = []));
      pendingPopup = null;
    } else if (line === "END") {
      stack.pop();
    } else if (line === "MENUITEM SEPARATOR") {
      stack[stack.length - 1].push("-");
    } else if ((m = /^MENUITEM ("(?:[^"\\]|\\.)*"), (\w+)/.exec(line))) {
      stack[stack.length - 1].push([unquote(m[1]), ids[m[2]]]);
    }
  }
  const graph = root[0];
  const accelerators = [];
  const table = rc.slice(rc.indexOf("GRAPH ACCELERATORS"));
  for (const [, key, id, kind] of table.matchAll(/^\s*("[^"]*"|VK_\w+), (IDM_\w+), (ASCII|VIRTKEY(?:, ALT)?)/gm)) {
    accelerators.push(kind === "ASCII" ? {character: JSON.parse(key), command: ids[id]}
                                       : {key: {VK_RETURN: "Enter", VK_SPACE: "Space"}[key], alt: kind.endsWith("ALT"),
                                          command: ids[id]});
  }
  return {menu: {text: graph[0], items: graph[1]}, accelerators};
}

module.exports = {CommandCases, KeyCases, RangeCases, GraphResource, CommandIds, IntFields};
