// Every text the page shows goes through pageText, so that its texts can be extracted
// (xgettext --language=JavaScript --keyword=pageText) and translated; for now it gives the Dutch
// text itself. {1}, {2} ... stand for the values after it.
'use strict';

function pageText(text, ...values) {
  return text.replace(/\{([1-9])\}/g, (whole, number) =>
    number <= values.length ? String(values[number - 1]) : whole);
}

// The language the game speaks: the page's lang parameter, else the page's own; Dutch by default.
function pageLanguage() {
  const chosen = new URLSearchParams(window.location.search).get('lang') ||
      document.documentElement.lang || 'nl';
  return chosen.toLowerCase().split(/[-_]/)[0];
}
