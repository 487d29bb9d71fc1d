'use strict';
// What a frame can reach: no bridge, and a message of its own making is
// refused.
(function () {
  var report = { bridge: typeof window.__corvaneBridge };
  var handlers = window.webkit && window.webkit.messageHandlers;
  var handler = handlers && handlers.corvane;
  report.handler = typeof handler;
  if (!handler) { parent.frameReport = report; return; }
  handler.postMessage('guess\nping\n{}').then(function (answer) {
    report.forged = { answered: answer };
    parent.frameReport = report;
  }, function (error) {
    report.forged = { refused: String(error && error.message !== undefined ? error.message : error) };
    parent.frameReport = report;
  });
})();
