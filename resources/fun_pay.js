// Run in every page of the web payment page after it loads. It marks the document as shown inside the app
// and lets the page's own "back to the shop" links end the visit through the close link the client watches
// for (an address whose text before ".." ends with App.close_page). It sends nothing.
(function () {
  if (typeof document === 'undefined' || !document.documentElement) return '';
  document.documentElement.setAttribute('data-in-app-pay', '1');
  var links = document.querySelectorAll ? document.querySelectorAll('a[data-close-page]') : [];
  for (var i = 0; i < links.length; i++) {
    links[i].setAttribute('href', 'App.close_page..' + (links[i].getAttribute('data-close-page') || ''));
  }
  return 'ok';
})();
