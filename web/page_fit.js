// The page's terminal at the window's size, never stretched: the font is
// chosen so that a cell is a whole number of device pixels, w wide and 2w
// high, the largest that lets 80 x 25 cells fit above what stands under the
// terminal. Every row then starts on a device pixel (no seams), the box lines
// meet, and the picture's pixels fall on whole CSS pixels of the cell. And the
// renderer: WebGL, which draws the box lines and blocks itself, cell-exact,
// or where a browser has none (or loses it) the terminal's own DOM renderer.
"use strict";

window.graphroutePageFit = (() => {
  const kColumns = 80;
  const kRows = 25;
  const kAdvance = 0.602;  // DejaVu Sans Mono's advance, in ems

  // `under`: the elements placed right under the terminal, top to bottom
  // (a hidden one takes no room). Returns Fit, which places it all again.
  function MakeFit(term, stage, holder, under) {
    let fittedWidth = 0;  // the cell's width in device pixels last chosen, and at which ratio
    let fittedRatio = 0;

    // The renderer's measures of a cell, in device pixels; null before it has any.
    const DeviceCell = () => {
      const cell = term._core?._renderService?.dimensions?.device;
      return cell && cell.cell.width > 0 ? cell : null;
    };

    function ChooseFont(width, ratio) {
      term.options.lineHeight = 1;
      term.options.letterSpacing = 0;
      term.options.fontSize = (width + 0.5) / (kAdvance * ratio);
      // Small sizes round the glyphs' height up past the cell's: a smaller
      // font, and the width made up with spacing.
      for (let device = DeviceCell(); device !== null && device.char.height > 2 * width &&
           term.options.fontSize > 2; device = DeviceCell()) {
        term.options.fontSize *= 0.95;
      }
      const device = DeviceCell();
      if (device !== null) {
        term.options.letterSpacing = Math.max(0, width - device.char.width);
        // The line height that makes the cell exactly twice as high as wide.
        term.options.lineHeight = Math.max(1, (2 * width + 0.5) / device.char.height);
      }
    }

    function Fit(again = false) {
      if (!term.element) return;
      const ratio = window.devicePixelRatio || 1;
      const below = under.reduce((sum, node) => sum + (node.hidden ? 0 : node.offsetHeight), 0);
      const room = [stage.clientWidth * ratio / kColumns,
                    Math.max(0, stage.clientHeight - below) * ratio / (2 * kRows)];
      const width = Math.max(1, Math.floor(Math.min(...room)));
      if (again || width !== fittedWidth || ratio !== fittedRatio) {
        fittedWidth = width;
        fittedRatio = ratio;
        ChooseFont(width, ratio);
      }
      // Centred, its corner on a device pixel wherever the bar above it ends.
      const place = stage.getBoundingClientRect();
      const left = Math.floor((place.left + Math.max(0, stage.clientWidth - holder.offsetWidth) / 2) * ratio);
      const top = Math.ceil(place.top * ratio);
      // The browser places boxes in 64ths of a CSS pixel: rounded up to one.
      const offset = (at, from) => Math.ceil((at / ratio - from) * 64) / 64;
      holder.style.left = `${offset(left, place.left)}px`;
      holder.style.top = `${offset(top, place.top)}px`;
      let next = holder.offsetTop + holder.offsetHeight;
      for (const node of under) {
        node.style.top = `${next}px`;
        if (!node.hidden) next += node.offsetHeight;
      }
    }

    window.addEventListener("resize", () => Fit());
    // A change of the page's zoom or of the screen it is on changes the device pixel.
    const WatchRatio = () => matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`)
        .addEventListener("change", () => { Fit(); WatchRatio(); }, { once: true });
    WatchRatio();
    return Fit;
  }

  // The WebGL renderer when the browser has WebGL; "webgl" or "dom".
  // A lost context goes back to the DOM renderer, `lost` told.
  function UseWebgl(term, lost) {
    try {
      const webgl = new WebglAddon.WebglAddon();
      webgl.onContextLoss(() => {
        webgl.dispose();
        lost();
      });
      term.loadAddon(webgl);
      return "webgl";
    } catch {
      return "dom";
    }
  }

  return { MakeFit, UseWebgl };
})();
