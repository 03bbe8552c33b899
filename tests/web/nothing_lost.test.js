// Nothing lost quietly: a character the registry's ANSI texts cannot hold
// becomes what the program's registry calls make of it (code page 1252's
// best fit, else "?"), whether stored or typed; a store the browser refuses
// is said once in the page's message box; and a canvas too large for the
// module's memory is drawn smaller and stretched, or said, but never aborts
// the module.
"use strict";
const {Serve, Launch, OpenPage, FreshPage} = require("./harness.js");
const {Expect, ExpectEqual, Check, Failed, End} = require("./checks.js");

const site = process.env.CURVELLO_SITE;

const PREFIX = "HKEY_CURRENT_USER\\Software\\Ferrowind\\Curvello\\";
// [value index, its stored or typed text, the text held]: the fits are rows of
// Microsoft's bestfit1252.txt; the page holds a byte as the character of its
// number, so 0x80 (the euro sign in 1252) is "\u0080".
const TEXT_ROWS = [
  [0, "\u4E2D2", "?2"],              // no fit: "?" (by & 0xFF, 0x2D: "-2", the sign turned)
  [1, "\uFF12\uFF0E5", "2.5"],       // fullwidth 2 and full stop fit to ASCII
  [2, "\u22121", "-1"],              // the minus sign fits to the hyphen-minus
  [3, "\u20AC", "\u0080"],           // the euro sign is 1252's own 0x80
  [6, "\u{1F600}", "??"],            // a surrogate pair: "?" for each unit
];
const NAMES = {0: "A Modifier", 1: "B Modifier", 2: "C Modifier", 3: "D Modifier", 6: "Minimum X"};

const Texts = (page) => page.evaluate((rows) => rows.map(([index]) => Graph.text(GRAPH, index)), TEXT_ROWS);
const Settled = (page) => page.evaluate(() => new Promise((resolve) => setTimeout(() => setTimeout(resolve, 0), 0)));

const CHECKS = {
  async "stored texts above U+00FF read as the registry's ANSI calls read them"(page) {
    await page.evaluate((rows, names, prefix) => {
      for (const [index, text] of rows) localStorage.setItem(prefix + names[index], `"${text}"`);
    }, TEXT_ROWS, NAMES, PREFIX);
    await page.reload({waitUntil: "load"});
    await page.evaluate(() => pageReady);
    ExpectEqual(await Texts(page), TEXT_ROWS.map((row) => row[2]), "texts");
    ExpectEqual(await page.evaluate(() => Graph.value(GRAPH, 1)), 2.5, "B's value");
  },

  async "texts typed in Grid Properties are converted alike"(page) {
    await page.evaluate(() => OpenPropertiesDialog(SettingsChanged));
    await page.evaluate((rows) => {
      for (const [index, text] of rows) document.getElementById("value-" + (200 + index)).value = text;
    }, TEXT_ROWS.filter((row) => row[0] !== 6));   // X Minimum "??" would be no range
    await page.click("#ok");
    ExpectEqual((await Texts(page)).slice(0, 4), TEXT_ROWS.slice(0, 4).map((row) => row[2]), "texts");
  },

  async "a store the browser refuses is said once"(page) {
    await page.evaluate(() => {
      Storage.prototype.setItem = () => { throw new DOMException("The quota has been exceeded.", "QuotaExceededError"); };
    });
    await page.keyboard.press("2");
    await page.waitForSelector("#message[open]");
    const told = await page.$eval("#message-text", (p) => p.textContent);
    Expect(/settings/.test(told) && /gone/.test(told), `message: ${told}`);
    await page.click("#message-buttons button");
    for (const key of ["3", "Space", "4"]) {
      await page.keyboard.press(key);
      await Settled(page);
      Expect(await page.$eval("#message", (box) => !box.open), `told again after ${key}`);
    }
    ExpectEqual(await page.evaluate(() => Graph.functionName(GRAPH)), "Cotangent", "the changes still made");
  },

  // 8192 x 8192 CSS pixels at twice the density: 16384 x 16384 device pixels,
  // a gigabyte of picture.
  async "a canvas of 16384 x 16384 device pixels draws or is said, and never aborts"(page, browser, url) {
    const big = await OpenPage(await browser.createBrowserContext(), url, 8192, 8192, 2);
    await big.evaluate(() => navigator.serviceWorker.ready);
    const errors = [];
    big.on("pageerror", (error) => errors.push(String(error)));
    big.on("console", (message) => { if (/abort/i.test(message.text())) errors.push(message.text()); });
    const Shown = () => big.evaluate(() => {
      const context = canvas.getContext("2d");
      return {device: [deviceSize.width, deviceSize.height], canvas: [canvas.width, canvas.height],
              opaque: canvas.width > 0 && context.getImageData(0, 0, 1, 1).data[3] === 255,
              told: document.getElementById("message").open, drawCount};
    });
    const Drawn = (shown, width, height, where) => {
      const [w, h] = shown.canvas;
      const shape = w > 0 && h > 0 && Math.abs(w / h - width / height) < 0.01 && w <= width && h <= height;
      Expect((shape && shown.opaque) || shown.told, `${where}: neither a picture nor a message: ${JSON.stringify(shown)}`);
    };
    const first = await Shown();
    ExpectEqual(first.device, [16384, 16384], "device pixels");
    Drawn(first, 16384, 16384, "first picture");
    await big.keyboard.press("2");
    const second = await Shown();
    ExpectEqual(second.drawCount, first.drawCount + 1, "redrawn after a key");
    Drawn(second, 16384, 16384, "after a key");
    // Far beyond any canvas, and beyond what 32-bit memory can address.
    await big.evaluate(() => { deviceSize = {width: 40000, height: 20000}; Redraw(); });
    await Settled(big);
    Drawn(await Shown(), 40000, 20000, "40000 x 20000");
    ExpectEqual(await big.evaluate(() => Graph.draw(GRAPH, 46341, 46341)), null, "a picture of 8 GiB");
    ExpectEqual(errors, [], "errors");
    await big.browserContext().close();
  },
};

async function main() {
  const server = await Serve(site);
  const browser = await Launch();
  try {
    for (const [name, check] of Object.entries(CHECKS)) {
      const page = await FreshPage(browser, server.url);
      await Check(name, () => check(page, browser, server.url));
      await page.browserContext().close();
    }
  } finally {
    await browser.close();
    server.stop();
  }
  End();
}

main().catch((error) => { console.error(error); process.exit(1); });
