// The screen as text, for a screen reader: a copy of its 25 rows (box lines, shades and blocks as
// blanks, so a reader skips them; a row of frame alone is empty) and what the dice show; and an
// announcement of the rows that changed, once the game waits for a key or a row has kept its text
// for a moment, so an animation is not read step by step and a blink never. A whole new screen
// announces its first lines only.
'use strict';

function makeScreenText({rowsElement, diceElement, spoken}) {
  const rowCount = 25;
  const steadyMilliseconds = 500;
  const newScreenRows = 13;  // as many rows changing at once make a new screen
  const newScreenLines = 6;
  const holdRow = 18;
  const diceRows = [20, 21, 22, 23, 24];
  const pipRows = [21, 22, 23];
  const pip = '\u25a0';
  // Rows 1..25 as the game shows them; in `texts` as a reader reads them.
  const shown = new Array(rowCount + 1).fill(' '.repeat(80));
  const texts = new Array(rowCount + 1).fill('');
  const announced = new Array(rowCount + 1).fill('');
  const changedAt = new Array(rowCount + 1).fill(0);
  let dice = '';
  let announcedDice = '';
  let diceChangedAt = 0;
  let timer = 0;

  const rowElements = [null];
  for (let row = 1; row <= rowCount; ++row) {
    const element = document.createElement('div');
    rowsElement.append(element);
    rowElements.push(element);
  }

  function readerText(text) {
    return text.replace(/[\u2500-\u259f\u00a0]/g, ' ').replace(/\s+/g, ' ').trim();
  }

  // The left column of die n's box (1..5).
  function dieColumn(n) {
    return 15 * (n - 1) + 5;
  }

  function dieBoxShown(n) {
    const left = dieColumn(n) - 1;
    return shown[diceRows[0]][left] === '\u250c' && shown[diceRows[0]][left + 10] === '\u2510';
  }

  // "Stenen: 3, 5 vast, ..." while the five die boxes are on screen and one shows a face.
  function diceText() {
    const faces = [];
    let thrown = false;
    for (let n = 1; n <= 5; ++n) {
      if (!dieBoxShown(n)) return '';
      const left = dieColumn(n) - 1;
      let pips = 0;
      for (const row of pipRows) {
        for (const offset of [2, 5, 8]) pips += shown[row][left + offset] === pip ? 1 : 0;
      }
      thrown = thrown || pips > 0;
      const face = pips > 0 ? String(pips) : pageText('leeg');
      const held = readerText(shown[holdRow].slice(left, left + 11)) !== '';
      faces.push(held ? pageText('{1} vast', face) : face);
    }
    return thrown ? pageText('Stenen: {1}', faces.join(', ')) : '';
  }

  function announce(waitingForKey) {
    clearTimeout(timer);
    timer = 0;
    const now = performance.now();
    const due = (text, before, since) =>
      text !== before && (waitingForKey || now - since >= steadyMilliseconds);
    const rows = [];
    let waiting = false;
    for (let row = 1; row <= rowCount; ++row) {
      if (texts[row] === announced[row]) continue;
      if (due(texts[row], announced[row], changedAt[row])) rows.push(row);
      else waiting = true;
    }
    const diceDue = due(dice, announcedDice, diceChangedAt);
    if (!diceDue && dice !== announcedDice) waiting = true;
    if (waiting) timer = setTimeout(() => announce(false), steadyMilliseconds);
    if (rows.length === 0 && !diceDue) return;

    for (const row of rows) announced[row] = texts[row];
    // What the dice rows show is told by the dice line.
    const diceRegion = (row) => dice !== '' && (row === holdRow || diceRows.includes(row));
    let lines = rows.filter((row) => !diceRegion(row)).map((row) => texts[row]);
    if (diceDue) {
      announcedDice = dice;
      if (dice !== '') lines.push(dice);
    }
    lines = lines.filter((line) => line !== '');
    if (rows.length >= newScreenRows) lines = lines.slice(0, newScreenLines);
    if (lines.length === 0) return;
    spoken.replaceChildren(...lines.map((line) => {
      const paragraph = document.createElement('p');
      paragraph.textContent = line;
      return paragraph;
    }));
  }

  // Row 1..25 shows `text` (80 characters) from now on.
  function setRow(row, text) {
    if (row < 1 || row > rowCount) return;
    shown[row] = text;
    const reader = readerText(text);
    if (reader !== texts[row]) {
      texts[row] = reader;
      rowElements[row].textContent = reader;
      changedAt[row] = performance.now();
    }
    if (row === holdRow || diceRows.includes(row)) {
      const now = diceText();
      if (now !== dice) {
        dice = now;
        diceElement.textContent = dice;
        diceChangedAt = performance.now();
      }
    }
    if (!timer) timer = setTimeout(() => announce(false), steadyMilliseconds);
  }

  return {
    setRow,
    waitingForKey: () => announce(true),
    // Row 1..25 as the game shows it, box lines and all.
    row: (row) => shown[row] || '',
    readerText,
    dieColumn,
    dieBoxShown,
  };
}
