// The web edition's figures in headless Chromium on localhost (a cold
// profile each run): the time from navigation to the first drawn frame,
// the bytes a first visit transfers with gzip (until the page and its
// service worker are idle), and the browser's CPU while a game is played,
// on each drawing path (WebGL, and the CPU path on a 2D canvas).
// Goals: first frame <= 1500 ms, first visit <= 6 MB, CPU <= 25 % of a core.
// TB_WEB_DIR measures another build of the page (the one before a change).
// Usage: node bench/web_page.mjs [--runs N] [--scale D]   (after scripts/web.sh; needs
// tests/web's npm install). Prints one line per figure; exit 0 whatever
// the figures (a benchmark reports, the goals are read by people).
import fs from "node:fs";
import { execFileSync } from "node:child_process";
import { launch, phonePage, serve, state, tap, toPage, until, waitForLine, webDir }
  from "../tests/web/harness.mjs";

const option = (name) => process.argv.includes(name) ? Number(process.argv[process.argv.indexOf(name) + 1]) : 0;
const runs = option("--runs") || 3;
// The phone's pixel density (3); 1 shows how much of the CPU figure is the
// software WebGL of a machine without a GPU filling a dense screen.
const scale = option("--scale") || 3;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// CPU seconds of the browser and every process under it.
function cpuSeconds(root) {
  const out = execFileSync("ps", ["-e", "-o", "pid=,ppid=,times="], { encoding: "utf8" });
  const kids = new Map();
  const times = new Map();
  for (const line of out.trim().split("\n")) {
    const [pid, ppid, t] = line.trim().split(/\s+/).map(Number);
    times.set(pid, t);
    if (!kids.has(ppid)) kids.set(ppid, []);
    kids.get(ppid).push(pid);
  }
  let sum = 0;
  const stack = [root];
  while (stack.length) {
    const p = stack.pop();
    sum += times.get(p) || 0;
    stack.push(...(kids.get(p) || []));
  }
  return sum;
}

// /proc gives clock ticks; ps's "times" gives whole seconds only, so read
// /proc where it exists. The ticks of the browser and every process under
// it, by the kind of process (the page's renderer, the GPU process that
// composites, the browser, utilities such as audio).
function cpuByKind(root) {
  if (!fs.existsSync("/proc/self/stat")) return { all: cpuSeconds(root) * 100 };
  const kids = new Map();
  const ticks = new Map();
  const kinds = new Map();
  for (const d of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(d)) continue;
    let stat, cmd;
    try {
      stat = fs.readFileSync(`/proc/${d}/stat`, "utf8");
      cmd = fs.readFileSync(`/proc/${d}/cmdline`, "utf8");
    } catch { continue; }
    const f = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
    const pid = Number(d), ppid = Number(f[1]);
    ticks.set(pid, Number(f[11]) + Number(f[12]));
    kinds.set(pid, (cmd.match(/--type=([a-z-]+)/) || [, "browser"])[1]);
    if (!kids.has(ppid)) kids.set(ppid, []);
    kids.get(ppid).push(pid);
  }
  const byKind = {};
  const stack = [root];
  while (stack.length) {
    const p = stack.pop();
    byKind[kinds.get(p)] = (byKind[kinds.get(p)] || 0) + (ticks.get(p) || 0);
    stack.push(...(kids.get(p) || []));
  }
  return byKind;
}

function cpuTicks(root) {
  return Object.values(cpuByKind(root)).reduce((a, b) => a + b, 0);
}

// A game: Play, GO!, a touch on the upper half to launch, then the finger
// held on the lower right and left halves in turn; the CPU of those ten
// seconds, as a share of one core.
async function playingCpu(chromium, page) {
  await until(page, "the menu", (s) => s.instances.some((e) => e.type === "MenuPlay" && e.opacity === 1));
  await tap(page, "MenuPlay");
  await until(page, "the shop", (s) => s.scene.name === "room_Shop");
  await sleep(1500);
  await tap(page, "Next");
  await until(page, "the game", (s) => s.instances.some((e) => e.type === "Bat"));
  await sleep(1000);
  const up = toPage(384, 300);
  await page.touchscreen.tap(up.x, up.y);
  const hz = 100;  // clock ticks a second on Linux
  const k0 = cpuByKind(chromium.pid), w0 = Date.now();
  const cdp = await page.target().createCDPSession();
  for (let k = 0; k < 10; ++k) {
    const p = toPage(k % 2 ? 100 : 668, 900);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: p.x, y: p.y }] });
    await sleep(1000);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  }
  const seconds = (Date.now() - w0) / 1000;
  const k1 = cpuByKind(chromium.pid);
  const share = (kind) => (k1[kind] - (k0[kind] || 0)) / hz / seconds;
  const cpu = Object.keys(k1).reduce((sum, kind) => sum + share(kind), 0);
  const parts = Object.keys(k1).map((kind) => `${kind} ${(share(kind) * 100).toFixed(0)} %`).join(", ");
  const st = await state(page);
  if (!st.instances.some((e) => e.type === "Bat")) throw new Error("the game was not being played");
  return { cpu, parts, frame: st.frame };
}

// Cold loads of the page as a player gets it (its default drawing path).
const loads = [];
let bytes = 0;
let defaultPath = "";
for (let i = 0; i < runs; ++i) {
  const server = await serve(webDir());
  const chromium = await launch();
  const { page, log } = await phonePage(chromium.browser, scale);
  await page.goto(server.url + "?seed=9");
  const line = await waitForLine(log, /page: first frame drawn after (\d+) ms/);
  loads.push(Number(line.match(/(\d+) ms/)[1]));
  defaultPath = (await waitForLine(log, /^drawing: (gpu|cpu) path/)).match(/(gpu|cpu)/)[1];
  // The service worker's copy of every file, then nothing more.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await sleep(2000);
  bytes = Math.max(bytes, server.stats.sent);
  await chromium.close();
  server.close();
}

// Both drawing paths in the same run: the CPU path on a 2D canvas (the
// default), then WebGL. WebGL's software rendering here keeps several cores
// busy for a while after its browser closes, so the CPU path goes first and
// each browser is given time to wind down.
const playing = {};
for (const draw of ["cpu", "gpu"]) {
  const server = await serve(webDir());
  const chromium = await launch();
  const { page, log } = await phonePage(chromium.browser, scale);
  await page.goto(server.url + "?seed=9&draw=" + draw);
  const line = await waitForLine(log, /^drawing: (gpu|cpu) path/);
  if (!line.startsWith("drawing: " + draw)) throw new Error(`asked for ${draw}, got: ${line}`);
  playing[draw] = await playingCpu(chromium, page);
  console.log(`while playing on the ${draw} path: frame ${playing[draw].frame}; by process: ${playing[draw].parts}`);
  await chromium.close();
  server.close();
  await sleep(3000);
}
// What headless Chromium itself spends here on a canvas the size of the
// game's when the page does next to nothing at each animation frame: the
// floors under the figures above. The 2D canvas at CSS pixels with four small
// squares repainted (about what a played frame changes: balls, the bat, a
// brick), and WebGL at the screen's density, cleared.
async function floorOf(script) {
  const chromium = await launch();
  const { page } = await phonePage(chromium.browser, scale);
  await page.setContent(`<body style="margin:0"><canvas id="c" style="width:100vw;height:100vh"></canvas><script>
    const c = document.getElementById("c");
    let n = 0;
    ${script}
  </script></body>`);
  await sleep(1000);
  const t0 = cpuTicks(chromium.pid), w0 = Date.now();
  await sleep(10000);
  const cpu = (cpuTicks(chromium.pid) - t0) / 100 / ((Date.now() - w0) / 1000);
  await chromium.close();
  await sleep(3000);
  return cpu;
}
const floor2d = await floorOf(`
    c.width = innerWidth; c.height = innerHeight;
    const x = c.getContext("2d");
    (function frame() {
      ++n;
      for (let k = 0; k < 4; ++k) {
        x.fillStyle = "rgb(" + (n % 255) + ",9," + k * 50 + ")";
        x.fillRect((n * 3 + k * 80) % (c.width - 60), (n * 5 + k * 200) % (c.height - 60), 60, 60);
      }
      requestAnimationFrame(frame);
    })();`);
const floor = await floorOf(`
    c.width = innerWidth * devicePixelRatio; c.height = innerHeight * devicePixelRatio;
    const gl = c.getContext("webgl");
    (function frame() { gl.clearColor((n++ % 60) / 60, 0.2, 0.3, 1); gl.clear(gl.COLOR_BUFFER_BIT);
                        requestAnimationFrame(frame); })();`);

loads.sort((a, b) => a - b);
console.log(`first drawn frame after navigation: median ${loads[Math.floor(loads.length / 2)]} ms of ${runs} cold loads (${loads.join(", ")}) [goal <= 1500 ms]`);
console.log(`bytes a first visit transfers (gzip): ${(bytes / 1e6).toFixed(2)} MB [goal <= 6 MB]`);
for (const draw of ["cpu", "gpu"]) {
  const mark = draw === defaultPath ? ", the page's default" : "";
  console.log(`browser CPU while playing at device scale ${scale}, ${draw} path${mark}: ${(playing[draw].cpu * 100).toFixed(0)} % of one core [goal <= 25 %]`);
}
console.log(`headless Chromium repainting four 60 x 60 squares of a 2D canvas of CSS pixels: ${(floor2d * 100).toFixed(0)} % of one core`);
console.log(`headless Chromium animating an empty WebGL canvas at the screen's density: ${(floor * 100).toFixed(0)} % of one core`);
