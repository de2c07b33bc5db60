// The same game on the web: the web edition's sources built for Node run
// the headless command line, and for each fixed run they write the same
// state dump and the same save files as the desktop build, byte for byte.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { test } from "node:test";
import { repo } from "./harness.mjs";

const desktop = process.env.TB_DESKTOP_BINARY || path.join(repo, "build/release/tibbo-bonkle");
const node = process.env.TB_NODE_BUILD || path.join(repo, "build/web/tibbo-bonkle-node.js");
const data = process.env.TB_NATIVE_DATA || path.join(repo, "build/release/data");

// name, input script (tests/web/runs/), frames, the scene the run ends in
// (so that a change of the rules cannot leave a run checking less than its
// name says), what else the command line says.
const runs = [
  ["menu walk", "menu_walk.txt", 700, "room_MainMenu", ["--seed", "11"]],
  ["shop purchase carried into a game", "shop_purchase.txt", 700, "room_Game2", ["--seed", "12"]],
  ["shop purchase, Android's rules, Italian", "shop_purchase.txt", 700, "room_Game2",
   ["--seed", "13", "--platform-kind", "4", "--lang", "it"]],
  ["autoplayed game to game over and the high-score table", "to_game_over.txt", 41400,
   "room_HighScore", ["--seed", "3", "--platform-kind", "8", "--autoplay"]],
];

function run(cmd, args, dir) {
  const r = spawnSync(cmd, args, { cwd: dir, encoding: "utf8", maxBuffer: 1 << 26 });
  assert.equal(r.status, 0, `${path.basename(cmd)} failed: ${r.stderr}`);
  return r.stderr;
}

// The files of a folder, by name, as bytes.
function files(dir) {
  return Object.fromEntries(fs.readdirSync(dir).sort().map((f) => [f, fs.readFileSync(path.join(dir, f))]));
}

for (const [name, script, frames, ends, extra] of runs) {
  test(name, () => {
    const work = fs.mkdtempSync(path.join(os.tmpdir(), "tb-same-"));
    try {
      const out = {};
      for (const [edition, cmd, pre] of [["desktop", desktop, []], ["node", process.execPath, [node]]]) {
        const saves = path.join(work, edition);
        fs.mkdirSync(saves);
        const dump = path.join(work, edition + ".json");
        const log = run(cmd, [...pre, "--headless", "--data-dir", data, "--save-dir", saves,
                              "--input", path.join(repo, "tests/web/runs", script),
                              "--frames", String(frames), "--dump-state", dump, ...extra], work);
        out[edition] = { dump: fs.readFileSync(dump), saves: files(saves), log };
      }
      const { desktop: d, node: n } = out;
      assert.equal(JSON.parse(d.dump).scene.name, ends, "where the run ends");
      assert.ok(Object.keys(d.saves).length > 0, "the run saved nothing: it checks too little");
      assert.equal(n.log, d.log, "the game's log lines");
      assert.deepEqual(Object.keys(n.saves), Object.keys(d.saves), "the save folder's files");
      for (const f of Object.keys(d.saves))
        assert.ok(n.saves[f].equals(d.saves[f]), `${f} differs:\n${d.saves[f]}\n---\n${n.saves[f]}`);
      if (!n.dump.equals(d.dump)) {
        const a = d.dump.toString(), b = n.dump.toString();
        let i = 0;
        while (a[i] === b[i]) ++i;
        assert.fail(`the dumps differ at byte ${i}: desktop "${a.slice(i - 60, i + 60)}" node "${b.slice(i - 60, i + 60)}"`);
      }
    } finally {
      fs.rmSync(work, { recursive: true, force: true });
    }
  });
}
