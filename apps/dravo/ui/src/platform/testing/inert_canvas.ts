// happy-dom has no 2D canvas. For view and node tests a context that accepts
// every call is enough: it reads as an empty, zero-sized canvas (image data
// of one transparent pixel), which is all the node trees and transforms
// these tests read need.
const inert: unknown = new Proxy(function () {}, {
  get: (_t, key) => (key === "width" ? 0 : key === Symbol.toPrimitive ? () => 0 : key === "data" ? new Uint8ClampedArray(4) : inert),
  apply: () => inert,
  set: () => true,
});

/** Gives every canvas element of the test's document the inert context. */
export function installInertCanvas(): void {
  HTMLCanvasElement.prototype.getContext = function () {
    return inert as never;
  } as never;
}
