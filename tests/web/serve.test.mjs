// The local server of ./reel web: the built folder's files with their types, nothing else.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { request } from 'node:http';

import { serve } from '../../tools/web/serve.mjs';

// A raw request, so that paths like /../x reach the server as written.
function get(port, path, method = 'GET') {
  return new Promise((done, failed) => {
    const r = request({ host: '127.0.0.1', port, path, method }, (response) => {
      let body = '';
      response.on('data', (chunk) => (body += chunk));
      response.on('end', () => done({ status: response.statusCode, type: response.headers['content-type'], body }));
    });
    r.on('error', failed);
    r.end();
  });
}

test('serves the files of the folder with their types and nothing outside it', async () => {
  const root = mkdtempSync(join(tmpdir(), 'reel-serve-'));
  const site = join(root, 'site');
  mkdirSync(site);
  writeFileSync(join(site, 'index.html'), '<p>page</p>');
  writeFileSync(join(site, 'game.wasm'), 'wasm');
  writeFileSync(join(root, 'secret.txt'), 'not for the page');
  const server = await serve(site);
  const { port } = server.address();
  try {
    // path, what comes back: a served type, or a refusal (403 or 404: never the file)
    const cases = [
      ['/', 'text/html; charset=utf-8'],
      ['/index.html', 'text/html; charset=utf-8'],
      ['/game.wasm', 'application/wasm'],
      ['/missing.js', 'refused'],
      ['/../secret.txt', 'refused'],
      ['/%2e%2e/secret.txt', 'refused'],
      ['/..%2fsecret.txt', 'refused'],
      ['/%2e%2e%2f%2e%2e%2fetc%2fpasswd', 'refused'],
      ['/%E0%A4%A', 'bad'],
    ];
    for (const [path, expected] of cases) {
      const answer = await get(port, path);
      if (expected === 'refused') assert.ok([403, 404].includes(answer.status), `${path}: ${answer.status}`);
      else if (expected === 'bad') assert.equal(answer.status, 400, path);
      else {
        assert.equal(answer.status, 200, path);
        assert.equal(answer.type, expected, path);
      }
      assert.ok(!answer.body.includes('not for the page'), path);
    }
    assert.equal((await get(port, '/index.html', 'POST')).status, 404, 'only GET and HEAD');
    assert.equal(server.address().address, '127.0.0.1', 'the loopback address only');
  } finally {
    server.close();
    rmSync(root, { recursive: true, force: true });
  }
});
