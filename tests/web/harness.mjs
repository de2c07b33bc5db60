// What the web edition's browser tests share: a static server for the built
// page (gzip on request, counting what it sends), Debian's Chromium through
// puppeteer-core with a phone's viewport, and the game's state read from
// the page (the dump of --dump-state, through the page's tb_state).
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import puppeteer from "puppeteer-core";

const here = path.dirname(new URL(import.meta.url).pathname);
export const repo = path.resolve(here, "../..");

const types = {
  ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".png": "image/png", ".svg": "image/svg+xml",
  ".webmanifest": "application/manifest+json", ".txt": "text/plain",
};
const compressible = new Set([".html", ".js", ".wasm", ".data", ".svg", ".webmanifest", ".txt"]);

// Serves `root` on 127.0.0.1 (a free port). `sent` counts the bytes of
// response bodies as they went out, gzipped where the browser asked.
export async function serve(root) {
  const cache = new Map();
  const stats = { sent: 0, requests: [] };
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, "http://x");
    let file = path.join(root, decodeURIComponent(url.pathname));
    if (!file.startsWith(root)) { res.writeHead(403).end(); return; }
    if (file.endsWith("/")) file += "index.html";
    fs.readFile(file, (err, body) => {
      if (err) { res.writeHead(404).end(); return; }
      // A revalidation (the service worker's copy after the page's own
      // load) costs no body.
      const tag = `"${body.length}-${fs.statSync(file).mtimeMs}"`;
      if (req.headers["if-none-match"] === tag) {
        stats.requests.push(url.pathname + " (not modified)");
        res.writeHead(304, { ETag: tag }).end();
        return;
      }
      const ext = path.extname(file);
      const headers = { "Content-Type": types[ext] || "application/octet-stream", "Cache-Control": "no-cache",
                        ETag: tag };
      if (compressible.has(ext) && /\bgzip\b/.test(req.headers["accept-encoding"] || "")) {
        const key = file + ":" + body.length;
        if (!cache.has(key)) cache.set(key, zlib.gzipSync(body, { level: 9 }));
        body = cache.get(key);
        headers["Content-Encoding"] = "gzip";
      }
      headers["Content-Length"] = body.length;
      stats.sent += body.length;
      stats.requests.push(url.pathname);
      res.writeHead(200, headers).end(body);
    });
  });
  await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
  return { url: `http://127.0.0.1:${server.address().port}/`, stats, close: () => server.close() };
}

function chromiumPath() {
  if (process.env.TB_CHROMIUM) return process.env.TB_CHROMIUM;
  const found = spawnSync("sh", ["-c", "command -v chromium || command -v chromium-browser"], { encoding: "utf8" });
  const p = found.stdout.trim();
  if (!p) throw new Error("no chromium on PATH (apt-get install chromium)");
  return p;
}

// A fresh profile each time, so nothing is cached or stored from before.
export async function launch(extraArgs = []) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "tb-chromium-"));
  const args = ["--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--autoplay-policy=no-user-gesture-required", `--user-data-dir=${profile}`, ...extraArgs];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args,
                                           userDataDir: profile });
  const close = async () => {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close, pid: browser.process().pid };
}

export const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// A page with the phone's viewport (at another pixel density if asked)
// whose console lines are kept in `log`.
export async function phonePage(browser, scale = phone.deviceScaleFactor) {
  const page = await browser.newPage();
  await page.setViewport({ ...phone, deviceScaleFactor: scale });
  const log = [];
  page.on("console", (m) => log.push(m.text()));
  page.on("pageerror", (e) => log.push("page error: " + e.message));
  return { page, log };
}

// Resolves once a console line matches, or fails naming what was seen.
export async function waitForLine(log, pattern, timeoutMs = 30000) {
  const start = Date.now();
  for (;;) {
    const hit = log.find((l) => pattern.test(l));
    if (hit) return hit;
    if (Date.now() - start > timeoutMs)
      throw new Error(`no console line like ${pattern} in ${timeoutMs} ms; last lines:\n` + log.slice(-15).join("\n"));
    await new Promise((r) => setTimeout(r, 50));
  }
}

export async function state(page) {
  const text = await page.evaluate(() => Module.UTF8ToString(Module._tb_state()));
  return JSON.parse(text);
}

// The sprites' sizes and origins, to find the middle of an entity's picture.
const sprites = new Map();
for (const line of fs.readFileSync(path.join(repo, "assets/sprites.tbl"), "utf8").split("\n")) {
  const f = line.replace(/#.*/, "").trim().split(/\s+/);
  if (f.length >= 6) sprites.set(f[0], { w: +f[2], h: +f[3], ox: +f[4], oy: +f[5] });
}

// Where a scene point shows in the page: the scene (768 x 1024) letterboxed
// in the viewport.
export function toPage(x, y, scene = { w: 768, h: 1024 }) {
  const s = Math.min(phone.width / scene.w, phone.height / scene.h);
  return { x: (phone.width - scene.w * s) / 2 + x * s, y: (phone.height - scene.h * s) / 2 + y * s };
}

// The page point of the middle of the first visible entity of `type`.
export async function whereIs(page, type) {
  const st = await state(page);
  const e = st.instances.find((i) => i.type === type && i.visible);
  if (!e) throw new Error(`no visible ${type} in scene ${st.scene.name}`);
  const sp = sprites.get(e.sprite);
  const cx = sp ? e.x + sp.w / 2 - sp.ox : e.x;
  const cy = sp ? e.y + sp.h / 2 - sp.oy : e.y;
  return toPage(cx, cy);
}

export async function tap(page, type) {
  const p = await whereIs(page, type);
  await page.touchscreen.tap(p.x, p.y);
}

// Polls the game's state until `test` holds (logic frames run at the
// display's pace; the wait is for the browser, the check is on the state).
export async function until(page, what, test, timeoutMs = 30000) {
  const start = Date.now();
  for (;;) {
    const st = await state(page);
    if (await test(st)) return st;
    if (Date.now() - start > timeoutMs)
      throw new Error(`${what}: not reached in ${timeoutMs} ms (scene ${st.scene.name}, frame ${st.frame})`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

export function webDir() {
  const dir = process.env.TB_WEB_DIR || path.join(repo, "build/web/web");
  if (!fs.existsSync(path.join(dir, "tibbo-bonkle.wasm")))
    throw new Error(`no web build in ${dir} (scripts/web.sh builds it)`);
  return dir;
}
