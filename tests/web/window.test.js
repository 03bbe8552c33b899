// Exit, Print and the Import messages as a web page has them: Exit closes a
// window a script opened and, in a tab the browser keeps open, says in the
// page's message box that it can be closed; Print gives one page holding the
// picture, on A4 and on Letter (pages counted in Chromium's PDF); an Import
// message names the file as the user chose it, spaces and accents and all.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const {Serve, Launch, OpenPage} = require("./harness.js");
const {Expect, ExpectEqual, Check, Failed, End} = require("./checks.js");

const site = process.env.CURVELLO_SITE;
const work = fs.mkdtempSync(path.join(os.tmpdir(), "curvello-web-"));


async function ChooseExit(page) {
  await page.click(".menu-title");
  await page.click(`li[data-command="125"]`);   // IDM_EXIT
}

// A PDF's pages: its page objects, /Type /Page (not /Pages, their tree).
function PdfPages(pdf) {
  return (pdf.toString("latin1").match(/\/Type\s*\/Page(?![a-z])/g) || []).length;
}

async function ImportMessage(page, name, text) {
  const file = path.join(work, name);
  fs.writeFileSync(file, text);
  await (await page.$("#import-file")).uploadFile(file);
  await page.waitForSelector("#message[open]");
  const message = await page.$eval("#message-text", (p) => p.textContent);
  await page.click("#message-buttons button");
  return message;
}

const CHECKS = {
  async "Exit in a tab the browser keeps open says that it can be closed"(context, url) {
    const page = await OpenPage(context, url, 640, 480, 1);
    await ChooseExit(page);
    await page.waitForSelector("#message[open]");
    ExpectEqual(await page.$eval("#message-caption", (c) => c.textContent), "Exit", "caption");
    const text = await page.$eval("#message-text", (p) => p.textContent);
    Expect(/can be closed/.test(text), `the message: ${text}`);
    Expect(!page.isClosed(), "the tab stays");
  },

  async "Exit closes a window that a script opened"(context, url) {
    const opener = await OpenPage(context, url, 640, 480, 1);
    const opened = context.waitForTarget((target) => target.type() === "page" && target.opener() === opener.target());
    await opener.evaluate((u) => { window.open(u, "_blank", "popup"); }, url);
    const page = await (await opened).page();
    await page.waitForFunction(() => typeof pageReady !== "undefined");
    await page.evaluate(() => pageReady);
    const closed = new Promise((resolve) => page.once("close", resolve));
    // The menu item clicked once the call is back: the window may close before a mouse event's answer.
    await page.evaluate(() => { setTimeout(() => document.querySelector(`li[data-command="125"]`).click(), 0); });
    await closed;
    Expect(page.isClosed(), "closed");
  },

  async "Print gives one page, holding the picture, on A4 and on Letter"(context, url) {
    const page = await OpenPage(context, url, 640, 480, 1);
    await page.evaluate(() => { window.printed = 0; window.print = () => { ++window.printed; }; });
    await page.click(".menu-title");
    await page.click(`li[data-command="117"]`);   // IDM_PRINT_GRAPH
    await page.waitForFunction(() => window.printed === 1);
    for (const format of ["A4", "Letter"]) {
      for (const landscape of [false, true]) {
        const pdf = Buffer.from(await page.pdf({format, landscape}));
        ExpectEqual(PdfPages(pdf), 1, `pages on ${format}${landscape ? " landscape" : ""}`);
        Expect(/\/Subtype\s*\/Image/.test(pdf.toString("latin1")), `an image on ${format}`);
      }
    }
  },

  async "an Import message names the file as the user chose it"(context, url) {
    const page = await OpenPage(context, url, 640, 480, 1);
    const bad = await ImportMessage(page, "my graph \u00e9t\u00e9 #2.reg", "this is no registry file\n");
    Expect(bad.startsWith("my graph \u00e9t\u00e9 #2.reg:1: "), `unreadable: ${bad}`);
    const skips = await ImportMessage(page, "two words.reg",
                                      "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Ferrowind\\Curvello]\r\n#comment\r\n" +
                                      "Grid=1\r\n\"Graph Method\"=dword:00000081\r\n");
    Expect(skips.startsWith("two words.reg:5: skipped: "), `skipped line: ${skips}`);
  },
};

async function main() {
  const server = await Serve(site);
  const browser = await Launch();
  try {
    for (const [name, check] of Object.entries(CHECKS)) {
      const context = await browser.createBrowserContext();
      await Check(name, () => check(context, server.url));
      await context.close();
    }
  } finally {
    await browser.close();
    server.stop();
    fs.rmSync(work, {recursive: true, force: true});
  }
  End();
}

main().catch((error) => { console.error(error); process.exit(1); });
