// Creating a window: loaded only when the page first opens a second window
// (the audience window of a slide show).
import type { CorvaneBridge, WindowPlace } from "./bridge_global";

export async function openWebviewWindow(label: string, page: string, place?: WindowPlace): Promise<void> {
  const b: CorvaneBridge | undefined = window.__corvaneBridge;
  if (!b) throw new Error("the native bridge is not available in this window");
  await (place ? b.windows.create(label, page, place) : b.windows.create(label, page));
}
