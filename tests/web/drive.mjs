// Plays the browser build in Debian's headless Chromium through its DevTools protocol (over a pipe, no
// port): a phone's viewport with touch, the home screen, a touch on PLAY, the bot's win, a reload.
// Writes home.png, level.png, save-won.bin, save-reloaded.bin and log.txt into the output folder.
// Exit 0: the flow ran (the caller checks the pictures and saves); 3: Chromium cannot start; 1: failed.
//   node drive.mjs --app build/web/app --out DIR [--serve scripts/web/serve.py] [--chromium PATH]
// With --measure 1 it stops at the home screen (scripts/web/measure.sh times the boot with it).
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const opt = { chromium: '/usr/bin/chromium', serve: 'scripts/web/serve.py', timeout: '240' };
for (let i = 2; i < process.argv.length; i += 2) opt[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
const out = opt.out;
fs.mkdirSync(out, { recursive: true });
const logLines = [];
const log = (s) => { logLines.push(s); fs.appendFileSync(path.join(out, 'log.txt'), s + '\n'); };
fs.writeFileSync(path.join(out, 'log.txt'), '');

// A phone held upright: 360x640 CSS pixels at 1.5 device pixels each, so the game draws 540x960.
const phone = { width: 360, height: 640, deviceScaleFactor: 1.5, mobile: true };
const children = [];
const userDir = fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-chromium-'));
let exitCode = 1;

function cleanUp() {
  for (const c of children) if (c.exitCode === null) c.kill('SIGKILL');
  // Chromium's helpers may still be writing its profile as they go; what is left is only a temporary folder.
  try { fs.rmSync(userDir, { recursive: true, force: true, maxRetries: 5 }); } catch (e) { /* left in the temp folder */ }
}
process.on('exit', cleanUp);
setTimeout(() => { log('FAIL: the whole run took longer than ' + opt.timeout + ' s'); process.exit(1); },
  Number(opt.timeout) * 1000).unref();

async function serve() {
  const portFile = path.join(userDir, 'port');
  const server = spawn('python3', [opt.serve, opt.app, '--port', '0', '--port-file', portFile], { stdio: 'ignore' });
  children.push(server);
  for (let i = 0; i < 200; ++i) {
    if (fs.existsSync(portFile)) return Number(fs.readFileSync(portFile, 'utf8'));
    if (server.exitCode !== null) break;
    await sleep(50);
  }
  throw new Error('the page server did not start');
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The DevTools protocol over --remote-debugging-pipe: JSON messages ended by a NUL byte, fd 3 in, fd 4 out.
class Cdp {
  constructor(proc) {
    this.proc = proc; this.next = 1; this.pending = new Map(); this.handlers = []; this.buffer = '';
    proc.stdio[4].on('data', (d) => {
      this.buffer += d.toString('utf8');
      let end;
      while ((end = this.buffer.indexOf('\0')) >= 0) {
        const msg = JSON.parse(this.buffer.slice(0, end));
        this.buffer = this.buffer.slice(end + 1);
        if (msg.id && this.pending.has(msg.id)) {
          const { resolve, reject } = this.pending.get(msg.id);
          this.pending.delete(msg.id);
          if (msg.error) reject(new Error(JSON.stringify(msg.error))); else resolve(msg.result);
        } else if (msg.method) {
          for (const h of this.handlers) h(msg);
        }
      }
    });
  }
  send(method, params = {}, sessionId) {
    const id = this.next++;
    const msg = { id, method, params };
    if (sessionId) msg.sessionId = sessionId;
    this.proc.stdio[3].write(JSON.stringify(msg) + '\0');
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject }));
  }
}

function startChromium() {
  const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-default-apps', '--disable-extensions',
    '--no-default-browser-check', '--mute-audio', '--autoplay-policy=no-user-gesture-required',
    // WebGL on the CPU: the game's renderer then runs as it would on a phone's GPU.
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--remote-debugging-pipe', '--user-data-dir=' + userDir, 'about:blank'];
  if (process.getuid && process.getuid() === 0) flags.unshift('--no-sandbox');
  const proc = spawn(opt.chromium, flags, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
  children.push(proc);
  let stderr = '';
  proc.stderr.on('data', (d) => { stderr += d; });
  return { proc, stderr: () => stderr };
}

async function main() {
  const port = await serve();
  const base = `http://127.0.0.1:${port}/`;
  log('serving ' + base);

  let chromium;
  try {
    chromium = startChromium();
  } catch (e) {
    log('SKIP: Chromium cannot start: ' + e.message); exitCode = 3; return;
  }
  const spawnError = new Promise((resolve) => chromium.proc.on('error', (e) => resolve(e)));
  const cdp = new Cdp(chromium.proc);
  const version = await Promise.race([cdp.send('Browser.getVersion'), spawnError, sleep(30000)]);
  if (!version || version instanceof Error) {
    log('SKIP: Chromium cannot start: ' + (version ? version.message : 'no answer in 30 s') + '\n' + chromium.stderr());
    exitCode = 3; return;
  }
  log('browser ' + version.product);

  const { targetInfos } = await cdp.send('Target.getTargets');
  const page = targetInfos.find((t) => t.type === 'page');
  const { sessionId: s } = await cdp.send('Target.attachToTarget', { targetId: page.targetId, flatten: true });
  const console_ = [];
  let waiters = [];
  cdp.handlers.push((m) => {
    if (m.sessionId !== s) return;
    if (m.method === 'Runtime.consoleAPICalled') {
      const text = m.params.args.map((a) => a.value ?? a.description ?? '').join(' ');
      for (const line of text.split('\n')) { console_.push(line); log('page: ' + line); }
      waiters = waiters.filter((w) => !w());
    } else if (m.method === 'Runtime.exceptionThrown') {
      log('page error: ' + JSON.stringify(m.params.exceptionDetails.exception?.description ?? m.params.exceptionDetails.text));
    }
  });
  await cdp.send('Runtime.enable', {}, s);
  await cdp.send('Page.enable', {}, s);
  await cdp.send('Emulation.setDeviceMetricsOverride', phone, s);
  await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 }, s);

  // Resolves with the index of the first console line from `from` on that matches.
  const waitLine = (re, from, seconds, what) => new Promise((resolve, reject) => {
    const check = () => {
      for (let i = from; i < console_.length; ++i) if (re.test(console_[i])) { resolve(i); return true; }
      return false;
    };
    if (check()) return;
    waiters.push(check);
    setTimeout(() => reject(new Error('no ' + what + ' within ' + seconds + ' s')), seconds * 1000).unref();
  });
  const evaluate = async (expression) => {
    const r = await cdp.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true }, s);
    if (r.exceptionDetails) throw new Error(expression + ': ' + JSON.stringify(r.exceptionDetails));
    return r.result.value;
  };
  const screenshot = async (name) => {
    const { data } = await cdp.send('Page.captureScreenshot', { format: 'png' }, s);
    fs.writeFileSync(path.join(out, name), Buffer.from(data, 'base64'));
  };
  // The buttons of the next panel that comes on top, from the game's own report.
  const nextPanel = async (from, seconds) => {
    const start = await waitLine(/^Screen (?!end$)/, from, seconds, 'panel on top');
    const end = await waitLine(/^Screen end/, start, 10, 'end of the report of ' + console_[start]);
    const buttons = {};
    for (const line of console_.slice(start + 1, end)) {
      const m = /^Button (\S+) (-?\d+) (-?\d+)$/.exec(line);
      if (m) buttons[m[1]] = { x: Number(m[2]), y: Number(m[3]) };
    }
    return { name: console_[start].slice('Screen '.length), buttons, end };
  };
  // The home screen's buttons. A panel the game opens over it by itself (the day's missions, once there is
  // progress to show) is closed with its close button, as a player would.
  const homeButtons = async (from) => {
    for (let panel = await nextPanel(from, 90); ; panel = await nextPanel(panel.end, 30)) {
      if (panel.name === 'UIHomePanel') return panel;
      const close = Object.keys(panel.buttons).find((n) => /(^|\/)CloseButton$/.test(n));
      if (!close) throw new Error(panel.name + ' is on top, with no close button: ' + Object.keys(panel.buttons).join(', '));
      log('closing ' + panel.name);
      await sleep(500);
      await touch(panel.buttons[close]);
    }
  };
  const touch = async (px) => {
    // Drawable pixels to CSS pixels of the page, through the canvas's box.
    const box = await evaluate(`(() => { const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
      return { x: r.left, y: r.top, w: r.width, h: r.height, cw: c.width, ch: c.height }; })()`);
    const x = box.x + px.x * box.w / box.cw, y = box.y + px.y * box.h / box.ch;
    log(`touch at ${x.toFixed(1)}, ${y.toFixed(1)} (canvas ${box.cw}x${box.ch} in ${box.w}x${box.h})`);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] }, s);
    await sleep(100);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] }, s);
  };
  const saveBytes = () => evaluate(`(() => { const p = '/persist/korvane/GameData.bin';
      return FS.analyzePath(p).exists ? btoa(String.fromCharCode.apply(null, FS.readFile(p))) : ''; })()`);
  const waitStored = async (after) => {
    for (let i = 0; i < 200; ++i) {
      if (await evaluate(`!Module.korvaneSaving() && Module.korvanePersistedCount > ${after}`)) return;
      await sleep(50);
    }
    throw new Error('the save did not reach the browser storage');
  };

  const started = Date.now();
  await cdp.send('Page.navigate', { url: base + '?arg=--autoplay&arg=--print-screens' }, s);
  const home = await homeButtons(0);
  log(`home screen after ${((Date.now() - started) / 1000).toFixed(1)} s`);
  if (opt.measure) { exitCode = 0; return; }
  const playName = Object.keys(home.buttons).find((n) => /play/i.test(n) && !/ricolet|challenge|mode/i.test(n));
  if (!playName) throw new Error('no PLAY button on the home screen: ' + Object.keys(home.buttons).join(', '));
  await sleep(500);
  await screenshot('home.png');

  const storedBefore = await evaluate('Module.korvanePersistedCount');
  await touch(home.buttons[playName]);
  await waitLine(/^Screen (?!UIHomePanel)/, home.end, 30, 'panel after PLAY');
  await sleep(6000);
  await screenshot('level.png');
  const verdict = await waitLine(/^Autoplay: /, home.end, 150, 'verdict of the bot');
  if (!/^Autoplay: win/.test(console_[verdict])) throw new Error('the bot did not win: ' + console_[verdict]);
  // The win is saved; wait for the copy to IndexedDB, then keep the bytes.
  await waitLine(/GameDataManager Saving/, verdict - 1, 30, 'save after the win').catch(() => {});
  await sleep(500);
  await waitStored(storedBefore);
  fs.writeFileSync(path.join(out, 'save-won.bin'), Buffer.from(await saveBytes(), 'base64'));

  const reloadFrom = console_.length;
  await cdp.send('Page.navigate', { url: base + '?arg=--print-screens' }, s);
  await homeButtons(reloadFrom);
  const loadLines = console_.slice(reloadFrom).filter((l) => /GameDataManager (Loading|Creating)/.test(l));
  log('after the reload: ' + loadLines.join(' / '));
  if (!loadLines.some((l) => /Loading/.test(l))) throw new Error('the reloaded game did not find its save');
  await screenshot('home-reloaded.png');
  fs.writeFileSync(path.join(out, 'save-reloaded.bin'), Buffer.from(await saveBytes(), 'base64'));
  exitCode = 0;
}

main().then(() => process.exit(exitCode), (e) => { log('FAIL: ' + e.message); process.exit(1); });
