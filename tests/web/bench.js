// The web edition's speed in headless Chromium (a benchmark, not a test):
// time from navigation to the first picture from the local server, the
// redraw of the canvas (painter and putImageData) at 640x480, 1920x1080 and
// 3840x2160 for the default and the hard scenes, and the site's size
// compressed. Run: CURVELLO_SITE=BUILD/web/site node tests/web/bench.js [SCENE...]
"use strict";
const {execFileSync} = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const {Serve, Launch, OpenPage, ImportThroughPage} = require("./harness.js");

const site = process.env.CURVELLO_SITE;
const SIZES = [[640, 480], [1920, 1080], [3840, 2160]];
const RUNS = 5;

function Median(list) {
  const sorted = [...list].sort((a, b) => a - b);
  return sorted[sorted.length >> 1];
}

async function main() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "curvello-web-bench-"));
  execFileSync("python3", [path.join(__dirname, "scenes.py"), work]);
  const wanted = process.argv.slice(2);
  const scenes = JSON.parse(fs.readFileSync(path.join(work, "scenes.json")))
    .filter((s) => s.area[0] === 0 && (wanted.length === 0 || wanted.includes(s.name)));
  const server = await Serve(site);
  const browser = await Launch();
  try {
    const firsts = [];
    for (let run = 0; run < RUNS; ++run) {
      const context = await browser.createBrowserContext();
      const page = await OpenPage(context, server.url, 640, 480, 1);
      firsts.push(await page.evaluate(() => performance.getEntriesByName("curvello-first-picture")[0].startTime));
      await context.close();
    }
    console.log(`first picture after load starts: ${Median(firsts).toFixed(1)} ms (median of ${RUNS})`);
    const page = await OpenPage(browser, server.url, 640, 480, 1);
    console.log("redraw in ms, median of " + RUNS + ": scene, " + SIZES.map(([w, h]) => `${w}x${h}`).join(", "));
    for (const scene of [{name: "default", reg: null}, ...scenes]) {
      if (scene.reg) await ImportThroughPage(page, scene.reg);
      else await page.evaluate(() => { Graph.defaults(GRAPH); });
      const times = [];
      for (const [width, height] of SIZES) {
        times.push(await page.evaluate((w, h, runs) => {
          const canvas = document.createElement("canvas");
          canvas.width = w;
          canvas.height = h;
          const context = canvas.getContext("2d");
          const spent = [];
          for (let run = 0; run < runs; ++run) {
            const start = performance.now();
            context.putImageData(new ImageData(Graph.draw(GRAPH, w, h), w, h), 0, 0);
            spent.push(performance.now() - start);
          }
          spent.sort((a, b) => a - b);
          return spent[spent.length >> 1];
        }, width, height, RUNS));
      }
      console.log(`${scene.name}, ${times.map((t) => t.toFixed(1)).join(", ")}`);
    }
  } finally {
    await browser.close();
    server.stop();
    fs.rmSync(work, {recursive: true, force: true});
  }
  let raw = 0, gzipped = 0;
  for (const name of fs.readdirSync(site).filter((n) => /\.(js|wasm|html|css)$/.test(n))) {
    const bytes = fs.readFileSync(path.join(site, name));
    raw += bytes.length;
    gzipped += zlib.gzipSync(bytes, {level: 9}).length;
  }
  console.log(`site: ${(raw / 1024).toFixed(1)} KiB, ${(gzipped / 1024).toFixed(1)} KiB gzipped`);
}

main().catch((error) => { console.error(error); process.exit(1); });
