'use strict';
window.externalRan = true;
window.evalRan = false;
try { eval('window.evalRan = true'); } catch (e) { window.evalError = String(e); }
