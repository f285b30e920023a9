// What the page's test and the screenshot tool share: the site served from
// a folder on a port of the loopback interface, Debian's Chromium started
// headless through puppeteer-core, and a page opened on the game with the
// hooks that watch its sound and its errors.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.json': 'application/json',
  '.data': 'application/octet-stream',
};

// Serves the files of `root` on 127.0.0.1 at a free port. Resolves to
// { url, close, requests }: every request is noted with its status.
export function serveFolder(root) {
  const requests = [];
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    let name = decodeURIComponent(url.pathname);
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name));
    const inside = file.startsWith(path.resolve(root) + path.sep);
    fs.readFile(file, (error, body) => {
      const status = !inside || error ? 404 : 200;
      requests.push({ path: url.pathname, status });
      if (status !== 200) {
        res.writeHead(404, { 'Content-Type': 'text/plain' });
        res.end('not found');
        return;
      }
      res.writeHead(200, {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-store',
      });
      res.end(body);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      resolve({
        url: `http://127.0.0.1:${port}/`,
        requests,
        close: () => new Promise((done) => server.close(done)),
      });
    });
  });
}

// The package's real binary: its shell wrapper prints a harmless error and
// adds flags of its own.
export const chromiumPath = process.env.CHROMIUM || '/usr/lib/chromium/chromium';

// Starts headless Chromium with a fresh profile that is removed on close.
export async function launchBrowser({ width = 1024, height = 768 } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'plumora-page-'));
  const args = [
    '--headless=new',
    '--disable-gpu',
    '--no-first-run',
    '--no-default-browser-check',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    // The game's sound starts without a click, as a test cannot give one
    // before the first key.
    '--autoplay-policy=no-user-gesture-required',
    `--window-size=${width},${height}`,
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromiumPath,
    headless: true,
    userDataDir: profile,
    args,
    defaultViewport: { width, height },
  });
  const close = async () => {
    await browser.close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// Runs in the page before any of its scripts: counts the sound buffers the
// page decodes and every sound it starts, with the length of the buffer
// started, so that a test can tell the three sounds apart.
function soundHooks() {
  const seen = { contexts: 0, decoded: [], started: [] };
  window.__plumoraSound = seen;
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return;
  const decode = Context.prototype.decodeAudioData;
  Context.prototype.decodeAudioData = function (data, ...rest) {
    const promise = decode.call(this, data, ...rest);
    if (promise && promise.then) {
      promise.then((buffer) => seen.decoded.push(buffer.length), () => seen.decoded.push(-1));
    }
    return promise;
  };
  const create = Context.prototype.createBuffer;
  Context.prototype.createBuffer = function (...args) {
    const buffer = create.apply(this, args);
    seen.decoded.push(buffer.length);
    return buffer;
  };
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    seen.started.push({ length: this.buffer ? this.buffer.length : 0, state: this.context.state, at: performance.now() });
    return start.apply(this, args);
  };
  const Original = Context;
  window.AudioContext = class extends Original {
    constructor(...args) {
      super(...args);
      seen.contexts += 1;
    }
  };
}

// Opens the game in a new page of `browser`: page errors, console errors
// and failed requests are collected in `problems`; `prepare`, if given,
// runs on the page before it loads. Resolves once the game has called
// PlumoraUi.ready.
export async function openGame(browser, url, problems, prepare = null) {
  const page = await browser.newPage();
  if (prepare) await prepare(page);
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
  });
  page.on('requestfailed', (request) => {
    problems.push(`request failed: ${request.url()} (${request.failure()?.errorText})`);
  });
  page.on('response', (response) => {
    if (response.status() >= 400) problems.push(`request ${response.url()}: HTTP ${response.status()}`);
  });
  await page.evaluateOnNewDocument(soundHooks);
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => document.documentElement.dataset.ready === '1', { timeout: 60000 });
  return page;
}
