// Run in every page the client's browsers finish loading. It only marks the document as shown inside the
// app (pages may style themselves for it) and switches off the long-press callout; it sends nothing.
(function () {
  if (typeof document === 'undefined' || !document.documentElement) return '';
  document.documentElement.setAttribute('data-in-app', '1');
  if (document.body && document.body.style) {
    document.body.style.webkitTouchCallout = 'none';
  }
  return 'ok';
})();
