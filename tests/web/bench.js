// The web edition's speed in headless Chromium (a benchmark, not a test),
// each figure beside the same on a floor page that only puts one buffer of
// the same size into a canvas with putImageData, in the same run, the two
// taken in turn: the time from navigation to the first picture, the redraw
// of the canvas (painter and putImageData) at 1920x1080 and 3840x2160 for
// the default graph and wide-range (or the scenes named), and the site's
// size, each of its files gzipped.
// Run: CURVELLO_SITE=BUILD/web/site node tests/web/bench.js [RUNS [SCENE...]]
"use strict";
const {execFileSync} = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const {Serve, Launch, OpenPage, ImportThroughPage} = require("./harness.js");

const site = process.env.CURVELLO_SITE;
const SIZES = [[1920, 1080], [3840, 2160]];
const RUNS = Number(process.argv[2] || 31);
// Redraws timed together in one sample, since the page's clock is coarse (0.1 ms).
const BATCH = 5;

// The floor: a canvas of the page's size given its buffer at once, and a
// buffer of any size put into a canvas of that size.
const FLOOR_PAGE = `<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Floor</title></head>
<body style="margin:0"><canvas id="graph"></canvas>
<script>
"use strict";
const canvas = document.getElementById("graph");
canvas.width = 640;
canvas.height = 480;
canvas.getContext("2d").putImageData(new ImageData(640, 480), 0, 0);
performance.mark("curvello-first-picture");
const pageReady = Promise.resolve();
const buffers = {};
function Put(context, w, h) {
  const key = w + "x" + h;
  if (!buffers[key]) buffers[key] = new Uint8ClampedArray(w * h * 4).fill(255);
  context.putImageData(new ImageData(buffers[key], w, h), 0, 0);
}
</script></body></html>
`;

function Median(list) {
  const sorted = [...list].sort((a, b) => a - b);
  return sorted[sorted.length >> 1];
}

// Milliseconds a redraw takes at w x h, the mean of BATCH; `drawing` is
// the expression that puts one picture into `context`.
function TimeRedraw(page, drawing, w, h) {
  return page.evaluate((body, w, h, batch) => {
    const canvas = document.createElement("canvas");
    canvas.width = w;
    canvas.height = h;
    const context = canvas.getContext("2d");
    const draw = new Function("context", "w", "h", body);
    draw(context, w, h);   // the first, which sizes the buffers, untimed
    const start = performance.now();
    for (let run = 0; run < batch; ++run) draw(context, w, h);
    return (performance.now() - start) / batch;
  }, drawing, w, h, BATCH);
}

const SITE_REDRAW = "context.putImageData(new ImageData(Graph.draw(GRAPH, w, h), w, h), 0, 0);";
const FLOOR_REDRAW = "Put(context, w, h);";

async function FirstPicture(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await OpenPage(context, url, 640, 480, 1);
  const time = await page.evaluate(() => performance.getEntriesByName("curvello-first-picture")[0].startTime);
  await context.close();
  return time;
}

function Row(what, site, floor) {
  return `| ${what} | ${site.toFixed(2)} | ${floor.toFixed(2)} | ${(site / floor).toFixed(2)} |`;
}

async function main() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "curvello-web-bench-"));
  execFileSync("python3", [path.join(__dirname, "scenes.py"), work]);
  const wanted = process.argv.slice(3).length ? process.argv.slice(3) : ["wide-range"];
  const scenes = JSON.parse(fs.readFileSync(path.join(work, "scenes.json"))).filter((s) => wanted.includes(s.name));
  const floorFolder = path.join(work, "floor");
  fs.mkdirSync(floorFolder);
  fs.writeFileSync(path.join(floorFolder, "index.html"), FLOOR_PAGE);
  const server = await Serve(site);
  const floorServer = await Serve(floorFolder);
  const browser = await Launch();
  const rows = [];
  try {
    const firsts = {site: [], floor: []};
    for (let run = 0; run < RUNS; ++run) {
      firsts.site.push(await FirstPicture(browser, server.url));
      firsts.floor.push(await FirstPicture(browser, floorServer.url));
    }
    rows.push(Row("first picture after load starts, 640x480", Median(firsts.site), Median(firsts.floor)));
    const page = await OpenPage(browser, server.url, 640, 480, 1);
    const floor = await OpenPage(browser, floorServer.url, 640, 480, 1);
    for (const scene of [{name: "default", reg: null}, ...scenes]) {
      if (scene.reg) await ImportThroughPage(page, scene.reg);
      else await page.evaluate(() => { Graph.defaults(GRAPH); });
      for (const [w, h] of SIZES) {
        const times = {site: [], floor: []};
        for (let run = 0; run < RUNS; ++run) {
          times.site.push(await TimeRedraw(page, SITE_REDRAW, w, h));
          times.floor.push(await TimeRedraw(floor, FLOOR_REDRAW, w, h));
        }
        rows.push(Row(`redraw ${scene.name}, ${w}x${h}`, Median(times.site), Median(times.floor)));
      }
    }
  } finally {
    await browser.close();
    server.stop();
    floorServer.stop();
    fs.rmSync(work, {recursive: true, force: true});
  }
  let raw = 0, gzipped = 0;
  for (const name of fs.readdirSync(site)) {
    const bytes = fs.readFileSync(path.join(site, name));
    raw += bytes.length;
    gzipped += zlib.gzipSync(bytes, {level: 9}).length;
  }
  console.log(`medians of ${RUNS} runs taken in turn with the floor page, in ms (a redraw: the mean of ${BATCH} in a row)`);
  console.log("| what | site | floor | site / floor |\n|---|---|---|---|");
  for (const row of rows) console.log(row);
  console.log(`site: ${(raw / 1024).toFixed(1)} KiB, ${(gzipped / 1024).toFixed(1)} KiB gzipped (each file)`);
}

main().catch((error) => { console.error(error); process.exit(1); });
