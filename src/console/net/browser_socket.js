// The page's WebSocket to the host's table, for a page that joins one (browser_socket.cpp). It is
// made again after every loss, soon at first and then every few seconds, for as long as the page
// is open. What happens waits in a queue until the program takes it, and wakes the program's wait.
// Put in front of the generated script, after the web front end's glue.

Module.torvakSocket = (() => {
  const firstRetry = 250;  // milliseconds
  const lastRetry = 4000;
  const eventsKept = 512;
  const events = [];
  let socket = null;
  let retryIn = firstRetry;
  let retryTimer = 0;
  let wanted = false;

  function tell(event) {
    events.push(event);
    Module.torvakGlue.poke();
  }

  // The endpoint beside the page, so that a reverse proxy's path and TLS carry over.
  function address() {
    const url = new URL('table', window.location.href);
    url.protocol = url.protocol === 'https:' ? 'wss:' : 'ws:';
    url.hash = '';
    url.search = '';
    return url.href;
  }

  function lost(from) {
    if (from !== socket) return;
    socket = null;
    tell({kind: 'closed'});
    if (!wanted) return;
    clearTimeout(retryTimer);
    retryTimer = setTimeout(open, retryIn);
    retryIn = Math.min(lastRetry, retryIn * 2);
  }

  function open() {
    retryTimer = 0;
    let made;
    try {
      made = new WebSocket(address(), 'torvak');
    } catch (error) {
      console.warn('TORVAK: no connection to the table: ' + error);
      socket = {};
      return lost(socket);
    }
    socket = made;
    made.binaryType = 'arraybuffer';
    made.onopen = () => {
      if (made === socket) tell({kind: 'open'});
    };
    made.onmessage = (event) => {
      if (made !== socket || !(event.data instanceof ArrayBuffer)) return;
      // A program that does not keep up starts afresh: the host sends the whole screen again.
      if (events.length >= eventsKept) return drop();
      tell({kind: 'message', bytes: new Uint8Array(event.data)});
    };
    made.onclose = () => lost(made);
  }

  function drop() {
    const old = socket;
    if (!old) return;
    if (old.close) old.close();
    lost(old);
  }

  return {
    start() {
      wanted = true;
      if (!socket && !retryTimer) open();
    },

    // The host took the code: a later loss is tried again soon.
    joined() {
      retryIn = firstRetry;
    },

    // Leaves this connection (the host sent what no host sends) and makes a new one.
    drop,

    // The next event: its bytes into the buffer and their count; -1 none waiting, -2 opened,
    // -3 closed. A message longer than the buffer leaves the connection.
    next(pointer, size) {
      const event = events.shift();
      if (!event) return -1;
      if (event.kind === 'open') return -2;
      if (event.kind === 'closed') return -3;
      if (event.bytes.length > size) {
        drop();
        return -3;
      }
      HEAPU8.set(event.bytes, pointer);
      return event.bytes.length;
    },

    send(pointer, length) {
      if (socket && socket.readyState === WebSocket.OPEN) {
        socket.send(HEAPU8.slice(pointer, pointer + length));
      }
    },
  };
})();
