// The on-screen keys: a row of buttons under the terminal for a screen with
// no keyboard (a phone has no Esc), each named in data-key as
// KeyboardEvent.key names its key, and typed as the terminal would type it.
"use strict";

window.graphroutePageKeys = (() => {
  // [data-key, label, the bytes the terminal sends]; digits in between.
  const kKeys = [
    ["Escape", "Esc", "\x1b"],
    ["Enter", "Enter", "\r"],
    ["Backspace", "⌫", "\x7f"],
    ..."1234567890".split("").map((digit) => [digit, digit, digit]),
    [" ", null, " "],  // its label is the page's word for the space bar
    ["ArrowLeft", "←", "\x1b[D"],
    ["ArrowRight", "→", "\x1b[C"],
  ];

  // Makes the buttons in `row`; `type(bytes)` gets each key tapped. The
  // buttons never take the focus, so the keyboard, where there is one, keeps
  // typing into the terminal.
  function MakeKeys(row, type, spaceLabel) {
    row.replaceChildren(...kKeys.map(([key, label, bytes]) => {
      const button = document.createElement("button");
      button.type = "button";
      button.dataset.key = key;
      button.textContent = label ?? spaceLabel;
      button.addEventListener("pointerdown", (event) => event.preventDefault());
      button.addEventListener("click", () => type(bytes));
      return button;
    }));
  }

  return { MakeKeys };
})();
