// Records every key the page sees, with whether an element was full screen
// then; the key "f" puts the stage full screen.
window.__keys = [];
window.__full = "no";
document.addEventListener("keydown", (e) => {
  window.__keys.push({ key: e.key, full: document.fullscreenElement !== null });
  if (e.key !== "f") return;
  document.getElementById("stage").requestFullscreen().then(
    () => { window.__full = "yes"; },
    (err) => { window.__full = String(err); });
}, true);
