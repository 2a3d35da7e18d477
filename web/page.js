// graphroute's web page: the program built for the browser (graphroute.js and
// graphroute.wasm) on an 80 x 25 xterm.js terminal, and the bar above it.
// Everything happens in the page: a graph file is read here and handed to the
// program's own file system, a picture is made into a PNG here; nothing is
// sent anywhere. The page speaks the program's languages: Russian, its own,
// and those it has a catalogue for, fetched from the page's folder locale/.
"use strict";

(() => {
  const kColumns = 80;
  const kRows = 25;
  // The graph file reader refuses files above this size with its own message;
  // reading one byte more is enough for it to see that.
  const kGraphFileLimit = 64 * 1024 * 1024;
  // DejaVu Sans Mono at this size and line height gives cells of exactly 10 x 20
  // CSS pixels: the picture is 640 x 480 above the bottom row, one image pixel
  // on one CSS pixel, and then scaled with the whole terminal to the window.
  // The font size the terminal starts at (10 x 20 CSS pixels a cell) before
  // it is fitted to the window.
  const kFontSize = 16.61;
  const kLineHeight = 1.06;
  const kExitBreak = 255;
  // Where the program keeps the graphs typed, in its own file system.
  const kTypedGraphs = "/typed";

  // The 16 text colours, exactly as VGA shows them, in the terminal's ANSI order.
  const kVga = [
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff",
  ];
  const kAnsiToVga = [0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15];
  const ansi = (index) => kVga[kAnsiToVga[index]];
  // The same as red, green and blue numbers, for the saved picture's pixels.
  const kVgaRgb = kVga.map((hex) => [1, 3, 5].map((at) => parseInt(hex.substr(at, 2), 16)));

  // The page's texts: Russian, its own (page_texts.js), and each language
  // whose catalogue the build made, as msgid: msgstr (page-catalogues.js).
  const kTexts = window.graphroutePageTexts;
  const kCatalogues = window.graphroutePageCatalogues ?? {};
  // The switch goes round them in this order: Russian, English (the
  // program's own and its first translation), then the rest by name.
  const kLanguages = ["ru", ...Object.keys(kCatalogues).sort((a, b) =>
      (a === "en" ? -1 : b === "en" ? 1 : a.localeCompare(b)))];
  const kEndTexts = { 0: "endedEsc", 1: "endedGraphics", 2: "endedNotStarted", [kExitBreak]: "endedBreak" };

  const term = new Terminal({
    cols: kColumns,
    rows: kRows,
    fontFamily: '"DejaVu Sans Mono"',
    fontSize: kFontSize,
    lineHeight: kLineHeight,
    letterSpacing: 0,
    scrollback: 0,
    cursorBlink: false,
    drawBoldTextInBrightColors: false,
    minimumContrastRatio: 1,
    theme: {
      background: "#000000", foreground: "#aaaaaa", cursor: "#aaaaaa",
      black: ansi(0), red: ansi(1), green: ansi(2), yellow: ansi(3),
      blue: ansi(4), magenta: ansi(5), cyan: ansi(6), white: ansi(7),
      brightBlack: ansi(8), brightRed: ansi(9), brightGreen: ansi(10), brightYellow: ansi(11),
      brightBlue: ansi(12), brightMagenta: ansi(13), brightCyan: ansi(14), brightWhite: ansi(15),
    },
  });
  // Sixel only: the program sends no other kind of image, and the page asks for no other.
  const images = new ImageAddon.ImageAddon({ enableSizeReports: false, sixelScrolling: true,
                                             iipSupport: false });
  window.graphrouteTerminal = term;  // for scripts and tests

  const element = (id) => document.getElementById(id);
  const openButton = element("open");
  const fileInput = element("file-input");
  const walkBox = element("walk");
  const saveButton = element("save");
  const fileName = element("file-name");
  const ended = element("ended");
  const stage = element("stage");
  const holder = element("terminal");
  const languageButton = element("language");
  const helpButton = element("help-button");
  const help = element("help");
  const copyLinkButton = element("copy-link");
  const saveGraphButton = element("save-graph");
  const keysButton = element("keys-button");
  const keysRow = element("keys");
  const stepLine = element("step");

  let wasmModule = null;     // compiled once, instantiated afresh for every run
  let run = null;            // the running program's side of the page
  let graphFile = null;      // {path, name, bytes}: what `graphroute FILE` would read, and its user's name
  let problem = null;        // the page's own notice up: {key, values, retry}
  let lastPicture = null;    // 640 x 480 colour numbers of the picture shown last
  let savedCount = 0;
  let typedGraph = null;     // the text of the last graph typed, as --save-graphs keeps it
  let savedGraphCount = 0;
  let keysAsked = false;     // the on-screen keys asked for with the bar's button
  let program = null;        // the module of the current run
  let language = ChosenLanguage();
  const catalogues = {};     // language: a promise of its catalogue's bytes, fetched once

  // --- the language ----------------------------------------------------------

  // A text of the page in the language it speaks, what it names put in for
  // %s and %d in turn (or %1$s, %2$d ...); Russian where a catalogue lacks it.
  function Text(key, ...values) {
    const russian = kTexts[key];
    const text = (language === "ru" ? null : kCatalogues[language]?.[russian]) || russian;
    let next = 0;
    return text.replace(/%(?:(\d)\$)?[sd]/g, (_, place) => String(values[place ? place - 1 : next++]));
  }

  // The catalogue a browser's language tag stands for: the same (pt-BR is
  // pt_BR), else the language alone (pt), else a territory's form of it.
  function MatchLanguage(tag) {
    const wanted = String(tag).replace("-", "_").toLowerCase();
    const primary = wanted.split("_")[0];
    const lower = kLanguages.map((name) => name.toLowerCase());
    const at = [lower.indexOf(wanted), lower.indexOf(primary),
                lower.findIndex((name) => name.split("_")[0] === primary)].find((i) => i >= 0);
    return at === undefined ? null : kLanguages[at];
  }

  // As a browser user expects: ?lang= first, then the first of the browser's
  // languages the page has a catalogue for, else Russian.
  function ChosenLanguage() {
    const asked = new URLSearchParams(location.search).get("lang");
    if (asked !== null && kLanguages.includes(asked)) return asked;
    for (const wanted of navigator.languages ?? [navigator.language]) {
      const found = MatchLanguage(wanted);
      if (found) return found;
    }
    return "ru";
  }

  // A label's text, its Alt key's letter underlined.
  function SetLabel(node, text) {
    const parts = /^(.*)\[(.)\](.*)$/.exec(text);
    if (parts === null) {
      node.textContent = text;
      return;
    }
    const key = document.createElement("u");
    key.textContent = parts[2];
    node.replaceChildren(parts[1], key, parts[3]);
  }

  // The language the switch goes to: the next one built, round.
  function NextLanguage() {
    return kLanguages[(kLanguages.indexOf(language) + 1) % kLanguages.length];
  }

  // A language's name in itself, from its own catalogue, else as the browser
  // names it in that language.
  function LanguageName(name) {
    if (name === "ru") return kTexts.name;
    const tag = name.replace("_", "-");
    let known = null;
    try {
      known = new Intl.DisplayNames([tag], { type: "language" }).of(tag);
    } catch {
      // a name the browser does not know
    }
    const own = kCatalogues[name]?.[kTexts.name] || known || name;
    return own.charAt(0).toLocaleUpperCase(tag) + own.slice(1);
  }

  // Every fixed text of the page, in the language it speaks.
  function ShowLanguage() {
    document.documentElement.lang = language.replace("_", "-");
    document.title = Text("title");
    element("heading-text").textContent = Text("heading");
    element("source").textContent = Text("source");
    SetLabel(openButton, Text("open"));
    SetLabel(element("walk-text"), Text("walk"));
    SetLabel(saveButton, Text("save"));
    helpButton.title = Text("help");
    helpButton.setAttribute("aria-label", Text("help"));
    languageButton.textContent = LanguageName(NextLanguage());
    languageButton.lang = NextLanguage().replace("_", "-");
    element("ended-again").textContent = Text("again");
    element("drop-hint").textContent = Text("drop");
    element("retry").textContent = Text("retry");
    SetLabel(copyLinkButton, Text("copyLink"));
    SetLabel(saveGraphButton, Text("saveGraph"));
    keysButton.textContent = Text("keys");
    graphroutePageKeys.MakeKeys(keysRow, TypeKey, Text("space"));
    if (graphFile?.fromLink) fileName.textContent = Text("linkName");
    for (const part of ["title", "keys", "file", "formats", "walk", "link", "touch", "bar", "close"]) {
      element(`help-${part}`).textContent = Text("help" + part[0].toUpperCase() + part.slice(1));
    }
    if (problem !== null) ShowProblem(problem.key, problem.values, problem.retry);
  }

  // The compiled catalogue from the page's own folder; null for Russian, which
  // needs none, or when the folder has none (the program then says so itself).
  // A fetch that failed is forgotten once reported, so the next start tries again.
  function Catalogue(name) {
    if (name === "ru") return Promise.resolve(null);
    catalogues[name] ??= fetch(`locale/${name}/LC_MESSAGES/graphroute.mo`)
        .then((response) => {
          if (response.status === 404) return null;
          if (!response.ok) throw new Error(`HTTP ${response.status}`);
          return response.arrayBuffer().then((bytes) => new Uint8Array(bytes));
        })
        .catch((error) => {
          throw new LoadFailure(`locale/${name}/LC_MESSAGES/graphroute.mo`, error, () => delete catalogues[name]);
        });
    return catalogues[name];
  }

  // The next language, kept in the address for a reload; the program starts again in it.
  function SwitchLanguage() {
    language = NextLanguage();
    const address = new URL(location.href);
    address.searchParams.set("lang", language);
    history.replaceState(null, "", address);
    ShowLanguage();
    Start();
    term.focus();
  }

  // --- what the page says of itself ----------------------------------------

  // A file of the page that could not be had; `forget` drops the failed
  // fetch, so that the next start fetches it again.
  class LoadFailure extends Error {
    constructor(file, cause, forget = () => {}) {
      super(`${file}: ${cause?.message ?? cause}`);
      this.file = file;
      this.forget = forget;
    }
  }

  // A notice of the page's own over the foot of the page, in the page's
  // language (again when the language changes), the terminal's size untouched;
  // with `retry`, a button that tries again.
  function ShowProblem(key, values = [], retry = false) {
    problem = { key, values, retry };
    element("problem-text").textContent =
        Text(key, ...values) + (retry ? " " + Text("retryKey") : "");
    element("retry").hidden = !retry;
    element("problem").hidden = false;
  }

  function HideProblem() {
    problem = null;
    element("problem").hidden = true;
  }

  // --- the program's side: what page_bridge.cpp calls -------------------------

  // Everything a run does to the page goes through `side`, and only while it
  // is the current run: a run left over from before a restart is parked for
  // good at its next wait and touches nothing meanwhile.
  function MakeRun(file) {
    const pieces = [];  // Uint8Array each: one key, or one paste
    let breakRaised = false;
    let wake = null;
    const current = () => run === side;
    const side = {
      ended: false,
      failed: false,  // a file of the page could not be had: a key tries again
      file,
      output: [],
      // Typed into the terminal. Ctrl+\ is Ctrl+Break, and as on a terminal
      // it drops whatever was typed ahead of it.
      type(data) {
        const bytes = new TextEncoder().encode(data);
        let from = 0;
        for (let i = 0; i < bytes.length; ++i) {
          if (bytes[i] !== 0x1c) continue;
          pieces.length = 0;
          breakRaised = true;
          from = i + 1;
        }
        if (from < bytes.length) pieces.push(bytes.subarray(from));
        if (wake) wake();
      },
      takeInput(heap, at, room, ended) {
        if (pieces.length === 0) return 0;
        const piece = pieces[0];
        const count = Math.min(room, piece.length);
        heap.set(piece.subarray(0, count), at);
        if (count < piece.length) {
          pieces[0] = piece.subarray(count);
        } else {
          pieces.shift();
          heap[ended] = 1;
        }
        return count;
      },
      breakTyped(take) {
        const raised = breakRaised;
        if (take) breakRaised = false;
        return raised;
      },
      waitForInput(limitMs) {
        if (!current()) return new Promise(() => {});
        if (pieces.length > 0 || breakRaised) return Promise.resolve();
        return new Promise((resolve) => {
          let timer = null;
          wake = () => {
            wake = null;
            if (timer !== null) clearTimeout(timer);
            if (current()) resolve();
          };
          if (limitMs >= 0) timer = setTimeout(wake, limitMs);
        });
      },
      write(bytes) {
        if (current()) term.write(bytes);
      },
      cellSize() {
        return CellSize();
      },
      showStep(words) {
        if (current()) stepLine.textContent = words;
      },
      keepPicture(pixels) {
        if (!current()) return;
        lastPicture = pixels;
        saveButton.disabled = false;
      },
      programEnded(exitCode, stopLine, ran) {
        if (!current()) return;
        side.ended = true;
        // A refused file is not offered again: the restart runs without it.
        if (!ran && graphFile !== null) {
          graphFile = null;
          fileName.textContent = "";
        }
        ShowEnd(exitCode, stopLine, side);
      },
      loadFailed(error) {
        if (!current()) return;
        side.ended = true;
        side.failed = true;
        const failure = error instanceof LoadFailure ? error : new LoadFailure("graphroute.wasm", error,
                                                                                 () => { wasmModule = null; });
        failure.forget();
        ShowProblem("fetchFailed", [failure.file], true);
      },
    };
    return side;
  }

  // The terminal's cell in CSS pixels, whole ones, as a sixel image counts them.
  function CellSize() {
    const screen = holder.querySelector(".xterm-screen");
    return [Math.floor(screen.offsetWidth / kColumns), Math.floor(screen.offsetHeight / kRows)];
  }

  // How the run ended and what it wrote. The program knows the graph file by
  // the page's own name for it; the notice gives the name the user knows.
  function ShowEnd(exitCode, stopLine, side) {
    const how = kEndTexts[exitCode];
    element("ended-how").textContent = how ? Text(how) : Text("stopped", exitCode);
    const lines = side.output.slice();
    if (stopLine !== "") lines.push(stopLine.replace(/\n$/, ""));
    const named = side.file === null ? lines : lines.map((line) => line.split(
        `graphroute: ${side.file.path}:`).join(`graphroute: ${side.file.name}:`));
    element("ended-output").textContent = named.join("\n");
    ended.hidden = false;
    Fit();
  }

  // The program's code, compiled once and instantiated afresh for every run;
  // a fetch that failed is forgotten once reported, so the next start fetches it again.
  function Compiled() {
    wasmModule ??= WebAssembly.compileStreaming(fetch("graphroute.wasm").then((response) => {
      if (!response.ok) throw new Error(`HTTP ${response.status}`);
      return response;
    })).catch((error) => {
      throw new LoadFailure("graphroute.wasm", error, () => { wasmModule = null; });
    });
    return wasmModule;
  }

  // Emscripten's loader, graphroute.js; loaded again when it failed to load.
  function Loader() {
    if (typeof window.GraphrouteModule === "function") return Promise.resolve(window.GraphrouteModule);
    return new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = "graphroute.js";
      script.onload = () => (typeof window.GraphrouteModule === "function"
          ? resolve(window.GraphrouteModule) : reject(new LoadFailure("graphroute.js", "no module")));
      script.onerror = () => {
        script.remove();
        reject(new LoadFailure("graphroute.js", "not loaded"));
      };
      document.head.append(script);
    });
  }

  // A fresh run of the program, as `graphroute --language L [--trace] [FILE]`
  // on a terminal; keys typed meanwhile wait for it.
  function Start() {
    KeepTypedGraph();
    const file = graphFile;
    const side = MakeRun(file);
    run = side;
    program = null;
    stepLine.textContent = "";
    ended.hidden = true;
    if (problem?.retry) HideProblem();  // what failed is tried again; any other notice stays
    Fit();
    term.reset();
    term.write("\x1b[?7l");  // no wrap at the right edge: every row is placed explicitly
    const spoken = language;
    const args = ["--language", spoken, "--save-graphs", kTypedGraphs];
    if (walkBox.checked) args.push("--trace");
    if (file !== null) args.push(file.path);
    Promise.all([Catalogue(spoken), Loader(), Compiled()]).then(([catalogue, Module]) => {
      if (run !== side) return;  // started again meanwhile
      return Module({
        arguments: args,
        graphroutePage: side,
        print: (line) => side.output.push(line),
        printErr: (line) => side.output.push(line),
        preRun: [(module) => {
          // Where the program looks for its catalogues in the page.
          if (catalogue !== null) {
            const folder = `/locale/${spoken}/LC_MESSAGES`;
            module.FS.mkdirTree(folder);
            module.FS.writeFile(`${folder}/graphroute.mo`, catalogue);
          }
          module.FS.mkdirTree(kTypedGraphs);
          module.FS.mkdir("/files");
          module.FS.chdir("/files");
          if (file !== null) module.FS.writeFile(file.path, file.bytes);
        }],
        instantiateWasm(imports, done) {
          Compiled().then((compiled) => WebAssembly.instantiate(compiled, imports))
              .then((instance) => done(instance), (error) => side.loadFailed(error));
          return {};
        },
      }).then((module) => {
        if (run === side) program = module;
      });
    }).catch((error) => side.loadFailed(error));
  }

  // --- the bar -------------------------------------------------------------

  // The program's own name for a graph file: never a path, an option or
  // nothing, whatever the file is called; its ending kept, which tells an
  // edge list. The user's name for it is shown as text only.
  function SafeName(name) {
    const ending = /\.[A-Za-z0-9]{1,16}$/.exec(name);
    return "graph" + (ending ? ending[0] : "");
  }

  async function OpenFile(file) {
    term.focus();  // the keys go to the program again, not to the button that chose the file
    let bytes;
    try {
      bytes = new Uint8Array(await file.slice(0, kGraphFileLimit + 1).arrayBuffer());
    } catch {
      ShowProblem("fileUnread", [file.name]);
      return;
    }
    graphFile = { path: SafeName(file.name), name: file.name, bytes };
    fileName.textContent = file.name;
    Start();
  }

  function ChooseFile() {
    fileInput.click();
  }

  function ToggleWalk() {
    walkBox.checked = !walkBox.checked;
    ShowWalkChanged();
  }

  // From the next route picture on, as --trace would have it.
  function ShowWalkChanged() {
    if (program !== null && run !== null && !run.ended) program._graphroute_show_walk(walkBox.checked ? 1 : 0);
    term.focus();
  }

  function SavePicture() {
    if (lastPicture === null) return;
    const canvas = document.createElement("canvas");
    canvas.width = 640;
    canvas.height = 480;
    const context = canvas.getContext("2d");
    const image = context.createImageData(640, 480);
    for (let i = 0; i < lastPicture.length; ++i) {
      const colour = kVgaRgb[lastPicture[i] & 15];
      image.data.set(colour, i * 4);
      image.data[i * 4 + 3] = 255;
    }
    context.putImageData(image, 0, 0);
    canvas.toBlob((blob) => {
      const link = document.createElement("a");
      link.href = URL.createObjectURL(blob);
      link.download = `graphroute-${String(++savedCount).padStart(3, "0")}.png`;
      link.click();
      setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    }, "image/png");
    term.focus();
  }

  // The last graph typed, from the running program's file system, kept when
  // the program starts again.
  function KeepTypedGraph() {
    const names = program?.FS.readdir(kTypedGraphs).filter((name) => name.endsWith(".txt")).sort() ?? [];
    if (names.length > 0) {
      // The module's C library has no umask of its own: its files come out
      // with no permissions, which its file system then enforces.
      const path = `${kTypedGraphs}/${names.at(-1)}`;
      program.FS.chmod(path, 0o644);
      typedGraph = program.FS.readFile(path);
    }
    const linkable = graphFile !== null || typedGraph !== null || names.length > 0;
    copyLinkButton.disabled = !linkable;
    saveGraphButton.disabled = typedGraph === null;
  }

  // Save graph: the last graph typed, as graph-NNN.txt.
  function SaveGraph() {
    KeepTypedGraph();
    if (typedGraph === null) return;
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([typedGraph], { type: "text/plain" }));
    link.download = `graph-${String(++savedGraphCount).padStart(3, "0")}.txt`;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    term.focus();
  }

  // Copy link: the open file's graph in the page's address, else the last typed.
  async function CopyLink() {
    KeepTypedGraph();
    const bytes = graphFile?.bytes ?? typedGraph;
    term.focus();
    if (bytes == null) return;
    const link = await graphroutePageLink.LinkFor(bytes, location.href);
    try {
      await navigator.clipboard.writeText(link);
      ShowProblem("linkCopied", [link]);
    } catch {
      ShowProblem("linkShown", [link]);
    }
  }

  // A graph in the address opens as a file would; a link that cannot be
  // unpacked says so, and the page goes on without it.
  async function OpenLinkedGraph() {
    let bytes;
    try {
      bytes = await graphroutePageLink.GraphInAddress(location.hash, kGraphFileLimit + 1);
    } catch {
      ShowProblem("linkUnread");
      return false;
    }
    if (bytes === null) return false;
    graphFile = { path: "graph", name: Text("linkName"), bytes, fromLink: true };
    fileName.textContent = Text("linkName");
    return true;
  }

  // What a key of the on-screen row types, as the terminal would send it.
  function TypeKey(bytes) {
    Typed(bytes);
  }

  // The on-screen keys: on a touch screen, or when asked for.
  function ShowKeys() {
    const shown = keysAsked || matchMedia("(pointer: coarse)").matches;
    keysRow.hidden = !shown;
    keysButton.setAttribute("aria-pressed", String(shown));
    Fit();
  }

  // The help panel over the terminal; the keys go back to the terminal when it closes.
  function ToggleHelp(show = help.hidden) {
    help.hidden = !show;
    helpButton.setAttribute("aria-expanded", String(show));
    if (show) element("help-close").focus();
    else term.focus();
  }

  openButton.addEventListener("click", ChooseFile);
  fileInput.addEventListener("change", () => {
    const file = fileInput.files[0];
    fileInput.value = "";  // the same file chosen again (edited meanwhile) is read again
    if (file) OpenFile(file);
    else term.focus();
  });
  fileInput.addEventListener("cancel", () => term.focus());
  walkBox.addEventListener("change", ShowWalkChanged);
  saveButton.addEventListener("click", SavePicture);
  languageButton.addEventListener("click", SwitchLanguage);
  helpButton.addEventListener("click", () => ToggleHelp());
  element("help-close").addEventListener("click", () => ToggleHelp(false));
  help.addEventListener("keydown", (event) => {
    if (event.key !== "Escape" && event.key !== "?") return;
    event.preventDefault();
    ToggleHelp(false);
  });
  copyLinkButton.addEventListener("click", CopyLink);
  saveGraphButton.addEventListener("click", SaveGraph);
  keysButton.addEventListener("click", () => {
    keysAsked = keysRow.hidden;
    ShowKeys();
    term.focus();
  });
  matchMedia("(pointer: coarse)").addEventListener("change", ShowKeys);
  window.addEventListener("hashchange", async () => {
    if (await OpenLinkedGraph()) Start();
  });
  element("retry").addEventListener("click", () => {
    Start();
    term.focus();
  });
  const dropHint = element("drop-hint");
  document.addEventListener("dragover", (event) => {
    event.preventDefault();
    dropHint.hidden = false;
  });
  document.addEventListener("dragleave", (event) => {
    if (event.relatedTarget === null) dropHint.hidden = true;
  });
  document.addEventListener("drop", (event) => {
    event.preventDefault();
    dropHint.hidden = true;
    const files = event.dataTransfer.files;
    if (files.length > 0) OpenFile(files[0]);
  });

  // Alt+O, Alt+W, Alt+S, Alt+L, Alt+K and Alt+G belong to the bar, whatever the keyboard layout.
  const kBarKeys = { KeyO: ChooseFile, KeyW: ToggleWalk, KeyS: SavePicture, KeyL: SwitchLanguage,
                     KeyK: CopyLink, KeyG: SaveGraph };
  term.attachCustomKeyEventHandler((event) => {
    if (event.key === "?" && !event.altKey && !event.ctrlKey && !event.metaKey) {
      if (event.type === "keydown") {
        event.preventDefault();
        ToggleHelp(true);
      }
      return false;
    }
    const action = kBarKeys[event.code];
    return !action || !event.altKey || event.ctrlKey || event.metaKey;
  });
  // The bar's keys are caught before any element sees them, so they work
  // wherever the focus is: on the terminal, on a bar button, or nowhere yet
  // while the page is still starting.
  document.addEventListener("keydown", (event) => {
    const action = kBarKeys[event.code];
    if (!action || !event.altKey || event.ctrlKey || event.metaKey) return;
    event.preventDefault();
    event.stopPropagation();
    action();
  }, true);

  // Keys for the program; after its end, any key starts it again.
  function Typed(data) {
    if (problem !== null && !problem.retry) HideProblem();  // read, and the user goes on
    if (run === null) return;
    if (run.ended) {
      Start();
      return;
    }
    run.type(data);
    setTimeout(KeepTypedGraph, 50);  // a graph typed in full is on offer as soon as it is kept
  }
  term.onData(Typed);

  // --- the terminal at the window's size (page_fit.js) ----------------------

  const Fit = graphroutePageFit.MakeFit(term, stage, holder, [stepLine, keysRow]);

  ShowLanguage();
  if (location.protocol === "file:") {
    // A page opened as a file may fetch none of its own files: it must be served.
    ShowProblem("served");
    return;
  }
  // The program's code and catalogue are fetched and compiled while the font
  // loads; a failure there is reported by the first start.
  Compiled().catch(() => {});
  Catalogue(language).catch(() => {});
  const fontLoaded = document.fonts.load(`${kFontSize}px "DejaVu Sans Mono"`).catch(() => null);
  const linked = OpenLinkedGraph();
  Promise.all([fontLoaded, linked]).then(() => {
    term.open(holder);
    // for scripts and tests
    window.graphrouteRenderer = graphroutePageFit.UseWebgl(term, () => {
      window.graphrouteRenderer = "dom";
      Fit(true);
    });
    term.loadAddon(images);
    ShowKeys();
    term.focus();
    Start();
    // Kept for offline use from now on; a browser without workers just goes on.
    navigator.serviceWorker?.register("service-worker.js").catch(() => {});
  });
})();
