// The settings kept as the program keeps them in its registry key: one
// localStorage item per value of the key, named after the value, holding its
// data as a registry export writes it (dword:, hex: or a quoted text), so
// that loading is the program's own reading of an export of the key, where a
// value missing, of another type or size, or out of range keeps its default.
"use strict";

const STORE_PREFIX = "HKEY_CURRENT_USER\\Software\\Ferrowind\\Curvello\\";
const KEY_LINE = "[HKEY_CURRENT_USER\\Software\\Ferrowind\\Curvello]";
// A value's line in an export: "name"=data.
const VALUE_LINE = /^"((?:[^"\\]|\\.)*)"=(.*)$/;
const VALUE_DATA = /^(?:dword:[0-9A-Fa-f]{1,8}|hex:[0-9A-Fa-f]{2}(?:,[0-9A-Fa-f]{2})*|"(?:[^"\\\r\n]|\\.)*")$/;

// The browser window's outer rectangle, as the program stores its window's.
function WindowPlacementNow() {
  return [window.screenX | 0, window.screenY | 0, window.outerWidth | 0, window.outerHeight | 0];
}

function ExportLines(record) {
  return Graph.exportText(record, ...WindowPlacementNow()).split("\r\n")
    .map((line) => VALUE_LINE.exec(line)).filter((match) => match !== null);
}

const STORAGE_REFUSED = "This browser did not let the page keep the settings, so the changes " +
                        "will be gone when the page is loaded again.";
let storageRefusalTold = false;

// Said once a page: the browser refused the store (full, or turned off).
function TellStorageRefused() {
  if (storageRefusalTold) return;
  storageRefusalTold = true;
  Notice("Curvello", STORAGE_REFUSED);
}

function SaveSettings() {
  try {
    for (const [, name, data] of ExportLines(GRAPH)) localStorage.setItem(STORE_PREFIX + name, data);
  } catch (error) {
    TellStorageRefused();
  }
}

// The defaults, then what the store holds.
function LoadSettings() {
  Graph.defaults(GRAPH);
  const lines = ["REGEDIT4", "", KEY_LINE];
  try {
    // An empty store (a first visit) holds none of the values: their names
    // are not asked of the module then.
    if (localStorage.length === 0) return;
    for (const [, name] of ExportLines(GRAPH)) {
      const data = localStorage.getItem(STORE_PREFIX + name);
      if (typeof data === "string" && VALUE_DATA.test(data)) lines.push(`"${name}"=${data}`);
    }
  } catch (error) {
    return;
  }
  // Nothing stored (a first visit): the defaults, without reading an empty key.
  if (lines.length === 3) return;
  const text = lines.join("\r\n") + "\r\n";
  if (Graph.importText(GRAPH, "stored.reg", AnsiBytes(text)) !== null) Graph.defaults(GRAPH);
}

// The graph as an export file of the key, downloaded as Curvello.reg.
function ExportSettings() {
  const text = Graph.exportText(GRAPH, ...WindowPlacementNow());
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([bytes], {type: "application/octet-stream"}));
  link.download = "Curvello.reg";
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 0);
}

// An export file read into the graph; null, or the one reason it was not read.
function ImportSettingsBytes(name, bytes) {
  const problem = Graph.importText(GRAPH, name, bytes);
  if (problem === null) SaveSettings();
  return problem;
}
