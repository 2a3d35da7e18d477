// The web page in a real browser: the same program as on a terminal, checked
// against the terminal tests' own goldens. One group per run:
//   node page_tests.mjs GROUP --web DIR --golden DIR --examples DIR [--binary PATH]
// --binary is the terminal build, whose messages for a bad graph file the page
// must repeat word for word.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";

import { DecodePng, ExpectGolden, Keys, ReadGolden, Launch, OpenPage, PageAccount, PixelsApart, Serve,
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

// Waiting for the file chooser asks the browser to intercept it, and that
// request may still be on its way when the key or click that opens the picker
// arrives, which leaves the picker unseen. A round trip to the page after it
// has been asked makes sure it has been taken.
async function ChooserWatched(page) {
  await page.evaluate(() => 0);
}

// Every file the page may ask its server for; the catalogues only in their languages.
const kOwnFiles = ["", "index.html", "xterm.css", "page.css", "xterm.js", "addon-image.js",
                   "addon-webgl.js", "page_texts.js", "page_keys.js", "page_link.js", "page_fit.js",
                   "page-catalogues.js",
                   "graphroute.js", "page.js", "graphroute.wasm", "DejaVuSansMono.ttf",
                   "service-worker.js"];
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
// The switch goes round Russian, English, then the other languages built by
// name: after English comes German, named in German.
const kEnglishTexts = { lang: "en", open: "<u>O</u>pen a graph file", walk: "Show the <u>w</u>alk",
                        save: "<u>S</u>ave the picture", language: "Deutsch", languageLang: "de",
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

    // A larger window draws the 80 x 25 cells larger, each a whole number of
    // pixels w wide and 2w high, the largest that fit, centred; nothing is reflowed.
    await page.setViewportSize({ width: 1700, height: 1100 });
    await page.waitForTimeout(100);
    const box = await page.locator(".xterm-screen").boundingBox();
    const stage = await page.locator("#stage").boundingBox();
    const cell = Math.floor(Math.min(stage.width / 80, stage.height / 50));
    assert.ok(cell >= 20, `cell ${cell}`);
    assert.deepEqual([box.width, box.height], [80 * cell, 50 * cell], `terminal at cell ${cell}`);
    assert.ok(Math.abs(box.x - (stage.width - box.width) / 2) <= 1, `left edge at ${box.x}`);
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
    await ChooserWatched(page);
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

      // The picker offers every format's ending; GraphML is read by expat in
      // the page as in the terminal build, to the same message.
      assert.match(await page.locator("#file-input").getAttribute("accept"), /\.gml,\.graphml,\.json/);
      await Type(page, "x");
      await ExpectGolden(page, golden("dialogue/title_first_gate"));
      const loop = join(folder, "loop.graphml");
      writeFileSync(loop, '<graphml><graph>\n<node id="a"/>\n<edge source="a" target="a"/>\n</graph></graphml>\n');
      await page.setInputFiles("#file-input", loop);
      assert.match(await EndedNotice(page), /graphroute: loop\.graphml:3: a self-loop at node 'a'/);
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
      [["pl-PL", "en-US", "ru-RU"], "", "en"],  // Polish has no catalogue
      [["uk-UA", "ru", "en"], "", "uk"],
      [["pl-PL", "it-IT"], "", "ru"],
      [["en-US"], "?lang=pl", "en"],  // a language the page lacks: as if not asked
      [["it-IT"], "?lang=xx", "ru"],
      [["de-AT", "en"], "", "de"],  // the language without its territory
      [["fr-CA"], "", "fr"],
      [["es-419", "en"], "?lang=es", "es"],
    ];
    const kTitleGolden = (want) => golden({ en: "english/title_first_gate", ru: "dialogue/title_first_gate" }[want] ??
                                          `languages/${want}/title_first_gate`);
    const kTitles = ["en", "ru", "de", "es", "fr", "uk"].map((want) => ReadGolden(kTitleGolden(want)).text[10].trim()
        .replace(/^║\s*|\s*║$/g, ""));
    for (const [languages, query, want] of kCases) {
      const where = `${languages} ${query}`;
      const english = want === "en";
      const { page, problems } = await OpenPage(browser, url + query, {
        locale: languages[0], title: kTitles,
        beforeLoad: languages.length === 1 ? null : (opened) => opened.addInitScript((list) => {
          Object.defineProperty(Navigator.prototype, "languages", { get: () => list });
        }, languages),
      });
      assert.deepEqual((await page.evaluate(() => navigator.languages)).slice(0, languages.length),
                       languages, where);
      await ExpectGolden(page, kTitleGolden(want)).catch((error) => assert.fail(`${where}: ${error.message}`));
      if (want === "en" || want === "ru") {
        assert.deepEqual(await PageTexts(page), english ? kEnglishTexts : kRussianTexts, where);
      } else {
        // The page's own texts come from the language's catalogue, as the program's do.
        const texts = await PageTexts(page);
        assert.equal(texts.lang, want, where);
        assert.ok(texts.open !== kRussianTexts.open && texts.again !== kRussianTexts.again &&
                  !/[\u0400-\u04ff]/.test(texts.open) === (want !== "uk"), `${where}: ${JSON.stringify(texts)}`);
      }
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

    // The button from the keyboard, as any button: focused, then Enter; it
    // goes round every language built, back to Russian.
    for (const next of ["de", "es", "fr", "uk", "ru"]) {
      await page.locator("#language").focus();
      await page.keyboard.press("Enter");
      await ExpectGolden(page, kTitleGolden(next)).catch((error) => assert.fail(`${next}: ${error.message}`));
      assert.equal(new URL(page.url()).searchParams.get("lang"), next);
    }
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
    // the page says it did not start, and the switch still leads on.
    const bare = await browser.newPage({ viewport: { width: 800, height: 600 }, locale: "en-US" });
    openPages.push(bare);
    await bare.route("**/" + kEnglishCatalogue, (route) => route.fulfill({ status: 404 }));
    await bare.goto(url);
    assert.equal(await EndedNotice(bare), [
      "The program did not start (exit code 2).",
      "graphroute: no messages in language 'en' were found; try --language ru",
      kEnglishTexts.again].join("\n"));
    await bare.keyboard.press("Alt+L");
    await ExpectGolden(bare, kTitleGolden("de"));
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

// A screenshot of the terminal in device pixels, with a pixel reader.
// The box is taken at the device pixels the browser painted it on.
async function TerminalShot(browser, page, scale) {
  const box = await page.locator(".xterm-screen").boundingBox();
  const snap = (value) => Math.round(value * scale) / scale;
  const clip = { x: snap(box.x), y: snap(box.y), width: snap(box.width), height: snap(box.height) };
  const shot = await DecodePng(browser, await page.screenshot({ clip }));
  shot.at = (x, y) => [...shot.pixels.subarray((y * shot.width + x) * 4, (y * shot.width + x) * 4 + 3)];
  return shot;
}

const kVgaRgb = ["000000", "0000aa", "00aa00", "00aaaa", "aa0000", "aa00aa", "aa5500", "aaaaaa",
                 "555555", "5555ff", "55ff55", "55ffff", "ff5555", "ff55ff", "ffff55", "ffffff"]
    .map((hex) => [0, 2, 4].map((at) => parseInt(hex.substr(at, 2), 16)));
const Near = (rgb, want, slack = 3) => rgb.every((value, c) => Math.abs(value - want[c]) <= slack);
const kGrey = kVgaRgb[7];
// A line of the box: black, or at a scale below 1 darker than the ground once the browser shrank it.
const Dark = (rgb) => rgb.every((value) => value < 130);

Object.assign(groups, {
  // The page at device scales 0.5, 1 and 2.5: every cell is whole device
  // pixels, so a grey box has no seam between rows or columns, the box lines
  // of one cell meet those of the next, and the picture's pixels stay sharp
  // squares of the 16 colours, the picture 4:3. Without WebGL the terminal's
  // DOM renderer draws it, the same screens.
  async sharp(browser, url) {
    for (const scale of [0.5, 1, 2.5]) {
      // A browser whose screen has that many device pixels to a CSS pixel, as
      // a real one has (emulating the scale alone leaves WebGL's canvas at 1).
      const scaled = await Launch([`--force-device-scale-factor=${scale}`]);
      const context = await scaled.newContext({ viewport: { width: 800, height: 600 },
                                                deviceScaleFactor: scale, locale: "ru-RU" });
      const page = await context.newPage();
      openPages.push(page);
      await page.goto(url);
      await ExpectGolden(page, golden("dialogue/title_first_gate"));
      await page.waitForTimeout(200);
      const shot = await TerminalShot(browser, page, scale);
      const cell = shot.width / 80;
      assert.ok(Number.isInteger(cell) && shot.height === 50 * cell,
                `scale ${scale}: terminal ${shot.width} x ${shot.height} device pixels`);
      const where = (what) => `scale ${scale}: ${what}`;
      // The title box's ground, rows 8-14 of columns 23-57: grey throughout.
      for (let y = 7 * 2 * cell; y < 14 * 2 * cell; ++y) {
        for (const x of [22 * cell, 22 * cell + cell - 1]) {
          assert.ok(Near(shot.at(x, y), kGrey), where(`a seam at ${x},${y}: ${shot.at(x, y)}`));
        }
      }
      for (let x = 22 * cell; x < 57 * cell; ++x) {
        for (let y = 7 * 2 * cell; y < 8 * 2 * cell; ++y) {
          assert.ok(Near(shot.at(x, y), kGrey), where(`a seam at ${x},${y}: ${shot.at(x, y)}`));
        }
      }
      // ║ in column 24, rows 10-12: each of its strokes runs unbroken from row to row.
      const strokes = [];
      for (let x = 23 * cell; x < 24 * cell; ++x) if (Dark(shot.at(x, Math.floor(10.5 * 2 * cell)))) strokes.push(x);
      assert.ok(strokes.length >= (cell >= 10 ? 2 : 1), where(`no strokes of ║: ${strokes}`));
      for (const x of strokes) {
        for (let y = 9 * 2 * cell; y < 12 * 2 * cell; ++y) {
          assert.ok(Dark(shot.at(x, y)), where(`║ broken at ${x},${y}`));
        }
      }
      // ═ in row 9, columns 25-55: the same along the row.
      const rules = [];
      for (let y = 8 * 2 * cell; y < 9 * 2 * cell; ++y) if (Dark(shot.at(Math.floor(30.5 * cell), y))) rules.push(y);
      assert.ok(rules.length >= (cell >= 10 ? 2 : 1), where(`no strokes of ═: ${rules}`));
      for (const y of rules) {
        for (let x = 24 * cell; x < 55 * cell; ++x) assert.ok(Dark(shot.at(x, y)), where(`═ broken at ${x},${y}`));
      }

      // The graph's picture: only the 16 colours (nothing smoothed), 640 x 480 at the scale.
      await Type(page, "<Enter>3<Enter>x2 0<Enter>3 0<Enter><Enter>");
      await page.waitForFunction(() => document.querySelector(".xterm-image-layer") !== null);
      await page.waitForTimeout(500);
      const picture = await TerminalShot(browser, page, scale);
      let left = picture.width, right = -1, top = picture.height, bottom = -1, blended = 0;
      for (let y = 0; y < picture.height; ++y) {
        for (let x = 0; x < picture.width; ++x) {
          const rgb = picture.at(x, y);
          if (!kVgaRgb.some((colour) => Near(rgb, colour))) ++blended;
          if (Near(rgb, kVgaRgb[3])) {
            left = Math.min(left, x);
            right = Math.max(right, x);
            top = Math.min(top, y);
            bottom = Math.max(bottom, y);
          }
        }
      }
      assert.equal(blended, 0, where(`${blended} pixels are none of the 16 colours`));
      const [width, height] = [right - left + 1, bottom - top + 1];
      assert.ok(Math.abs(width - 640 * scale) <= 1 && Math.abs(height - 480 * scale) <= 1,
                where(`picture ${width} x ${height}`));
      await scaled.close();
    }

    const page = await browser.newPage({ viewport: { width: 800, height: 600 }, locale: "ru-RU" });
    openPages.push(page);
    await page.addInitScript(() => {
      const real = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind.startsWith("webgl") ? null : real.call(this, kind, ...rest);
      };
    });
    await page.goto(url);
    await ExpectGolden(page, golden("dialogue/title_first_gate"));
    assert.equal(await page.evaluate(() => window.graphrouteRenderer), "dom");
    await Type(page, "<Enter>3<Enter>x2 0<Enter>3 0<Enter><Enter>");
    await ExpectPicture(browser, page, "picture/example_graph");
  },
});

// Taps a script's keys on the on-screen row: text as characters, <Name> as that key.
async function Tap(page, script) {
  for (const key of Keys(script)) {
    const name = key === "Space" ? " " : key;
    await page.tap(`#keys button[data-key="${name}"]`);
  }
}

Object.assign(groups, {
  // A phone (390 x 844, touch): the on-screen keys are there at once, the
  // terminal takes the width and the keys the room below it, and the whole
  // example pass goes by taps alone, "any key" tapped as the space bar; with
  // the walk on, → and ← step it forward and back, the step written under
  // the terminal. On a desktop the keys come with the bar's button.
  async touch(browser, url) {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                                               isMobile: true, hasTouch: true, locale: "ru-RU" });
    const page = await context.newPage();
    openPages.push(page);
    const problems = [];
    page.on("pageerror", (error) => problems.push(error.message));
    await page.goto(url);
    await ExpectGolden(page, golden("dialogue/title_first_gate"));
    await page.locator("#keys").waitFor({ state: "visible" });
    const keys = await page.locator("#keys button").evaluateAll((buttons) => buttons.map((b) => b.dataset.key));
    assert.deepEqual(keys, ["Escape", "Enter", "Backspace", ..."1234567890", " ", "ArrowLeft", "ArrowRight"]);
    const screen = await page.locator(".xterm-screen").boundingBox();
    const row = await page.locator("#keys").boundingBox();
    assert.ok(screen.width >= 0.9 * 390, `terminal ${screen.width} wide`);
    assert.ok(row.y >= screen.y + screen.height && row.y + row.height <= 844,
              `keys at ${row.y}-${row.y + row.height}, terminal to ${screen.y + screen.height}`);
    for (const button of await page.locator("#keys button").all()) {
      const box = await button.boundingBox();
      assert.ok(box.width >= 40 && box.height >= 40, `a key of ${box.width} x ${box.height}`);
    }

    const kTapStages = kExampleStages.map(([script, name]) => [script.replace("x", " "), name]);
    for (const [script, name] of kTapStages) {
      await Tap(page, script);
      await ExpectGolden(page, golden(name)).catch((error) => assert.fail(`${name}: ${error.message}`));
    }
    // The next pass with the walk on: → and ← step it, the step under the terminal.
    await page.tap("#walk");
    await Tap(page, "<Enter>3<Enter> 2 0<Enter>3 0<Enter><Escape>1<Enter>3<Enter>");
    await ExpectGolden(page, golden("dialogue/route_picture_prompt"));
    await Tap(page, "<Enter><ArrowRight>");
    const step = () => page.locator("#step").innerText();
    await page.waitForFunction(() => document.getElementById("step").textContent !== "");
    await page.waitForTimeout(400);  // paused: the step stays
    const forward = await step();
    assert.match(forward, /^forward \d+ \d+$/);
    await Tap(page, "<ArrowRight>");
    await page.waitForFunction((was) => document.getElementById("step").textContent !== was, forward);
    const next = await step();
    await Tap(page, "<ArrowLeft>");
    await page.waitForFunction((was) => document.getElementById("step").textContent !== was, next);
    assert.equal(await step(), forward, "a step back shows the step before");
    await Tap(page, "<Escape>");  // ends the walk: the route picture, which the next key closes
    await Tap(page, " ");
    await ExpectGolden(page, golden("dialogue/continue_gate"));
    await Tap(page, "<Escape>");
    assert.match(await EndedNotice(page), /клавишей Esc \(код выхода 0\)/);
    await Tap(page, "<Enter>");  // a tap starts it again
    await ExpectGolden(page, golden("dialogue/title_first_gate"));
    assert.deepEqual(problems, []);
    await context.close();

    // A desktop: no keys until asked for, then the same row, the terminal above it.
    const desk = await browser.newPage({ viewport: { width: 800, height: 700 }, locale: "ru-RU" });
    openPages.push(desk);
    await desk.goto(url);
    await ExpectGolden(desk, golden("dialogue/title_first_gate"));
    assert.equal(await desk.locator("#keys").isVisible(), false);
    await desk.click("#keys-button");
    await desk.locator("#keys").waitFor({ state: "visible" });
    await desk.click('#keys button[data-key="Enter"]');
    await ExpectGolden(desk, golden("dialogue/count_prompt"));
    await desk.keyboard.press("3");  // the keyboard still types into the terminal
    await desk.click('#keys button[data-key="Enter"]');
    await ExpectGolden(desk, golden("dialogue/instruction_box"));
  },
});

// Waits until the terminal shows a line matching `pattern` somewhere.
async function ExpectShown(page, pattern) {
  await page.waitForFunction((source) => {
    const buffer = window.graphrouteTerminal.buffer.active;
    let all = "";
    for (let y = 0; y < 25; ++y) all += buffer.getLine(y).translateToString(true) + "\n";
    return new RegExp(source).test(all);
  }, pattern.source, { timeout: 10000 });
}

const kTownsRoute = /1 ■► 2 ■► 4 ■► 3 ■► 7 ■► 6 ■► 8\b/;

Object.assign(groups, {
  // A graph in the address opens as the file would: #graph= with the towns
  // graph's text gives the towns report, #z= (deflate-raw, base64url) the
  // same; Copy the link makes one for the open file and for a graph typed,
  // Save the graph downloads the graph typed; a bad graph in a link gets the
  // file's message, a damaged link a notice, and the page goes on.
  async links(browser, url) {
    const towns = readFileSync(example("towns.dot"), "utf8");
    const report = async (page) => {
      await ExpectGolden(page, golden("dialogue/title_first_gate"));
      await Type(page, "<Enter><Escape>1<Enter>8<Enter>");
      await ExpectShown(page, kTownsRoute);
    };
    {
      const { page, problems } = await OpenPage(browser, url + "#graph=" + encodeURIComponent(towns));
      assert.equal(await page.locator("#file-name").innerText(), "граф из ссылки");
      await report(page);
      assert.deepEqual(problems, []);
      await page.close();
    }
    const deflated = await (async () => {
      const page = await browser.newPage();
      const packed = await page.evaluate(async (text) => {
        const out = new Blob([text]).stream().pipeThrough(new CompressionStream("deflate-raw"));
        const bytes = new Uint8Array(await new Response(out).arrayBuffer());
        return btoa(String.fromCharCode(...bytes)).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
      }, towns);
      await page.close();
      return packed;
    })();
    {
      const { page, problems } = await OpenPage(browser, url + "#z=" + deflated);
      await report(page);
      assert.deepEqual(problems, []);
      await page.close();
    }

    // Copy the link for the open file, and the link opened elsewhere.
    const context = await browser.newContext({ viewport: { width: 800, height: 600 }, locale: "ru-RU",
                                               acceptDownloads: true });
    await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: new URL(url).origin });
    const page = await context.newPage();
    openPages.push(page);
    await page.goto(url);
    await ExpectGolden(page, golden("dialogue/title_first_gate"));
    assert.equal(await page.locator("#copy-link").isDisabled(), true, "no graph yet, no link");
    await page.setInputFiles("#file-input", example("example-pass.dot"));
    await page.waitForFunction(() => document.getElementById("file-name").textContent === "example-pass.dot");
    await ExpectGolden(page, golden("dialogue/title_first_gate"));
    await page.keyboard.press("Alt+K");
    await page.locator("#problem").waitFor({ state: "visible" });
    const fileLink = await page.evaluate(() => navigator.clipboard.readText());
    assert.ok(fileLink.startsWith(url + "#graph="), fileLink);
    assert.ok((await page.locator("#problem").innerText()).includes(fileLink));
    const other = await context.newPage();
    openPages.push(other);
    await other.goto(fileLink);
    await ExpectGolden(other, golden("dialogue/title_first_gate"));
    await Type(other, "<Enter>");
    await ExpectGolden(other, golden("dialogue/graph_picture_prompt"));
    await other.close();

    // A graph typed: saved as graph-001.txt, and its link gives the same graph.
    await page.reload();
    await ExpectGolden(page, golden("dialogue/title_first_gate"));
    await Type(page, "<Enter>3<Enter>x2 0<Enter>3 0<Enter>");
    await ExpectGolden(page, golden("dialogue/graph_picture_prompt"));
    await page.waitForTimeout(200);
    const saved = page.waitForEvent("download");
    await page.keyboard.press("Alt+G");
    const download = await saved;
    assert.equal(download.suggestedFilename(), "graph-001.txt");
    const typed = readFileSync(await download.path(), "utf8");
    assert.match(typed, /^3\n2 0\n3 0\n|\n3\n2 0\n3 0\n/, typed);
    await page.keyboard.press("Alt+K");
    await page.locator("#problem").waitFor({ state: "visible" });
    const typedLink = await page.evaluate(() => navigator.clipboard.readText());
    assert.equal(decodeURIComponent(typedLink.split("#graph=")[1]), typed);
    await ExpectGolden(page, golden("dialogue/graph_picture_prompt"));  // the keys never reached the program
    const again = await context.newPage();
    openPages.push(again);
    await again.goto(typedLink);
    await ExpectGolden(again, golden("dialogue/title_first_gate"));
    await Type(again, "<Enter>");
    await ExpectGolden(again, golden("dialogue/graph_picture_prompt"));
    await context.close();

    // A bad graph in a link: the reader's message, as for a file; a damaged
    // link: a notice, and the page runs without it.
    {
      const page = await browser.newPage({ viewport: { width: 800, height: 600 }, locale: "ru-RU" });
      openPages.push(page);
      await page.goto(url + "#graph=" + encodeURIComponent("graph {\n  1 -- 2\n  2 -- \n}\n"));
      const notice = await EndedNotice(page);
      assert.match(notice, /код выхода 2/);
      assert.match(notice, /graphroute: граф из ссылки:4: expected a node or a subgraph after '--', not '}'/);
      await Type(page, "x");
      await ExpectGolden(page, golden("dialogue/title_first_gate"));
      await page.goto(url + "#z=AAAA-not-deflate");
      await page.reload();
      assert.match(await ProblemNotice(page), /ссылка повреждена/);
      await ExpectGolden(page, golden("dialogue/title_first_gate"));
      assert.equal(await page.locator("#file-name").innerText(), "");
    }
  },
});

Object.assign(groups, {
  // A page opened once works with the network gone: reloaded offline it
  // starts, takes keys, and switches to English, whose catalogue it kept.
  async offline(browser, url) {
    const context = await browser.newContext({ viewport: { width: 800, height: 600 }, locale: "ru-RU" });
    const page = await context.newPage();
    openPages.push(page);
    await page.goto(url);
    await ExpectGolden(page, golden("dialogue/title_first_gate"));
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 15000 });
    await context.setOffline(true);
    assert.equal(await page.evaluate(() => fetch("index.html?x").then(() => "fetched", () => "offline")),
                 "offline", "the network is still there");
    await page.reload();
    await ExpectGolden(page, golden("dialogue/title_first_gate"));
    await Type(page, "<Enter>");
    await ExpectGolden(page, golden("dialogue/count_prompt"));
    await page.keyboard.press("Alt+L");
    await ExpectGolden(page, golden("english/title_first_gate"));
    await context.setOffline(false);
    await context.close();
  },
});

Object.assign(groups, {
  // The walk stepped back and forth on the page gives the frame stepper's
  // own frames, pixel for pixel as the picture tests' goldens, the step under
  // the terminal in the words of the --trace lines: the triangle with a dead
  // end (1-2, 2-3, 3-1, 2-4) from 1 to 4, from a link.
  async walk_steps(browser, url) {
    const triangle = "4\n2 3 0\n3 4 0\n0\n";
    const { page, problems } = await OpenPage(browser, url + "#graph=" + encodeURIComponent(triangle));
    await page.keyboard.press("Alt+W");
    await Type(page, "<Enter><Escape>1<Enter>4<Enter>");
    await ExpectShown(page, /ENTER/);
    await Type(page, "<Enter><Home>");
    await ExpectPicture(browser, page, "picture/walk_first");
    assert.equal(await page.locator("#step").innerText(), "", "no step before the first");
    const words = [];
    for (let frame = 1; frame <= 6; ++frame) {
      await Type(page, "<ArrowRight>");
      await page.waitForFunction((was) => document.getElementById("step").textContent !== was,
                                 words.at(-1) ?? "");
      words.push(await page.locator("#step").innerText());
      if (frame === 4) await ExpectPicture(browser, page, "picture/walk_middle");
    }
    assert.deepEqual(words.map((line) => line.split(" ")[0]),
                     ["forward", "forward", "forward", "back", "back", "forward"]);
    await ExpectPicture(browser, page, "picture/walk_last_step");
    await Type(page, "<ArrowLeft><ArrowLeft>");  // back to frame 4: the same picture as before
    await ExpectPicture(browser, page, "picture/walk_middle");
    assert.equal(await page.locator("#step").innerText(), words[3]);
    await Type(page, "p");
    await page.waitForFunction((want) => document.getElementById("step").textContent === want, words[2]);
    await Type(page, "<End>");
    await ExpectPicture(browser, page, "picture/walk_last_step");
    assert.equal(await page.locator("#step").innerText(), words[5]);
    await Type(page, "<Home>");
    await ExpectPicture(browser, page, "picture/walk_first");
    await Type(page, "xx");  // ends the walk, then closes the route picture: the report's gate
    await ExpectShown(page, /ENTER - Продолжить/);
    assert.deepEqual(problems, []);
  },
});

Object.assign(groups, {
  // The page says what it is: a real title, a heading, a link to its source
  // (which the page's folder holds), and the help on ?, which Esc closes with
  // neither key reaching the program; in English all of it in English. A
  // window 200 pixels wide still holds the bar: nothing runs past its edge.
  async explains(browser, url) {
    const { page, problems, requests } = await OpenPage(browser, url);
    assert.equal(await page.title(), "graphroute: поиск маршрута в графе");
    assert.match(await page.locator("#heading-text").innerText(), /ищет маршрут между двумя вершинами/);
    const source = await page.locator("#source").getAttribute("href");
    const archive = await page.evaluate((href) => fetch(href).then((r) => (r.ok ? r.headers.get("content-type") : r.status)), source);
    assert.match(String(archive), /gzip|tar|octet/, `the source link gives ${archive}`);
    await page.keyboard.press("?");
    await page.locator("#help").waitFor({ state: "visible" });
    const help = await page.locator("#help").innerText();
    for (const part of [/Alt\+O/, /DOT/, /← или p/, /Alt\+K/, /Экранные клавиши/]) assert.match(help, part);
    await page.keyboard.press("Escape");
    await page.locator("#help").waitFor({ state: "hidden" });
    await ExpectGolden(page, golden("dialogue/title_first_gate"));  // neither key reached the program
    await Type(page, "<Enter>");
    await ExpectGolden(page, golden("dialogue/count_prompt"));  // the keys are the terminal's again
    await page.click("#help-button");
    await page.locator("#help").waitFor({ state: "visible" });
    await page.click("#help-close");
    await page.locator("#help").waitFor({ state: "hidden" });
    await Type(page, "3<Enter>");
    await ExpectGolden(page, golden("dialogue/instruction_box"));
    assert.deepEqual(problems, []);
    assert.equal(requests.filter((address) => address.includes("graphroute-source")).length, 1);

    const english = await browser.newPage({ viewport: { width: 800, height: 600 }, locale: "en-US" });
    openPages.push(english);
    await english.goto(url);
    await ExpectGolden(english, golden("english/title_first_gate"));
    assert.equal(await english.title(), "graphroute: route search in a graph");
    assert.equal(await english.locator("#source").innerText(), "Source code");
    await english.keyboard.press("?");
    assert.match(await english.locator("#help").innerText(), /How to use it[\s\S]*Formats: graphroute's own/);

    const narrow = await browser.newPage({ viewport: { width: 200, height: 500 }, locale: "ru-RU" });
    openPages.push(narrow);
    await narrow.goto(url);
    await ExpectGolden(narrow, golden("dialogue/title_first_gate"));
    const overflow = await narrow.evaluate(() => [...document.querySelectorAll("#heading > *, #bar > *")]
        .filter((node) => !node.hidden && node.getBoundingClientRect().right > window.innerWidth + 0.5)
        .map((node) => node.id || node.tagName));
    assert.deepEqual(overflow, [], "past the window's right edge");
    assert.ok(await narrow.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth));
  },
});

// The page's own notice (above the terminal), once it shows.
async function ProblemNotice(page) {
  await page.locator("#problem").waitFor({ state: "visible" });
  return page.locator("#problem").innerText();
}

// Nothing the user does leaves the page dead without a word: each of these
// once left a blank or frozen page.
const kFaults = {
  // A file picked with the mouse: the keys then go to the program, not to
  // the button, which would open the picker again.
  async picker_focus(browser, url) {
    const { page, problems } = await OpenPage(browser, url);
    let pickers = 0;
    page.on("filechooser", () => ++pickers);
    const chooser = page.waitForEvent("filechooser");
    await ChooserWatched(page);
    await page.click("#open");
    await (await chooser).setFiles(example("example-pass.dot"));
    await ExpectGolden(page, golden("dialogue/title_first_gate"));
    await page.waitForTimeout(100);
    await Type(page, "<Enter>");
    await ExpectGolden(page, golden("dialogue/graph_picture_prompt"));
    await Type(page, " ");
    await page.waitForTimeout(200);
    assert.equal(pickers, 1, "Enter or Space opened the picker again");
    assert.deepEqual(problems, []);
    await page.close();
  },

  // Names the module's file system cannot take as they are: the program's
  // file has a name of its own, the user's is shown as text only; a bad one
  // is named in the program's message as the user knows it.
  async file_names(browser, url) {
    const { page, problems } = await OpenPage(browser, url);
    const text = readFileSync(example("example-pass.dot"), "utf8");
    const kNames = ["", ".", "..", "a/b.dot", "/", "../../etc/x", "-x", "<b>bold</b>.dot"];
    // Each drop starts a new run away from the title screen, so that its
    // title is the new run's.
    await Type(page, "<Enter>");
    await ExpectGolden(page, golden("dialogue/count_prompt"));
    for (const name of kNames) {
      const dropped = await page.evaluateHandle(([body, called]) => {
        const transfer = new DataTransfer();
        transfer.items.add(new File([body], called));
        return transfer;
      }, [text, name]);
      await page.dispatchEvent("#stage", "drop", { dataTransfer: dropped });
      await ExpectGolden(page, golden("dialogue/title_first_gate"))
          .catch((error) => assert.fail(`"${name}": ${error.message}`));
      await Type(page, "<Enter>");
      await ExpectGolden(page, golden("dialogue/graph_picture_prompt"))
          .catch((error) => assert.fail(`"${name}": ${error.message}`));
      assert.equal(await page.locator("#file-name").textContent(), name);
      assert.equal(await page.locator("#file-name b").count(), 0, "the name is text, not markup");
    }
    const bad = await page.evaluateHandle(() => {
      const transfer = new DataTransfer();
      transfer.items.add(new File(["graph {\n  1 -- \n}\n"], "a/../bad.dot"));
      return transfer;
    });
    await page.dispatchEvent("#stage", "drop", { dataTransfer: bad });
    assert.match(await EndedNotice(page), /graphroute: a\/\.\.\/bad\.dot:3: /);
    assert.deepEqual(problems, []);
    await page.close();
  },

  // A failed fetch of the program: the page says so in its language, and
  // a key (or the button) fetches it again and starts. The loader, which
  // the page's head asks for first, is asked for once more before that.
  async failed_fetch(browser, url) {
  for (const [file, how, times] of [["graphroute.wasm", "abort", 1], ["graphroute.wasm", 503, 1],
                                    ["graphroute.js", "abort", 2], [kEnglishCatalogue, "abort", 1]]) {
    const page = await browser.newPage({ viewport: { width: 800, height: 600 }, locale: "en-US" });
    openPages.push(page);
    let failures = times;
    await page.route("**/" + file, (route) => {
      if (failures-- <= 0) return route.continue();
      return how === "abort" ? route.abort() : route.fulfill({ status: how, body: "" });
    });
    await page.goto(url);
    const notice = await ProblemNotice(page).catch((error) => assert.fail(`${file} ${how}: ${error.message}`));
    assert.ok(notice.includes(`Could not load ${file}`), notice);
    assert.match(notice, /Try again/);
    await page.waitForTimeout(100);
    if (file === kEnglishCatalogue) await page.click("#retry");
    else await page.keyboard.press("x");
    await ExpectGolden(page, golden("english/title_first_gate"))
        .catch((error) => assert.fail(`${file} ${how}: ${error.message}`));
    assert.equal(await page.locator("#problem").isVisible(), false);
    await page.close();
  }
  },

  // A run left over from before a restart touches nothing: its walk goes
  // on nowhere, and its route picture never becomes the one Save saves.
  async old_runs(browser, url) {
    const { page, problems } = await OpenPage(browser, url);
    await CountImages(page);
    await page.keyboard.press("Alt+W");
    await Type(page, "<Enter>3<Enter>x2 0<Enter>3 0<Enter><Escape>1<Enter>3<Enter>");
    await ExpectGolden(page, golden("dialogue/route_picture_prompt"));
    await Type(page, "<Enter>");
    await page.waitForFunction(() => window.imageTimes.length >= 1);
    await page.keyboard.press("Alt+L");  // the walk's first frame is up: start again
    await ExpectGolden(page, golden("english/title_first_gate"));
    const frames = await page.evaluate(() => window.imageTimes.length);
    await page.waitForTimeout(2000);  // longer than the whole walk would have played
    assert.equal(await page.evaluate(() => window.imageTimes.length), frames,
                 "the old run went on drawing");
    await ExpectGolden(page, golden("english/title_first_gate"));
    const saved = page.waitForEvent("download");
    await page.click("#save");
    const kept = await DecodePng(browser, readFileSync(await (await saved).path()));
    assert.notEqual(PixelsApart(await DecodePng(browser, goldenPng("picture/example_route")), kept, 0), 0,
                    "the old run's route picture replaced the one shown");
    assert.deepEqual(problems, []);
    await page.close();
  },

  // Opened as a file, the page cannot fetch its own files: it says it must
  // be served, naming the command.
  async opened_as_file(browser, url) {
    const page = await browser.newPage({ viewport: { width: 800, height: 600 }, locale: "en-US" });
    openPages.push(page);
    await page.goto(pathToFileURL(join(resolve(options.web), "index.html")).href);
    const notice = await ProblemNotice(page);
    assert.match(notice, /must be served/);
    assert.match(notice, /make web-serve/);
    await page.close();
  },
};
// The group runs every case, or with --case NAME that one alone.
groups.faults = async (browser, url) => {
  for (const [name, run] of Object.entries(kFaults)) {
    if (options.case === undefined || options.case === name) await run(browser, url);
  }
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
