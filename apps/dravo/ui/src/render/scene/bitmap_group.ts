// The group node of a shape kept as a bitmap. Konva draws a cached group
// inside two saved states of the context: one around the group's transform
// and one more around the bitmap's offset. The outer one is restored right
// after the bitmap, so the inner one only costs a save and a restore a
// shape a frame — on a slide of a few hundred shapes a good part of a
// redraw. This node draws the bitmap with the same calls, inside the outer
// state only.
import Konva from "konva";
import type { HitCanvas } from "konva/lib/Canvas";
import type { Context } from "konva/lib/Context";
import { registerKonvaNode } from "../../platform/model/unchecked";

export class BitmapGroup extends Konva.Group {
  // Called by the container's drawScene between its save and restore.
  override _drawCachedSceneCanvas(context: Context): void {
    const cache = this._getCanvasCache();
    if (!cache) return;
    context._applyOpacity(this);
    context._applyGlobalCompositeOperation(this);
    context.translate(cache.x, cache.y);
    const canvas = this._getCachedSceneCanvas();
    const ratio = canvas.pixelRatio;
    context.drawImage(canvas._canvas, 0, 0, canvas.width / ratio, canvas.height / ratio);
  }

  // Asked for by the container's drawHit: the hit bitmap where it is made,
  // else none, and the group's shapes are drawn in their hit colours
  // instead. Konva would make each missing one there and then, a canvas of
  // its own each, and on a busy slide the first pointer press waited for all
  // of them; they are made one at a time in idle moments (makeHitBitmap).
  // (None either while the group draws into its own hit bitmap.)
  override _getCachedHitCanvas(top?: Konva.Node): HitCanvas | null {
    return top === this ? null : (this._getCanvasCache()?.hit ?? null);
  }

  /** Makes the hit bitmap of a cached group, for the hit draws after it. */
  makeHitBitmap(): void {
    if (this.isCached()) super._getCachedHitCanvas();
  }

  // Called by the container's drawHit between its save and restore.
  override _drawCachedHitCanvas(context: Context, hitCanvas: HitCanvas): void {
    const cache = this._getCanvasCache();
    if (!cache) return;
    context.translate(cache.x, cache.y);
    context.drawImage(hitCanvas._canvas, 0, 0, hitCanvas.width / hitCanvas.pixelRatio, hitCanvas.height / hitCanvas.pixelRatio);
  }
}

// react-konva makes a node of a type by its name in Konva's namespace.
registerKonvaNode(Konva, "BitmapGroup", BitmapGroup);
