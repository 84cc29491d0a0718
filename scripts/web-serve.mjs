// A static server for the built site, on 127.0.0.1 only:
//   node scripts/web-serve.mjs SITE_DIRECTORY [PORT]
// Prints "serving http://127.0.0.1:PORT/" once it listens (PORT 0 picks a free one).
// A file's precompressed copy beside it (NAME.br, NAME.gz, as scripts/web
// writes them) is sent instead, with its Content-Encoding, to a browser that takes it.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
};

// The encodings of the precompressed copies, the smallest first.
const encodings = [['br', '.br'], ['gzip', '.gz']];

// The file to send for `file`: its best precompressed copy that the request accepts and that is
// no older than the file, or the file itself.
async function chosenCopy(file, accepted) {
  const taken = new Set(String(accepted || '').split(',').map((part) => part.split(';')[0].trim().toLowerCase()));
  const original = await stat(file);
  for (const [encoding, suffix] of encodings) {
    if (!taken.has(encoding)) continue;
    try {
      if ((await stat(file + suffix)).mtimeMs >= original.mtimeMs) return { path: file + suffix, encoding };
    } catch {
      // No such copy: the next one, or the file itself.
    }
  }
  return { path: file, encoding: null };
}

const root = resolve(process.argv[2] || '.');
const port = Number(process.argv[3] || 8017);

const server = createServer(async (request, response) => {
  let path;
  try {
    path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
  } catch {
    response.writeHead(400).end('bad request');
    return;
  }
  if (path.endsWith('/')) path += 'index.html';
  const file = normalize(join(root, path));
  // Only files of the site itself, never beside it.
  if (!file.startsWith(root + sep) || (request.method !== 'GET' && request.method !== 'HEAD')) {
    response.writeHead(404).end('not found');
    return;
  }
  try {
    const copy = await chosenCopy(file, request.headers['accept-encoding']);
    const body = await readFile(copy.path);
    const headers = {
      'Content-Type': types[extname(file)] || 'application/octet-stream',
      'Content-Length': body.length,
      'Cache-Control': 'no-cache',
      'Vary': 'Accept-Encoding',
      'X-Content-Type-Options': 'nosniff',
    };
    if (copy.encoding) headers['Content-Encoding'] = copy.encoding;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  } catch {
    response.writeHead(404).end('not found');
  }
});

server.listen(port, '127.0.0.1', () => {
  console.log(`serving http://127.0.0.1:${server.address().port}/`);
});
