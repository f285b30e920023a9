#!/usr/bin/env node
// Serves the browser game's static site (build-web/site/ by default) on
// http://127.0.0.1:8640/ with node's own modules only:
//   node tools/web/serve.mjs [FOLDER] [--port N]
// Files only: no directory listings, nothing outside the folder (also not
// through a link), GET and HEAD only. Text and the module are sent gzipped
// to a browser that takes it, compressed before the server starts (and
// again when a file changed), so that no first request waits for it. The
// address is the last line printed; Ctrl-C or SIGTERM stops the server
// cleanly.
import { createServer } from 'node:http';
import { promises as fs } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzip } from 'node:zlib';
import { promisify } from 'node:util';

const gzipped = promisify(gzip);
const here = path.dirname(fileURLToPath(import.meta.url));

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
};
// Worth compressing: text and the module.
const compressible = new Set(['.html', '.js', '.mjs', '.css', '.json', '.txt', '.wasm', '.svg', '.webmanifest']);

function usage(message) {
  console.error(`serve.mjs: ${message}`);
  console.error('usage: node tools/web/serve.mjs [FOLDER] [--port N]');
  process.exit(2);
}

function parseArguments(args) {
  let folder = path.join(here, '..', '..', 'build-web', 'site');
  let port = 8640;
  for (let i = 0; i < args.length; i++) {
    if (args[i] === '--port') {
      port = Number(args[++i]);
      if (!Number.isInteger(port) || port < 0 || port > 65535) usage('the port must be a number from 0 to 65535');
    } else if (args[i].startsWith('-')) {
      usage(`unknown option ${args[i]}`);
    } else {
      folder = args[i];
    }
  }
  return { folder: path.resolve(folder), port };
}

const { folder, port } = parseArguments(process.argv.slice(2));

let root;
try {
  root = await fs.realpath(folder);
  if (!(await fs.stat(root)).isDirectory()) throw new Error('not a folder');
} catch {
  console.error(`serve.mjs: no site in ${folder} (build it first)`);
  process.exit(1);
}

// The file a request path names inside the root, or null. "/" and a
// folder's own path name its index.html; everything is checked to stay
// inside the root once links are followed.
async function fileFor(requestPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(requestPath);
  } catch {
    return null;
  }
  if (decoded.includes('\0') || decoded.includes('\\')) return null;
  let wanted = path.resolve(root, '.' + path.posix.normalize('/' + decoded));
  if (decoded.endsWith('/')) wanted = path.join(wanted, 'index.html');
  let real;
  try {
    real = await fs.realpath(wanted);
  } catch {
    return null;
  }
  if (real !== root && !real.startsWith(root + path.sep)) return null;
  const stat = await fs.stat(real);
  return stat.isFile() ? { file: real, stat } : null;
}

// Compressed copies, kept while the file is unchanged.
const compressed = new Map();

async function gzipOf(file, stat) {
  const known = compressed.get(file);
  if (known && known.mtimeMs === stat.mtimeMs && known.size === stat.size) return known.body;
  const body = await gzipped(await fs.readFile(file), { level: 9 });
  compressed.set(file, { mtimeMs: stat.mtimeMs, size: stat.size, body });
  return body;
}

// Compresses what can be before the first request.
async function precompress(folder) {
  for (const entry of await fs.readdir(folder, { withFileTypes: true })) {
    const file = path.join(folder, entry.name);
    if (entry.isDirectory()) await precompress(file);
    else if (entry.isFile() && compressible.has(path.extname(entry.name).toLowerCase()))
      await gzipOf(file, await fs.stat(file));
  }
}

function refuse(response, status, text) {
  response.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', 'Cache-Control': 'no-store' });
  response.end(`${text}\n`);
}

async function handle(request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.setHeader('Allow', 'GET, HEAD');
    refuse(response, 405, 'Method not allowed');
    return;
  }
  const requestPath = new URL(request.url, 'http://localhost').pathname;
  const found = await fileFor(requestPath);
  if (!found) {
    refuse(response, 404, 'Not found');
    return;
  }
  const extension = path.extname(found.file).toLowerCase();
  const headers = {
    'Content-Type': types[extension] || 'application/octet-stream',
    // A rebuilt site is seen at the next load.
    'Cache-Control': 'no-cache',
    'Last-Modified': found.stat.mtime.toUTCString(),
    'X-Content-Type-Options': 'nosniff',
  };
  let body;
  if (compressible.has(extension) && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
    body = await gzipOf(found.file, found.stat);
    headers['Content-Encoding'] = 'gzip';
    headers.Vary = 'Accept-Encoding';
  } else {
    body = await fs.readFile(found.file);
  }
  headers['Content-Length'] = body.length;
  response.writeHead(200, headers);
  response.end(request.method === 'HEAD' ? undefined : body);
}

const sockets = new Set();
const server = createServer((request, response) => {
  handle(request, response).catch(() => {
    if (!response.headersSent) refuse(response, 500, 'Internal error');
    else response.destroy();
  });
});
server.on('connection', (socket) => {
  sockets.add(socket);
  socket.on('close', () => sockets.delete(socket));
});
server.on('error', (error) => {
  console.error(`serve.mjs: cannot serve on 127.0.0.1:${port}: ${error.message}`);
  process.exit(1);
});

function stop() {
  server.close(() => process.exit(0));
  // Open keep-alive connections would hold the server up.
  for (const socket of sockets) socket.destroy();
}
process.on('SIGINT', stop);
process.on('SIGTERM', stop);

await precompress(root).catch(() => {});
server.listen(port, '127.0.0.1', () => {
  console.log(`Serving ${root}`);
  console.log(`http://127.0.0.1:${server.address().port}/`);
});
