// The web page's figures, in headless Chromium on 127.0.0.1, as a Markdown
// table on standard output:
//   node bench/web_page.mjs WEB_DIR COMPLETE_255_FILE [RUNS]
// Each figure as it is, and again with Chromium's CPU slowed down 4 times
// (a school laptop):
// - page load to the title screen: navigation start to the first frame whose
//   terminal shows the title, each run in a fresh browser context (nothing cached);
// - a typed digit to the paint that shows it: the key's event time to the
//   animation frame after the terminal's first render that took in the echo
//   (the frame in which the browser paints it), over 50 keys at the count prompt;
// - the complete graph on 255 vertices: Enter at the picture prompt to the
//   frame whose image layer holds the picture's last pixel;
// - the page's own JavaScript and graphroute.wasm, gzipped (-9).
// Medians and 95th percentiles of RUNS (default 20) loads and pictures.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";

import { Launch, Serve, Type } from "../web/tests/page_harness.mjs";

const [webDir, completeFile, runsArg] = process.argv.slice(2);
const runs = Number(runsArg ?? 20);
const kKeys = 50;

const Sorted = (values) => [...values].sort((a, b) => a - b);
const median = (values) => {
  const sorted = Sorted(values);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
// The nearest-rank 95th percentile.
const p95 = (values) => Sorted(values)[Math.ceil(0.95 * values.length) - 1];

// Marks the moment the terminal first shows the title, on the frame it is drawn.
const kTitleWatch = () => {
  const look = () => {
    const term = window.graphrouteTerminal;
    const line = term?.buffer.active.getLine(10)?.translateToString(true) ?? "";
    if (line.includes("Поиск")) window.titleAt = performance.now();
    else requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
};

// From the next keydown, the time to the animation frame after the first
// render that followed the terminal taking in a write whose text passes
// `wanted`; the result lands in window.took. With `lastPixel` [x, y], the
// frame counts only once the image layer holds that pixel of the picture.
const kWatchKey = ([wanted, lastPixel]) => {
  const term = window.graphrouteTerminal;
  window.took = null;
  let keyAt = null;
  let parsed = false;
  const write = term.write.bind(term);
  term.write = (data, done) => write(data, () => {
    const text = typeof data === "string" ? data : new TextDecoder().decode(data);
    if (keyAt !== null && new RegExp(wanted).test(text)) parsed = true;
    if (done) done();
  });
  const painted = () => {
    if (!lastPixel) return true;
    const layer = document.querySelector(".xterm-image-layer");
    if (!layer) return false;
    return layer.getContext("2d").getImageData(lastPixel[0], lastPixel[1], 1, 1).data[3] === 255;
  };
  const done = () => {
    window.took = performance.now() - keyAt;
    render.dispose();
    term.write = write;
  };
  const render = term.onRender(() => {
    if (!parsed) return;
    parsed = false;
    const look = () => (painted() ? done() : requestAnimationFrame(look));
    requestAnimationFrame(look);
  });
  document.addEventListener("keydown", (event) => { keyAt = event.timeStamp; },
                            { capture: true, once: true });
};

const viewport = { width: 800, height: 600 };
const locale = "ru-RU";  // the page in Russian, the program's own language

async function Slowed(context, page, rate) {
  if (rate === 1) return;
  const session = await context.newCDPSession(page);
  await session.send("Emulation.setCPUThrottlingRate", { rate });
}

const titleShown = () => window.graphrouteTerminal?.buffer.active.getLine(10)
    ?.translateToString(true).includes("Поиск");

async function Figures(browser, url, rate) {
  const loads = [];
  for (let run = 0; run < runs; ++run) {
    const context = await browser.newContext({ viewport, locale });
    const page = await context.newPage();
    await Slowed(context, page, rate);
    await page.addInitScript(kTitleWatch);
    await page.goto(url);
    await page.waitForFunction(() => window.titleAt !== undefined, null, { timeout: 60000 });
    loads.push(await page.evaluate(() => window.titleAt));
    await context.close();
  }

  const context = await browser.newContext({ viewport, locale });
  const page = await context.newPage();
  await Slowed(context, page, rate);
  await page.goto(url);
  await page.waitForFunction(titleShown, null, { timeout: 60000 });
  await Type(page, "<Enter>");
  await page.waitForTimeout(300);
  const digits = [];
  for (let key = 0; key < kKeys; ++key) {
    if (key % 3 === 0 && key > 0) {  // the line stays short: three digits, then gone again
      await page.keyboard.press("Escape");
      await page.waitForTimeout(50);
    }
    const digit = String(key % 10);
    await page.evaluate(kWatchKey, [digit, null]);
    await page.keyboard.press(digit);
    await page.waitForFunction(() => window.took !== null);
    digits.push(await page.evaluate(() => window.took));
    await page.waitForTimeout(30);
  }

  const pictures = [];
  for (let run = 0; run < runs; ++run) {
    await page.setInputFiles("#file-input", completeFile);
    await page.waitForFunction(titleShown, null, { timeout: 60000 });
    await Type(page, "<Enter>");
    await page.waitForFunction(() => {
      const buffer = window.graphrouteTerminal.buffer.active;
      for (let y = 0; y < 25; ++y) if (buffer.getLine(y).translateToString(true).includes("ENTER")) return true;
      return false;
    }, null, { timeout: 60000 });
    await page.waitForTimeout(100);
    await page.evaluate(kWatchKey, ["\x1bP9;1;0q", [80 + 639, 479]]);
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => window.took !== null, null, { timeout: 60000 });
    pictures.push(await page.evaluate(() => window.took));
  }
  await context.close();
  return { loads, digits, pictures };
}

const server = await Serve(webDir);
const browser = await Launch();
try {
  const plain = await Figures(browser, server.url, 1);
  const slowed = await Figures(browser, server.url, 4);

  const kOwn = ["graphroute.js", "graphroute.wasm", "page.js", "page_texts.js", "page_keys.js",
                "page_link.js", "page_fit.js", "page-catalogues.js", "service-worker.js"];
  const own = kOwn.map((name) => readFileSync(join(webDir, name)));
  const gzipped = own.reduce((sum, bytes) => sum + gzipSync(bytes, { level: 9 }).length, 0);
  const raw = own.reduce((sum, bytes) => sum + bytes.length, 0);
  const ms = (value) => `${value.toFixed(1)} ms`;
  console.log("| figure | median | 95th percentile | goal (95th percentile) | met |");
  console.log("|---|---|---|---|---|");
  const row = (name, values, goal) => {
    console.log(`| ${name} | ${ms(median(values))} | ${ms(p95(values))} | < ${goal} ms | ${p95(values) < goal ? "yes" : "no"} |`);
  };
  const kSlowed = ", CPU 4 times slower";
  for (const [name, values, goal, slowGoal] of [
    ["page load to the title screen", "loads", 300, 1000],
    ["typed digit to the paint that shows it", "digits", 16, 50],
    ["complete graph on 255 vertices: Enter to the picture's last pixel", "pictures", 50, 200],
  ]) {
    row(name, plain[values], goal);
    row(name + kSlowed, slowed[values], slowGoal);
  }
  const kb = (bytes) => (bytes / 1024).toFixed(1);
  console.log(`| the page's own JavaScript + graphroute.wasm, gzipped -9 | ${kb(gzipped)} KB (raw ${kb(raw)} KB) | | < 200 KB | ${gzipped < 200 * 1024 ? "yes" : "no"} |`);
} finally {
  await browser.close();
  server.stop();
}
