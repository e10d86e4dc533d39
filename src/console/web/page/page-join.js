// A page opened at a host's join address (#join=CODE, with &seat=N to sit down at once): the seat
// is chosen here, then torvak-join.js shows the host's table, and the page says how it stands.
'use strict';

// The code and the seat of a join address; null for the page's own game. The seat is 1 to 4, 0 to
// watch, or null when the address names none.
function joinAddress(hash) {
  const fields = new URLSearchParams(hash.replace(/^#/, ''));
  if (!fields.has('join')) return null;
  const seat = fields.get('seat');
  return {code: (fields.get('join') || '').slice(0, 32),
          seat: seat !== null && /^[0-4]$/.test(seat) ? Number(seat) : null};
}

// `module` is the program's Module, `side` the column beside the picture, `say` the status line,
// `load` loads a script of the page; `options` are the program's display options.
function joinTable({join, module, side, say, load, options}) {
  const news = [
    () => pageText('Verbinden met de tafel…'),
    (seat) => seat ? pageText('Aan de tafel: u speelt als speler {1}.', seat) :
                     pageText('Aan de tafel: u kijkt mee.'),
    () => pageText('De verbinding met de tafel is weg. Opnieuw verbinden…'),
    () => pageText('De tafel kent deze code niet. Kijk het adres na; de pagina blijft het proberen.'),
    (seat, text) => pageText('De tafel is gesloten: {1} De pagina wacht tot de tafel terug is.',
                             text),
    () => pageText('De tafel is vol. De pagina blijft het proberen.'),
    () => pageText('De tafel speelt een andere versie van TORVAK.'),
    (seat, wanted) => pageText('Plaats {1} is bezet: u kijkt mee.', wanted),
  ];
  let wanted = 0;

  module.torvakPage.joinNews = (state, seat, text) => {
    const word = news[state];
    if (word) say(word(seat, state === 7 ? wanted : text.slice(0, 200)));
  };

  function sitDown(seat) {
    wanted = seat;
    // The address keeps the seat: the page reloaded or opened again takes it back.
    window.history.replaceState(null, '', `#join=${encodeURIComponent(join.code)}&seat=${seat}`);
    module.arguments = [join.code, String(seat), ...options];
    say(news[0]());
    load('torvak-join.js');
  }

  if (join.seat !== null) {
    sitDown(join.seat);
    return;
  }

  // No seat in the address: the page asks, with buttons, or the keys 1 to 4 and 0.
  const chooser = document.createElement('div');
  chooser.id = 'seats';
  chooser.setAttribute('role', 'group');
  const question = document.createElement('p');
  question.id = 'seats-question';
  question.textContent = pageText('Waar zit u aan de tafel? (1 tot 4, of 0 om mee te kijken)');
  chooser.setAttribute('aria-labelledby', question.id);
  chooser.append(question);
  const choices = [1, 2, 3, 4, 0];
  for (const seat of choices) {
    const button = document.createElement('button');
    button.type = 'button';
    button.dataset.seat = String(seat);
    button.textContent = seat ? pageText('Speler {1}', seat) : pageText('Meekijken');
    button.addEventListener('click', () => choose(seat));
    chooser.append(button, ' ');
  }
  function onKey(event) {
    const digit = /^(Digit|Numpad)([0-4])$/.exec(event.code);
    if (!digit || event.ctrlKey || event.altKey || event.metaKey) return;
    event.preventDefault();
    choose(Number(digit[2]));
  }
  function choose(seat) {
    window.removeEventListener('keydown', onKey);
    chooser.remove();
    sitDown(seat);
  }
  window.addEventListener('keydown', onKey);
  side.prepend(chooser);
  say('');
  chooser.querySelector('button').focus();
}
