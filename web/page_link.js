// A graph in the page's address: #graph=TEXT, the graph file's text
// URL-encoded, or #z=DATA, the text deflated (deflate-raw) and base64url-encoded,
// for long graphs. Read as if the file had been opened; made for the open
// file or the last graph typed.
"use strict";

window.graphroutePageLink = (() => {
  // A link's text longer than this goes compressed.
  const kLongestPlainLink = 1500;

  // `bytes` through a compression stream, at most `limit` bytes of what comes
  // out: a link that inflates without end is cut where a file would be.
  async function Through(bytes, stream, limit = Infinity) {
    const reader = new Blob([bytes]).stream().pipeThrough(stream).getReader();
    const parts = [];
    let length = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      length += value.length;
      if (length > limit) {
        reader.cancel();
        break;
      }
    }
    const out = new Uint8Array(Math.min(length, limit));
    let at = 0;
    for (const part of parts) {
      const piece = part.subarray(0, out.length - at);
      out.set(piece, at);
      at += piece.length;
    }
    return out;
  }

  function ToBase64Url(bytes) {
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
  }

  function FromBase64Url(text) {
    const plain = atob(text.replace(/-/g, "+").replace(/_/g, "/"));
    return Uint8Array.from(plain, (c) => c.charCodeAt(0));
  }

  // The graph's bytes the address holds; null when it holds none; throws
  // when it holds one that cannot be read (bad encoding, bad compression).
  async function GraphInAddress(hash, limit) {
    const found = /^#(graph|z)=(.*)$/s.exec(hash);
    if (found === null) return null;
    if (found[1] === "graph") return new TextEncoder().encode(decodeURIComponent(found[2]));
    return Through(FromBase64Url(found[2]), new DecompressionStream("deflate-raw"), limit);
  }

  // The page's address (without any graph in it) with the graph's bytes in it.
  async function LinkFor(bytes, address) {
    const base = address.split("#")[0];
    const text = new TextDecoder().decode(bytes);
    const plain = encodeURIComponent(text);
    if (plain.length <= kLongestPlainLink) return `${base}#graph=${plain}`;
    return `${base}#z=${ToBase64Url(await Through(bytes, new CompressionStream("deflate-raw")))}`;
  }

  return { GraphInAddress, LinkFor };
})();
