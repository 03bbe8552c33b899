// The canvas shows curvello-render's picture: for every hard scene, imported
// into the page from a registry export and given to curvello-render
// --settings as the same file, at device pixel ratios 1 and 2, 0 pixels differ.
"use strict";
const {execFileSync} = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const {Serve, Launch, OpenPage, CanvasPixels, ImportThroughPage, DifferingPixels} = require("./harness.js");
const {DecodePng} = require("./png.js");

const site = process.env.CURVELLO_SITE, render = process.env.CURVELLO_NATIVE_RENDER;
const CANVAS = {width: 640, height: 480};   // CSS pixels of a scene found at any area

async function main() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "curvello-web-"));
  execFileSync("python3", [path.join(__dirname, "scenes.py"), work]);
  const scenes = JSON.parse(fs.readFileSync(path.join(work, "scenes.json")));
  const server = await Serve(site);
  const browser = await Launch();
  let failures = 0, compared = 0;
  try {
    for (const ratio of [1, 2]) {
      const page = await OpenPage(browser, server.url, CANVAS.width, CANVAS.height, ratio);
      for (const scene of scenes) {
        const [areaWidth, areaHeight] = scene.area;
        // A scene found at an area of its own gets that many CSS pixels.
        await page.evaluate((w, h) => {
          const client = document.getElementById("client");
          client.style.flex = w > 0 ? "none" : "";
          client.style.width = w > 0 ? w + "px" : "";
          client.style.height = h > 0 ? h + "px" : "";
        }, areaWidth, areaHeight);
        if (process.env.CURVELLO_WEB_VERBOSE) console.log(scene.name, ratio);
        await ImportThroughPage(page, scene.reg);
        await page.waitForFunction((w, h) => { const c = document.getElementById("graph"); return c.width === w && c.height === h; },
                                   {}, (areaWidth || CANVAS.width) * ratio, (areaHeight || CANVAS.height) * ratio);
        const shown = await CanvasPixels(page);
        const file = path.join(work, `${scene.name}-${ratio}.png`);
        execFileSync(render, ["--settings", scene.reg, "--size", `${shown.width}x${shown.height}`, "-o", file]);
        const expected = DecodePng(fs.readFileSync(file));
        const differ = DifferingPixels(shown.pixels, expected.pixels);
        ++compared;
        if (differ !== 0) {
          ++failures;
          console.log(`FAIL ${scene.name} at ratio ${ratio} (${shown.width}x${shown.height}): ${differ} pixels differ`);
        }
      }
      await page.close();
    }
  } finally {
    await browser.close();
    server.stop();
    if (failures === 0) fs.rmSync(work, {recursive: true, force: true});
    else console.log(`pictures kept in ${work}`);
  }
  console.log(`${compared - failures} of ${compared} pictures equal curvello-render's`);
  process.exit(failures === 0 ? 0 : 1);
}

main().catch((error) => { console.error(error); process.exit(1); });
