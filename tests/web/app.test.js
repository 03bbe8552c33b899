// The page as a web app: Chromium finds it installable from 127.0.0.1, its
// manifest names the program and its icons are the drawn PNGs at the sizes
// it gives; once loaded, the manifest and icons come offline too; on a phone
// (390 x 844, touch) every control of Grid Properties can be brought into the
// view whole, and the Point Connection choices are reached by taps alone.
"use strict";
const fs = require("fs");
const path = require("path");
const {Serve, Launch, OpenPage} = require("./harness.js");
const {Expect, ExpectEqual, Check, End} = require("./checks.js");
const {DecodePng} = require("./png.js");

const site = process.env.CURVELLO_SITE;
const PHONE = {width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 3};
// The icon sizes Chromium's install prompt and splash screen ask for.
const ICON_SIZES = [192, 512];

async function PhonePage(context, url) {
  const page = await context.newPage();
  await page.setViewport(PHONE);
  await page.goto(url, {waitUntil: "load"});
  await page.evaluate(() => pageReady);
  return page;
}

// Whether the element's box lies whole inside the view and the element is what a tap at its middle meets.
async function InViewAndOnTop(handle) {
  return handle.evaluate((element) => {
    const box = element.getBoundingClientRect();
    const inside = box.left >= 0 && box.top >= 0 && box.right <= innerWidth && box.bottom <= innerHeight;
    const hit = document.elementFromPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    return {inside, onTop: hit !== null && element.contains(hit),
            box: [box.left, box.top, box.right, box.bottom].map(Math.round)};
  });
}

const CHECKS = {
  async "Chromium reports no installability error and reads the manifest without error"(context, url, browser) {
    // Not in a context of its own: Chromium installs nothing from an incognito one, which those are.
    const page = await OpenPage(browser.defaultBrowserContext(), url, 640, 480, 1);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const session = await page.createCDPSession();
    const {installabilityErrors} = await session.send("Page.getInstallabilityErrors");
    ExpectEqual(installabilityErrors, [], "installability errors");
    const manifest = await session.send("Page.getAppManifest");
    ExpectEqual(manifest.errors, [], "manifest errors");
    Expect(manifest.url === url + "manifest.webmanifest", `manifest at ${manifest.url}`);
  },

  async "the manifest names the program, starts at the site and its icons decode at their sizes"() {
    const manifest = JSON.parse(fs.readFileSync(path.join(site, "manifest.webmanifest"), "utf8"));
    ExpectEqual([manifest.name, manifest.short_name], ["Curvello", "Curvello"], "names");
    ExpectEqual([manifest.start_url, manifest.display], ["./", "standalone"], "start and display");
    // The theme is the page's own, the navy of the program's captions.
    const page = fs.readFileSync(path.join(site, "index.html"), "utf8");
    Expect(page.includes(`<meta name="theme-color" content="${manifest.theme_color}">`),
           `theme colour ${manifest.theme_color} in index.html`);
    Expect(page.includes(`<link rel="manifest" href="manifest.webmanifest">`), "index.html links the manifest");
    ExpectEqual(manifest.icons.map((icon) => icon.sizes), ICON_SIZES.map((size) => `${size}x${size}`), "icon sizes");
    for (const icon of manifest.icons) {
      const png = DecodePng(fs.readFileSync(path.join(site, icon.src)));
      ExpectEqual([png.width, png.height, icon.type], [...icon.sizes.split("x").map(Number), "image/png"], icon.src);
    }
  },

  async "once loaded, the manifest and its icons come offline"(context, url) {
    const page = await OpenPage(context, url, 640, 480, 1);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.setOfflineMode(true);
    const files = ["manifest.webmanifest", ...ICON_SIZES.map((size) => `icon-${size}.png`)];
    const statuses = await page.evaluate((names) => Promise.all(names.map((name) =>
      fetch(name).then((response) => response.status, () => "failed"))), files);
    ExpectEqual(statuses, files.map(() => 200), `offline ${files}`);
    await page.setOfflineMode(false);
  },

  async "on a phone every control of Grid Properties can be brought whole into the view"(context, url) {
    const page = await PhonePage(context, url);
    await page.tap(".menu-title");
    await page.tap(`li[data-command="123"]`);   // IDM_GRID_PROPERTIES
    await page.waitForSelector("#properties[open]");
    const sideways = await page.$eval("#properties", (d) => [d.scrollWidth, d.clientWidth]);
    Expect(sideways[0] <= sideways[1], `the dialog scrolls sideways: ${sideways}`);
    // The colour chooser is a hidden input that Change Color opens: no control of its own.
    const controls = await page.$$("#properties button, #properties select, #properties input:not(#color-chooser)");
    // Six value boxes, six range boxes, the element list; Close, Change Color, Ok, Apply, Cancel and Pi.
    ExpectEqual(controls.length, 6 + 6 + 1 + 6, "controls");
    for (const control of controls) {
      await control.evaluate((element) => element.scrollIntoView({block: "nearest", inline: "nearest"}));
      const seen = await InViewAndOnTop(control);
      const name = await control.evaluate((element) => element.id || element.outerHTML.slice(0, 60));
      Expect(seen.inside && seen.onTop, `${name} at ${seen.box}: inside ${seen.inside}, on top ${seen.onTop}`);
    }
  },

  async "on a phone the Point Connection choices are taken by taps alone"(context, url) {
    const page = await PhonePage(context, url);
    // Each choice differs from the one before it, from the default Connected Dots.
    for (const command of [121, 120, 119]) {   // Unconnected, No Point Connection, Connected
      await page.tap(".menu-title");
      await page.tap("li.submenu");
      const choice = await page.$(`li[data-command="${command}"]`);
      const seen = await InViewAndOnTop(choice);
      Expect(seen.inside && seen.onTop, `choice ${command} at ${seen.box}: inside ${seen.inside}, on top ${seen.onTop}`);
      await choice.tap();
      ExpectEqual(await page.evaluate(() => Graph.field(GRAPH, FIELD.connectMethod)), command, `after tapping ${command}`);
      ExpectEqual(await choice.evaluate((li) => li.getAttribute("aria-checked")), "true", `${command} checked`);
    }
  },
};

async function main() {
  const server = await Serve(site);
  const browser = await Launch();
  try {
    for (const [name, check] of Object.entries(CHECKS)) {
      const context = await browser.createBrowserContext();
      await Check(name, () => check(context, server.url, browser));
      await context.close();
    }
  } finally {
    await browser.close();
    server.stop();
  }
  End();
}

main().catch((error) => { console.error(error); process.exit(1); });
