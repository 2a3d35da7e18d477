// What the page's browser tests share: the page served from its folder on a
// port of its own, Debian's Chromium driven by playwright-core (it downloads
// no browser), the terminal's screen read back as golden text, and PNG
// pictures decoded in a blank page.
import { spawn } from "node:child_process";
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { chromium } from "playwright-core";

// The first Chromium on PATH.
export function ChromiumPath() {
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch {
      // not this one
    }
  }
  throw new Error("no Chromium on PATH");
}

// python3 -m http.server on a port the system picks; stopped by its pid.
export async function Serve(folder) {
  const server = spawn("python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1",
                                   "--directory", folder],
                       { stdio: ["ignore", "pipe", "pipe"] });
  const port = await new Promise((resolve, reject) => {
    let seen = "";
    const timer = setTimeout(() => reject(new Error("server did not start: " + seen)), 10000);
    server.stdout.on("data", (chunk) => {
      seen += chunk;
      const found = /port (\d+)/.exec(seen);
      if (found) {
        clearTimeout(timer);
        resolve(Number(found[1]));
      }
    });
    server.on("exit", (code) => reject(new Error(`server ended (${code}): ${seen}`)));
  });
  server.stderr.resume();  // its request log
  return { url: `http://127.0.0.1:${port}/`, stop: () => server.kill("SIGTERM") };
}

export async function Launch(extraArgs = []) {
  return chromium.launch({ executablePath: ChromiumPath(), headless: true,
                           args: ["--no-sandbox", ...extraArgs] });
}

// A page on the served folder, at the one size where the terminal shows at
// scale 1 (its 800 x 500 pixels under the bar), the title screen up. The
// browser's language is Russian unless `locale` says otherwise; `title` is
// what the title screen's row 11 shows then (or a list of what it may show).
export const openPages = [];  // for the account of a failure

export const kRussianTitle = "Поиск";
export const kEnglishTitle = "Route search";

export async function OpenPage(browser, url, { viewport = { width: 800, height: 600 },
                                              locale = "ru-RU", title = kRussianTitle,
                                              beforeLoad = null } = {}) {
  const page = await browser.newPage({ viewport, locale, acceptDownloads: true });
  if (beforeLoad !== null) await beforeLoad(page);
  openPages.push(page);
  const problems = [];
  page.on("pageerror", (error) => problems.push("page error: " + error.message));
  page.on("console", (message) => {
    if (message.type() === "error") problems.push("console: " + message.text());
  });
  const requests = [];
  page.on("request", (request) => requests.push(request.url()));
  await page.goto(url);
  await page.waitForFunction((titles) => {
    const row = window.graphrouteTerminal?.buffer.active.getLine(10)?.translateToString(true) ?? "";
    return titles.some((shown) => row.includes(shown));
  }, [title].flat());
  return { page, problems, requests };
}

// A golden screen file as {cursor: [x, y], text, foreground, background}, each of the
// last three 25 rows of 80 characters.
export function ReadGolden(path) {
  const lines = readFileSync(path, "utf8").split("\n");
  const cursor = /cursor \((\d+),(\d+)\)/.exec(lines[0]);
  const sections = {};
  let current = null;
  for (const line of lines.slice(1)) {
    const row = /^(\d\d)\|(.*)\|$/.exec(line);
    if (row) sections[current].push(row[2]);
    else if (line !== "") sections[current = line.split(" ")[0]] = [];
  }
  return { cursor: [Number(cursor[1]), Number(cursor[2])], text: sections.text,
           foreground: sections.foreground, background: sections.background };
}

// The terminal as the same record: each cell's character, and its colours as
// VGA numbers (hex digits; a blinking cell's background plus 8), the cursor
// 1-based. Colours are true colour, as the page's renderer sends them.
export async function ReadScreen(page) {
  return page.evaluate(() => {
    const vga = ["000000", "0000aa", "00aa00", "00aaaa", "aa0000", "aa00aa", "aa5500", "aaaaaa",
                 "555555", "5555ff", "55ff55", "55ffff", "ff5555", "ff55ff", "ffff55", "ffffff"];
    const term = window.graphrouteTerminal;
    const buffer = term.buffer.active;
    const colour = (rgb, isRgb) => {
      if (!isRgb) return "?";
      const index = vga.indexOf(rgb.toString(16).padStart(6, "0"));
      return index < 0 ? "?" : index.toString(16).toUpperCase();
    };
    const text = [], foreground = [], background = [];
    for (let y = 0; y < 25; ++y) {
      const line = buffer.getLine(y);
      let t = "", f = "", b = "";
      for (let x = 0; x < 80; ++x) {
        const cell = line.getCell(x);
        t += cell.getChars() || " ";
        f += colour(cell.getFgColor(), cell.isFgRGB());
        const ground = colour(cell.getBgColor(), cell.isBgRGB());
        b += ground === "?" ? "?" : (parseInt(ground, 16) + (cell.isBlink() ? 8 : 0))
                                       .toString(16).toUpperCase();
      }
      text.push(t);
      foreground.push(f);
      background.push(b);
    }
    return { cursor: [buffer.cursorX + 1, buffer.cursorY + 1], text, foreground, background };
  });
}

// "" when the screen equals the golden, else the rows that differ.
export function ScreenDiff(golden, screen) {
  const out = [];
  if (golden.cursor.join() !== screen.cursor.join()) {
    out.push(`cursor: want ${golden.cursor}, have ${screen.cursor}`);
  }
  for (const part of ["text", "foreground", "background"]) {
    for (let y = 0; y < 25; ++y) {
      if (golden[part][y] !== screen[part][y]) {
        out.push(`${part} ${y + 1}:\n  want |${golden[part][y]}|\n  have |${screen[part][y]}|`);
      }
    }
  }
  return out.join("\n");
}

// Waits until the terminal shows the golden (at most `limitMs`); throws with the diff.
export async function ExpectGolden(page, path, limitMs = 15000) {
  const golden = ReadGolden(path);
  const until = Date.now() + limitMs;
  for (;;) {
    const diff = ScreenDiff(golden, await ReadScreen(page));
    if (diff === "") return;
    if (Date.now() > until) throw new Error(`screen is not ${path}:\n${diff}`);
    await page.waitForTimeout(20);
  }
}

// A script's keys as Playwright names them: text as characters, <Name> as that key.
export function Keys(script) {
  const keys = [];
  for (const part of script.split(/(<[^>]+>)/)) {
    if (part === "") continue;
    const key = /^<(.+)>$/.exec(part);
    if (key) keys.push(key[1]);
    else for (const character of part) keys.push(character === " " ? "Space" : character);
  }
  return keys;
}

// Types a script key by key.
export async function Type(page, script) {
  for (const key of Keys(script)) await page.keyboard.press(key);
}

// RGBA pixels of a PNG (bytes), decoded by the browser in a blank page of
// its own (one per browser), handed back as bytes.
const blankPages = new WeakMap();
export async function DecodePng(browser, bytes) {
  if (!blankPages.has(browser)) blankPages.set(browser, await browser.newPage());
  const decoded = await blankPages.get(browser).evaluate(async (base64) => {
    const image = new Image();
    image.src = "data:image/png;base64," + base64;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const data = context.getImageData(0, 0, image.width, image.height).data;
    let text = "";
    for (let i = 0; i < data.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    }
    return { width: image.width, height: image.height, pixels: btoa(text) };
  }, Buffer.from(bytes).toString("base64"));
  return { ...decoded, pixels: Buffer.from(decoded.pixels, "base64") };
}

// The picture as the page shows it: the 640 x 480 pixels of the screenshot
// where the cyan ground begins (its top-left corner).
export async function ShownPicture(browser, page) {
  const box = await page.locator(".xterm-screen").boundingBox();
  const shot = await DecodePng(browser, await page.screenshot({ clip: box }));
  const at = (x, y) => (y * shot.width + x) * 4;
  let left = -1, top = -1;
  for (let y = 0; y < shot.height && top < 0; ++y) {
    for (let x = 0; x < shot.width; ++x) {
      const i = at(x, y);
      if (shot.pixels[i] < 16 && Math.abs(shot.pixels[i + 1] - 170) < 8 &&
          Math.abs(shot.pixels[i + 2] - 170) < 8) {
        left = x;
        top = y;
        break;
      }
    }
  }
  if (top < 0) return null;
  if (left + 640 > shot.width || top + 480 > shot.height) return null;
  const pixels = Buffer.alloc(640 * 480 * 4);
  for (let y = 0; y < 480; ++y) {
    shot.pixels.copy(pixels, y * 640 * 4, at(left, top + y), at(left + 640, top + y));
  }
  return { left, top, width: 640, height: 480, pixels };
}

// How many pixels of two RGBA pictures of one size differ by more than
// `slack` in a channel. Sixel names colours in whole percent, so 0xAA comes
// back as 171 and 0x55 as 84: one step off, never more.
export function PixelsApart(a, b, slack = 2) {
  if (a.width !== b.width || a.height !== b.height) return Infinity;
  let apart = 0;
  for (let i = 0; i < a.pixels.length; i += 4) {
    for (let c = 0; c < 3; ++c) {
      if (Math.abs(a.pixels[i + c] - b.pixels[i + c]) > slack) {
        ++apart;
        break;
      }
    }
  }
  return apart;
}

// What a page shows, for the account of a failed test: the terminal's rows,
// the bar's file name and the end notice.
export async function PageAccount(page) {
  return page.evaluate(() => {
    const buffer = window.graphrouteTerminal?.buffer.active;
    const rows = [];
    for (let y = 0; buffer && y < 25; ++y) rows.push("|" + buffer.getLine(y).translateToString(false) + "|");
    const notice = document.getElementById("ended");
    return [`file: "${document.getElementById("file-name").textContent}"`,
            `end notice${notice.hidden ? " (hidden)" : ""}: ${notice.innerText.trim()}`,
            ...rows].join("\n");
  });
}
