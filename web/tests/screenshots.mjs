// Pictures of the page for people to look at: the game, each menu open,
// each dialog (the description on each of its pages), the message box, full
// screen and the notice that the game has ended.
//   node web/tests/screenshots.mjs --site build-web/site --out DIR
import fs from 'node:fs';
import path from 'node:path';
import { launchBrowser, openGame, serveFolder } from './page_harness.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 && at + 1 < args.length ? args[at + 1] : fallback;
};
const site = path.resolve(option('--site', 'build-web/site'));
const out = path.resolve(option('--out', 'build-web/screenshots'));
fs.mkdirSync(out, { recursive: true });

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const server = await serveFolder(site);
const { browser, close } = await launchBrowser();
const problems = [];
try {
  const page = await openGame(browser, server.url, problems);
  const shot = async (name) => {
    await sleep(150);
    await page.screenshot({ path: path.join(out, `${name}.png`) });
    console.log(path.join(out, `${name}.png`));
  };
  const barItem = (name) => page.$(`#menubar [data-name="${name}"]`);
  await sleep(500);
  await shot('page');
  for (const menu of ['MenuFile', 'View1', 'MenuHelp']) {
    await (await barItem(menu)).click();
    await shot(`menu_${menu}`);
    await page.keyboard.press('Escape');
    await page.keyboard.press('Escape');
  }
  const box = await (await page.$('#playfield')).boundingBox();
  await page.mouse.click(box.x + 300, box.y + 150, { button: 'right' });
  await shot('popup');
  await page.keyboard.press('Escape');

  await page.keyboard.press('F1');
  await shot('PagesDlg_1');
  await page.keyboard.press('ArrowRight');
  await shot('PagesDlg_2');
  await page.keyboard.press('ArrowRight');
  await shot('PagesDlg_3');
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('Enter');

  await page.keyboard.down('Alt');
  await page.keyboard.press('KeyH');
  await page.keyboard.up('Alt');
  await page.keyboard.press('KeyA');
  await shot('AboutBox');
  await page.keyboard.press('Enter');
  await shot('OKBottomDlg');
  await page.keyboard.press('Enter');

  // Full screen on a larger screen: the picture twice its size.
  await page.setViewport({ width: 1400, height: 1000 });
  await page.keyboard.press('F11');
  await sleep(300);
  await shot('full_screen');
  await page.evaluate(() => document.exitFullscreen().catch(() => {}));
  await page.setViewport({ width: 1024, height: 768 });
  await sleep(300);

  // The game's own messages need a whole game played; the box is shown
  // with the warning's text directly and left open.
  await page.evaluate(() => window.PlumoraUi.showMessage(' Be Careful !'));
  await shot('message');

  const page2 = await openGame(browser, server.url, problems);
  await page2.keyboard.press('Escape');
  await sleep(200);
  await page2.screenshot({ path: path.join(out, 'ended.png') });
  console.log(path.join(out, 'ended.png'));
} finally {
  await close();
  await server.close();
}
for (const p of problems) console.log(p);
