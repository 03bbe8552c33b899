// The compiled model and painter, as plain calls on the page's three records
// (GRAPH shown, EDIT and BACKUP of the Grid Properties dialog). Texts cross as
// 8-bit characters, one byte a character, as the program holds them; a
// character above U+00FF becomes the byte the registry's ANSI calls make of
// it (the module's code page 1252 best fit, else "?").
"use strict";

const GRAPH = 0, EDIT = 1, BACKUP = 2;
let wasm = null;
// A control character, which the module's messages show only as the file's name.
const NAME_MARK = "\x01";
let importName = "";

function ReadBytes(pointer) {
  let text = "";
  for (let at = pointer; wasm.HEAPU8[at] !== 0; ++at) text += String.fromCharCode(wasm.HEAPU8[at]);
  return text;
}

// The bytes of a text: a character up to U+00FF is its byte, one above is
// converted as the program's registry calls convert it.
function AnsiBytes(text) {
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) {
    const code = text.charCodeAt(i);
    bytes[i] = code <= 0xFF ? code : wasm._CurvelloAnsiOfUnit(code);
  }
  return bytes;
}

// A text as bytes with a terminating zero on the module's heap. The caller frees it.
function WriteBytes(text) {
  const pointer = wasm._malloc(text.length + 1);
  wasm.HEAPU8.set(AnsiBytes(text), pointer);
  wasm.HEAPU8[pointer + text.length] = 0;
  return pointer;
}

const Graph = {
  defaults: (record) => wasm._CurvelloDefaults(record),
  copy: (from, to) => wasm._CurvelloCopy(from, to),
  field: (record, field) => wasm._CurvelloGetField(record, field),
  setField: (record, field, value) => wasm._CurvelloSetField(record, field, value),
  setGraphMethod: (record, code) => wasm._CurvelloSetGraphMethod(record, code),
  functionName: (record) => ReadBytes(wasm._CurvelloFunctionName(record)),
  color: (record, element) => wasm._CurvelloGetColor(record, element) >>> 0,
  setColor: (record, element, color) => wasm._CurvelloSetColor(record, element, color),
  text: (record, index) => ReadBytes(wasm._CurvelloGetText(record, index)),
  setText(record, index, text) {
    const pointer = WriteBytes(text);
    wasm._CurvelloSetText(record, index, pointer);
    wasm._free(pointer);
  },
  value: (record, index) => wasm._CurvelloGetValue(record, index),
  setValue: (record, index, value) => wasm._CurvelloSetValue(record, index, value),
  parseValueTexts: (record) => wasm._CurvelloParseValueTexts(record),
  // RGBA bytes of the record drawn at width x height (a view of the heap, valid
  // until the next call); null when the module's memory cannot hold them.
  draw(record, width, height) {
    const pointer = wasm._CurvelloDraw(record, width, height);
    return pointer ? new Uint8ClampedArray(wasm.HEAPU8.buffer, pointer, width * height * 4) : null;
  },
  description: (record) => ReadBytes(wasm._CurvelloDescription(record)),
  exportText: (record, x, y, width, height) => ReadBytes(wasm._CurvelloExport(record, x, y, width, height)),
  // null when read, else the one-line reason; the record is unchanged then.
  // The module names the file by a mark, which becomes the name as the user
  // chose it, whatever characters it has.
  importText(record, name, bytes) {
    importName = name;
    const pointer = wasm._malloc(bytes.length + 1);
    wasm.HEAPU8.set(bytes, pointer);
    const namePointer = WriteBytes(NAME_MARK);
    const read = wasm._CurvelloImport(record, namePointer, pointer, bytes.length);
    wasm._free(pointer);
    wasm._free(namePointer);
    return read ? null : ReadBytes(wasm._CurvelloError()).split(NAME_MARK).join(name);
  },
  // The lines the last import read skipped, as regedit skips them, one line each ("" for none).
  importWarnings: () => ReadBytes(wasm._CurvelloWarnings()).split(NAME_MARK).join(importName),
  // The registry's names of the twelve values and eight colours.
  valueNames: () => [...Array(12).keys()].map((i) => ReadBytes(wasm._CurvelloValueName(i))),
  colorNames: () => [...Array(8).keys()].map((i) => ReadBytes(wasm._CurvelloColorName(i))),
};

// The module instantiated from what index.html compiled while the page loaded.
function LoadModule() {
  return new Promise((resolve, reject) => {
    CurvelloModule({
      instantiateWasm(imports, receiveInstance) {
        compiledModule.then((module) => WebAssembly.instantiate(module, imports))
          .then((instance) => receiveInstance(instance), reject);
        return {};
      },
    }).then(resolve, reject);
  }).then((instance) => { wasm = instance; });
}
