// browser_figures.mjs: the browser game measured in Debian's headless
// Chromium, beside yardsticks measured in the same run. Started by
// browser_figures.sh, which measures the desktop's tick first and passes its
// report line; see there for the figures and their targets.
//
//   node browser_figures.mjs --site DIR [--native-line LINE] [--runs N]
//        [--play-seconds S] [--settle-seconds S] [--modules DIR]
//        [--only size|reference]
//
// --only size measures the transfer size of any folder (every file in it);
// --only reference times the blank reference page alone. Prints one table;
// exit status 2 when something could not be measured, else 0 (a missed
// target is a verdict in the table, not a failure of the run).
import { spawnSync } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync, existsSync } from "node:fs";
import { createServer } from "node:http";
import { createRequire } from "node:module";
import { loadavg, tmpdir } from "node:os";
import { dirname, extname, join, relative, resolve, sep } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const repo = resolve(here, "../..");

class CannotMeasure extends Error {}

function parseArguments(argv) {
    const options = {
        site: join(repo, "build-web/site"),
        reference: join(here, "blank_canvas.html"),
        modules: join(repo, "web/tests"),
        runs: 9,
        playSeconds: 10,
        settleSeconds: 1,
        nativeLine: "",
        only: "",
    };
    const names = {
        "--site": "site", "--reference": "reference", "--modules": "modules", "--runs": "runs",
        "--play-seconds": "playSeconds", "--settle-seconds": "settleSeconds", "--native-line": "nativeLine",
        "--only": "only",
    };
    for (let i = 0; i < argv.length; i += 2) {
        const key = names[argv[i]];
        if (!key || i + 1 >= argv.length) throw new CannotMeasure(`unknown or incomplete option ${argv[i]}`);
        options[key] = typeof options[key] === "number" ? Number(argv[i + 1]) : argv[i + 1];
    }
    if (!(options.runs >= 1) || !(options.playSeconds > 0) || !(options.settleSeconds >= 0))
        throw new CannotMeasure("runs, play and settle seconds must be positive numbers");
    return options;
}

// ---- transfer size ------------------------------------------------------

// Bytes of `file` after gzip -9 (no name or time stored, as a server
// compressing on the fly sends it).
function gzippedSize(file) {
    const result = spawnSync("gzip", ["-9", "-n", "-c", file], { maxBuffer: 1 << 30 });
    if (result.status !== 0) throw new CannotMeasure(`gzip failed on ${file}: ${result.stderr}`);
    return result.stdout.length;
}

function filesUnder(dir) {
    const found = [];
    for (const entry of readdirSync(dir, { withFileTypes: true })) {
        const path = join(dir, entry.name);
        if (entry.isDirectory()) found.push(...filesUnder(path));
        else if (entry.isFile()) found.push(path);
    }
    return found.sort();
}

// The files index.html names itself (src= and href= of relative addresses).
function namedByIndex(site) {
    const index = join(site, "index.html");
    if (!existsSync(index)) return [];
    const text = readFileSync(index, "utf8");
    const names = [];
    for (const match of text.matchAll(/\b(?:src|href)\s*=\s*["']([^"'#?]+)[^"']*["']/gi)) {
        const address = match[1];
        if (/^[a-z][a-z0-9+.-]*:/i.test(address) || address.startsWith("//")) continue;
        names.push(address.replace(/^\.?\//, ""));
    }
    return names;
}

// sizes: [{ name, bytes, gzipped }] for the given names relative to site.
function sizesOf(site, names) {
    return [...new Set(names)].sort().map((name) => {
        const path = join(site, name);
        if (!existsSync(path) || !statSync(path).isFile()) return { name, missing: true };
        return { name, bytes: statSync(path).size, gzipped: gzippedSize(path) };
    });
}

// ---- a static server for the site and the reference page ----------------

const types = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".mjs": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8", ".wasm": "application/wasm", ".png": "image/png", ".ico": "image/x-icon",
    ".svg": "image/svg+xml", ".json": "application/json", ".wav": "audio/wav",
};
const referencePath = "/measure/blank_canvas.html";
// Pages under this prefix are the same files sent cross-origin isolated,
// where performance.now() has a 5 us step instead of 100 us.
const isolatedPrefix = "/isolated";

function startServer(site, reference) {
    const server = createServer((request, response) => {
        const headers = { "Cache-Control": "no-store" };
        let path;
        try {
            path = decodeURIComponent(new URL(request.url, "http://x").pathname);
        } catch {
            response.writeHead(400, headers);
            response.end();
            return;
        }
        if (path.startsWith(isolatedPrefix + "/")) {
            path = path.slice(isolatedPrefix.length);
            headers["Cross-Origin-Opener-Policy"] = "same-origin";
            headers["Cross-Origin-Embedder-Policy"] = "require-corp";
        }
        let file;
        if (path === referencePath) file = reference;
        else {
            file = resolve(site, "." + (path.endsWith("/") ? path + "index.html" : path));
            if (file !== site && !file.startsWith(site + sep)) file = "";
        }
        if (!file || !existsSync(file) || !statSync(file).isFile()) {
            response.writeHead(404, headers);
            response.end();
            return;
        }
        headers["Content-Type"] = types[extname(file)] ?? "application/octet-stream";
        response.writeHead(200, headers);
        response.end(readFileSync(file));
    });
    return new Promise((done, failed) => {
        server.once("error", failed);
        server.listen(0, "127.0.0.1", () => done(server));
    });
}

// ---- the browser ----------------------------------------------------------

async function loadPuppeteer(modules) {
    const packageFile = join(modules, "package.json");
    if (!existsSync(packageFile)) throw new CannotMeasure(`no package.json in ${modules}`);
    let entry;
    try {
        entry = createRequire(packageFile).resolve("puppeteer-core");
    } catch {
        throw new CannotMeasure(`puppeteer-core is not installed in ${modules} (npm ci there)`);
    }
    const loaded = await import(pathToFileURL(entry).href);
    return loaded.default ?? loaded;
}

async function launch(puppeteer, profile) {
    const args = ["--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-component-update",
        "--disable-sync"];
    if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
    return puppeteer.launch({
        executablePath: process.env.CHROMIUM_BIN || "/usr/lib/chromium/chromium",
        headless: true,
        userDataDir: profile,
        args,
    });
}

// Put into every page before its own scripts: the moment of the first
// putImageData and of the first animation frame after it, and a count of
// the frames the canvas received (the puts of one task count once).
const pageHook = () => {
    const put = CanvasRenderingContext2D.prototype.putImageData;
    const marks = { firstPut: null, firstFrame: null, puts: 0, frames: 0 };
    window.__measure = marks;
    let pending = false;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
        if (marks.firstPut === null) {
            marks.firstPut = performance.now();
            requestAnimationFrame(() => { marks.firstFrame = performance.now(); });
        }
        ++marks.puts;
        if (!pending) {
            pending = true;
            queueMicrotask(() => { pending = false; ++marks.frames; });
        }
        return put.apply(this, args);
    };
};

async function openPage(context, address, log) {
    const page = await context.newPage();
    page.on("pageerror", (error) => log.errors.push(String(error.message ?? error)));
    page.on("requestfailed", (request) => log.failed.push(request.url()));
    page.on("response", (response) => {
        if (response.status() >= 400) log.failed.push(`${response.url()} (${response.status()})`);
        log.requested.push(response.url());
    });
    await page.evaluateOnNewDocument(pageHook);
    await page.goto(address, { waitUntil: "load", timeout: 30000 });
    await page.waitForFunction(() => window.__measure.firstFrame !== null, { timeout: 30000, polling: 50 });
    return page;
}

const newLog = () => ({ errors: [], failed: [], requested: [] });

// One navigation in a fresh context (nothing cached): ms from navigation
// start to the first put and to the frame after it.
async function firstFrame(browser, address, log) {
    const context = await browser.createBrowserContext();
    try {
        const page = await openPage(context, address, log);
        return await page.evaluate(() => ({ put: window.__measure.firstPut, frame: window.__measure.firstFrame }));
    } finally {
        await context.close();
    }
}

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const mid = sorted.length >> 1;
    return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// The game played: the playfield clicked (the page's first user action,
// which also opens its sound), a settling while, then the right arrow held
// for `seconds`. Counts the page's ticks (its own counter), the animation
// frames (a requestAnimationFrame loop of ours) and the frames the canvas
// received over those seconds, and the page's own time inside its ticks.
async function play(browser, address, settleSeconds, seconds, log) {
    const context = await browser.createBrowserContext();
    try {
        const page = await openPage(context, address, log);
        await page.waitForFunction(() => typeof Module === "object" && typeof Module._plumora_ticks === "function" &&
            typeof Module._plumora_tick_ms === "function", { timeout: 30000, polling: 50 })
            .catch(() => { throw new CannotMeasure("the page exports no _plumora_ticks / _plumora_tick_ms"); });
        await page.evaluate(() => {
            window.__measure.animationFrames = 0;
            const count = () => { ++window.__measure.animationFrames; requestAnimationFrame(count); };
            requestAnimationFrame(count);
        });
        await page.click("#playfield");
        await sleep(settleSeconds * 1000);
        const sample = () => page.evaluate(() => ({
            now: performance.now(), frames: window.__measure.animationFrames, received: window.__measure.frames,
            ticks: Module._plumora_ticks(), tickMs: Module._plumora_tick_ms(),
            focus: document.hasFocus(), visible: document.visibilityState,
        }));
        await page.keyboard.down("ArrowRight");
        const start = await sample();
        await sleep(seconds * 1000);
        const end = await sample();
        await page.keyboard.up("ArrowRight");
        const span = (end.now - start.now) / 1000;
        return {
            seconds: span,
            tickRate: (end.ticks - start.ticks) / span,
            frameRate: (end.frames - start.frames) / span,
            receivedRate: (end.received - start.received) / span,
            // Over the whole run, as the desktop's report counts it.
            ticks: end.ticks,
            tickUs: end.ticks > 0 ? (end.tickMs * 1000) / end.ticks : NaN,
            heldTickUs: (end.tickMs - start.tickMs) * 1000 / Math.max(1, end.ticks - start.ticks),
            isolated: await page.evaluate(() => crossOriginIsolated),
            focused: start.focus && end.focus && end.visible === "visible",
        };
    } finally {
        await context.close();
    }
}

// ---- the table --------------------------------------------------------------

const kb = (bytes) => (bytes / 1000).toFixed(1);
const verdict = (ok) => (ok ? "ok" : "FAILS");
const row = (what, figure, target, judged) =>
    console.log(`${what.padEnd(34)} ${figure.padEnd(44)} ${target.padEnd(26)} ${judged}`);

function printSizes(sizes, unloaded) {
    let total = 0;
    let raw = 0;
    for (const s of sizes) {
        if (s.missing) throw new CannotMeasure(`the page loads ${s.name}, which the folder lacks`);
        total += s.gzipped;
        raw += s.bytes;
        row(`  ${s.name}`, `${kb(s.gzipped)} KB gzipped (${kb(s.bytes)} KB)`, "", "");
    }
    row("transfer size, gzip -9, in all", `${kb(total)} KB (${kb(raw)} KB uncompressed)`, "<= 400 KB (1 KB = 1000 B)",
        verdict(total <= 400000));
    for (const name of unloaded) row(`  not loaded: ${name}`, "(not counted)", "", "");
}

function nativeFields(line) {
    const field = (name) => {
        const match = line.match(new RegExp(` ${name}=([0-9.]+)`));
        return match ? Number(match[1]) : NaN;
    };
    return { ticks: field("ticks"), tickUs: field("tick_mean_us"), cpuUs: field("tick_cpu_us"), rate: field("rate") };
}

async function main() {
    const options = parseArguments(process.argv.slice(2));
    const site = resolve(options.site);
    if (!existsSync(site) || !statSync(site).isDirectory()) throw new CannotMeasure(`no site folder at ${site}`);

    if (options.only === "size") {
        printSizes(sizesOf(site, filesUnder(site).map((f) => relative(site, f))), []);
        return;
    }
    const referenceOnly = options.only === "reference";
    if (!referenceOnly && !existsSync(join(site, "index.html"))) throw new CannotMeasure(`no index.html in ${site}`);
    if (!referenceOnly && !nativeFields(options.nativeLine).tickUs)
        throw new CannotMeasure("no native tick time given (--native-line)");

    const puppeteer = await loadPuppeteer(options.modules);
    const server = await startServer(site, resolve(options.reference));
    const origin = `http://127.0.0.1:${server.address().port}`;
    const profile = mkdtempSync(join(tmpdir(), "plumora-measure-"));
    let browser;
    try {
        browser = await launch(puppeteer, profile);
        const pages = { blank: origin + referencePath, game: origin + "/index.html" };
        const order = referenceOnly ? ["blank"] : ["blank", "game"];
        const logs = { blank: newLog(), game: newLog() };
        const times = { blank: [], game: [] };
        // One unrecorded navigation of each first: the browser's own
        // start-up (its processes, the files' first read from disk) is in
        // neither figure. Then the pages take turns, each in a fresh context.
        for (const name of order) await firstFrame(browser, pages[name], newLog());
        for (let run = 0; run < options.runs; ++run)
            for (const name of order) times[name].push(await firstFrame(browser, pages[name], logs[name]));

        const firstOf = (name) => ({
            frame: median(times[name].map((t) => t.frame)),
            put: median(times[name].map((t) => t.put)),
            all: times[name].map((t) => t.frame.toFixed(1)).join(" "),
        });
        const blank = firstOf("blank");
        console.log(`headless ${await browser.version()}; every navigation in a fresh browser context (no cache),`);
        console.log(`after one unrecorded navigation of each page; load average ${loadavg().map((l) => l.toFixed(2)).join(" ")}`);
        row("what", "figure", "target", "verdict");
        if (referenceOnly) {
            row("first frame, blank canvas", `${blank.frame.toFixed(1)} ms (put at ${blank.put.toFixed(1)})`,
                `median of ${options.runs}`, "");
            row("  every run", blank.all, "", "");
            return;
        }

        const played = await play(browser, origin + isolatedPrefix + "/index.html", options.settleSeconds,
            options.playSeconds, logs.game);
        const game = firstOf("game");
        const origins = new Set([origin]);
        const loaded = logs.game.requested.map((u) => new URL(u)).filter((u) => origins.has(u.origin))
            .map((u) => u.pathname.replace(new RegExp(`^${isolatedPrefix}/`), "/").replace(/^\//, ""))
            .map((p) => (p === "" ? "index.html" : p));
        const names = [...new Set([...loaded, ...namedByIndex(site)])];
        const unloaded = filesUnder(site).map((f) => relative(site, f)).filter((n) => !names.includes(n));

        printSizes(sizesOf(site, names), unloaded);

        const ratio = game.frame / blank.frame;
        row("first frame, blank canvas", `${blank.frame.toFixed(1)} ms (put at ${blank.put.toFixed(1)})`,
            `median of ${options.runs}`, "");
        row("first frame, the game", `${game.frame.toFixed(1)} ms (put at ${game.put.toFixed(1)})`,
            `median of ${options.runs}`, "");
        row("  first frame ratio", `${ratio.toFixed(2)} x the blank canvas`, "<= 2", verdict(ratio <= 2));
        row("  every run, blank", blank.all, "", "");
        row("  every run, game", game.all, "", "");

        const want = Math.min(100, played.frameRate);
        const off = played.tickRate / want - 1;
        row(`ticks, right arrow held ${played.seconds.toFixed(1)} s`, `${played.tickRate.toFixed(2)} ticks/s`,
            `${want.toFixed(2)} +- 1 %`, verdict(Math.abs(off) <= 0.01));
        row("  animation frames, same seconds", `${played.frameRate.toFixed(2)} frames/s`, "", "");
        row("  frames the canvas received", `${played.receivedRate.toFixed(2)} a second`, "", "");

        const native = nativeFields(options.nativeLine);
        row("tick in the page", `${played.tickUs.toFixed(1)} us (${played.ticks} ticks; ${played.heldTickUs.toFixed(1)} held)`,
            "", "");
        row("tick on the desktop", `${native.tickUs.toFixed(1)} us wall (${native.ticks} ticks; ${native.cpuUs.toFixed(1)} CPU)`,
            "", "");
        row("  tick cost ratio, page / desktop", `${(played.tickUs / native.tickUs).toFixed(2)}`, "no target", "");
        if (!played.isolated) console.log("note: the play page was not cross-origin isolated (100 us clock steps)");
        if (!played.focused) console.log("note: the page lost focus or visibility during the play");
        for (const name of order) {
            for (const e of logs[name].errors) console.log(`note: page error on the ${name} page: ${e}`);
            for (const f of new Set(logs[name].failed)) console.log(`note: failed request on the ${name} page: ${f}`);
        }
    } finally {
        if (browser) await browser.close();
        server.close();
        rmSync(profile, { recursive: true, force: true });
    }
}

try {
    await main();
} catch (error) {
    console.error(`browser_figures: ${error instanceof CannotMeasure ? error.message : error.stack ?? error}`);
    process.exit(2);
}
