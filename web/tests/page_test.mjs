// The browser game's page in headless Chromium: it starts and paints, the
// keys move the bird, it holds while the page has no focus, its menus and
// dialogs read as the desktop's (compared with the desktop's own dump of
// them, plumora-ui-texts), its sounds are decoded and start when the rules
// play them, and nothing goes wrong on the way: no page or console error,
// no failed request, no scrolling.
//
//   node web/tests/page_test.mjs --site build-web/site --texts ui_texts.json
//       [--only PART-OF-A-NAME] [--slowdown N]
//
// Each check is named; one summary line ends the run, and the exit status
// is non-zero when any check failed.
import fs from 'node:fs';
import path from 'node:path';
import { launchBrowser, openGame, serveFolder } from './page_harness.mjs';

const args = process.argv.slice(2);
const option = (name) => {
  const at = args.indexOf(name);
  return at >= 0 && at + 1 < args.length ? args[at + 1] : null;
};
const site = path.resolve(option('--site') || 'build-web/site');
const textsFile = option('--texts');
const only = option('--only');  // a part of a check's name: run those checks only
// Runs the pages N times slower than the machine can (Chromium's CPU
// throttling), to see that no check leans on the machine's speed.
const slowdown = Number(option('--slowdown') || 1);
if (!textsFile) {
  console.error('usage: node web/tests/page_test.mjs --site DIR --texts UI_TEXTS.json [--only NAME] [--slowdown N]');
  process.exit(2);
}
if (!fs.existsSync(path.join(site, 'index.html'))) {
  console.error(`page test: no index.html in ${site}`);
  process.exit(2);
}
const desktop = JSON.parse(fs.readFileSync(textsFile, 'utf8'));

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// ---- Checks and their verdicts -------------------------------------------------

class CheckFailed extends Error {}

// Records a failed expectation of the running check; the check goes on so
// that one run reports every difference.
function expect(condition, message) {
  if (!condition) current.failures.push(message);
  return Boolean(condition);
}
function expectEqual(actual, wanted, what, whose = 'wanted') {
  const a = JSON.stringify(actual);
  const w = JSON.stringify(wanted);
  return expect(a === w, `${what}: ${a}, ${whose} ${w}`);
}
// The same, against what the desktop shows.
const expectDesktop = (actual, wanted, what) => expectEqual(actual, wanted, what, "the desktop's");
// Stops the running check: what follows depends on it.
function require(condition, message) {
  if (!condition) throw new CheckFailed(message);
}

// Waits until `probe` resolves to a true value; gives that value, or false
// when it never did within `ms` (generous: a busy machine is slow, not wrong).
async function waitFor(probe, ms = 10000, every = 50) {
  const end = Date.now() + ms;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > end) return false;
    await sleep(every);
  }
}

let current = null;
const checks = [];
const check = (name, run) => checks.push({ name, run });

// ---- The page --------------------------------------------------------------------

const problems = [];  // page errors, console errors and failed requests of every page
const scrolled = [];  // keys after which the page had scrolled

let server;
let browser;

// A fresh game in a new page; every check starts from one. window.open is
// recorded instead of opening a tab: the addresses lead off this machine.
async function freshGame() {
  const page = await openGame(browser, server.url, problems, (p) => p.evaluateOnNewDocument(() => {
    window.__plumoraOpened = [];
    window.open = (...call) => {
      window.__plumoraOpened.push(call);
      return null;
    };
  }));
  await page.bringToFront();
  if (slowdown > 1) {
    const session = await page.createCDPSession();
    await session.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
  }
  return page;
}

async function noScroll(page, what) {
  const at = await page.evaluate(() => [window.scrollX, window.scrollY,
    document.scrollingElement.scrollLeft, document.scrollingElement.scrollTop]);
  if (at.some((v) => v !== 0)) scrolled.push(`${what} (scrolled to ${at})`);
}

// Keys as a player gives them; after each the page must not have scrolled.
async function press(page, key) {
  await page.keyboard.press(key);
  await noScroll(page, key);
}
async function keyDown(page, key) {
  await page.keyboard.down(key);
  await noScroll(page, `${key} held`);
}
async function keyUp(page, key) {
  await page.keyboard.up(key);
  await noScroll(page, `${key} released`);
}
// A key held long enough for the game to see it: it reads the keys once a
// tick, so a press and release between two ticks would pass unseen.
async function tap(page, key) {
  await keyDown(page, key);
  await sleep(120);
  await keyUp(page, key);
}
async function altKey(page, key) {
  await page.keyboard.down('Alt');
  await page.keyboard.press(key);
  await page.keyboard.up('Alt');
  await noScroll(page, `Alt+${key}`);
}

// ---- What the page shows ----------------------------------------------------------

// A checksum of the playfield's pixels: equal sums, an unchanged picture.
const frameSum = (page) => page.evaluate(() => {
  const c = document.getElementById('playfield');
  const copy = document.createElement('canvas');
  copy.width = c.width;
  copy.height = c.height;
  const ctx = copy.getContext('2d');
  ctx.drawImage(c, 0, 0);
  const d = ctx.getImageData(0, 0, c.width, c.height).data;
  let h = 2166136261;
  for (let i = 0; i < d.length; i += 4) {
    h = Math.imul(h ^ d[i], 16777619);
    h = Math.imul(h ^ d[i + 1], 16777619);
    h = Math.imul(h ^ d[i + 2], 16777619);
  }
  return h >>> 0;
});

async function framesChange(page, ms = 10000) {
  const first = await frameSum(page);
  return waitFor(async () => (await frameSum(page)) !== first, ms);
}

// No new picture over a while: the game stands still.
async function framesStill(page, ms = 800) {
  const first = await frameSum(page);
  for (let t = 0; t < ms; t += 200) {
    await sleep(200);
    if ((await frameSum(page)) !== first) return false;
  }
  return true;
}

// How varied the picture is: the number of distinct colours in it.
const colourCount = (page) => page.evaluate(() => {
  const c = document.getElementById('playfield');
  const copy = document.createElement('canvas');
  copy.width = c.width;
  copy.height = c.height;
  const ctx = copy.getContext('2d');
  ctx.drawImage(c, 0, 0);
  const d = ctx.getImageData(0, 0, c.width, c.height).data;
  const seen = new Set();
  for (let i = 0; i < d.length; i += 4) seen.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
  return seen.size;
});

// Where the bird is: the middle of its yellow breast, found among the pixels
// of the upper part of the playfield (the sky holds nothing else that
// yellow). Null when too few such pixels are seen.
const birdSpot = (page) => page.evaluate(() => {
  const c = document.getElementById('playfield');
  const copy = document.createElement('canvas');
  copy.width = c.width;
  copy.height = c.height;
  const ctx = copy.getContext('2d');
  ctx.drawImage(c, 0, 0);
  const rows = 300;
  const d = ctx.getImageData(0, 0, c.width, rows).data;
  let n = 0;
  let sx = 0;
  let sy = 0;
  for (let y = 0; y < rows; y++) {
    for (let x = 0; x < c.width; x++) {
      const i = (y * c.width + x) * 4;
      const r = d[i];
      const g = d[i + 1];
      const b = d[i + 2];
      if (r > 200 && g > 160 && b < 110 && r - b > 120) {
        n += 1;
        sx += x;
        sy += y;
      }
    }
  }
  return n >= 20 ? { x: sx / n, y: sy / n, n } : null;
});

// Holds `key` until the bird has moved `distance` pixels along `axis` in
// the key's direction (or a generous while has passed), then releases it.
async function steer(page, key, axis, sign, distance) {
  const from = await birdSpot(page);
  require(from, 'the bird is not to be seen on the playfield');
  await keyDown(page, key);
  const moved = await waitFor(async () => {
    const at = await birdSpot(page);
    return at && (at[axis] - from[axis]) * sign >= distance ? at : null;
  });
  await keyUp(page, key);
  return { from, moved };
}

const ended = (page) => page.evaluate(() => !document.getElementById('ended').hidden);
const title = (page) => page.evaluate(() => document.querySelector('title').textContent);

// The page's menus as the dump lists them: every entry of the bar and of the
// pop-up menu with name, caption, shortcut, check state, and for the menus
// of the bar their items. Also what each shows: the caption without "&" and
// the underlined access key.
const pageMenus = (page) => page.evaluate(() => {
  const read = (el) => {
    const entry = { name: el.dataset.name };
    if (el.getAttribute('role') === 'separator') {
      entry.separator = true;
      return entry;
    }
    entry.caption = el.dataset.caption;
    entry.shortcut = el.dataset.shortcut;
    entry.checkable = el.getAttribute('role') === 'menuitemcheckbox';
    entry.checked = el.getAttribute('aria-checked') === 'true';
    entry.enabled = el.getAttribute('aria-disabled') !== 'true';
    entry.shown = el.querySelector('.caption').textContent;
    const u = el.querySelector('.caption u');
    entry.accessKey = u ? u.textContent : '';
    const menu = document.querySelector(`#menus .menu[data-menu="${entry.name}"]`);
    if (menu) entry.items = [...menu.children].map(read);
    return entry;
  };
  return {
    title: document.querySelector('title').textContent,
    menuBar: [...document.querySelectorAll('#menubar > *')].map(read),
    popupMenu: [...document.querySelectorAll('#menus .menu[data-menu="PopupMenu1"] > *')].map(read),
  };
});

// What the desktop shows of a caption: "&" marks the next letter, "&&" is
// an "&".
function shownCaption(caption) {
  return caption.replace(/&(.)/g, '$1');
}
function accessKeyOf(caption) {
  const m = /&([^&])/.exec(caption.replace(/&&/g, ''));
  return m ? m[1] : '';
}

function compareMenu(pageItems, desktopItems, where) {
  expectDesktop(pageItems.map((e) => e.name), desktopItems.map((e) => e.name), `${where}: the items`);
  desktopItems.forEach((want, i) => {
    const got = pageItems[i];
    if (!got || got.name !== want.name) return;
    const what = `${where} ${want.name}`;
    if (want.separator) {
      expect(got.separator, `${what}: not a separator`);
      return;
    }
    expectDesktop(got.caption, want.caption, `${what} caption`);
    expectDesktop(got.shortcut, want.shortcut, `${what} shortcut`);
    expectDesktop(got.checkable, want.checkable, `${what} checkable`);
    if (want.checkable) expectDesktop(got.checked, want.checked, `${what} checked`);
    expectDesktop(got.enabled, want.enabled, `${what} enabled`);
    expectDesktop(got.shown, shownCaption(want.caption), `${what} as shown`);
    expectDesktop(got.accessKey, accessKeyOf(want.caption), `${what} access key`);
    if (want.items) compareMenu(got.items || [], want.items, what);
  });
}

// The pause and full-screen captions of one of the desktop's states.
async function expectMenuState(page, state, what) {
  const got = await pageMenus(page);
  const want = desktop.menus[state];
  expectDesktop(got.title, want.title, `${what}: the title`);
  compareMenu(got.menuBar, want.menuBar, `${what}: menu bar`);
  compareMenu(got.popupMenu, want.popupMenu, `${what}: pop-up menu`);
}

const menuShown = (page, name) => page.evaluate(
  (n) => !document.querySelector(`#menus .menu[data-menu="${n}"]`).hidden, name);
const anyMenuShown = (page) => page.evaluate(
  () => [...document.querySelectorAll('#menus .menu')].some((m) => !m.hidden));

async function clickBar(page, name) {
  await page.click(`#menubar [data-name="${name}"]`);
}
async function clickItem(page, name) {
  await page.click(`#menus [data-name="${name}"]`);
}
async function rightClickPlayfield(page, x = 300, y = 200) {
  const box = await (await page.$('#playfield')).boundingBox();
  await page.mouse.click(box.x + x, box.y + y, { button: 'right' });
}

const dialogOpen = (page, name) => page.evaluate((n) => document.getElementById(n).open, name);
const openDialogs = (page) => page.evaluate(
  () => [...document.querySelectorAll('dialog')].filter((d) => d.open).map((d) => d.id));

// A dialog as the dump describes it, read from the page: title, client
// size and each named element's place, texts, font and colour.
const readDialog = (page, name, names) => page.evaluate((dialogName, elementNames) => {
  const dialog = document.getElementById(dialogName);
  const client = dialog.querySelector('.client').getBoundingClientRect();
  const out = {
    title: dialog.querySelector('.titlebar').textContent,
    clientSize: [Math.round(client.width), Math.round(client.height)],
    elements: {},
  };
  for (const n of elementNames) {
    const el = dialog.querySelector(`[data-name="${n}"]`);
    if (!el) continue;
    const r = el.getBoundingClientRect();
    const style = getComputedStyle(el);
    const e = {
      geometry: [r.left - client.left, r.top - client.top, r.width, r.height].map(Math.round),
      visible: r.width > 0 && r.height > 0,
      fontPixels: parseFloat(style.fontSize),
      color: style.color,
      underline: style.textDecorationLine.includes('underline'),
      hint: el.getAttribute('title') || '',
    };
    if (el instanceof HTMLTextAreaElement) {
      e.lines = el.value.split('\n');
      e.readOnly = el.readOnly;
    } else if (el.classList.contains('tabs')) {
      e.tabs = [...el.querySelectorAll('.tab')].map((t) => ({ name: t.dataset.page, caption: t.textContent }));
      const current = el.querySelector('.tab[aria-selected="true"]');
      e.current = current ? current.dataset.page : '';
    } else if (el instanceof HTMLCanvasElement) {
      e.size = [el.width, el.height];
    } else {
      e.text = el.textContent;
    }
    out.elements[n] = e;
  }
  return out;
}, name, names);

function rgb(hex) {
  const v = parseInt(hex.slice(1), 16);
  return `rgb(${(v >> 16) & 255}, ${(v >> 8) & 255}, ${v & 255})`;
}

// Kinds whose size is fixed on the desktop (the others take their text's).
const fixedSize = new Set(['button', 'memo', 'panel', 'image', 'tabs', 'page']);

function compareElement(got, want, what) {
  if (!expect(got, `${what}: not in the page`)) return;
  if (!got.visible) return;  // on a page not shown now: compared when it is
  const [x, y, w, h] = want.geometry;
  expect(Math.abs(got.geometry[0] - x) <= 1 && Math.abs(got.geometry[1] - y) <= 1,
    `${what}: at ${got.geometry.slice(0, 2)}, on the desktop at ${[x, y]}`);
  if (fixedSize.has(want.kind)) {
    expect(Math.abs(got.geometry[2] - w) <= 1 && Math.abs(got.geometry[3] - h) <= 1,
      `${what}: ${got.geometry.slice(2)} in size, on the desktop ${[w, h]}`);
  }
  if (want.kind === 'page') return;
  if (want.kind !== 'panel' && want.kind !== 'image') {
    expectDesktop(got.fontPixels, want.fontPixels, `${what} font height`);
  }
  if (want.color && (want.kind === 'label' || want.kind === 'link' || want.kind === 'memo')) {
    expectDesktop(got.color, rgb(want.color), `${what} colour`);
  }
  expectDesktop(got.hint, want.hint || '', `${what} hint`);
  switch (want.kind) {
    case 'label':
    case 'button':
      expectDesktop(got.text, want.text, `${what} text`);
      break;
    case 'link':
      expectDesktop(got.text, want.text, `${what} text`);
      expectDesktop(got.underline, want.underline, `${what} underlined`);
      break;
    case 'memo':
      expectDesktop(got.lines, want.lines, `${what} lines`);
      expectDesktop(got.readOnly, want.readOnly, `${what} read-only`);
      break;
    case 'tabs':
      expectDesktop(got.tabs, want.tabs.map((t) => ({ name: t.name, caption: t.caption })), `${what} pages`);
      break;
    case 'image':
      expectDesktop(got.size, want.size, `${what} picture size`);
      break;
    default:
      break;
  }
}

// Compares a dialog that is open now with the desktop's; the description's
// pages are turned one by one so that each page's memo is seen.
async function compareDialog(page, name) {
  const want = desktop.dialogs.find((d) => d.name === name);
  require(want, `the desktop's dump has no dialog ${name}`);
  const names = want.elements.map((e) => e.name);
  const tabs = want.elements.find((e) => e.kind === 'tabs');
  const views = [];
  if (tabs) {
    const first = (await readDialog(page, name, names)).elements[tabs.name];
    expectDesktop(first && first.current, tabs.current, `${name}: the page shown first`);
    for (const tab of tabs.tabs) {
      await page.click(`#${name} .tab[data-page="${tab.name}"]`);
      views.push(await readDialog(page, name, names));
    }
    await page.click(`#${name} .tab[data-page="${tabs.current}"]`);
  } else {
    views.push(await readDialog(page, name, names));
  }
  expectDesktop(views[0].title, want.title, `${name} title`);
  expectDesktop(views[0].clientSize, want.clientSize, `${name} client size`);
  for (const e of want.elements) {
    const seen = views.map((v) => v.elements[e.name]).find((g) => g && g.visible) || views[0].elements[e.name];
    compareElement(seen, e, `${name} ${e.name}`);
  }
}

// ---- The checks ------------------------------------------------------------------

check('start: the first frame is painted', async () => {
  const page = await freshGame();
  expect(await colourCount(page) >= 64, 'the playfield is blank or nearly so');
  expect(await framesChange(page), 'no second frame followed');
  const size = await page.evaluate(() => {
    const c = document.getElementById('playfield');
    return [c.width, c.height, c.getBoundingClientRect().width, c.getBoundingClientRect().height,
      getComputedStyle(c).imageRendering];
  });
  expectEqual(size, [632, 431, 632, 431, 'pixelated'], 'the playfield, its size as shown and its scaling');
  expectEqual(await title(page), desktop.menus.start.title, 'the title at start');
  const centred = await page.evaluate(() => {
    const r = document.getElementById('game').getBoundingClientRect();
    return [Math.abs(r.left + r.width / 2 - innerWidth / 2) <= 1, Math.abs(r.top + r.height / 2 - innerHeight / 2) <= 1];
  });
  expectEqual(centred, [true, true], 'the main window in the middle of the page');
  await page.close();
});

check('keys: the arrows move the bird, and it stops when they are let go', async () => {
  const page = await freshGame();
  for (const [key, axis, sign] of [['ArrowRight', 'x', 1], ['ArrowDown', 'y', 1],
    ['ArrowLeft', 'x', -1], ['ArrowUp', 'y', -1]]) {
    const { from, moved } = await steer(page, key, axis, sign, 30);
    if (!expect(moved, `${key}: the bird did not move (it was at ${JSON.stringify(from)})`)) continue;
    const after = await birdSpot(page);
    await sleep(400);
    const later = await birdSpot(page);
    expect(after && later && Math.abs(later.x - after.x) <= 6 && Math.abs(later.y - after.y) <= 6,
      `${key}: the bird went on moving after the key was let go`);
  }
  // The keypad and letter bindings too: one of each.
  const { moved } = await steer(page, 'KeyL', 'x', 1, 15);
  expect(moved, 'L (right) did not move the bird');
  await page.close();
});

check('pause on blur: no frame while the page has no focus, held keys forgotten', async () => {
  const page = await freshGame();
  // The page loses the focus (another window in front) while a key is held.
  await keyDown(page, 'ArrowRight');
  await sleep(200);
  await page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
  expect(await framesStill(page, 1000), 'frames went on while the page had no focus');
  await page.evaluate(() => window.dispatchEvent(new FocusEvent('focus')));
  expect(await framesChange(page), 'no frame after the page had the focus again');
  const at = await birdSpot(page);
  await sleep(500);
  const later = await birdSpot(page);
  expect(at && later && Math.abs(later.x - at.x) <= 6,
    `the key held when the focus went still moves the bird (${at && at.x} -> ${later && later.x})`);
  await keyUp(page, 'ArrowRight');

  // Hidden behind another tab: nothing moves, and it goes on afterwards.
  const other = await browser.newPage();
  await other.bringToFront();
  const hidden = await waitFor(() => page.evaluate(() => document.hidden), 5000);
  expect(hidden, 'the page did not become hidden behind another tab');
  const sum = await frameSum(page);
  await sleep(600);
  expect(await frameSum(page) === sum, 'frames went on while the page was hidden');
  await other.close();
  await page.bringToFront();
  expect(await framesChange(page), 'no frame after the page was shown again');
  await page.close();
});

check('menus: captions and shortcuts as on the desktop; Esc only closes a menu', async () => {
  const page = await freshGame();
  await expectMenuState(page, 'start', 'at start');
  for (const menu of ['MenuFile', 'View1', 'MenuHelp']) {
    await clickBar(page, menu);
    expect(await menuShown(page, menu), `${menu} did not open on a click`);
    expect(await framesStill(page, 600), `the game ran on while ${menu} was open`);
    await press(page, 'Escape');
    expect(!(await anyMenuShown(page)), `Esc did not close ${menu}`);
    await press(page, 'Escape');  // the bar gives the keyboard back
    expect(!(await ended(page)), `Esc in ${menu} ended the game`);
  }
  await rightClickPlayfield(page);
  expect(await menuShown(page, 'PopupMenu1'), 'a right click on the playfield did not open the pop-up menu');
  const browserMenu = await page.evaluate(() => {
    const e = new MouseEvent('contextmenu', { bubbles: true, cancelable: true, button: 2 });
    return !document.getElementById('playfield').dispatchEvent(e);
  });
  expect(browserMenu, "the browser's own menu is not held back on the playfield");
  await press(page, 'Escape');
  expect(!(await anyMenuShown(page)), 'Esc did not close the pop-up menu');
  expect(!(await ended(page)), 'Esc in the pop-up menu ended the game');
  expect(await framesChange(page), 'the game did not go on after the menus closed');
  await page.close();
});

// Key names of the virtual-key codes the game's inputs are bound to.
const keyOfVirtualKey = {
  13: 'Enter', 16: 'ShiftLeft', 32: 'Space', 37: 'ArrowLeft', 38: 'ArrowUp', 39: 'ArrowRight', 40: 'ArrowDown',
  72: 'KeyH', 74: 'KeyJ', 75: 'KeyK', 76: 'KeyL', 88: 'KeyX', 90: 'KeyZ',
  98: 'Numpad2', 100: 'Numpad4', 102: 'Numpad6', 104: 'Numpad8', 113: 'F2',
};

check("menus: the game's keys stay the game's while a menu is open", async () => {
  const page = await freshGame();
  require(Array.isArray(desktop.gameKeys) && desktop.gameKeys.length > 0, "the desktop's dump lists no game keys");
  for (const vk of desktop.gameKeys) {
    const key = keyOfVirtualKey[vk];
    if (!expect(key, `no key name for the game's virtual-key code ${vk}`)) continue;
    await clickBar(page, 'MenuHelp');
    require(await menuShown(page, 'MenuHelp'), 'the Help menu did not open');
    await tap(page, key);
    expect(!(await anyMenuShown(page)), `${key} left the Help menu open`);
    expectEqual(await openDialogs(page), [], `the dialogs open after ${key} in the Help menu`);
    expect(!(await ended(page)), `${key} in the Help menu ended the game`);
  }
  // An arrow held from an open menu moves the bird.
  await clickBar(page, 'MenuFile');
  const { moved } = await steer(page, 'ArrowRight', 'x', 1, 30);
  expect(moved, 'ArrowRight pressed in the File menu did not move the bird');
  // Another key is the menu's: a letter of no item does nothing, the access
  // key of an item chooses it.
  await clickBar(page, 'MenuFile');
  await press(page, 'KeyQ');
  expect(await menuShown(page, 'MenuFile'), 'a key of no item closed the File menu');
  await press(page, 'KeyA');
  expect(await menuShown(page, 'MenuFile'), 'a key of no item closed the File menu');
  await press(page, 'KeyN');
  expect(!(await anyMenuShown(page)), "New Game's access key left the menu open");
  await page.close();
});

check('menus: Pause and Play from the menus and the key, captions in the title', async () => {
  const page = await freshGame();
  // From the keyboard: Alt+F, then Pause's access key.
  await altKey(page, 'KeyF');
  expect(await menuShown(page, 'MenuFile'), 'Alt+F did not open the File menu');
  await press(page, 'KeyP');
  expect(!(await anyMenuShown(page)), 'the File menu stayed open after its command');
  await expectMenuState(page, 'paused', 'paused from the File menu');
  expect(await framesStill(page), 'the game ran on while paused');
  // The keyboard is the game's again: the Pause key plays.
  await press(page, 'Pause');
  await expectMenuState(page, 'resumed', 'played with the Pause key');
  expect(await framesChange(page), 'the game did not run after Play');
  // From the pop-up menu, with the mouse, and back from the File menu.
  await rightClickPlayfield(page);
  await clickItem(page, 'PopupPause');
  await expectMenuState(page, 'paused', 'paused from the pop-up menu');
  expect(await framesStill(page), 'the game ran on while paused');
  await clickBar(page, 'MenuFile');
  await clickItem(page, 'MenuFilePause');
  await expectMenuState(page, 'resumed', 'played from the File menu');
  expect(await framesChange(page), 'the game did not run after Play');
  await page.close();
});

check('menus: New Game puts the bird back', async () => {
  const page = await freshGame();
  const start = await birdSpot(page);
  const { moved } = await steer(page, 'ArrowRight', 'x', 1, 60);
  require(moved, 'the bird did not move');
  await clickBar(page, 'MenuFile');
  await clickItem(page, 'MenuFileNew');
  const back = await waitFor(async () => {
    const at = await birdSpot(page);
    return at && Math.abs(at.x - start.x) <= 8 && Math.abs(at.y - start.y) <= 8;
  });
  expect(back, 'after New Game the bird is not where a game starts');
  // F2 does the same, and the keys are the game's after a menu command.
  const again = await steer(page, 'ArrowRight', 'x', 1, 60);
  expect(again.moved, 'the arrows did not move the bird after New Game');
  await press(page, 'F2');
  expect(await waitFor(async () => {
    const at = await birdSpot(page);
    return at && Math.abs(at.x - start.x) <= 8;
  }), 'after F2 the bird is not where a game starts');
  await page.close();
});

check('full screen: F11 and the View items, the browser leaving on its own', async () => {
  const page = await freshGame();
  await clickBar(page, 'View1');
  await clickItem(page, 'MenuViewFull');
  const full = await waitFor(() => page.evaluate(() => document.fullscreenElement === document.getElementById('game')));
  require(full, 'Full Screen did not take the main window to full screen');
  const inside = await page.evaluate(() => {
    const g = document.getElementById('game');
    return g.contains(document.getElementById('menubar')) && g.contains(document.getElementById('playfield'));
  });
  expect(inside, 'the menu bar or the playfield is not in the full-screen element');
  const marks = await pageMenus(page);
  compareMenu(marks.menuBar, desktop.menus.fullScreen.menuBar, 'in full screen: menu bar');
  compareMenu(marks.popupMenu, desktop.menus.fullScreen.popupMenu, 'in full screen: pop-up menu');
  // A larger screen: the picture grows by whole factors only.
  await page.setViewport({ width: 1400, height: 1000 });
  const scaled = await waitFor(() => page.evaluate(() => {
    const r = document.getElementById('playfield').getBoundingClientRect();
    return r.width === 1264 && r.height === 862 ? [r.width, r.height] : null;
  }), 5000);
  expect(scaled, 'in full screen on 1400 x 1000 the picture is not shown twice its size');
  // Esc in full screen is the browser's: the game does not end, it leaves
  // full screen as its own switch.
  await press(page, 'Escape');
  expect(!(await ended(page)), 'Esc in full screen ended the game');
  await page.evaluate(() => document.fullscreenElement && document.exitFullscreen());
  expect(await waitFor(() => page.evaluate(() => !document.fullscreenElement)), 'full screen did not end');
  await sleep(200);
  const back = await pageMenus(page);
  compareMenu(back.menuBar, desktop.menus.start.menuBar, 'back in the window: menu bar');
  compareMenu(back.popupMenu, desktop.menus.start.popupMenu, 'back in the window: pop-up menu');
  expect(await framesChange(page), 'the game does not run after full screen');
  // F11 there and back.
  await press(page, 'F11');
  expect(await waitFor(() => page.evaluate(() => Boolean(document.fullscreenElement))), 'F11 did not go full screen');
  await press(page, 'F11');
  expect(await waitFor(() => page.evaluate(() => !document.fullscreenElement)), 'F11 did not leave full screen');
  await page.setViewport({ width: 1024, height: 768 });
  await page.close();
});

check('dialogs: the description as on the desktop, Esc does nothing, Enter is OK', async () => {
  const page = await freshGame();
  await press(page, 'F1');
  require(await waitFor(() => dialogOpen(page, 'PagesDlg'), 5000), 'F1 did not open the description');
  await compareDialog(page, 'PagesDlg');
  for (let i = 0; i < 3; i++) await press(page, 'Escape');
  expect(await dialogOpen(page, 'PagesDlg'), 'Esc closed the description');
  expect(!(await ended(page)), 'Esc in the description ended the game');
  expect(await framesStill(page), 'the game ran behind the description');
  // The arrows turn the pages; the one shown last is shown again next time.
  await press(page, 'ArrowRight');
  await press(page, 'Enter');
  expect(!(await dialogOpen(page, 'PagesDlg')), 'Enter did not close the description');
  expect(await framesChange(page), 'the game did not go on after OK');
  await clickBar(page, 'MenuHelp');
  await clickItem(page, 'MenuHelpPomoc1');
  const shown = await page.evaluate(() => document.querySelector('#PagesDlg .tab[aria-selected="true"]').dataset.page);
  expectEqual(shown, 'TabSheet2', 'the page shown when the description opens again');
  await page.click('#PagesDlg [data-name="OKBtn"]');
  expect(!(await dialogOpen(page, 'PagesDlg')), 'OK did not close the description');
  await page.close();
});

check('dialogs: About, then the Advertisement, as on the desktop', async () => {
  const page = await freshGame();
  await altKey(page, 'KeyH');
  await press(page, 'KeyA');
  require(await waitFor(() => dialogOpen(page, 'AboutBox'), 5000), 'Help > About did not open the About box');
  await compareDialog(page, 'AboutBox');
  for (let i = 0; i < 3; i++) await press(page, 'Escape');
  expect(await dialogOpen(page, 'AboutBox'), 'Esc closed the About box');
  expect(await framesStill(page), 'the game ran behind the About box');
  // OK leads on to the Advertisement, over the About box.
  await press(page, 'Enter');
  expectEqual(await openDialogs(page), ['AboutBox', 'OKBottomDlg'], 'the dialogs open after the About box\'s OK');
  const onTop = await page.evaluate(() => {
    const r = document.getElementById('OKBottomDlg').getBoundingClientRect();
    return document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2).closest('dialog').id;
  });
  expectEqual(onTop, 'OKBottomDlg', 'the dialog on top');
  await compareDialog(page, 'OKBottomDlg');
  const painted = await page.evaluate(() => {
    const c = document.querySelector('#OKBottomDlg [data-name="Image1"]');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const seen = new Set();
    for (let i = 0; i < d.length; i += 4) seen.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
    return seen.size;
  });
  expect(painted >= 16, 'the advertisement picture is not painted');
  for (let i = 0; i < 3; i++) await press(page, 'Escape');
  expectEqual(await openDialogs(page), ['AboutBox', 'OKBottomDlg'], 'the dialogs open after Esc');
  expect(await framesStill(page), 'the game ran behind the Advertisement');
  await press(page, 'Enter');
  expectEqual(await openDialogs(page), [], 'the dialogs open after the Advertisement\'s OK');
  expect(await framesChange(page), 'the game did not go on after the Advertisement');

  // From the Help menu on its own: Enter in its memo is the memo's.
  await altKey(page, 'KeyH');
  await press(page, 'KeyD');
  require(await waitFor(() => dialogOpen(page, 'OKBottomDlg'), 5000), 'Help > Advertisement did not open it');
  await page.click('#OKBottomDlg [data-name="Memo1"]');
  await press(page, 'Enter');
  expect(await dialogOpen(page, 'OKBottomDlg'), 'Enter in the memo closed the Advertisement');
  await page.click('#OKBottomDlg [data-name="OKBtn"]');
  expectEqual(await openDialogs(page), [], 'the dialogs open after OK');
  await page.close();
});

check('dialogs: links open a new tab; the dialog stays in a window', async () => {
  const page = await freshGame();
  const web = desktop.dialogs.find((d) => d.name === 'AboutBox').elements.find((e) => e.name === 'Label7').text;
  const mail = desktop.dialogs.find((d) => d.name === 'AboutBox').elements.find((e) => e.name === 'Label6').text;
  await clickBar(page, 'MenuHelp');
  await clickItem(page, 'MenuHelpAbout');
  require(await waitFor(() => dialogOpen(page, 'AboutBox'), 5000), 'About did not open');
  await page.click('#AboutBox [data-name="Label7"]');
  await page.click('#AboutBox [data-name="Label6"]');
  await press(page, 'Enter');
  await page.click('#OKBottomDlg [data-name="Button1"]');
  await page.click('#OKBottomDlg [data-name="Button2"]');
  const opened = await page.evaluate(() => window.__plumoraOpened);
  expectEqual(opened.slice(0, 3), [[web, '_blank', 'noopener'], [`mailto:${mail}`, '_blank', 'noopener'],
    [web, '_blank', 'noopener']], 'the addresses opened');
  expect(opened.length === 4 && /^mailto:[^@]+@/.test(opened[3][0]) && opened[3][0] !== `mailto:${mail}`,
    `the Advertisement's e-mail opened ${JSON.stringify(opened[3])}`);
  expectEqual(await openDialogs(page), ['AboutBox', 'OKBottomDlg'], 'the dialogs open after the links');
  expect(!(await ended(page)), 'a link in a window ended the game');
  await page.close();
});

check('dialogs: a link in full screen ends the game', async () => {
  const page = await freshGame();
  await press(page, 'F11');
  require(await waitFor(() => page.evaluate(() => Boolean(document.fullscreenElement))), 'F11 did not go full screen');
  await altKey(page, 'KeyH');
  await press(page, 'KeyA');
  require(await waitFor(() => dialogOpen(page, 'AboutBox'), 5000), 'About did not open in full screen');
  await page.click('#AboutBox [data-name="Label7"]');
  expect(await waitFor(() => ended(page), 5000), 'the game did not end after a link in full screen');
  expectEqual(await openDialogs(page), [], 'the dialogs open after the end');
  expect(await waitFor(() => page.evaluate(() => !document.fullscreenElement), 5000), 'full screen stayed after the end');
  expect(await framesStill(page), 'frames went on after the end');
  await page.close();
});

check('close: Esc ends the game and the page says so', async () => {
  const page = await freshGame();
  await press(page, 'Escape');
  expect(await waitFor(() => ended(page), 5000), 'Esc did not end the game');
  const notice = await page.evaluate(() => document.getElementById('ended').innerText);
  expect(/ended/i.test(notice) && /reload/i.test(notice), `the notice reads ${JSON.stringify(notice)}`);
  expect(await framesStill(page), 'frames went on after the end');
  // Close on the menu bar does the same.
  const second = await freshGame();
  await clickBar(second, 'Close1');
  expect(await waitFor(() => ended(second), 5000), 'Close on the menu bar did not end the game');
  await second.close();
  await page.close();
});

check('sound: the three sounds are decoded and start when the rules play them', async () => {
  const page = await freshGame();
  const sound = () => page.evaluate(() => JSON.parse(JSON.stringify(window.__plumoraSound)));
  await sleep(1000);
  expectEqual((await sound()).started.length, 0, 'sounds started in a new game before any key');
  // A dropping, fired high above the ground: "stuk" when it lands.
  await tap(page, 'Space');
  const landing = await waitFor(async () => (await sound()).started[0], 15000);
  require(landing, 'no sound started after a dropping was fired');
  expectEqual(landing.state, 'running', 'the sound device when the landing sound started');
  // Down to the ground, then to and fro, dropping: a worm eaten or a
  // creature hit ("zdech"), and sooner or later a tiger or a spider gets
  // the bird ("koniec").
  await keyDown(page, 'ArrowDown');
  await sleep(4000);
  await keyUp(page, 'ArrowDown');
  const heard = async () => [...new Set((await sound()).started.map((e) => e.length))].sort((a, b) => a - b);
  const all = await waitFor(async () => {
    for (const key of ['ArrowLeft', 'ArrowRight']) {
      await keyDown(page, key);
      for (let i = 0; i < 6; i++) {
        await tap(page, 'Space');
        await sleep(150);
      }
      await keyUp(page, key);
    }
    return (await heard()).length >= 3;
  }, 90000, 0);
  const lengths = await heard();
  const seen = await sound();
  expect(all, `not all three sounds were heard in a minute and a half of play: ${JSON.stringify(lengths)}`);
  expectEqual(lengths.length, 3, 'the number of different sounds started');
  // The landing's is the shortest of the three.
  expectEqual(landing.length, lengths[0], 'the first sound after a dropping (its landing)');
  const decoded = new Set(seen.decoded.filter((n) => n > 0));
  expect(lengths.every((n) => decoded.has(n)), `a sound started that was not decoded: ${JSON.stringify(seen)}`);
  expect(seen.contexts === 1, `${seen.contexts} sound devices were made`);
  await page.close();
});

check('message box: title, text and OK as on the desktop; Enter is OK', async () => {
  const page = await freshGame();
  // The game's boxes need a game played to the ninth worm; the page's box
  // is shown with the warning's text as the game shows it.
  await page.evaluate(() => window.PlumoraUi.showMessage(' Be Careful !'));
  require(await dialogOpen(page, 'message'), 'the message box did not open');
  const box = await page.evaluate(() => {
    const m = document.getElementById('message');
    return {
      title: m.querySelector('.titlebar').textContent,
      text: document.getElementById('message-text').textContent,
      buttons: [...m.querySelectorAll('button')].map((b) => b.textContent),
    };
  });
  expectEqual(box, { title: desktop.messageBox.title, text: ' Be Careful !', buttons: desktop.messageBox.buttons },
    'the message box');
  await press(page, 'Enter');
  expect(!(await dialogOpen(page, 'message')), 'Enter did not close the message box');
  expect(!(await ended(page)), 'the game ended with the message box');
  await page.close();
});

check('the page names its own icon', async () => {
  const page = await freshGame();
  const icon = await page.evaluate(async () => {
    const link = document.querySelector('link[rel~="icon"]');
    if (!link) return null;
    const response = await fetch(link.href);
    return { href: link.getAttribute('href'), status: response.status, type: response.headers.get('content-type') };
  });
  require(icon, 'no icon link in the page');
  expect(icon.status === 200 && /^image\//.test(icon.type), `the icon ${icon.href}: ${icon.status} ${icon.type}`);
  expect(!/^(https?:)?\/\//.test(icon.href), `the icon is not the site's own: ${icon.href}`);
  await page.close();
});

check('no scrolling: the keys the game uses never move the page', async () => {
  const page = await freshGame();
  for (const key of ['Space', 'ArrowDown', 'ArrowUp', 'ArrowRight', 'ArrowLeft', 'PageDown', 'End', 'Home',
    'PageUp', 'KeyZ', 'Numpad2', 'F2']) {
    await press(page, key);
  }
  expectEqual(scrolled, [], 'keys after which the page had scrolled (in every check so far)');
  const fits = await page.evaluate(() => [document.documentElement.scrollHeight <= innerHeight,
    document.documentElement.scrollWidth <= innerWidth]);
  expectEqual(fits, [true, true], 'the page fits its window');
  await page.close();
});

check('no page errors, console errors or failed requests', async () => {
  const failed = server.requests.filter((r) => r.status !== 200).map((r) => `${r.path}: ${r.status}`);
  expectEqual(failed, [], 'requests the site could not answer');
  expectEqual(problems, [], 'errors seen in the pages');
});

// ---- Running them ----------------------------------------------------------------

let passed = 0;
let failed = 0;
server = await serveFolder(site);
const launched = await launchBrowser();
browser = launched.browser;
try {
  for (const c of checks) {
    if (only && !c.name.includes(only)) continue;
    current = { failures: [] };
    const started = Date.now();
    try {
      await c.run();
    } catch (error) {
      current.failures.push(error instanceof CheckFailed ? error.message : `${error.stack || error}`);
    }
    for (const page of await browser.pages()) {
      if (page.url() !== 'about:blank') await page.close().catch(() => {});
    }
    const seconds = ((Date.now() - started) / 1000).toFixed(1);
    if (current.failures.length === 0) {
      passed += 1;
      console.log(`ok      ${c.name} (${seconds} s)`);
    } else {
      failed += 1;
      console.log(`FAILED  ${c.name} (${seconds} s)`);
      for (const f of current.failures) console.log(`        - ${f}`);
    }
  }
} finally {
  await launched.close();
  await server.close();
}
console.log(`page test: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
