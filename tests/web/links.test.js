// A link holds the graph: 50 graphs drawn from a seeded generator, each
// written both as a link's fragment and as curvello-render's command line from
// the same option list, each link opened in a new page, give curvello-render's
// pixels (every fifth also through the link the page itself writes); a change
// rewrites the fragment in place; a link opened is not stored until a change;
// the parts a link holds that cannot be read keep their defaults and one
// notice names them; Copy Link copies the page's link, or says where it is.
"use strict";
const {spawnSync} = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const {Serve, Launch, OpenPage, CanvasPixels, DifferingPixels} = require("./harness.js");
const {Expect, ExpectEqual, Check, Failed, End} = require("./checks.js");
const {DecodePng} = require("./png.js");

const site = process.env.CURVELLO_SITE, render = process.env.CURVELLO_NATIVE_RENDER;
const work = fs.mkdtempSync(path.join(os.tmpdir(), "curvello-web-"));
const SIZE = {width: 320, height: 240};
const GRAPHS = 50;


// A small linear congruential generator (Numerical Recipes' constants), so
// that every run draws the same 50 graphs.
function Random(seed) {
  let state = seed >>> 0;
  const next = () => (state = (Math.imul(state, 1664525) + 1013904223) >>> 0) / 2 ** 32;
  return {below: (n) => Math.floor(next() * n), pick: (list) => list[Math.floor(next() * list.length)], chance: (p) => next() < p};
}

// Texts a value may be given: the everyday, pi multiples, and characters
// that the fragment must encode ("&", "=", "#", "+", "%", spaces).
const VALUE_TEXTS = {
  "A Modifier": ["2", "-1.5", ".5", "3", "1+1", " 2"], "B Modifier": ["2", ".5", "1.5", "3"],
  "C Modifier": ["1", "-p", ".5p", "p/2"], "D Modifier": ["1", "-1", ".5", "-2.25"],
  "Tick Mark Size": [".02", ".005"], "Sonar Width": [".01", ".02"],
  "Minimum X": ["-p", "-3p", "-1", "-2p#"], "Maximum X": ["p", "2p", "4", "5p"],
  "X Tick Mark Frequency": [".25p", "1", ".5p"], "Minimum Y": ["-2", "-6", "-1.5"],
  "Maximum Y": ["2", "6", "1.5", "3&4=5"], "Y Tick Mark Frequency": [".5", "2", "1%"],
};
const COLOR_NAMES = ["Asymptote Color", "Axis Color", "Background Color", "Grid Line Color", "Point Color",
                     "Point Connection Color", "Point Sonar Color", "Tick Mark Color"];
const FUNCTIONS = ["sine", "cosine", "tangent", "cotangent", "secant", "cosecant"];
const CONNECTIONS = ["connected", "unconnected", "none"];

// One graph as [name, value] options, the defaults among them now and then.
function Graph(random) {
  const options = [];
  if (random.chance(0.9)) options.push(["function", random.pick(FUNCTIONS)]);
  if (random.chance(0.6)) options.push(["connect", random.pick(CONNECTIONS)]);
  if (random.chance(0.4)) options.push(["grid", random.pick(["on", "off"])]);
  if (random.chance(0.4)) options.push(["sonar", random.pick(["on", "off"])]);
  for (const [name, texts] of Object.entries(VALUE_TEXTS)) {
    if (!random.chance(0.3)) continue;
    // Now and then a generated number rather than one of the table's texts.
    options.push([name, random.chance(0.3) ? String((random.below(40) + 1) / 8) + (random.chance(0.5) ? "p" : "") : random.pick(texts)]);
  }
  for (const name of COLOR_NAMES) {
    if (!random.chance(0.25)) continue;
    const digits = random.below(0x1000000).toString(16).toUpperCase().padStart(6, "0");
    options.push([name, random.chance(0.5) ? "0x" + digits : "0x00" + digits.toLowerCase()]);
  }
  return options;
}

// The fragment: name=value, each percent-encoded, joined by "&".
function Fragment(options) {
  return options.map(([name, value]) => encodeURIComponent(name) + "=" + encodeURIComponent(value)).join("&");
}

// The same options as curvello-render's arguments.
function Arguments(options) {
  const words = [];
  for (const [name, value] of options) {
    if (["function", "connect", "grid", "sonar"].includes(name)) words.push("--" + name, value);
    else if (COLOR_NAMES.includes(name)) words.push("--color", `${name}=${value}`);
    else words.push("--value", `${name}=${value}`);
  }
  return words;
}

// The renderer's pixels for `options`; for a graph that cannot be drawn the
// renderer writes nothing, exits with 3 and says the line that the page's
// picture shows, which the page also gives as the canvas's description.
function Rendered(options, file) {
  const run = spawnSync(render, [...Arguments(options), "--size", `${SIZE.width}x${SIZE.height}`, "-o", file],
                        {encoding: "latin1"});
  if (run.status === 3) return {error: run.stderr.replace(/^curvello-render: /, "").trim()};
  if (run.status !== 0) throw new Error(`curvello-render ${Arguments(options).join(" ")}: ${run.stderr}`);
  return {pixels: DecodePng(fs.readFileSync(file)).pixels};
}

async function ExpectShown(page, expected, what) {
  if (expected.error !== undefined) {
    ExpectEqual(await page.evaluate(() => document.getElementById("graph").getAttribute("aria-label")),
                expected.error, `${what}: the error line`);
  } else {
    ExpectEqual(DifferingPixels((await CanvasPixels(page)).pixels, expected.pixels), 0, `${what}: pixels differing`);
  }
}

async function Opened(browser, url) {
  const page = await OpenPage(browser, url, SIZE.width, SIZE.height, 1);
  await page.waitForFunction((w, h) => { const c = document.getElementById("graph"); return c.width === w && c.height === h; },
                             {}, SIZE.width, SIZE.height);
  return page;
}

async function FiftyGraphs(browser, server) {
  const random = Random(20270102);
  for (let n = 0; n < GRAPHS; ++n) {
    const options = Graph(random);
    const expected = Rendered(options, path.join(work, `graph-${n}.png`));
    // A context of its own for each link: a new page, with storage of its own.
    const context = await browser.createBrowserContext();
    const page = await Opened(context, server.url + "#" + Fragment(options));
    const where = `graph ${n} #${Fragment(options)}`;
    if (process.env.CURVELLO_WEB_VERBOSE) console.log(where);
    await ExpectShown(page, expected, where);
    ExpectEqual(await page.evaluate(() => localStorage.length), 0, `${where}: items stored`);
    ExpectEqual(await page.evaluate(() => document.querySelector("#message[open]") !== null), false, `${where}: notice`);
    if (n % 5 === 0) {
      // The page's own link for the graph, as Copy Link gives it.
      const own = await page.evaluate(() => { WriteLink(); return location.href; });
      if (process.env.CURVELLO_WEB_VERBOSE) console.log("again", own);
      const again = await Opened(context, own);
      await ExpectShown(again, expected, `${where} through ${own}`);
      await again.close();
    }
    await context.close();
  }
}

const CHECKS = {
  async "a change rewrites the fragment in place, only what differs from the defaults"(browser, url) {
    const page = await Opened(browser, url);
    const entries = await page.evaluate(() => history.length);
    await page.keyboard.press("3");
    ExpectEqual(await page.evaluate(() => location.hash), "#function=tangent", "after 3");
    await page.keyboard.press("Space");
    ExpectEqual(await page.evaluate(() => location.hash), "#function=tangent&grid=off", "after Space");
    await page.keyboard.press("1");
    await page.keyboard.press("Space");
    ExpectEqual(await page.evaluate(() => location.href), url + "#", "back at the defaults");
    ExpectEqual(await page.evaluate(() => history.length), entries, "history entries");
  },

  async "a link opened is stored only once the user changes something"(browser, url) {
    const page = await Opened(browser, url + "#function=secant&Maximum%20Y=6");
    ExpectEqual(await page.evaluate(() => localStorage.length), 0, "items stored on opening");
    ExpectEqual(await page.evaluate(() => document.title), "Secant - Curvello", "caption");
    await page.keyboard.press(".");
    const stored = await page.evaluate(() => [localStorage.getItem(STORE_PREFIX + "Graph Method"),
                                              localStorage.getItem(STORE_PREFIX + "Maximum Y")]);
    ExpectEqual(stored, ["dword:00000080", '"6"'], "stored after the change (128 is Secant)");
    ExpectEqual(await page.evaluate(() => location.hash), "#function=secant&sonar=on&Maximum%20Y=6", "link");
  },

  async "a fragment typed into the address is opened as a link"(browser, url) {
    const page = await Opened(browser, url);
    await page.evaluate(() => { location.hash = "function=cosine&connect=none"; });
    await page.waitForFunction(() => document.title === "Cosine - Curvello");
    const options = [["function", "cosine"], ["connect", "none"]];
    await ExpectShown(page, Rendered(options, path.join(work, "typed.png")), "the graph");
    ExpectEqual(await page.evaluate(() => localStorage.length), 0, "items stored");
  },

  async "what a link holds that cannot be read keeps its default, and one notice names it"(browser, url) {
    const bad = ["grid=maybe", "Minimum%20X=" + "9".repeat(50), "Nothing=1", "Axis%20Color=0x1234567", "connect",
                 "Maximum%20X=%E9"];
    const page = await Opened(browser, url + "#function=tangent&" + bad.join("&") + "&Maximum%20Y=2.5");
    await page.waitForSelector("#message[open]");
    ExpectEqual(await page.$$eval("dialog[open]", (d) => d.length), 1, "notices open");
    const lines = (await page.$eval("#message-text", (p) => p.textContent)).split("\n");
    // The first line says what happened; then each part, decoded where it decodes.
    ExpectEqual(lines.slice(1), ["grid=maybe", "Minimum X=" + "9".repeat(50), "Nothing=1", "Axis Color=0x1234567",
                                 "connect", "Maximum%20X=%E9"], "parts named");
    await page.click("#message-buttons button");
    const options = [["function", "tangent"], ["Maximum Y", "2.5"]];
    await ExpectShown(page, Rendered(options, path.join(work, "unread.png")), "the graph");
  },

  async "Copy Link copies the page's link, or tells it when the browser refuses"(browser, url) {
    const page = await Opened(browser, url + "#function=cotangent");
    await page.browserContext().overridePermissions(url.replace(/\/$/, ""), ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
    const choose = async () => {
      await page.click(".menu-title:nth-of-type(1)");
      const titles = await page.$$(".menu-title");
      await titles[1].click();
      await page.click(`li[data-command="${1003}"]`);
    };
    await choose();
    await page.waitForFunction(() => navigator.clipboard.readText().then((text) => text !== ""));
    ExpectEqual(await page.evaluate(() => navigator.clipboard.readText()), url + "#function=cotangent", "copied");
    await page.evaluate(() => { navigator.clipboard.writeText = () => Promise.reject(new Error("refused")); });
    await choose();
    await page.waitForSelector("#message[open]");
    const text = await page.$eval("#message-text", (p) => p.textContent);
    Expect(text.endsWith("\n" + url + "#function=cotangent"), `the notice gives the link: ${text}`);
  },
};

async function main() {
  const server = await Serve(site);
  const browser = await Launch();
  try {
    await Check(`${GRAPHS} generated graphs`, () => FiftyGraphs(browser, server));
    for (const [name, check] of Object.entries(CHECKS)) {
      // A context of its own: its storage starts empty.
      const context = await browser.createBrowserContext();
      await Check(name, () => check(context, server.url));
      await context.close();
    }
  } finally {
    await browser.close();
    server.stop();
    if (!Failed()) fs.rmSync(work, {recursive: true, force: true});
    else console.log(`pictures kept in ${work}`);
  }
  End();
}

main().catch((error) => { console.error(error); process.exit(1); });
