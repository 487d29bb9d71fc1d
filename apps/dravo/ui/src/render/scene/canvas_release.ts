// Konva gives the canvases of a destroyed layer or cached shape back at once
// (it sets their size to zero, so that the browser frees their pixels
// before the collector finds the elements). A slide leaving the stage or a
// thumbnail leaving the list takes many canvases with it; given back when
// the page is idle, the edit that removed them does not wait for it. None
// of those canvases is drawn again, so the delay only holds their memory a
// moment longer.
import Konva from "konva";

import { IdleWork } from "./idle_work";

function releaseWhenIdle(util: typeof Konva.Util): void {
  const release = util.releaseCanvas.bind(util);
  const idle = new IdleWork();
  util.releaseCanvas = (...canvases: HTMLCanvasElement[]) => {
    idle.add(() => release(...canvases));
  };
}

releaseWhenIdle(Konva.Util);
