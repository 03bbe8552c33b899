// What the web tests share: the site served by Python's http.server on
// 127.0.0.1, Debian's Chromium driven headless by puppeteer-core (no browser
// is downloaded), and the page loaded and ready at a size and pixel ratio.
"use strict";
const {spawn} = require("child_process");
const puppeteer = require("puppeteer-core");

const MENU_BAR_HEIGHT = 23;   // style.css: 22 px and its 1 px border

// Serves `site`; resolves to {url, stop}.
function Serve(site) {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", site],
                         // Its log of requests (stderr) is not read: left in a pipe, it would fill it and stop the server.
                         {stdio: ["ignore", "pipe", "ignore"]});
    let said = "";
    server.stdout.on("data", (chunk) => {
      said += chunk;
      const port = /port (\d+)/.exec(said);
      if (port) resolve({url: `http://127.0.0.1:${port[1]}/`, stop: () => server.kill()});
    });
    server.on("exit", (code) => reject(new Error(`http.server ended (${code}): ${said}`)));
  });
}

function Launch() {
  return puppeteer.launch({
    executablePath: process.env.CURVELLO_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    dumpio: Boolean(process.env.CURVELLO_WEB_VERBOSE),
    args: ["--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-extensions"],
  });
}

// A page of the site whose canvas is width x height CSS pixels at `ratio`.
async function OpenPage(browser, url, width, height, ratio) {
  const page = await browser.newPage();
  await page.setViewport({width, height: height + MENU_BAR_HEIGHT, deviceScaleFactor: ratio});
  await page.goto(url, {waitUntil: "load"});
  await page.evaluate(() => pageReady);
  return page;
}

// A page in a browser context of its own, whose storage starts empty.
async function FreshPage(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await OpenPage(context, url, 640, 480, 1);
  // The service worker installed before the check, not while its context closes.
  await page.evaluate(() => navigator.serviceWorker.ready);
  return page;
}

// The canvas's pixels as RGBA bytes, with its size.
async function CanvasPixels(page) {
  const {width, height, data} = await page.evaluate(() => {
    const canvas = document.getElementById("graph");
    return {width: canvas.width, height: canvas.height, data: canvas.toDataURL("image/png")};
  });
  const {DecodePng} = require("./png.js");
  const png = DecodePng(Buffer.from(data.slice(data.indexOf(",") + 1), "base64"));
  if (png.width !== width || png.height !== height) throw new Error("canvas PNG of another size");
  return png;
}

// Imports a .reg file through the page's own file input and waits for the redraw.
async function ImportThroughPage(page, path) {
  const before = await page.evaluate(() => drawCount);
  const input = await page.$("#import-file");
  await input.uploadFile(path);
  await page.waitForFunction((count) => drawCount > count || document.querySelector("#message[open]"), {}, before);
}

function DifferingPixels(a, b) {
  let differ = 0;
  for (let i = 0; i < a.length; i += 4) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2] || a[i + 3] !== b[i + 3]) ++differ;
  }
  return differ;
}

module.exports = {Serve, Launch, OpenPage, FreshPage, CanvasPixels, ImportThroughPage, DifferingPixels, MENU_BAR_HEIGHT};
