// Key moves among a gallery's enabled items.

/** The index (in the enabled list) a key moves to, or undefined when the key is not a move or the target does not exist. */
export function galleryMove(index: number, key: string, count: number, columns: number): number | undefined {
  let next: number;
  switch (key) {
    case "ArrowRight": next = index + 1; break;
    case "ArrowLeft": next = index - 1; break;
    case "ArrowDown": next = index + columns; break;
    case "ArrowUp": next = index - columns; break;
    case "Home": next = 0; break;
    case "End": next = count - 1; break;
    default: return undefined;
  }
  return next >= 0 && next < count ? next : index;
}

/** Whether a key is one of the gallery's moves (consumed even when the target does not exist). */
export const isGalleryKey = (key: string): boolean =>
  ["ArrowRight", "ArrowLeft", "ArrowDown", "ArrowUp", "Home", "End"].includes(key);
