// The web page in a real browser: the same program as on a terminal, checked
// against the terminal tests' own goldens. One group per run:
//   node page_tests.mjs GROUP --web DIR --golden DIR --examples DIR [--binary PATH]
// --binary is the terminal build, whose messages for a bad graph file the page
// must repeat word for word.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { DecodePng, ExpectGolden, Keys, Launch, OpenPage, PageAccount, PixelsApart, Serve,
         ShownPicture, Type, kEnglishTitle, kRussianTitle, openPages } from "./page_harness.mjs";

const options = { group: process.argv[2] };
for (let i = 3; i + 1 < process.argv.length; i += 2) options[process.argv[i].slice(2)] = process.argv[i + 1];
const golden = (name) => join(options.golden, name + ".txt");
const goldenPng = (name) => readFileSync(join(options.golden, name + ".png"));
const example = (name) => join(options.examples, name);

// The example pass, stage by stage: the keys typed, then the screen they leave.
// Esc at each picture prompt skips the picture, as the goldens were made.
const kExampleStages = [
  ["", "dialogue/title_first_gate"],
  ["<Enter>", "dialogue/count_prompt"],
  ["3<Enter>", "dialogue/instruction_box"],
  ["x2", "dialogue/neighbour_box_1"],
  [" 0<Enter>3 0<Enter>", "dialogue/graph_picture_prompt"],
  ["<Escape>", "dialogue/start_prompt"],
  ["1<Enter>", "dialogue/end_prompt"],
  ["3<Enter>", "dialogue/route_picture_prompt"],
  ["<Escape>", "dialogue/continue_gate"],
];

// The English pass: the example graph, its route found; then, in the next
// pass, the same three vertices with no edges, and no route.
const kEnglishStages = [
  ["", "english/title_first_gate"],
  ["<Enter>", "english/count_prompt"],
  ["3<Enter>", "english/instruction_box"],
  ["x2", "english/neighbour_box_1"],
  [" 0<Enter>3 0<Enter>", "english/graph_picture_prompt"],
  ["<Escape>", "english/start_prompt"],
  ["1<Enter>", "english/end_prompt"],
  ["3<Enter>", "english/route_found"],
  ["<Escape>", "english/continue_gate"],
  ["<Enter>", "english/count_prompt"],
  ["3<Enter>x0<Enter>0<Enter><Escape>", "english/start_prompt"],
  ["1<Enter>3<Enter>", "english/route_not_found"],
  ["<Escape>", "english/continue_gate"],
];

// Every file the page may ask its server for; the catalogues only in their languages.
const kOwnFiles = ["", "index.html", "xterm.css", "page.css", "xterm.js", "addon-image.js",
                   "graphroute.js", "page.js", "graphroute.wasm", "DejaVuSansMono.ttf"];
const kEnglishCatalogue = "locale/en/LC_MESSAGES/graphroute.mo";

// Keeps every Cyrillic letter the terminal is sent from the page's first
// write on, in window.cyrillicSent: the terminal is caught as page.js sets it.
async function WatchCyrillic(page) {
  await page.addInitScript(() => {
    window.cyrillicSent = "";
    const decoder = new TextDecoder();
    let term;
    Object.defineProperty(window, "graphrouteTerminal", {
      configurable: true,
      get: () => term,
      set(value) {
        term = value;
        const write = term.write.bind(term);
        term.write = (data, done) => {
          const text = typeof data === "string" ? data : decoder.decode(data, { stream: true });
          window.cyrillicSent += (text.match(/[\u0400-\u04ff]/g) ?? []).join("");
          return write(data, done);
        };
      },
    });
  });
}

// The Cyrillic letters in the terminal's buffer.
async function CyrillicShown(page) {
  return page.evaluate(() => {
    const buffer = window.graphrouteTerminal.buffer.active;
    let found = "";
    for (let y = 0; y < buffer.length; ++y) {
      found += (buffer.getLine(y).translateToString(false).match(/[\u0400-\u04ff]/g) ?? []).join("");
    }
    return found;
  });
}

// The page's own texts as they stand: the bar's labels (as markup, the Alt
// key's letter underlined), the language switch, the notices' fixed lines.
async function PageTexts(page) {
  return page.evaluate(() => {
    const element = (id) => document.getElementById(id);
    return { lang: document.documentElement.lang, open: element("open").innerHTML,
             walk: element("walk-text").innerHTML, save: element("save").innerHTML,
             language: element("language").textContent, languageLang: element("language").lang,
             again: element("ended-again").textContent, drop: element("drop-hint").textContent };
  });
}

// The Russian ones are exactly those the page has always shown.
const kRussianTexts = { lang: "ru", open: "<u>О</u>ткрыть файл графа", walk: "Показывать обход",
                        save: "<u>С</u>охранить картинку", language: "English", languageLang: "en",
                        again: "Нажмите любую клавишу, чтобы начать заново.",
                        drop: "Отпустите файл графа, чтобы открыть его" };
const kEnglishTexts = { lang: "en", open: "<u>O</u>pen a graph file", walk: "Show the <u>w</u>alk",
                        save: "<u>S</u>ave the picture", language: "Русский", languageLang: "ru",
                        again: "Press any key to start again.",
                        drop: "Drop the graph file here to open it" };

async function EndedNotice(page) {
  await page.locator("#ended").waitFor({ state: "visible" });
  return page.locator("#ended").innerText();
}

// Counts the sixel images the page's terminal is sent, and when.
async function CountImages(page) {
  await page.evaluate(() => {
    const term = window.graphrouteTerminal;
    window.imageTimes = [];
    const write = term.write.bind(term);
    term.write = (data, done) => {
      const text = typeof data === "string" ? data : new TextDecoder().decode(data);
      if (text.includes("\x1bP9;1;0q")) window.imageTimes.push(performance.now());
      return write(data, done);
    };
  });
}

async function ExpectPicture(browser, page, name) {
  const want = await DecodePng(browser, goldenPng(name));
  let shown = null;
  for (const until = Date.now() + 15000; Date.now() < until;) {
    shown = await ShownPicture(browser, page);
    if (shown !== null && PixelsApart(want, shown) === 0) return shown;
    await page.waitForTimeout(50);
  }
  assert.fail(`the picture on the page is not ${name}: ` +
              (shown === null ? "no cyan ground" : `${PixelsApart(want, shown)} pixels differ`));
}

const groups = {
  // Every screen of the example pass equals its golden cell for cell, colours
  // and cursor included; Esc at the continue gate ends it, and a key starts it again.
  async example_pass(browser, url) {
    const { page, problems } = await OpenPage(browser, url);
    for (const [keys, name] of kExampleStages) {
      await Type(page, keys);
      await ExpectGolden(page, golden(name));
    }
    await Type(page, "<Escape>");
    assert.match(await EndedNotice(page), /клавишей Esc \(код выхода 0\)/);
    await ExpectGolden(page, golden("dialogue/continue_gate"));  // the last screen stays
    await Type(page, "x");
    await ExpectGolden(page, golden("dialogue/title_first_gate"));
    assert.equal(await page.locator("#ended").isVisible(), false);
    await Type(page, "<Enter>");
    await ExpectGolden(page, golden("dialogue/count_prompt"));

    // A larger window scales the 80 x 25 cells up, whole, centred; nothing is reflowed.
    await page.setViewportSize({ width: 1700, height: 1100 });
    await page.waitForTimeout(100);
    const box = await page.locator(".xterm-screen").boundingBox();
    const stage = await page.locator("#stage").boundingBox();
    const scale = Math.min(stage.width / 800, stage.height / 500);
    assert.ok(scale > 2, `scale ${scale}`);
    assert.ok(Math.abs(box.width - 800 * scale) < 1 && Math.abs(box.height - 500 * scale) < 1,
              `terminal ${box.width} x ${box.height} at scale ${scale}`);
    assert.ok(Math.abs(box.x - (stage.width - box.width) / 2) < 1, `left edge at ${box.x}`);
    await ExpectGolden(page, golden("dialogue/count_prompt"));
    assert.deepEqual(problems, []);
  },

  // The graph picture and the route picture, pixel for pixel as the goldens,
  // on black; the save button writes the picture on the screen, and after it
  // closes the last one shown, as a 640 x 480 PNG in exact VGA colours.
  async picture(browser, url) {
    const { page, problems } = await OpenPage(browser, url);
    await Type(page, "<Enter>3<Enter>x2 0<Enter>3 0<Enter>");
    await ExpectGolden(page, golden("dialogue/graph_picture_prompt"));
    assert.equal(await page.locator("#save").isDisabled(), true, "no picture yet, nothing to save");
    await Type(page, "<Enter>");
    const shown = await ExpectPicture(browser, page, "picture/example_graph");
    assert.deepEqual([shown.left, shown.top], [80, 0], "centred in columns 9-72, from row 1");
    const screen = await DecodePng(browser, await page.locator(".xterm-screen").screenshot());
    const pixel = (x, y) => [...screen.pixels.subarray((y * screen.width + x) * 4, (y * screen.width + x) * 4 + 3)];
    for (const [x, y] of [[5, 5], [795, 240], [400, 495]]) {
      assert.deepEqual(pixel(x, y), [0, 0, 0], `black around the picture at ${x},${y}`);
    }

    const saved = page.waitForEvent("download");
    await page.click("#save");
    const download = await saved;
    assert.match(download.suggestedFilename(), /^graphroute-001\.png$/);
    const png = await DecodePng(browser, readFileSync(await download.path()));
    assert.equal(PixelsApart(await DecodePng(browser, goldenPng("picture/example_graph")), png, 0), 0);

    await page.locator(".xterm-helper-textarea").focus();
    await Type(page, "x1<Enter>3<Enter>");
    await ExpectGolden(page, golden("dialogue/route_picture_prompt"));
    await Type(page, "<Enter>");
    await ExpectPicture(browser, page, "picture/example_route");
    await Type(page, "x");
    await ExpectGolden(page, golden("dialogue/continue_gate"));
    // Alt+S from the keyboard saves the last picture shown.
    const again = page.waitForEvent("download");
    await page.keyboard.press("Alt+S");
    const last = await DecodePng(browser, readFileSync(await (await again).path()));
    assert.equal(PixelsApart(await DecodePng(browser, goldenPng("picture/example_route")), last, 0), 0);
    await ExpectGolden(page, golden("dialogue/continue_gate"));  // the key never reached the program

    // The complete graph on 255 vertices from its file, as `graphroute complete-255.txt`.
    await page.setInputFiles("#file-input", example("complete-255.txt"));
    await ExpectGolden(page, golden("dialogue/title_first_gate"));
    await Type(page, "<Enter><Enter>");
    await ExpectPicture(browser, page, "picture/complete_255");
    assert.deepEqual(problems, []);
  },

  // Show the walk (Alt+W here) plays the search frame by frame, each held for
  // the frame time, before the route picture; without it the route comes alone.
  async walk(browser, url) {
    const { page, problems } = await OpenPage(browser, url);
    await CountImages(page);
    const toRoute = "<Enter>3<Enter>x2 0<Enter>3 0<Enter><Escape>1<Enter>3<Enter>";
    await Type(page, toRoute + "<Enter>");
    await ExpectPicture(browser, page, "picture/example_route");
    await page.waitForTimeout(600);
    assert.equal(await page.evaluate(() => window.imageTimes.length), 1, "no walk unless asked");
    await Type(page, "x");
    await ExpectGolden(page, golden("dialogue/continue_gate"));

    await page.keyboard.press("Alt+W");
    assert.equal(await page.locator("#walk").isChecked(), true);
    await page.evaluate(() => { window.imageTimes = []; });
    await Type(page, toRoute + "<Enter>");  // Enter at the continue gate starts the next pass
    await page.waitForFunction(() => window.imageTimes.length >= 4, null, { timeout: 10000 });
    const times = await page.evaluate(() => window.imageTimes);
    for (let i = 1; i < 3; ++i) {
      assert.ok(times[i] - times[i - 1] >= 120, `frame ${i} held ${times[i] - times[i - 1]} ms`);
    }
    await ExpectPicture(browser, page, "picture/example_route");  // the walk ends on the route
    await Type(page, "x");
    await ExpectGolden(page, golden("dialogue/continue_gate"));
    assert.deepEqual(problems, []);
  },

  // A DOT file opened with the picker (Alt+O) and another dropped on the page
  // are read as `graphroute FILE` reads them; a bad one gets the terminal
  // build's message, word for word.
  async graph_files(browser, url) {
    const { page, problems } = await OpenPage(browser, url);
    const chooser = page.waitForEvent("filechooser");
    await page.keyboard.press("Alt+O");  // the picker from the keyboard
    await (await chooser).setFiles(example("example-pass.dot"));
    await page.waitForFunction(() => document.getElementById("file-name").textContent !== "");
    assert.equal(await page.locator("#file-name").innerText(), "example-pass.dot");
    await ExpectGolden(page, golden("dialogue/title_first_gate"));
    await Type(page, "<Enter>");
    await ExpectGolden(page, golden("dialogue/graph_picture_prompt"));
    await Type(page, "<Escape>1<Enter>3<Enter>");
    await ExpectGolden(page, golden("dialogue/route_picture_prompt"));
    await Type(page, "<Escape><Enter>");  // the next pass takes the file again
    await ExpectGolden(page, golden("dialogue/graph_picture_prompt"));

    const dropped = await page.evaluateHandle((text) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([text], "towns.dot"));
      return transfer;
    }, readFileSync(example("towns.dot"), "utf8"));
    await page.dispatchEvent("#stage", "drop", { dataTransfer: dropped });
    await page.waitForFunction(() => document.getElementById("file-name").textContent === "towns.dot");
    await ExpectGolden(page, golden("dialogue/title_first_gate"));
    await Type(page, "<Enter><Escape>1<Enter>8<Enter>");  // the report, at the route picture prompt
    await page.waitForFunction(() => {
      const buffer = window.graphrouteTerminal.buffer.active;
      let all = "";
      for (let y = 0; y < 25; ++y) all += buffer.getLine(y).translateToString(true) + "\n";
      return /1 ■► 2 ■► 4 ■► 3 ■► 7 ■► 6 ■► 8\b/.test(all);
    }, null, { timeout: 5000 });

    const folder = mkdtempSync(join(tmpdir(), "graphroute-web-"));
    try {
      const bad = join(folder, "bad.dot");
      writeFileSync(bad, "graph {\n  1 -- 2\n  2 -- \n}\n");
      let expected = null;
      if (options.binary) {
        try {
          execFileSync(options.binary, ["bad.dot"], { cwd: folder, stdio: ["ignore", "pipe", "pipe"] });
        } catch (ended) {
          assert.equal(ended.status, 2);
          expected = ended.stderr.toString().trim();
        }
        assert.ok(expected, "the terminal build refuses the file");
      }
      await page.setInputFiles("#file-input", bad);
      const notice = await EndedNotice(page);
      assert.match(notice, /код выхода 2/);
      assert.match(notice, /graphroute: bad\.dot:4: /);
      if (expected !== null) assert.ok(notice.includes(expected), `${notice}\nlacks\n${expected}`);
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
    await Type(page, "x");  // the restart goes without the refused file
    await ExpectGolden(page, golden("dialogue/title_first_gate"));
    assert.equal(await page.locator("#file-name").innerText(), "");
    await Type(page, "<Enter>");
    await ExpectGolden(page, golden("dialogue/count_prompt"));
    assert.deepEqual(problems, []);
  },

  // Ctrl+\ is Ctrl+Break: the screen stays as it was and the page says so; a
  // bad number is the run-time stop, its line on the page; a key restarts.
  async break_and_restart(browser, url) {
    const { page, problems } = await OpenPage(browser, url);
    await Type(page, "<Enter>12");
    await page.keyboard.press("Control+Backslash");
    assert.match(await EndedNotice(page), /Ctrl\+Break \(код выхода 255\)/);
    await ExpectGolden(page, golden("e2e/break_in_line"));
    await Type(page, "<Enter>");
    await ExpectGolden(page, golden("dialogue/title_first_gate"));
    await page.keyboard.press("Control+Backslash");
    assert.match(await EndedNotice(page), /Ctrl\+Break/);
    await ExpectGolden(page, golden("e2e/break_at_first_gate"));

    await Type(page, " ");
    await ExpectGolden(page, golden("dialogue/title_first_gate"));
    await Type(page, "<Enter>abc<Enter>");
    const notice = await EndedNotice(page);
    assert.match(notice, /Runtime error 106 at 0001:0000\./);
    assert.match(notice, /кодом выхода 106/);
    await Type(page, "<Enter>");
    await ExpectGolden(page, golden("dialogue/title_first_gate"));
    assert.deepEqual(problems, []);
  },

  // With ?lang=en, whatever the browser's language: every screen of both
  // passes equals the terminal's English golden, and not one Cyrillic letter
  // is ever sent to the terminal or stands in it; the bar and the end notice
  // speak English; the catalogue comes from the page's folder, once.
  async english_pass(browser, url) {
    const { page, problems, requests } = await OpenPage(browser, url + "?lang=en", {
      locale: "ru-RU", title: kEnglishTitle, beforeLoad: WatchCyrillic });
    assert.deepEqual(await PageTexts(page), kEnglishTexts);
    for (const [keys, name] of kEnglishStages) {
      for (const key of Keys(keys)) {
        await page.keyboard.press(key);
        assert.equal(await CyrillicShown(page), "", `after ${key} on the way to ${name}`);
      }
      await ExpectGolden(page, golden(name));
      assert.equal(await CyrillicShown(page), "", name);
    }
    await Type(page, "<Escape>");
    assert.equal(await page.locator("#ended-how").innerText(), "The program ended with Esc (exit code 0).");
    assert.equal(await page.locator("#ended-again").innerText(), kEnglishTexts.again);
    await Type(page, "x");  // the restart speaks English too
    await ExpectGolden(page, golden("english/title_first_gate"));
    await Type(page, "<Enter>");
    await ExpectGolden(page, golden("english/count_prompt"));
    await page.keyboard.press("Control+Backslash");
    assert.equal(await page.locator("#ended-how").innerText(),
                 "The program was stopped: Ctrl+Break (exit code 255).");
    assert.equal(await page.evaluate(() => window.cyrillicSent), "");
    assert.equal(await CyrillicShown(page), "");

    const origin = new URL(url).origin;
    for (const address of requests) {
      if (address.startsWith("data:") || address.startsWith("blob:")) continue;
      const parsed = new URL(address);
      assert.equal(parsed.origin, origin, address);
      assert.ok([...kOwnFiles, kEnglishCatalogue].includes(parsed.pathname.slice(1)),
                `unexpected request ${address}`);
    }
    assert.equal(requests.filter((a) => a.endsWith(kEnglishCatalogue)).length, 1,
                 "the catalogue is fetched once, whatever the runs");
    assert.deepEqual(problems, []);
  },

  // The language as a browser user expects it: ?lang= first, else the first
  // of the browser's languages that is English or Russian, else Russian; the
  // switch (Alt+L, or the button from the keyboard) starts the program again
  // in the other language, the graph file and the walk kept, and a reload
  // keeps the language chosen.
  async language_choice(browser, url) {
    // One language is the browser's locale alone, as Playwright sets it; a
    // list stands in navigator.languages, as a browser set to several has it.
    const kCases = [
      // [browser's languages, address, the language the page speaks]
      [["en-US"], "", "en"],
      [["ru-RU"], "", "ru"],
      [["en-GB"], "?lang=ru", "ru"],
      [["ru-RU"], "?lang=en", "en"],
      [["de-DE", "en-US", "ru-RU"], "", "en"],
      [["uk-UA", "ru", "en"], "", "ru"],
      [["de-DE", "fr-FR"], "", "ru"],
      [["en-US"], "?lang=de", "en"],  // a language the page lacks: as if not asked
      [["fr-FR"], "?lang=xx", "ru"],
    ];
    for (const [languages, query, want] of kCases) {
      const where = `${languages} ${query}`;
      const english = want === "en";
      const { page, problems } = await OpenPage(browser, url + query, {
        locale: languages[0], title: [kEnglishTitle, kRussianTitle],
        beforeLoad: languages.length === 1 ? null : (opened) => opened.addInitScript((list) => {
          Object.defineProperty(Navigator.prototype, "languages", { get: () => list });
        }, languages),
      });
      assert.deepEqual((await page.evaluate(() => navigator.languages)).slice(0, languages.length),
                       languages, where);
      await ExpectGolden(page, golden(english ? "english/title_first_gate" : "dialogue/title_first_gate"))
          .catch((error) => assert.fail(`${where}: ${error.message}`));
      assert.deepEqual(await PageTexts(page), english ? kEnglishTexts : kRussianTexts, where);
      assert.deepEqual(problems, [], where);
      await page.close();
    }

    const { page, problems } = await OpenPage(browser, url, { locale: "ru-RU" });
    await WatchCyrillic(page);  // for the reload below
    await page.setInputFiles("#file-input", example("example-pass.dot"));
    await page.waitForFunction(() => document.getElementById("file-name").textContent !== "");
    await page.keyboard.press("Alt+W");
    await ExpectGolden(page, golden("dialogue/title_first_gate"));
    await Type(page, "<Enter>");
    await ExpectGolden(page, golden("dialogue/graph_picture_prompt"));
    await page.keyboard.press("Alt+L");  // mid-pass: the program starts again
    await ExpectGolden(page, golden("english/title_first_gate"));
    assert.deepEqual(await PageTexts(page), kEnglishTexts);
    assert.equal(new URL(page.url()).searchParams.get("lang"), "en");
    assert.equal(await page.locator("#file-name").innerText(), "example-pass.dot");
    assert.equal(await page.locator("#walk").isChecked(), true);
    await Type(page, "<Enter>");  // the same file, read in English
    await ExpectGolden(page, golden("english/graph_picture_prompt"));
    await Type(page, "<Escape>1<Enter>3<Enter>");
    await ExpectGolden(page, golden("english/route_found"));

    // The button from the keyboard, as any button: focused, then Enter.
    await page.locator("#language").focus();
    await page.keyboard.press("Enter");
    await ExpectGolden(page, golden("dialogue/title_first_gate"));
    assert.deepEqual(await PageTexts(page), kRussianTexts);
    assert.equal(new URL(page.url()).searchParams.get("lang"), "ru");
    await Type(page, "<Escape>");  // the keys went to the terminal again
    assert.equal(await page.locator("#ended-how").innerText(),
                 "Программа завершена клавишей Esc (код выхода 0).");
    // The Cyrillic watch sees Russian, so it can fail in English.
    await page.reload();
    await ExpectGolden(page, golden("dialogue/title_first_gate"));
    assert.notEqual(await page.evaluate(() => window.cyrillicSent), "");

    await page.keyboard.press("Alt+L");
    await ExpectGolden(page, golden("english/title_first_gate"));
    await page.reload();  // the address keeps the language
    await page.waitForFunction((title) => window.graphrouteTerminal?.buffer.active.getLine(10)
                                   ?.translateToString(true).includes(title), kEnglishTitle);
    await ExpectGolden(page, golden("english/title_first_gate"));
    assert.deepEqual(await PageTexts(page), kEnglishTexts);
    assert.deepEqual(problems, []);

    // A folder without the catalogue: the program says it has no English,
    // the page says it did not start, and the switch still leads to Russian.
    const bare = await browser.newPage({ viewport: { width: 800, height: 600 }, locale: "en-US" });
    openPages.push(bare);
    await bare.route("**/" + kEnglishCatalogue, (route) => route.fulfill({ status: 404 }));
    await bare.goto(url);
    assert.equal(await EndedNotice(bare), [
      "The program did not start (exit code 2).",
      "graphroute: no messages in language 'en' were found; installed: ru",
      kEnglishTexts.again].join("\n"));
    await bare.keyboard.press("Alt+L");
    await ExpectGolden(bare, golden("dialogue/title_first_gate"));
  },

  // The page asks only for its own files, a file opened stays in it, and the
  // Content-Security-Policy stops any request elsewhere.
  async safety(browser, url) {
    const { page, problems, requests } = await OpenPage(browser, url);
    const origin = new URL(url).origin;
    await page.setInputFiles("#file-input", example("example-pass.dot"));
    await ExpectGolden(page, golden("dialogue/title_first_gate"));
    await Type(page, "<Enter><Enter>");
    await page.waitForTimeout(300);
    const own = new Set(kOwnFiles);
    for (const address of requests) {
      if (address.startsWith("data:") || address.startsWith("blob:")) continue;
      const parsed = new URL(address);
      assert.equal(parsed.origin, origin, address);
      assert.ok(own.has(parsed.pathname.slice(1)), `unexpected request ${address}`);
    }
    assert.equal(requests.filter((a) => a.endsWith("graphroute.wasm")).length, 1,
                 "the program is fetched once, whatever the runs");
    const blocked = await page.evaluate(async () => {
      const violations = [];
      document.addEventListener("securitypolicyviolation", (event) => violations.push(event.violatedDirective));
      let fetched = "sent";
      try {
        await fetch("http://127.0.0.2:9/x");
      } catch {
        fetched = "refused";
      }
      const script = document.createElement("script");
      script.textContent = "window.inlineRan = true";
      document.body.appendChild(script);
      await new Promise((resolve) => setTimeout(resolve, 100));
      return { fetched, inline: window.inlineRan === true, violations };
    });
    assert.equal(blocked.fetched, "refused");
    assert.equal(blocked.inline, false, "inline script ran");
    assert.ok(blocked.violations.includes("connect-src"), blocked.violations.join());
    assert.ok(blocked.violations.includes("script-src-elem"), blocked.violations.join());
    assert.deepEqual(problems.filter((p) => !p.includes("Content Security Policy")), []);
  },
};

const test = groups[options.group];
if (!test) {
  console.error(`no group ${options.group}; groups: ${Object.keys(groups).join(" ")}`);
  process.exit(2);
}
const server = await Serve(options.web);
const browser = await Launch();
let failed = false;
try {
  await test(browser, server.url);
  console.log(`web ${options.group}: passed`);
} catch (error) {
  failed = true;
  console.error(`web ${options.group}: FAILED\n${error.stack ?? error}`);
  for (const page of openPages) {
    console.error("the page then:\n" + await PageAccount(page).catch((e) => `(unreadable: ${e.message})`));
  }
} finally {
  await browser.close();
  server.stop();
}
process.exit(failed ? 1 : 0);
