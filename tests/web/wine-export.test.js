// A registry export made by curvello.exe under Wine opens in the page with the
// program's own picture: tests/shell's exported_run leaves, for two moments
// of a real run, the key as `wine reg export` wrote it (UTF-16) and the
// window's client area as a PPM; the page imports each export through its
// Import and its canvas, at the client's size, must equal the window's pixels.
// Argument: the folder exported_run wrote. CURVELLO_SITE: the site.
"use strict";
const fs = require("fs");
const path = require("path");
const {Serve, Launch, OpenPage, CanvasPixels, ImportThroughPage, DifferingPixels} = require("./harness.js");

// A binary PPM (P6, maxval 255) as RGBA bytes.
function DecodePpm(file) {
  const header = /^P6\s+(\d+)\s+(\d+)\s+255\s/.exec(file.toString("latin1", 0, 64));
  if (!header) throw new Error("not a P6 PPM with maxval 255");
  const width = Number(header[1]), height = Number(header[2]);
  const data = file.subarray(header[0].length);
  const pixels = Buffer.alloc(width * height * 4);
  for (let i = 0; i < width * height; ++i) {
    pixels[i * 4] = data[i * 3]; pixels[i * 4 + 1] = data[i * 3 + 1]; pixels[i * 4 + 2] = data[i * 3 + 2];
    pixels[i * 4 + 3] = 255;
  }
  return {width, height, pixels};
}

async function main() {
  const folder = process.argv[2];
  const [width, height] = fs.readFileSync(path.join(folder, "size.txt"), "latin1").trim().split(/\s+/).map(Number);
  const server = await Serve(process.env.CURVELLO_SITE);
  const browser = await Launch();
  let failed = false;
  try {
    const page = await OpenPage(await browser.createBrowserContext(), server.url, width, height, 1);
    for (const moment of ["first", "second"]) {
      await ImportThroughPage(page, path.join(folder, moment + ".reg"));
      const problem = await page.evaluate(() => document.getElementById("message").open &&
                                                document.getElementById("message-text").textContent);
      const shown = await CanvasPixels(page);
      const window = DecodePpm(fs.readFileSync(path.join(folder, moment + ".ppm")));
      const differ = problem ? -1 : shown.width === window.width && shown.height === window.height
        ? DifferingPixels(shown.pixels, window.pixels) : -1;
      console.log(`${moment}: ${problem || `${shown.width}x${shown.height}, ${differ} pixels differ`}`);
      failed = failed || differ !== 0;
    }
  } finally {
    await browser.close();
    server.stop();
  }
  process.exit(failed ? 1 : 0);
}

main().catch((error) => { console.error(error); process.exit(1); });
