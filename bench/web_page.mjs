// The web edition's figures in headless Chromium on localhost (a cold
// profile each run): the time from navigation to the first drawn frame,
// the bytes a first visit transfers with gzip (until the page and its
// service worker are idle), and the browser's CPU while a game is played.
// Goals: first frame <= 1500 ms, first visit <= 6 MB, CPU <= 25 % of a core.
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
// /proc where it exists.
function cpuTicks(root) {
  if (!fs.existsSync("/proc/self/stat")) return cpuSeconds(root) * 100;
  const kids = new Map();
  const ticks = new Map();
  for (const d of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(d)) continue;
    let stat;
    try { stat = fs.readFileSync(`/proc/${d}/stat`, "utf8"); } catch { continue; }
    const f = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
    const pid = Number(d), ppid = Number(f[1]);
    ticks.set(pid, Number(f[11]) + Number(f[12]));
    if (!kids.has(ppid)) kids.set(ppid, []);
    kids.get(ppid).push(pid);
  }
  let sum = 0;
  const stack = [root];
  while (stack.length) {
    const p = stack.pop();
    sum += ticks.get(p) || 0;
    stack.push(...(kids.get(p) || []));
  }
  return sum;
}

const loads = [];
let bytes = 0, cpu = 0;
for (let i = 0; i < runs; ++i) {
  const server = await serve(webDir());
  const chromium = await launch();
  const { page, log } = await phonePage(chromium.browser, scale);
  await page.goto(server.url + "?seed=9");
  const line = await waitForLine(log, /page: first frame drawn after (\d+) ms/);
  loads.push(Number(line.match(/(\d+) ms/)[1]));
  // The service worker's copy of every file, then nothing more.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await sleep(2000);
  bytes = Math.max(bytes, server.stats.sent);
  if (i === 0) {
    // A game: Play, GO!, a touch on the upper half to launch, then the
    // finger held on the lower right and left halves in turn.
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
    const t0 = cpuTicks(chromium.pid), w0 = Date.now();
    const cdp = await page.target().createCDPSession();
    for (let k = 0; k < 10; ++k) {
      const p = toPage(k % 2 ? 100 : 668, 900);
      await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: p.x, y: p.y }] });
      await sleep(1000);
      await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    }
    const seconds = (Date.now() - w0) / 1000;
    cpu = (cpuTicks(chromium.pid) - t0) / hz / seconds;
    const st = await state(page);
    console.log(`while playing: scene ${st.scene.name}, frame ${st.frame}`);
  }
  await chromium.close();
  server.close();
}
// What headless Chromium itself spends here on a canvas the size of the
// game's, cleared through WebGL at each animation frame and nothing else:
// the floor under the figure above on a machine without a GPU.
let floor = 0;
{
  const chromium = await launch();
  const { page } = await phonePage(chromium.browser, scale);
  await page.setContent(`<body style="margin:0"><canvas id="c" style="width:100vw;height:100vh"></canvas><script>
    const c = document.getElementById("c");
    c.width = innerWidth * devicePixelRatio; c.height = innerHeight * devicePixelRatio;
    const gl = c.getContext("webgl");
    let n = 0;
    (function frame() { gl.clearColor((n++ % 60) / 60, 0.2, 0.3, 1); gl.clear(gl.COLOR_BUFFER_BIT);
                        requestAnimationFrame(frame); })();
  </script></body>`);
  await sleep(1000);
  const t0 = cpuTicks(chromium.pid), w0 = Date.now();
  await sleep(10000);
  floor = (cpuTicks(chromium.pid) - t0) / 100 / ((Date.now() - w0) / 1000);
  await chromium.close();
}

loads.sort((a, b) => a - b);
console.log(`first drawn frame after navigation: median ${loads[Math.floor(loads.length / 2)]} ms of ${runs} cold loads (${loads.join(", ")}) [goal <= 1500 ms]`);
console.log(`bytes a first visit transfers (gzip): ${(bytes / 1e6).toFixed(2)} MB [goal <= 6 MB]`);
console.log(`browser CPU while playing at device scale ${scale}: ${(cpu * 100).toFixed(0)} % of one core [goal <= 25 %]`);
console.log(`headless Chromium animating an empty WebGL canvas of that size: ${(floor * 100).toFixed(0)} % of one core`);
