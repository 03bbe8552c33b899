// The page behaves as the program: its menu and keys are the resource's;
// its menus follow the keyboard as Windows' do, and reach every menu command
// row by keys alone; every command and key row of the Windows shell's tests and every Range
// Error row of the Windows dialog's tests gives the same result in the page;
// pi insertion, Cancel after Apply, the settings surviving a reload, corrupt
// stored values keeping their defaults, Export read by curvello-render to the
// same pixels, an unreadable Import telling one clear message, and an Import
// naming the lines that regedit skips.
"use strict";
const {execFileSync} = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const {Serve, Launch, FreshPage, CanvasPixels, DifferingPixels} = require("./harness.js");
const {Expect, ExpectEqual, Check, Failed, End} = require("./checks.js");
const {CommandCases, KeyCases, RangeCases, GraphResource, IntFields} = require("./tables.js");
const {DecodePng} = require("./png.js");

const site = process.env.CURVELLO_SITE, render = process.env.CURVELLO_NATIVE_RENDER;
const work = fs.mkdtempSync(path.join(os.tmpdir(), "curvello-web-"));


// The record's codes and flags, the check marks and the caption.
async function Shown(page) {
  return page.evaluate(() => {
    const checked = (command) => menuItems.get(command).getAttribute("aria-checked") === "true";
    const marked = (commands) => commands.filter(checked);
    return {
      state: {graphMethod: Graph.field(GRAPH, FIELD.graphMethod), connectMethod: Graph.field(GRAPH, FIELD.connectMethod),
              gridLines: Graph.field(GRAPH, FIELD.gridLines), pointSonar: Graph.field(GRAPH, FIELD.pointSonar),
              functionName: Graph.functionName(GRAPH)},
      marks: {functions: marked(FUNCTION_COMMANDS), connections: marked(CONNECTION_COMMANDS),
              grid: checked(IDM.GRID_LINES), sonar: checked(IDM.POINT_SONAR)},
      caption: document.title, drawCount,
    };
  });
}

function ExpectShows(shown, after, where) {
  ExpectEqual(shown.state, after, `${where}: record`);
  ExpectEqual(shown.marks, {functions: [after.graphMethod], connections: [after.connectMethod],
                            grid: after.gridLines !== 0, sonar: after.pointSonar !== 0}, `${where}: check marks`);
  ExpectEqual(shown.caption, after.functionName + " - Curvello", `${where}: caption`);
}

// Chooses `command` from the Graph menu with the mouse, through its popup where it has one.
async function ChooseFromMenu(page, command) {
  await page.click(".menu-title");
  const inPopup = await page.evaluate((c) => menuItems.get(c).parentElement.parentElement.classList.contains("submenu"), command);
  if (inPopup) await page.hover("li.submenu");
  await page.click(`li[data-command="${command}"]`);
}

// Presses `keys` in turn: a key's name, or "Alt+g" for a letter with Alt held.
async function PressKeys(page, keys) {
  for (const key of keys) {
    if (key.startsWith("Alt+")) {
      await page.keyboard.down("Alt");
      await page.keyboard.press(key.slice(4));
      await page.keyboard.up("Alt");
    } else {
      await page.keyboard.press(key);
    }
  }
}

// Where the keyboard is in the menus: the selected title or item (the focused
// element, by its label; "graph" for the canvas) and the menus open, outermost first.
async function MenuPlace(page) {
  return page.evaluate(() => {
    const label = (element) => element === canvas ? "graph" : element.querySelector("span") ? element.querySelector("span").textContent : element.tagName;
    const open = [...document.querySelectorAll(".menu-title[aria-expanded='true'], li.submenu")]
      .filter((element) => element.tagName === "BUTTON" || !element.querySelector(".menu").hidden).map(label);
    return {selected: label(document.activeElement), open};
  });
}

// The keys that reach `command` in `menu` from the graph: F10 selects the bar,
// Down opens the first title's menu on its first item, Down moves to the next
// item past separators, Right opens a submenu on its first item, Enter chooses.
function KeysTo(menu, command) {
  const items = (entries) => entries.filter((entry) => entry !== "-");
  const top = items(menu.items);
  for (const [at, entry] of top.entries()) {
    const down = Array(at).fill("ArrowDown");
    if (entry[1] === command) return ["F10", "ArrowDown", ...down, "Enter"];
    if (Array.isArray(entry[1])) {
      const inner = items(entry[1]).findIndex((item) => item[1] === command);
      if (inner >= 0) return ["F10", "ArrowDown", ...down, "ArrowRight", ...Array(inner).fill("ArrowDown"), "Enter"];
    }
  }
  return null;
}

// Windows' menu keys. Graph's items: Sine Cosine Tangent Cotangent Secant
// Cosecant | Point Connection (Connected Dots, Unconnected Dots | No Point
// Connection) Point Sonar | Grid Lines, Grid Properties... | Print Graph...
// Page Setup... | About... | Exit; Settings': Export... Import... | Copy Link.
// Each row starts from the graph, the page loaded again; `changes` are the record's fields the command
// chosen sets (the rows run in turn, so Tangent follows Cosine), none where no command runs.
const SINE_DOWN = ["F10", "ArrowDown"];
const POINT_CONNECTION = [...SINE_DOWN, ...Array(6).fill("ArrowDown")];   // the separator skipped
const MENU_KEY_CASES = [
  {keys: ["F10"], selected: "Graph", open: []},                                   // the bar, no menu open
  {keys: ["Alt"], selected: "Graph", open: []},                                   // a lone Alt as F10
  {keys: ["Alt", "Alt"], selected: "graph", open: []},                            // and again leaves the bar
  {keys: ["F10", "F10"], selected: "graph", open: []},
  {keys: ["F10", "ArrowRight"], selected: "Settings", open: []},
  {keys: ["F10", "ArrowRight", "ArrowRight"], selected: "Graph", open: []},       // round the two titles
  {keys: ["F10", "ArrowLeft"], selected: "Settings", open: []},
  {keys: ["F10", "Escape"], selected: "graph", open: []},
  {keys: SINE_DOWN, selected: "Sine", open: ["Graph"]},
  {keys: ["F10", "Enter"], selected: "Sine", open: ["Graph"]},
  {keys: ["F10", "ArrowRight", "ArrowDown"], selected: "Export...", open: ["Settings"]},
  {keys: ["F10", "s"], selected: "Export...", open: ["Settings"]},               // a title's letter on the bar
  {keys: ["Alt+g"], selected: "Sine", open: ["Graph"]},
  {keys: [...SINE_DOWN, "ArrowUp"], selected: "Exit", open: ["Graph"]},          // Up from the first wraps to the last
  {keys: [...SINE_DOWN, "ArrowUp", "ArrowDown"], selected: "Sine", open: ["Graph"]},
  {keys: [...SINE_DOWN, "ArrowUp", "ArrowUp"], selected: "About...", open: ["Graph"]},
  {keys: POINT_CONNECTION, selected: "Point Connection", open: ["Graph"]},
  {keys: [...POINT_CONNECTION, "ArrowRight"], selected: "Connected Dots", open: ["Graph", "Point Connection"]},
  {keys: [...POINT_CONNECTION, "Enter"], selected: "Connected Dots", open: ["Graph", "Point Connection"]},
  {keys: [...POINT_CONNECTION, "ArrowRight", "ArrowDown", "ArrowDown"], selected: "No Point Connection",
   open: ["Graph", "Point Connection"]},
  {keys: [...POINT_CONNECTION, "ArrowRight", "ArrowUp"], selected: "No Point Connection", open: ["Graph", "Point Connection"]},
  {keys: [...POINT_CONNECTION, "ArrowRight", "ArrowLeft"], selected: "Point Connection", open: ["Graph"]},
  {keys: [...POINT_CONNECTION, "ArrowRight", "Escape"], selected: "Point Connection", open: ["Graph"]},
  {keys: [...POINT_CONNECTION, "ArrowRight", "Escape", "Escape"], selected: "Graph", open: []},
  {keys: [...POINT_CONNECTION, "ArrowRight", "Escape", "Escape", "Escape"], selected: "graph", open: []},
  {keys: [...SINE_DOWN, "ArrowRight"], selected: "Export...", open: ["Settings"]},   // Right on a plain item: the next menu
  {keys: [...SINE_DOWN, "ArrowLeft"], selected: "Export...", open: ["Settings"]},
  {keys: [...SINE_DOWN, "Escape"], selected: "Graph", open: []},
  {keys: [...SINE_DOWN, "Alt"], selected: "graph", open: []},                    // Alt leaves the menus
  {keys: [...SINE_DOWN, "ArrowDown", "Enter"], selected: "graph", open: [], changes: {graphMethod: 130}},   // Cosine chosen
  {keys: [...SINE_DOWN, "t"], selected: "graph", open: [], changes: {graphMethod: 129}},   // Tangent by its letter
  {keys: ["Alt+g", "g"], selected: "graph", open: [], changes: {gridLines: 0}},   // Grid Lines by its letter
  {keys: [...POINT_CONNECTION, "ArrowRight", "u"], selected: "graph", open: [], changes: {connectMethod: 121}},
  {keys: [...POINT_CONNECTION, "ArrowRight", "ArrowUp", "Enter"], selected: "graph", open: [],
   changes: {connectMethod: 120}},   // No Point Connection, past the separator
  {keys: [...SINE_DOWN, "Escape", "1"], selected: "Graph", open: []},   // no accelerator on the bar
];

const CHECKS = {
  async "the menu and the accelerators are the program's resource"(page) {
    const resource = GraphResource();
    ExpectEqual(await page.evaluate(() => GRAPH_MENU), resource.menu, "menu");
    ExpectEqual(await page.evaluate(() => ACCELERATORS), resource.accelerators, "accelerators");
    const texts = await page.evaluate(() => [...document.querySelectorAll("li[data-command]")].map((li) => li.textContent));
    Expect(texts.includes("Grid Properties...Alt+Enter") && texts.includes("Connected Dots"), `menu shows ${texts}`);
  },

  async "the page numbers the record's fields as the module does"(page) {
    const fields = IntFields();
    ExpectEqual(Object.keys(fields).length, 4, "whole-number fields in the module");
    ExpectEqual(await page.evaluate(() => FIELD), fields, "FIELD");
  },

  async "every command row of the shell's tests, from the menu"(page) {
    for (const row of CommandCases()) {
      const where = `command ${row.command}`;
      const before = await Shown(page);
      if (row.dialog !== null) continue;   // Page Setup and Print open the browser's print dialog
      if (row.command >= 116 && row.command <= 131) await ChooseFromMenu(page, row.command);
      const shown = await Shown(page);
      ExpectShows(shown, row.after, where);
      ExpectEqual(shown.drawCount - before.drawCount, row.redraws ? 1 : 0, `${where}: redraws`);
    }
  },

  async "every command row of the shell's tests that is a menu item, by the keyboard alone"(page) {
    const menu = GraphResource().menu;
    for (const row of CommandCases()) {
      if (row.dialog !== null) continue;   // Page Setup and Print open the browser's print dialog
      const keys = KeysTo(menu, row.command);
      if (keys === null) continue;         // not on the menu
      const where = `command ${row.command} by ${keys.join(" ")}`;
      const before = await Shown(page);
      await PressKeys(page, keys);
      const shown = await Shown(page);
      ExpectShows(shown, row.after, where);
      ExpectEqual(shown.drawCount - before.drawCount, row.redraws ? 1 : 0, `${where}: redraws`);
      ExpectEqual(await MenuPlace(page), {selected: "graph", open: []}, `${where}: menus closed, the graph focused`);
    }
  },

  async "the menu keys move, open, choose and go back as in Windows"(page) {
    for (const row of MENU_KEY_CASES) {
      await page.reload({waitUntil: "load"});
      await page.evaluate(() => pageReady);
      await page.evaluate(() => canvas.focus());
      const fields = ({state}) => ({graphMethod: state.graphMethod, connectMethod: state.connectMethod,
                                    gridLines: state.gridLines, pointSonar: state.pointSonar});
      const before = fields(await Shown(page));
      await PressKeys(page, row.keys);
      const where = row.keys.join(" ");
      ExpectEqual(await MenuPlace(page), {selected: row.selected, open: row.open}, where);
      ExpectEqual(fields(await Shown(page)), {...before, ...row.changes}, `${where}: the record`);
    }
  },

  async "every key row of the shell's tests"(page) {
    for (const row of KeyCases()) {
      const before = await Shown(page);
      await page.keyboard.press(row.key);
      const shown = await Shown(page);
      ExpectShows(shown, row.after, `key ${row.key}`);
      ExpectEqual(shown.drawCount - before.drawCount, 1, `key ${row.key}: redraws`);
    }
  },

  async "Alt+Enter opens Grid Properties; Escape closes it as Cancel"(page) {
    await page.keyboard.down("Alt");
    await page.keyboard.press("Enter");
    await page.keyboard.up("Alt");
    Expect(await page.evaluate(() => document.getElementById("properties").open), "dialog open");
    ExpectEqual(await page.evaluate(() => document.activeElement.id), "value-204", "focus on Tick Mark Size");
    await page.keyboard.press("3");   // typed into the box, no command
    ExpectEqual((await Shown(page)).state.graphMethod, 124, "no command while the dialog is open");
    await page.keyboard.press("Escape");
    Expect(await page.evaluate(() => !document.getElementById("properties").open), "closed by Escape");
    ExpectEqual(await page.evaluate(() => Graph.text(GRAPH, 4)), ".01", "Cancel kept the text");
  },

  async "every Range Error row of the dialog's tests"(page) {
    for (const row of RangeCases()) {
      await page.evaluate(() => OpenPropertiesDialog(SettingsChanged));
      const before = await page.evaluate(() => [...Array(12).keys()].map((i) => Graph.text(GRAPH, i)));
      for (let box = 0; box < 6; ++box) {
        await page.click(`#value-${206 + box}`, {clickCount: 3});
        await page.keyboard.press("Backspace");
        await page.keyboard.type(row.typed[box]);
      }
      await page.click("#ok");
      for (const message of row.messages) {
        await page.waitForSelector("#message[open]");
        const seen = await page.evaluate(() => [document.getElementById("message-caption").textContent,
                                                document.getElementById("message-text").textContent]);
        ExpectEqual(seen, ["Range Error", message.text], `${row.name}: message`);
        await page.click(`#message-buttons button[data-answer="${message.answer}"]`);
      }
      await page.waitForFunction(() => !document.getElementById("message").open);
      const open = await page.evaluate(() => document.getElementById("properties").open);
      ExpectEqual(open, !row.applied, `${row.name}: dialog still open`);
      const boxes = await page.evaluate(() => [206, 207, 208, 209, 210, 211].map((id) => document.getElementById("value-" + id).value));
      const texts = await page.evaluate(() => [6, 7, 8, 9, 10, 11].map((i) => Graph.text(GRAPH, i)));
      if (row.applied) {
        ExpectEqual(texts, row.shown, `${row.name}: record's texts`);
        const values = await page.evaluate(() => [6, 7, 8, 9, 10, 11].map((i) => Graph.value(GRAPH, i)));
        ExpectEqual(values, row.values, `${row.name}: record's values`);
      } else {
        ExpectEqual(boxes, row.shown, `${row.name}: boxes`);
        ExpectEqual(await page.evaluate(() => [...Array(12).keys()].map((i) => Graph.text(GRAPH, i))), before,
                    `${row.name}: record untouched`);
        await page.click("#cancel");
      }
      await page.evaluate(() => { Graph.defaults(GRAPH); SettingsChanged(); });
    }
  },

  async "Pi appends p to the box clicked, and only there"(page) {
    await page.evaluate(() => OpenPropertiesDialog(SettingsChanged));
    await page.click("#pi");
    await page.click("#value-200");
    ExpectEqual(await page.$eval("#value-200", (b) => b.value), "1p", "A after Pi and a click");
    ExpectEqual(await page.evaluate(() => document.activeElement.id), "value-200", "focus on the box");
    await page.click("#pi");
    await page.click("#equation");
    await page.click("#value-201");
    ExpectEqual(await page.$eval("#value-201", (b) => b.value), "1", "a click elsewhere ended pointing");
    await page.click("#ok");
    ExpectEqual(await page.evaluate(() => Graph.value(GRAPH, 0)), Math.PI, "A is pi");
  },

  async "Apply, then Cancel, restores the record with its colours"(page) {
    const colours = () => page.evaluate(() => [...Array(8).keys()].map((i) => Graph.color(GRAPH, i)));
    const before = await colours();
    await page.evaluate(() => OpenPropertiesDialog(SettingsChanged));
    await page.select("#element", "2");   // Background Color
    await page.$eval("#color-chooser", (input) => { input.value = "#102030"; input.dispatchEvent(new Event("change")); });
    await page.click("#apply");
    ExpectEqual((await colours())[2], 0x302010, "Apply gave the background 0x00302010");
    await page.click("#cancel");
    ExpectEqual(await colours(), before, "Cancel restored the colours");
  },

  async "the close boxes leave Grid Properties as Cancel and About as Ok"(page) {
    await page.evaluate(() => OpenPropertiesDialog(SettingsChanged));
    await page.click("#value-200", {clickCount: 3});
    await page.keyboard.type("7");
    await page.click("#apply");
    await page.click("#properties-close");
    Expect(await page.evaluate(() => !document.getElementById("properties").open), "Grid Properties closed");
    ExpectEqual(await page.evaluate(() => Graph.text(GRAPH, 0)), "1", "Apply undone by the close box");
    await ChooseFromMenu(page, 131);
    Expect(await page.evaluate(() => document.getElementById("about").open), "About open");
    await page.click("#about-close");
    Expect(await page.evaluate(() => !document.getElementById("about").open), "About closed");
    await ChooseFromMenu(page, 131);
    await page.keyboard.press("Escape");
    Expect(await page.evaluate(() => !document.getElementById("about").open), "About closed by Escape");
  },

  async "settings survive a reload"(page) {
    await page.keyboard.press("3");
    await page.keyboard.press("Space");
    await page.evaluate(() => { Graph.setText(GRAPH, 0, "2"); Graph.parseValueTexts(GRAPH); SettingsChanged(); });
    const before = await Shown(page), pixels = await CanvasPixels(page);
    await page.reload({waitUntil: "load"});
    await page.evaluate(() => pageReady);
    const after = await Shown(page);
    ExpectEqual(after.state, before.state, "record after reload");
    ExpectEqual(await page.evaluate(() => Graph.text(GRAPH, 0)), "2", "A's text after reload");
    ExpectEqual(DifferingPixels((await CanvasPixels(page)).pixels, pixels.pixels), 0, "pixels after reload");
  },

  async "corrupt stored values keep their defaults, and the rest is read"(page) {
    const prefix = "HKEY_CURRENT_USER\\Software\\Ferrowind\\Curvello\\";
    await page.evaluate((p) => {
      localStorage.setItem(p + "Graph Method", "dword:00000081");    // tangent: good
      localStorage.setItem(p + "Connect Method", "dword:00000075");  // 117: no connection code
      localStorage.setItem(p + "Grid", "dword:00000000");            // a DWORD where a binary value belongs
      localStorage.setItem(p + "Sonar", "\u0000garbage{");
      localStorage.setItem(p + "A Modifier", '"' + "9".repeat(60) + '"');   // longer than 49
      localStorage.setItem(p + "B Modifier", '"2');
      localStorage.setItem(p + "Axis Color", "hex:ff");               // too short
      localStorage.setItem(p + "C Modifier", '"1p"');                // good
      localStorage.setItem("unrelated", "kept");
    }, prefix);
    await page.reload({waitUntil: "load"});
    await page.evaluate(() => pageReady);
    ExpectShows(await Shown(page), {graphMethod: 129, connectMethod: 119, gridLines: 1, pointSonar: 0,
                                    functionName: "Tangent"}, "after reload");
    ExpectEqual(await page.evaluate(() => [0, 1, 2].map((i) => Graph.text(GRAPH, i))), ["1", "1", "1p"], "texts");
    ExpectEqual(await page.evaluate(() => Graph.color(GRAPH, 1)), 0, "axis colour default");
    await page.keyboard.press("2");
    ExpectEqual((await Shown(page)).state.functionName, "Cosine", "keys still work");
    ExpectEqual(await page.evaluate(() => localStorage.getItem("unrelated")), "kept", "other items untouched");
  },

  async "Export writes a .reg that curvello-render draws to the page's pixels"(page) {
    await page.keyboard.press("6");
    await page.keyboard.press("Period");
    await page.evaluate(() => {
      Graph.setText(GRAPH, 1, "2.5"); Graph.setText(GRAPH, 6, "-1p"); Graph.setColor(GRAPH, 5, 0x0000C000);
      Graph.parseValueTexts(GRAPH); SettingsChanged();
    });
    const downloads = path.join(work, "downloads");
    fs.mkdirSync(downloads, {recursive: true});
    const session = await page.createCDPSession();
    await session.send("Browser.setDownloadBehavior", {behavior: "allow", downloadPath: downloads,
                                                      browserContextId: page.browserContext().id});
    await (await page.$$(".menu-title"))[1].click();   // the Settings menu
    await page.click(`li[data-command="1001"]`);
    const file = path.join(downloads, "Curvello.reg");
    for (let wait = 0; wait < 100 && !fs.existsSync(file); ++wait) await new Promise((r) => setTimeout(r, 50));
    Expect(fs.existsSync(file), "Curvello.reg downloaded");
    const text = fs.readFileSync(file, "latin1");
    Expect(text.startsWith("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Ferrowind\\Curvello]\r\n"), "export header");
    const shown = await CanvasPixels(page);
    const png = path.join(work, "exported.png");
    execFileSync(render, ["--settings", file, "--size", `${shown.width}x${shown.height}`, "-o", png]);
    ExpectEqual(DifferingPixels(shown.pixels, DecodePng(fs.readFileSync(png)).pixels), 0, "pixels differing");
  },

  async "Print Graph prints the graph alone, drawn at 300 dpi on an A4 sheet"(page) {
    await page.evaluate(() => { window.printed = 0; window.print = () => { ++window.printed; }; });
    await page.keyboard.press("4");
    await ChooseFromMenu(page, 117);
    await page.waitForFunction(() => window.printed === 1);
    const png = await page.evaluate(async () => {
      const bytes = new Uint8Array(await (await fetch(document.getElementById("printed").src)).arrayBuffer());
      let text = "";
      for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode(...bytes.subarray(i, i + 8192));
      return btoa(text);
    });
    const printed = DecodePng(Buffer.from(png, "base64"));
    ExpectEqual([printed.width, printed.height], [2480, 3508], "printed raster size");
    const file = path.join(work, "printed.png");
    execFileSync(render, ["--function", "cotangent", "--size", "2480x3508", "-o", file]);
    ExpectEqual(DifferingPixels(printed.pixels, DecodePng(fs.readFileSync(file)).pixels), 0, "printed pixels differing");
    await page.emulateMediaType("print");
    ExpectEqual(await page.evaluate(() => ["menubar", "client", "printed"].map((id) => getComputedStyle(document.getElementById(id)).display)),
                ["none", "none", "block"], "what the printer gets");
  },

  async "once loaded, the page works offline"(page) {
    await page.keyboard.press("5");
    await page.evaluate(() => navigator.serviceWorker.ready);
    const pixels = await CanvasPixels(page);
    await page.setOfflineMode(true);
    await page.reload({waitUntil: "load"});
    await page.evaluate(() => pageReady);
    ExpectShows(await Shown(page), {graphMethod: 128, connectMethod: 119, gridLines: 1, pointSonar: 0,
                                    functionName: "Secant"}, "offline");
    ExpectEqual(DifferingPixels((await CanvasPixels(page)).pixels, pixels.pixels), 0, "offline pixels differing");
    await page.setOfflineMode(false);
  },

  async "an unreadable Import gives one clear message and changes nothing"(page) {
    const bad = path.join(work, "bad.reg");
    fs.writeFileSync(bad, "this is no registry file\n");
    const before = await Shown(page);
    await (await page.$("#import-file")).uploadFile(bad);
    await page.waitForSelector("#message[open]");
    const message = await page.$eval("#message-text", (p) => p.textContent);
    Expect(message.includes("bad.reg"), `message names the file: ${message}`);
    ExpectEqual(await page.$$eval("#message-buttons button", (b) => b.length), 1, "one button");
    await page.click("#message-buttons button");
    const after = await Shown(page);
    ExpectEqual(after.state, before.state, "record unchanged");
    ExpectEqual(after.drawCount, before.drawCount, "no redraw");
  },

  // As regedit, Import skips a line it cannot read and reads the rest; the
  // notice names the line skipped (line 5: a comment line is no such line).
  async "an Import reads past a line that regedit skips and names it"(page) {
    const file = path.join(work, "skips.reg");
    fs.writeFileSync(file, "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Ferrowind\\Curvello]\r\n#comment\r\n" +
                           "Grid=1\r\n\"Graph Method\"=dword:00000081\r\n");
    await (await page.$("#import-file")).uploadFile(file);
    await page.waitForSelector("#message[open]");
    const message = await page.$eval("#message-text", (p) => p.textContent);
    ExpectEqual(message.split("\n").length, 1, `lines told: ${message}`);
    Expect(message.startsWith("skips.reg:5: skipped: "), `the notice names the file and the line: ${message}`);
    await page.click("#message-buttons button");
    const shown = await Shown(page);
    ExpectEqual([shown.state.graphMethod, shown.state.functionName], [129, "Tangent"], "the rest read");
  },
};

async function main() {
  const server = await Serve(site);
  const browser = await Launch();
  try {
    for (const [name, check] of Object.entries(CHECKS)) {
      const page = await FreshPage(browser, server.url);
      const requests = [];
      // Everything the page asks for comes from the site or from itself (blob: and data: URLs).
      const own = (url) => url.startsWith(server.url) || url.startsWith("blob:" + server.url) || url.startsWith("data:");
      page.on("request", (request) => { if (!own(request.url())) requests.push(request.url()); });
      await Check(name, async () => {
        try {
          await check(page);
        } finally {
          Expect(requests.length === 0, `requests beyond the site: ${requests}`);
        }
      });
      await page.browserContext().close();
    }
  } finally {
    await browser.close();
    server.stop();
    fs.rmSync(work, {recursive: true, force: true});
  }
  End();
}

main().catch((error) => { console.error(error); process.exit(1); });
