// Writes page-catalogues.js: every message catalogue the build made
// (LOCALE_DIR/LANG/LC_MESSAGES/graphroute.mo) as msgid: msgstr, so that the
// page shows its own texts in each language it offers without fetching
// anything first, and offers exactly the languages built.
//   node web/page_catalogues.mjs LOCALE_DIR OUT_FILE
import { existsSync, readdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";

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

const [localeDir, out] = process.argv.slice(2);
const catalogues = {};
for (const language of readdirSync(localeDir).sort()) {
  const file = join(localeDir, language, "LC_MESSAGES", "graphroute.mo");
  if (existsSync(file)) catalogues[language] = ReadCatalogue(readFileSync(file));
}
writeFileSync(out, "// Made by web/page_catalogues.mjs from the catalogues built; do not edit.\n" +
                   `window.graphroutePageCatalogues = ${JSON.stringify(catalogues, null, 1)};\n`);
