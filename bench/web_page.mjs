// The web page's figures, in headless Chromium on 127.0.0.1, as a Markdown
// table on standard output:
//   node bench/web_page.mjs WEB_DIR COMPLETE_255_FILE [RUNS]
// - page load to the title screen: navigation start to the first frame whose
//   terminal shows the title, each run in a fresh browser context (nothing cached);
// - a typed digit to the updated screen: the key's event time to the
//   terminal's first render after it took in the echo, at the count prompt;
// - the complete graph on 255 vertices: Enter at the picture prompt to the
//   terminal's first render after it took in the whole sixel image;
// - the program's own graphroute.js + graphroute.wasm, gzipped (-9).
// Medians of RUNS (default 20), with the slowest run beside.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";

import { Launch, Serve, Type } from "../web/tests/page_harness.mjs";

const [webDir, completeFile, runsArg] = process.argv.slice(2);
const runs = Number(runsArg ?? 20);

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const slowest = (values) => Math.max(...values);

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

// From the next keydown, the time to the first render after the terminal took
// in a write whose text passes `wanted`; the result lands in window.took.
// With `lastPixel` [x, y], the render counts only once the image layer holds
// that pixel of the picture (its bottom-right corner: the last band).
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
  // The render that follows: the terminal's rows and its image layer are
  // drawn in it, and the browser paints them at the end of that frame.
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
    if (painted()) return done();
    const look = () => (painted() ? done() : requestAnimationFrame(look));
    requestAnimationFrame(look);
  });
  document.addEventListener("keydown", (event) => { keyAt = event.timeStamp; },
                            { capture: true, once: true });
};

const server = await Serve(webDir);
const browser = await Launch();
const viewport = { width: 800, height: 600 };
const locale = "ru-RU";  // the page in Russian, the program's own language, as the figures were taken
try {
  const loads = [];
  for (let run = 0; run < runs; ++run) {
    const context = await browser.newContext({ viewport, locale });
    const page = await context.newPage();
    await page.addInitScript(kTitleWatch);
    await page.goto(server.url);
    await page.waitForFunction(() => window.titleAt !== undefined);
    loads.push(await page.evaluate(() => window.titleAt));
    await context.close();
  }

  const page = await browser.newPage({ viewport, locale });
  await page.goto(server.url);
  await page.waitForFunction(() => window.graphrouteTerminal?.buffer.active.getLine(10)
                                 ?.translateToString(true).includes("Поиск"));
  await Type(page, "<Enter>");
  await page.waitForTimeout(200);
  const digits = [];
  for (let run = 0; run < runs; ++run) {
    const digit = String(run % 10);
    await page.evaluate(kWatchKey, [digit, null]);
    await page.keyboard.press(digit);

    await page.waitForFunction(() => window.took !== null);
    digits.push(await page.evaluate(() => window.took));
    await page.waitForTimeout(30);
  }

  const pictures = [];
  for (let run = 0; run < runs; ++run) {
    await page.setInputFiles("#file-input", completeFile);
    await page.waitForFunction(() => window.graphrouteTerminal.buffer.active.getLine(10)
                                   .translateToString(true).includes("Поиск"));
    await Type(page, "<Enter>");
    await page.waitForFunction(() => {
      const buffer = window.graphrouteTerminal.buffer.active;
      for (let y = 0; y < 25; ++y) if (buffer.getLine(y).translateToString(true).includes("ENTER")) return true;
      return false;
    });
    await page.waitForTimeout(100);
    await page.evaluate(kWatchKey, ["\x1bP9;1;0q", [80 + 639, 479]]);
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => window.took !== null);
    pictures.push(await page.evaluate(() => window.took));
  }

  const own = ["graphroute.js", "graphroute.wasm"].map((name) => readFileSync(join(webDir, name)));
  const gzipped = own.reduce((sum, bytes) => sum + gzipSync(bytes, { level: 9 }).length, 0);
  const raw = own.reduce((sum, bytes) => sum + bytes.length, 0);
  const ms = (value) => value.toFixed(1);
  console.log("| figure | median | slowest | goal | met |");
  console.log("|---|---|---|---|---|");
  const row = (name, values, goal) => {
    console.log(`| ${name} | ${ms(median(values))} ms | ${ms(slowest(values))} ms | < ${goal} ms | ${median(values) < goal ? "yes" : "no"} |`);
  };
  row("page load to the title screen", loads, 1000);
  row("typed digit to the updated screen", digits, 16);
  row("complete graph on 255 vertices: Enter to the picture's last pixel", pictures, 100);
  const kb = (bytes) => (bytes / 1024).toFixed(1);
  console.log(`| graphroute.js + graphroute.wasm, gzipped -9 | ${kb(gzipped)} KB (raw ${kb(raw)} KB) | | < 500 KB | ${gzipped < 500 * 1024 ? "yes" : "no"} |`);
} finally {
  await browser.close();
  server.stop();
}
