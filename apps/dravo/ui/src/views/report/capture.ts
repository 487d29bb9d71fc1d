// The capture of this window for a report: the page body drawn once to a
// canvas by the page-to-image renderer (loaded on first use), without the
// elements marked "data-report-exclude", then encoded PNG first and JPEG
// after, the first that is at most 2 MiB.

import { captureStamp, pickCaptureEncoding, type Screenshot } from "./rules";

const TRANSPARENT_PIXEL =
  "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNkYAAAAAYAAjCB0C8AAAAASUVORK5CYII=";

/** Whether a node stays in the picture: elements marked "data-report-exclude" do not. */
export function keptInCapture(node: Node): boolean {
  return !(node instanceof Element && node.hasAttribute("data-report-exclude"));
}

/** The capture of the window, or undefined when it fails or stays above 2 MiB. */
export async function captureWindow(now: number = Date.now()): Promise<Screenshot | undefined> {
  try {
    const { toCanvas } = await import("html-to-image");
    const body = document.body;
    const background = getComputedStyle(body).backgroundColor;
    const none = !background || background === "transparent" || background === "rgba(0, 0, 0, 0)";
    const canvas = await toCanvas(body, {
      width: window.innerWidth,
      height: window.innerHeight,
      canvasWidth: window.innerWidth,
      canvasHeight: window.innerHeight,
      pixelRatio: 1,
      backgroundColor: none ? "#ffffff" : background,
      skipFonts: true,
      imagePlaceholder: TRANSPARENT_PIXEL,
      filter: (node) => keptInCapture(node),
    });
    return await pickCaptureEncoding(async (mime, quality) => canvas.toDataURL(mime, quality), captureStamp(now));
  } catch {
    return undefined;
  }
}
