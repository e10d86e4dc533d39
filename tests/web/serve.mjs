// Serves the page's files from a build folder (and nothing else of it) on 127.0.0.1:
//     node serve.mjs FOLDER [PORT]
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const pageFiles = new Map([
  ['index.html', 'text/html; charset=utf-8'],
  ['torvak.js', 'text/javascript; charset=utf-8'],
  ['torvak.wasm', 'application/wasm'],
  ['torvak-join.js', 'text/javascript; charset=utf-8'],
  ['torvak-join.wasm', 'application/wasm'],
  ['page-join.js', 'text/javascript; charset=utf-8'],
  ['torvak.css', 'text/css; charset=utf-8'],
  ['torvak-icon.svg', 'image/svg+xml'],
  ['torvak-page.js', 'text/javascript; charset=utf-8'],
  ['torvak-texts.js', 'text/javascript; charset=utf-8'],
  ['page-text.js', 'text/javascript; charset=utf-8'],
  ['page-painter.js', 'text/javascript; charset=utf-8'],
  ['page-picture.js', 'text/javascript; charset=utf-8'],
  ['page-screen-text.js', 'text/javascript; charset=utf-8'],
  ['page-touch.js', 'text/javascript; charset=utf-8'],
  ['offline.js', 'text/javascript; charset=utf-8'],
  ['manifest.webmanifest', 'application/manifest+json'],
  ['torvak-192.png', 'image/png'],
  ['torvak-512.png', 'image/png'],
  ['torvak-maskable-512.png', 'image/png'],
]);

// Resolves to the server, listening; port 0 picks a free one.
export function serve(folder, port = 0) {
  const server = http.createServer((request, response) => {
    const name = new URL(request.url, 'http://localhost').pathname.slice(1) || 'index.html';
    const type = pageFiles.get(name);
    if (request.method !== 'GET' || !type) {
      response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found\n');
      return;
    }
    fs.readFile(path.join(folder, name), (error, data) => {
      if (error) {
        response.writeHead(404, {'Content-Type': 'text/plain'}).end('not built\n');
        return;
      }
      response.writeHead(200, {'Content-Type': type, 'Cache-Control': 'no-cache'}).end(data);
    });
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const folder = process.argv[2] || 'build-web';
  const server = await serve(folder, Number(process.argv[3] || 8000));
  console.log(`TORVAK: http://127.0.0.1:${server.address().port}/ (Ctrl-C ends)`);
}
