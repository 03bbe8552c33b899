// The README's picture of the page: headless Chromium at 800x600 with the
// Graph menu open. Run: CURVELLO_SITE=BUILD/web/site node tests/web/screenshot.js OUT.png
"use strict";
const {Serve, Launch, OpenPage} = require("./harness.js");

async function main() {
  const server = await Serve(process.env.CURVELLO_SITE);
  const browser = await Launch();
  try {
    const page = await OpenPage(await browser.createBrowserContext(), server.url, 800, 577, 1);
    await page.click(".menu-title");
    await page.screenshot({path: process.argv[2]});
  } finally {
    await browser.close();
    server.stop();
  }
}

main().catch((error) => { console.error(error); process.exit(1); });
