// The web edition on a phone-sized touch screen in Debian's Chromium: the
// main menu comes up, taps start a game, a touch on the right half moves
// the bat, and a purchase in the shop survives a reload of the page.
// Screenshots of the main menu, the shop and a game go to docs/screens/.
import assert from "node:assert/strict";
import path from "node:path";
import { after, before, test } from "node:test";
import { launch, phone, phonePage, repo, serve, state, tap, toPage, until, waitForLine, webDir, whereIs }
  from "./harness.mjs";

const screens = process.env.TB_WEB_SCREENS || path.join(repo, "docs/screens");
let server, chromium;
before(async () => {
  server = await serve(webDir());
  chromium = await launch();
});
after(async () => {
  await chromium?.close();
  server?.close();
});

const g = (st, name) => st.globals[name];
const shot = (page, name) => page.screenshot({ path: path.join(screens, `web_${name}.png`) });

// A page at `query`, through the main menu's Play and the shop's GO! into a
// game.
async function openGame(query) {
  const { page, log } = await phonePage(chromium.browser);
  await page.goto(server.url + query, { waitUntil: "load" });
  await waitForLine(log, /room_MainMenu/);
  await until(page, "the main menu's Play button", (st) =>
    st.instances.some((i) => i.type === "MenuPlay" && i.visible && i.opacity === 1));
  await tap(page, "MenuPlay");
  await until(page, "the shop", (s) => s.scene.name === "room_Shop");
  // GO! is tapped again until the game takes it (its button slides in).
  await until(page, "the game", async (s) => {
    if (s.instances.some((i) => i.type === "Bat")) return true;
    await tap(page, "Next").catch(() => {});
    return false;
  });
  return { page, log };
}

test("menu, shop, a game, a purchase that survives a reload", async () => {
  const { page, log } = await phonePage(chromium.browser);
  await page.goto(server.url + "?seed=5", { waitUntil: "load" });
  await waitForLine(log, /room_MainMenu/);
  // The menu's entries come in one by one: Play takes taps once it is drawn.
  await until(page, "the main menu's Play button", (st) =>
    st.instances.some((i) => i.type === "MenuPlay" && i.visible && i.opacity === 1));
  assert.ok(!log.some((l) => /kept in memory/.test(l)), "the save should be in IndexedDB:\n" + log.join("\n"));
  // The web plays by a kind without a Quit button.
  let st = await state(page);
  assert.equal(st.instances.filter((i) => i.type === "MenuQuit").length, 0);
  await shot(page, "main_menu");

  await tap(page, "MenuPlay");
  st = await until(page, "the shop", (s) => s.scene.name === "room_Shop");
  const coins = g(st, "g_TotalCoins");
  // The strip's first entry (multi-ball), then Buy and OK in the message box.
  // The strip slides in: the tap is made again until the game takes it, so
  // a slow machine only waits longer.
  const first = toPage(120, 550);
  await until(page, "multi-ball selected", async (s) => {
    if (g(s, "g_SelectedItem") === 0) return true;
    await page.touchscreen.tap(first.x, first.y);
    return false;
  });
  await until(page, "the buy button", (s) => s.instances.some((i) => i.type === "Buy" && i.visible));
  await shot(page, "shop");
  await tap(page, "Buy");
  await until(page, "the message box", (s) => s.instances.some((i) => i.type === "MessageBoxOk" && i.visible));
  await tap(page, "MessageBoxOk");
  st = await until(page, "the purchase", (s) => g(s, "g_BoughtMultiball") === 1);
  assert.ok(g(st, "g_TotalCoins") < coins, `balance ${g(st, "g_TotalCoins")} not below ${coins}`);
  const balance = g(st, "g_TotalCoins");

  // GO! starts the game; a hold on the lower right half moves the bat right.
  await until(page, "the message box closed", (s) => !s.instances.some((i) => i.type === "MessageBoxOk"));
  await tap(page, "Next");
  st = await until(page, "the game", (s) => s.instances.some((i) => i.type === "Bat"));
  const batX = (s) => s.instances.find((i) => i.type === "Bat").x;
  await until(page, "the bat at rest", (s) => s.scene.name === "room_Game" || s.instances.some((i) => i.type === "Bat"));
  const x0 = batX(await state(page));
  const hold = toPage(700, 900);
  const cdp = await page.target().createCDPSession();
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: hold.x, y: hold.y }] });
  const moved = await until(page, "the bat moving right", (s) => batX(s) > x0 + 40);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  assert.ok(batX(moved) > x0);
  await shot(page, "game");

  // A reload starts the game afresh from what the browser kept.
  const before = log.length;
  await page.reload({ waitUntil: "load" });
  await waitForLine(log.slice(before), /room_MainMenu/).catch(() => waitForLine(log, /room_MainMenu/));
  st = await until(page, "the reloaded game's main menu", (s) => s.scene.name === "room_MainMenu");
  assert.equal(g(st, "g_BoughtMultiball"), 1, "the multi-ball bought before the reload");
  assert.equal(g(st, "g_TotalCoins"), balance, "the balance after the purchase");
});

test("a hidden tab holds the sound and pauses the game", async () => {
  const { page } = await openGame("?seed=6");
  const audio = () => page.evaluate(() => Module.SDL2.audioContext.state);
  await until(page, "the sound started by the taps", async () => (await audio()) === "running");
  assert.equal(g(await state(page), "g_PauseGame"), 0);

  const other = await chromium.browser.newPage();
  await other.bringToFront();
  await until(page, "the tab hidden", async () =>
    (await page.evaluate(() => document.visibilityState)) === "hidden");
  await until(page, "the sound held", async () => (await audio()) === "suspended");

  await page.bringToFront();
  await other.close();
  const st = await until(page, "the game paused on coming back", (s) => g(s, "g_PauseGame") === 1);
  assert.equal(st.scene.name, "room_Game2");
  await until(page, "the sound back", async () => (await audio()) === "running");
});

test("without the browser's storage the game plays on with its save in memory", async () => {
  const { page, log } = await phonePage(chromium.browser);
  // As in a private window that refuses storage.
  await page.evaluateOnNewDocument(() => Object.defineProperty(window, "indexedDB", { value: undefined }));
  await page.goto(server.url, { waitUntil: "load" });
  await waitForLine(log, /room_MainMenu/);
  const said = log.filter((l) => /kept in memory/.test(l));
  assert.equal(said.length, 1, "said once in the log:\n" + log.join("\n"));
  assert.match(await page.$eval("#notice", (e) => e.hidden ? "" : e.textContent), /kept in memory/);
  await until(page, "the main menu's Play button", (st) =>
    st.instances.some((i) => i.type === "MenuPlay" && i.visible && i.opacity === 1));
  await tap(page, "MenuPlay");
  await until(page, "the shop", (s) => s.scene.name === "room_Shop");
  assert.equal(log.filter((l) => /kept in memory/.test(l)).length, 1, "and only once");
  assert.ok(!log.some((l) => /page error|abort/i.test(l)), log.join("\n"));
});

// Both drawing paths the page offers: each is the one the log names, its
// taps land (the CPU path's canvas has one pixel per CSS pixel) and the
// canvas shows the menu, not a blank page.
test("?draw= picks WebGL or the CPU path on a 2D canvas, and both draw and take taps", async () => {
  {
    // Without ?draw the page asks for WebGL only where a GPU draws it; this
    // browser runs with --disable-gpu, so its WebGL is software.
    const { page, log } = await phonePage(chromium.browser);
    await page.goto(server.url + "?seed=7", { waitUntil: "load" });
    assert.match(await waitForLine(log, /^page: WebGL /), /drawn in software here: the CPU path/);
    assert.match(await waitForLine(log, /^drawing: /), /^drawing: cpu path/);
    await page.close();
  }
  for (const [draw, context] of [["gpu", "webgl"], ["cpu", "2d"]]) {
    const { page, log } = await phonePage(chromium.browser);
    await page.goto(server.url + "?seed=7&draw=" + draw, { waitUntil: "load" });
    assert.match(await waitForLine(log, /^drawing: /), new RegExp(`^drawing: ${draw} path`));
    await until(page, "the main menu's Play button", (st) =>
      st.instances.some((i) => i.type === "MenuPlay" && i.visible && i.opacity === 1));
    // A canvas keeps the kind of context it was first given.
    const other = context === "2d" ? "webgl" : "2d";
    assert.equal(await page.evaluate((k) => document.getElementById("canvas").getContext(k) === null, other), true,
                 `the ${draw} path's canvas has a ${context} context`);
    // SDL's framebuffer fills a canvas of CSS pixels only; WebGL draws at the density.
    const [backing, css] = await page.evaluate(() => {
      const c = document.getElementById("canvas");
      return [c.width, c.clientWidth];
    });
    assert.equal(backing, draw === "cpu" ? css : css * 3, `${draw}: canvas ${backing} px for ${css} CSS px`);
    const shot = await page.screenshot({ encoding: "binary", type: "png" });
    assert.ok(shot.length > 20000, `${draw}: a ${shot.length}-byte screenshot is a blank page`);
    await tap(page, "MenuPlay");
    await until(page, "the shop", (s) => s.scene.name === "room_Shop");
    await page.close();
  }
});

// The CPU path puts only the rectangles a frame changed into the canvas. After
// a game has been played that way, a still screen (the game paused) must
// look exactly as it does when the whole canvas is drawn again (a resize and
// back redraws everything): a rectangle put in the wrong place, or left out,
// leaves stale pixels behind the ball and the bat.
test("on the CPU path the canvas built from changed rectangles equals a full redraw", async () => {
  const { page, log } = await openGame("?seed=5&draw=cpu");
  const launchAt = toPage(384, 300);
  await page.touchscreen.tap(launchAt.x, launchAt.y);
  // The bat to the right and back while the ball flies: about a second of
  // logic frames each way.
  const cdp = await page.target().createCDPSession();
  for (const x of [668, 100]) {
    const p = toPage(x, 900);
    const from = (await state(page)).frame;
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: p.x, y: p.y }] });
    await until(page, "a second of play", (s) => s.frame >= from + 60);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  }
  const other = await chromium.browser.newPage();
  await other.bringToFront();
  await page.bringToFront();
  await other.close();
  await until(page, "the game paused", (s) => g(s, "g_PauseGame") === 1);

  const canvasHash = () => page.evaluate(() => {
    const c = document.getElementById("canvas");
    const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
    let h = 2166136261;
    for (let i = 0; i < d.length; ++i) h = Math.imul(h ^ d[i], 16777619);
    return `${c.width}x${c.height}:${h >>> 0}`;
  });
  // Still: the same pixels over twenty logic frames.
  const still = async (what) => {
    let last = "", since = -1;
    await until(page, what, async (s) => {
      const now = await canvasHash();
      if (now !== last) {
        last = now;
        since = s.frame;
        return false;
      }
      return s.frame >= since + 20;
    });
    return last;
  };
  const partial = await still("the paused screen still");
  await page.setViewport({ ...phone, width: phone.width + 1 });
  await until(page, "the wider canvas", async () => (await canvasHash()).startsWith(`${phone.width + 1}x`));
  await page.setViewport(phone);
  await until(page, "the canvas back", async () => (await canvasHash()).startsWith(`${phone.width}x`));
  const whole = await still("the redrawn screen still");
  assert.equal(partial, whole, "the canvas after a game of changed rectangles differs from a full redraw");
  assert.ok(!log.some((l) => /page error|abort/i.test(l)), log.join("\n"));
  await page.close();
});
