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
  const kFontSize = 16.61;
  const kLineHeight = 1.06;
  const kExitBreak = 255;

  // The 16 text colours, exactly as VGA shows them, in the terminal's ANSI order.
  const kVga = [
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff",
  ];
  const kAnsiToVga = [0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15];
  const ansi = (index) => kVga[kAnsiToVga[index]];
  // The same as red, green and blue numbers, for the saved picture's pixels.
  const kVgaRgb = kVga.map((hex) => [1, 3, 5].map((at) => parseInt(hex.substr(at, 2), 16)));

  // The bar's and the notices' texts in each language the page offers, with
  // the language's name in itself, which the switch shows; in a label, the
  // letter in [ ] is the one its Alt key names. The Russian is index.html's own.
  const kPageTexts = {
    ru: {
      name: "Русский",
      open: "[О]ткрыть файл графа",
      walk: "Показывать обход",
      save: "[С]охранить картинку",
      again: "Нажмите любую клавишу, чтобы начать заново.",
      drop: "Отпустите файл графа, чтобы открыть его",
      ended: {
        0: "Программа завершена клавишей Esc (код выхода 0).",
        1: "Программа завершена: графический экран не открылся (код выхода 1).",
        2: "Программа не запущена (код выхода 2).",
        [kExitBreak]: "Программа прервана: Ctrl+Break (код выхода 255).",
      },
      stopped: (code) => `Программа остановлена с кодом выхода ${code}.`,
    },
    en: {
      name: "English",
      open: "[O]pen a graph file",
      walk: "Show the [w]alk",
      save: "[S]ave the picture",
      again: "Press any key to start again.",
      drop: "Drop the graph file here to open it",
      ended: {
        0: "The program ended with Esc (exit code 0).",
        1: "The program ended: the graphics screen did not open (exit code 1).",
        2: "The program did not start (exit code 2).",
        [kExitBreak]: "The program was stopped: Ctrl+Break (exit code 255).",
      },
      stopped: (code) => `The program stopped with exit code ${code}.`,
    },
  };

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

  let wasmModule = null;     // compiled once, instantiated afresh for every run
  let run = null;            // the running program's side of the page
  let graphFile = null;      // {path, bytes}: what `graphroute FILE` would read
  let lastPicture = null;    // 640 x 480 colour numbers of the picture shown last
  let savedCount = 0;
  let program = null;        // the module of the current run
  let language = ChosenLanguage();
  const catalogues = {};     // language: a promise of its catalogue's bytes, fetched once

  // --- the language ----------------------------------------------------------

  // As a browser user expects: ?lang= first, then the first of the browser's
  // languages the program speaks, else Russian.
  function ChosenLanguage() {
    const asked = new URLSearchParams(location.search).get("lang");
    if (Object.hasOwn(kPageTexts, asked)) return asked;
    for (const wanted of navigator.languages ?? [navigator.language]) {
      const found = Object.keys(kPageTexts).find((name) => wanted.toLowerCase().startsWith(name));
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

  // The language the switch goes to: the next in the table, round.
  function NextLanguage() {
    const names = Object.keys(kPageTexts);
    return names[(names.indexOf(language) + 1) % names.length];
  }

  function ShowLanguage() {
    const texts = kPageTexts[language];
    document.documentElement.lang = language;
    SetLabel(openButton, texts.open);
    SetLabel(element("walk-text"), texts.walk);
    SetLabel(saveButton, texts.save);
    languageButton.textContent = kPageTexts[NextLanguage()].name;
    languageButton.lang = NextLanguage();
    element("ended-again").textContent = texts.again;
    element("drop-hint").textContent = texts.drop;
  }

  // The compiled catalogue from the page's own folder; null for Russian, which
  // needs none, or when it cannot be had (the program then says so itself).
  function Catalogue(name) {
    if (name === "ru") return Promise.resolve(null);
    catalogues[name] ??= fetch(`locale/${name}/LC_MESSAGES/graphroute.mo`)
        .then((response) => (response.ok ? response.arrayBuffer() : null))
        .then((bytes) => (bytes === null ? null : new Uint8Array(bytes)))
        .catch(() => null);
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

  // --- the program's side: what page_bridge.cpp calls -------------------------

  function MakeRun() {
    const pieces = [];  // Uint8Array each: one key, or one paste
    let breakRaised = false;
    let wake = null;
    const side = {
      ended: false,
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
        if (pieces.length > 0 || breakRaised) return Promise.resolve();
        return new Promise((resolve) => {
          let timer = null;
          wake = () => {
            wake = null;
            if (timer !== null) clearTimeout(timer);
            resolve();
          };
          if (limitMs >= 0) timer = setTimeout(wake, limitMs);
        });
      },
      write(bytes) {
        if (run === side) term.write(bytes);
      },
      cellSize() {
        return CellSize();
      },
      keepPicture(pixels) {
        lastPicture = pixels;
        saveButton.disabled = false;
      },
      programEnded(exitCode, stopLine, ran) {
        if (run !== side) return;
        side.ended = true;
        // A refused file is not offered again: the restart runs without it.
        if (!ran && graphFile !== null) {
          graphFile = null;
          fileName.textContent = "";
        }
        ShowEnd(exitCode, stopLine, side.output);
      },
    };
    return side;
  }

  // The terminal's cell in CSS pixels, whole ones, as a sixel image counts them.
  function CellSize() {
    const screen = holder.querySelector(".xterm-screen");
    return [Math.floor(screen.offsetWidth / kColumns), Math.floor(screen.offsetHeight / kRows)];
  }

  function ShowEnd(exitCode, stopLine, output) {
    const texts = kPageTexts[language];
    element("ended-how").textContent = texts.ended[exitCode] ?? texts.stopped(exitCode);
    const lines = output.slice();
    if (stopLine !== "") lines.push(stopLine.replace(/\n$/, ""));
    element("ended-output").textContent = lines.join("\n");
    ended.hidden = false;
    Fit();
  }

  function Compiled() {
    if (wasmModule === null) {
      wasmModule = WebAssembly.compileStreaming(fetch("graphroute.wasm"));
    }
    return wasmModule;
  }

  // A fresh run of the program, as `graphroute --language L [--trace] [FILE]`
  // on a terminal; keys typed meanwhile wait for it.
  function Start() {
    const side = MakeRun();
    run = side;
    program = null;
    ended.hidden = true;
    Fit();
    term.reset();
    term.write("\x1b[?7l");  // no wrap at the right edge: every row is placed explicitly
    const spoken = language;
    const args = ["--language", spoken];
    if (walkBox.checked) args.push("--trace");
    if (graphFile !== null) args.push(graphFile.path);
    const file = graphFile;
    Catalogue(spoken).then((catalogue) => {
      if (run !== side) return;  // started again meanwhile
      GraphrouteModule({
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
          module.FS.mkdir("/files");
          module.FS.chdir("/files");
          if (file !== null) module.FS.writeFile(file.path, file.bytes);
        }],
        instantiateWasm(imports, done) {
          Compiled().then((compiled) => WebAssembly.instantiate(compiled, imports))
              .then((instance) => done(instance));
          return {};
        },
      }).then((module) => {
        if (run === side) program = module;
      });
    });
  }

  // --- the bar -------------------------------------------------------------

  async function OpenFile(file) {
    const bytes = new Uint8Array(await file.slice(0, kGraphFileLimit + 1).arrayBuffer());
    // Named as it was; a name that reads as an option stays a file name.
    const path = file.name.startsWith("-") ? "./" + file.name : file.name;
    graphFile = { path, bytes };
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

  openButton.addEventListener("click", ChooseFile);
  fileInput.addEventListener("change", () => {
    const file = fileInput.files[0];
    fileInput.value = "";  // the same file chosen again (edited meanwhile) is read again
    if (file) OpenFile(file);
  });
  walkBox.addEventListener("change", ShowWalkChanged);
  saveButton.addEventListener("click", SavePicture);
  languageButton.addEventListener("click", SwitchLanguage);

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

  // Alt+O, Alt+W, Alt+S and Alt+L belong to the bar, whatever the keyboard layout.
  const kBarKeys = { KeyO: ChooseFile, KeyW: ToggleWalk, KeyS: SavePicture, KeyL: SwitchLanguage };
  term.attachCustomKeyEventHandler((event) => {
    const action = kBarKeys[event.code];
    if (!action || !event.altKey || event.ctrlKey || event.metaKey) return true;
    if (event.type === "keydown") {
      event.preventDefault();
      action();
    }
    return false;
  });

  term.onData((data) => {
    if (run === null) return;
    if (run.ended) {
      Start();
      return;
    }
    run.type(data);
  });

  // --- the terminal at the window's size ------------------------------------

  function Fit() {
    const width = holder.offsetWidth;
    const height = holder.offsetHeight;
    if (width === 0 || height === 0) return;
    const scale = Math.min(stage.clientWidth / width, stage.clientHeight / height);
    const left = Math.max(0, (stage.clientWidth - width * scale) / 2);
    holder.style.transform = `translate(${left}px, 0) scale(${scale})`;
  }
  window.addEventListener("resize", Fit);

  ShowLanguage();
  document.fonts.load(`${kFontSize}px "DejaVu Sans Mono"`).then(() => {
    term.open(holder);
    term.loadAddon(images);
    Fit();
    term.focus();
    Start();
  });
})();
