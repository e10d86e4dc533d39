import {spawn} from 'node:child_process';
import path from 'node:path';
import readline from 'node:readline';
import {fileURLToPath} from 'node:url';

// The built torvak hosting a table on the loopback, in `folder`, through table_host.py: the
// join address, the host's keys and screen, its end and its process.
export function startHost(python, torvak, folder, options = []) {
  const script = path.join(path.dirname(fileURLToPath(import.meta.url)), 'table_host.py');
  const child = spawn(python, [script, torvak, folder, ...options],
                      {stdio: ['pipe', 'pipe', 'inherit']});
  const lines = readline.createInterface({input: child.stdout});
  const waiting = [];
  const early = [];
  let ended = false;
  lines.on('line', (line) => {
    const message = JSON.parse(line);
    const next = waiting.shift();
    if (next) next.resolve(message);
    else early.push(message);
  });
  child.on('close', () => {
    ended = true;
    for (const next of waiting.splice(0)) next.reject(new Error('the host helper ended'));
  });
  const nextAnswer = () => {
    if (early.length) return Promise.resolve(early.shift());
    if (ended) return Promise.reject(new Error('the host helper ended'));
    return new Promise((resolve, reject) => waiting.push({resolve, reject}));
  };
  let queue = Promise.resolve();
  const ask = (command) => {
    const asked = queue.then(() => {
      child.stdin.write(JSON.stringify(command) + '\n');
      return nextAnswer();
    });
    queue = asked.catch(() => {});
    return asked;
  };
  return {
    address: nextAnswer(),
    send: (keys) => ask({send: keys}),
    rows: async () => (await ask({rows: true})).rows,
    exit: async () => (await ask({exit: true})).status,
    pid: async () => (await ask({pid: true})).pid,
    kill: () => child.kill(),
  };
}

