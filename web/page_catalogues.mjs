// Writes page-catalogues.js: the page's own texts (web/page_texts.js) from
// every message catalogue the build made (LOCALE_DIR/LANG/LC_MESSAGES/graphroute.mo)
// as msgid: msgstr, so that the page shows its texts in each language it
// offers without fetching anything first, and offers exactly the languages
// built. The program's texts stay in the catalogue the program reads.
//   node web/page_catalogues.mjs LOCALE_DIR OUT_FILE
import { existsSync, readdirSync, readFileSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { runInNewContext } from "node:vm";

// A GNU .mo file's pairs, either byte order; the header entry (msgid "") left out.
function ReadCatalogue(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const magic = view.getUint32(0, true);
  const little = magic === 0x950412de;
  if (!little && magic !== 0xde120495) throw new Error("not a message catalogue");
  const word = (at) => view.getUint32(at, little);
  const count = word(8);
  const text = (table, index) => {
    const length = word(table + index * 8);
    const at = word(table + index * 8 + 4);
    return new TextDecoder("utf-8", { fatal: true }).decode(bytes.subarray(at, at + length));
  };
  const pairs = {};
  for (let i = 0; i < count; ++i) {
    const id = text(word(12), i);
    if (id !== "" && !id.includes("\0")) pairs[id] = text(word(16), i);
  }
  return pairs;
}

// The page's texts, as the page itself reads them.
function PageTexts() {
  const page = { window: {} };
  runInNewContext(readFileSync(join(dirname(fileURLToPath(import.meta.url)), "page_texts.js"), "utf8"), page);
  return new Set(Object.values(page.window.graphroutePageTexts));
}

const [localeDir, out] = process.argv.slice(2);
const wanted = PageTexts();
const catalogues = {};
for (const language of readdirSync(localeDir).sort()) {
  const file = join(localeDir, language, "LC_MESSAGES", "graphroute.mo");
  if (!existsSync(file)) continue;
  const all = ReadCatalogue(readFileSync(file));
  catalogues[language] = Object.fromEntries(Object.entries(all).filter(([id]) => wanted.has(id)));
}
writeFileSync(out, "// Made by web/page_catalogues.mjs from the catalogues built; do not edit.\n" +
                   `window.graphroutePageCatalogues = ${JSON.stringify(catalogues, null, 1)};\n`);
