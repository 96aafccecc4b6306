// SPDX-License-Identifier: GPL-3.0-or-later
// A static server of the built site for the page's tests, the benchmark
// and `./kvarnel web`, with the types a browser wants (application/wasm for
// the module, the manifest's own). Run as a program it serves a folder:
//   node tests/app/web/server.mjs build-web/site 8000

import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.wasm': 'application/wasm',
    '.webmanifest': 'application/manifest+json',
    '.json': 'application/json',
    '.txt': 'text/plain; charset=utf-8',
    '.png': 'image/png',
    '.jpg': 'image/jpeg',
    '.woff2': 'font/woff2',
    '.xls': 'application/vnd.ms-excel',
};

// A static server of `folder` on 127.0.0.1, on `port` (0: one the system
// picks, free).
export async function serveFolder(folder, port = 0) {
    folder = path.resolve(folder);
    const server = createServer(async (request, response) => {
        try {
            let name = decodeURIComponent(new URL(request.url, 'http://host').pathname);
            if (name.endsWith('/'))
                name += 'index.html';
            const file = path.join(folder, path.normalize(name));
            if (!file.startsWith(folder + path.sep) || !(await stat(file)).isFile())
                throw new Error('not here');
            const body = await readFile(file);
            response.writeHead(200, {
                'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                'Cache-Control': 'no-cache',
            });
            response.end(body);
        } catch {
            response.writeHead(404, { 'Content-Type': 'text/plain' });
            response.end('not found');
        }
    });
    await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
    const address = server.address();
    return {
        url: `http://127.0.0.1:${address.port}/`,
        close: () => new Promise((resolve) => {
            server.close(resolve);
            server.closeAllConnections();
        }),
    };
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    const [folder, port] = process.argv.slice(2);
    const { url } = await serveFolder(folder, Number(port || 8000));
    console.log(`Kvarnel: ${url} (Ctrl+C ends it)`);
}
