// The Grid Properties dialog as the program's: the twelve value boxes, the
// colour of each graph element with the browser's colour chooser, pi
// insertion by pointing, and OK, Apply and Cancel over the working copy EDIT
// and the backup BACKUP, with the program's checks and messages. Also the
// message boxes and the About box.
"use strict";

// Boxes in tab order: [ValueIndex, label].
const UPPER_BOXES = [[4, "Tick Mark Size:"], [5, "Sonar Width:"], [0, "A Modifier:"], [1, "B Modifier:"],
                     [2, "C Modifier:"], [3, "D Modifier:"]];
const RANGE_BOXES = [[6, "X Minimum:"], [9, "Y Minimum:"], [7, "X Maximum:"], [10, "Y Maximum:"],
                     [8, "X Tick Mark:"], [11, "Y Tick Mark:"]];
const COLOR_NAMES = ["Asymptote Color", "Axis Color", "Background Color", "Grid Line Color", "Point Color",
                     "Point Connection Color", "Point Sonar Color", "Tick Mark Color"];
const VALUE = {MinimumX: 6, MaximumX: 7, XTick: 8, MinimumY: 9, MaximumY: 10, YTick: 11};
const MESSAGES = {
  swapX: "Your X Minimum is more than your X Maximum!  Do you want to swap the values.",
  swapY: "Your Y Minimum is more than your Y Maximum!  Do you want to swap the values.",
  equal: "Your Minimum and Maximums CANNOT equal!",
  tick: "Your Tick Ranges must be greater than zero.  Press [Ok] to correct this.",
};
const RANGE_ERROR = "Range Error";

const valueBoxes = [];   // by ValueIndex
let piMode = false;
let onSettingsChanged = null;

function ColorRefToHex(color) {
  const hex = (n) => n.toString(16).padStart(2, "0");
  return "#" + hex(color & 0xFF) + hex((color >> 8) & 0xFF) + hex((color >> 16) & 0xFF);
}
function HexToColorRef(text) {
  const n = parseInt(text.slice(1), 16);
  return (((n & 0xFF) << 16) | (n & 0xFF00) | ((n >> 16) & 0xFF)) >>> 0;
}

// A modal box owned by the dialog open now; resolves to "yes", "no" or "ok".
function MessageBox(caption, text, buttons) {
  const box = document.getElementById("message");
  document.getElementById("message-caption").textContent = caption;
  document.getElementById("message-text").textContent = text;
  const row = document.getElementById("message-buttons");
  row.replaceChildren();
  return new Promise((resolve) => {
    const close = (answer) => { box.onclose = null; box.close(); resolve(answer); };
    for (const [label, answer] of buttons === "yesno" ? [["Yes", "yes"], ["No", "no"]] : [["OK", "ok"]]) {
      const button = document.createElement("button");
      button.type = "button";
      button.textContent = label;
      button.dataset.answer = answer;
      button.onclick = () => close(answer);
      row.appendChild(button);
    }
    // Escape is No for a question, OK otherwise.
    box.oncancel = (event) => { event.preventDefault(); close(buttons === "yesno" ? "no" : "ok"); };
    box.showModal();
    row.firstChild.focus();
  });
}

// A notice with OK that the page gives on its own, after the message box
// open now (the page has one) is closed.
function Notice(caption, text) {
  const tell = () => {
    const box = document.getElementById("message");
    if (box.open) box.addEventListener("close", tell, {once: true});
    else MessageBox(caption, text, "ok");
  };
  setTimeout(tell, 0);
}

function BuildPropertiesDialog() {
  const place = (list, into) => {
    for (const [index, label] of list) {
      const row = document.createElement("label");
      row.className = "box";
      const input = document.createElement("input");
      input.type = "text";
      input.maxLength = 49;
      input.className = "value";
      input.id = "value-" + (200 + index);
      input.spellcheck = false;
      row.append(label, input);
      into.appendChild(row);
      valueBoxes[index] = input;
    }
  };
  place(UPPER_BOXES, document.getElementById("upper-boxes"));
  place(RANGE_BOXES, document.getElementById("range-boxes"));
  const element = document.getElementById("element");
  COLOR_NAMES.forEach((name, i) => element.add(new Option(name, String(i))));
  element.onchange = PaintSwatch;
  const chooser = document.getElementById("color-chooser");
  document.getElementById("change-color").onclick = () => {
    chooser.value = ColorRefToHex(Graph.color(EDIT, element.selectedIndex));
    chooser.click();
  };
  chooser.onchange = () => {
    Graph.setColor(EDIT, element.selectedIndex, HexToColorRef(chooser.value));
    PaintSwatch();
  };
  document.getElementById("ok").onclick = () => OkOrApply(true);
  document.getElementById("apply").onclick = () => OkOrApply(false);
  document.getElementById("cancel").onclick = Cancel;
  document.getElementById("properties-close").onclick = Cancel;   // the close box is Cancel
  const dialog = document.getElementById("properties");
  dialog.oncancel = (event) => { event.preventDefault(); Cancel(); };
  for (const box of valueBoxes) {
    box.addEventListener("keydown", (event) => {
      if (event.key === "Enter" && !event.altKey) { event.preventDefault(); OkOrApply(true); }
    });
  }
  document.getElementById("pi").onclick = () => { piMode = true; dialog.classList.add("pointing"); };
  // The press after "Pi" ends pointing wherever it lands; on a value box it appends the pi suffix.
  dialog.addEventListener("mousedown", (event) => {
    if (!piMode) return;
    piMode = false;
    dialog.classList.remove("pointing");
    event.preventDefault();
    event.stopPropagation();
    const box = valueBoxes.find((input) => input === event.target);
    if (box === undefined) return;
    if (box.value.length < 49) box.value += "p";
    box.focus();
  }, true);
}

function PaintSwatch() {
  const element = document.getElementById("element").selectedIndex;
  document.getElementById("swatch").style.background = ColorRefToHex(Graph.color(EDIT, element));
}

function OpenPropertiesDialog(closed) {
  piMode = false;
  document.getElementById("properties").classList.remove("pointing");
  Graph.copy(GRAPH, EDIT);
  Graph.copy(GRAPH, BACKUP);
  valueBoxes.forEach((box, index) => { box.value = Graph.text(EDIT, index); });
  document.getElementById("element").selectedIndex = 0;
  PaintSwatch();
  onSettingsChanged = closed;
  const dialog = document.getElementById("properties");
  dialog.showModal();
  valueBoxes[UPPER_BOXES[0][0]].focus();
}

function CloseProperties() {
  document.getElementById("properties").close();
  if (onSettingsChanged) onSettingsChanged();
}

function SwapRange(minimum, maximum) {
  const low = Graph.value(EDIT, minimum), high = Graph.value(EDIT, maximum);
  Graph.setValue(EDIT, minimum, high);
  Graph.setValue(EDIT, maximum, low);
  const lowText = Graph.text(EDIT, minimum), highText = Graph.text(EDIT, maximum);
  Graph.setText(EDIT, minimum, highText);
  Graph.setText(EDIT, maximum, lowText);
  valueBoxes[minimum].value = Graph.text(EDIT, minimum);
  valueBoxes[maximum].value = Graph.text(EDIT, maximum);
}

// The sign bit of a double, which a NaN has too.
function SignBit(x) {
  const view = new DataView(new ArrayBuffer(8));
  view.setFloat64(0, x);
  return (view.getUint8(0) & 0x80) !== 0;
}

let checking = false;
async function OkOrApply(isOk) {
  if (checking) return;
  checking = true;
  try {
    valueBoxes.forEach((box, index) => Graph.setText(EDIT, index, box.value.slice(0, 49)));
    Graph.parseValueTexts(EDIT);
    const v = (index) => Graph.value(EDIT, index);
    for (const [minimum, maximum, question] of [[VALUE.MinimumX, VALUE.MaximumX, MESSAGES.swapX],
                                                [VALUE.MinimumY, VALUE.MaximumY, MESSAGES.swapY]]) {
      if (v(minimum) > v(maximum)) {
        if (await MessageBox(RANGE_ERROR, question, "yesno") !== "yes") return;
        SwapRange(minimum, maximum);
      }
    }
    const equal = (a, b) => a === b || Number.isNaN(a) || Number.isNaN(b);
    if (equal(v(VALUE.MinimumX), v(VALUE.MaximumX)) || equal(v(VALUE.MinimumY), v(VALUE.MaximumY))) {
      await MessageBox(RANGE_ERROR, MESSAGES.equal, "ok");
      return;
    }
    if (!(v(VALUE.XTick) > 0) || !(v(VALUE.YTick) > 0)) {
      await MessageBox(RANGE_ERROR, MESSAGES.tick, "ok");
      // Only the sign of a negative spacing goes: a '-' elsewhere, as in the
      // exponent of 1e-2, is part of the number.
      const negative = (x) => x < 0 || Object.is(x, -0) || (Number.isNaN(x) && SignBit(x));
      for (const tick of [VALUE.XTick, VALUE.YTick]) {
        if (negative(v(tick))) Graph.setText(EDIT, tick, Graph.text(EDIT, tick).replace(/^([ \t\n\v\f\r]*)-+/, "$1"));
      }
      Graph.parseValueTexts(EDIT);
      for (const tick of [VALUE.XTick, VALUE.YTick]) valueBoxes[tick].value = Graph.text(EDIT, tick);
    }
    Graph.copy(EDIT, GRAPH);
    if (isOk) CloseProperties();
    else if (onSettingsChanged) onSettingsChanged();
  } finally {
    checking = false;
  }
}

function Cancel() {
  Graph.copy(BACKUP, GRAPH);
  CloseProperties();
}

function OpenAbout() {
  const about = document.getElementById("about");
  const close = () => about.close();
  document.getElementById("about-ok").onclick = close;
  document.getElementById("about-close").onclick = close;
  about.oncancel = (event) => { event.preventDefault(); close(); };
  about.showModal();
  document.getElementById("about-ok").focus();
}
