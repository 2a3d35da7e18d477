// The README's screenshot of the page: towns.dot opened, the walk shown, its
// route picture up.   node web/screenshot.mjs build/web docs/web-page.png
import { Launch, OpenPage, Serve, Type } from "./tests/page_harness.mjs";

const [webDir, output] = process.argv.slice(2);
const root = new URL("..", import.meta.url).pathname;
const server = await Serve(webDir);
const browser = await Launch();
try {
  const { page } = await OpenPage(browser, server.url, { viewport: { width: 960, height: 640 } });
  await page.setInputFiles("#file-input", root + "examples/towns.dot");
  await page.waitForFunction(() => document.getElementById("file-name").textContent !== "");
  await page.waitForTimeout(300);
  await Type(page, "<Enter><Escape>1<Enter>8<Enter>");
  await Type(page, "<Enter>");
  await page.waitForTimeout(500);
  await page.screenshot({ path: output });
} finally {
  await browser.close();
  server.stop();
}
